// Whether anything on screen can be pressed, and whether anything is under way.
#include "app/monkey_stuck.h"

#include "app/monkey_screen.h"
#include "platform/animation.h"
#include "platform/engine.h"

namespace tiga {

namespace {

// A looping clip (a pulse) plays for ever and changes nothing; a transition ends.
bool inTransition(Animation& player) {
    if (!player.isPlaying()) return false;
    bool loops = false;
    auto playing = [&](const AnimationClipRef& clip) {
        if (!clip || !player.IsPlaying(clip->name)) return false;
        loops = loops || clip->loop;
        return !clip->loop;
    };
    if (playing(player.clip)) return true;
    for (const AnimationClipRef& clip : player.clips)
        if (playing(clip)) return true;
    // A state added in code, under a name of its own, is taken as a transition.
    return !loops;
}

bool inTransition(Animator& animator) {
    if (!animator.isPlaying()) return false;
    auto state = animator.states.find(animator.currentState());
    return state == animator.states.end() || !state->second || !state->second->loop;
}

template <class Player>
bool anyInTransition(Engine& engine) {
    for (GameObject* root : {&engine.sceneRoot(), &engine.keptRoot()})
        for (Player* p : root->GetComponentsInChildren<Player>())
            if (p->enabled() && inTransition(*p)) return true;
    return false;
}

}  // namespace

bool StuckWatch::look(Engine& engine, double now) {
    if (!reachableButtons(engine).empty() || !reachableSliders(engine).empty() || running(engine)) {
        idleSince_.reset();
        return false;
    }
    if (!idleSince_) idleSince_ = now;
    return now - *idleSince_ >= kLimit;
}

void StuckWatch::reset() {
    idleSince_.reset();
    clocks_.clear();
}

bool StuckWatch::running(Engine& engine) {
    // The clocks are read first, and at every look that gets this far, so the next one compares with this one.
    bool moved = clockMoved(engine);
    return moved || engine.scheduler().routineCount() > 0 || coveringAdvert(engine) || anyInTransition<Animation>(engine) ||
           anyInTransition<Animator>(engine);
}

bool StuckWatch::clockMoved(Engine& engine) {
    std::vector<std::pair<Ref<Component>, float>> now;
    bool moved = false;
    for (GameObject* root : {&engine.sceneRoot(), &engine.keptRoot()})
        for (Component* c : root->GetComponentsInChildren<Component>()) {
            const FieldInfo* field = c->type().fields.find("timeLeft");
            if (!field || field->type != &valueType<float>()) continue;
            float left = *static_cast<const float*>(c->type().fieldOf(*c, *field));
            for (auto& [seen, was] : clocks_)
                if (seen.get() == c && was != left) moved = true;
            now.emplace_back(c, left);
        }
    clocks_ = std::move(now);
    return moved;
}

}  // namespace tiga
