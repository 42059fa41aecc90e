// Playing a panel's intro by the unscaled clock: the clip's time is set and sampled here every frame.
#include "quiz/zuvo_animate_ui.h"

#include "platform/engine.h"

namespace tiga {

void ZuvoAnimateUI::describe(TypeBuilder<ZuvoAnimateUI>& t) {
    using A = ZuvoAnimateUI;
    t.field("introAnimation", &A::introAnimation).field("playOnEnabled", &A::playOnEnabled);
    t.state("animationObject", &A::animationObject).state("isAnimating", &A::isAnimating);
    t.state("animationTime", &A::animationTime).state("currentTime", &A::currentTime);
    t.state("previousTime", &A::previousTime).state("deltaTime", &A::deltaTime);
    t.op("PlayAnimation", &A::PlayAnimation);
}

void ZuvoAnimateUI::Awake() {
    readClock();
    animationObject = gameObject().GetComponent<Animation>();
}

void ZuvoAnimateUI::OnEnable() {
    if (playOnEnabled) PlayAnimation();
}

void ZuvoAnimateUI::PlayAnimation() {
    if (!introAnimation) return;
    Animation* animation = player();
    if (!animation) return;
    animationTime = 0;
    readClock();
    isAnimating = true;
    animation->Play();
}

// Frame k shows the clip at the real time elapsed up to frame k - 1; the frame in which the elapsed
// time reaches the clip's length shows its exact final pose and ends the intro. The player's own
// LateUpdate still runs after this: at a time scale of 0 it poses the time set here again, otherwise it
// moves it on by the scaled step, stopping at the length.
void ZuvoAnimateUI::Update() {
    if (!introAnimation || !isAnimating) return;
    Animation* animation = animationObject.get();
    AnimationState* state = animation ? introState(*animation) : nullptr;
    if (!state) {
        isAnimating = false;
        return;
    }
    double before = clockReading_;
    readClock();
    deltaTime = static_cast<float>(clockReading_ - before);
    showAt(*animation, *state, animationTime);
    animationTime += deltaTime;
    float length = introLength(*animation);
    if (animationTime < length) return;
    showAt(*animation, *state, length);
    isAnimating = false;
}

Animation* ZuvoAnimateUI::player() {
    if (Animation* animation = animationObject.get()) return animation;
    if (!warned_) {
        warned_ = true;
        engine().log().Warning("ZuvoAnimateUI on " + gameObject().path() + ": no Animation to play \"" +
                               introAnimation->path + "\" with; the intro is not shown");
    }
    return nullptr;
}

// The player names each state after its clip's file name, so the intro's state has the intro's name.
AnimationState* ZuvoAnimateUI::introState(Animation& animation) {
    if (AnimationState* state = animation.state(introAnimation->name)) return state;
    if (!warned_) {
        warned_ = true;
        engine().log().Warning("ZuvoAnimateUI on " + gameObject().path() + ": its Animation has no clip named \"" +
                               introAnimation->name + "\"; the intro is not driven");
    }
    return nullptr;
}

float ZuvoAnimateUI::introLength(const Animation& animation) const {
    AnimationClipRef clip = animation.defaultClip();
    return clip ? clip->length : introAnimation->length;
}

void ZuvoAnimateUI::readClock() {
    clockReading_ = engine().time().unscaledTime;
    currentTime = previousTime = static_cast<float>(clockReading_);
}

void ZuvoAnimateUI::showAt(Animation& animation, AnimationState& state, float time) {
    state.time = time;
    animation.Sample();
}

}  // namespace tiga
