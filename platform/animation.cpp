// Animation players and state animators: stepping clip time, posing objects and firing clip events.
#include "platform/animation.h"

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// What one frame of play did to a state.
struct Step {
    // Set when a clip that does not loop reaches the end it is moving towards. A looping clip of
    // zero length counts as not looping.
    bool finished = false;
    // These point into the clip's own event list, so the clip must stay alive until they have been
    // fired.
    std::vector<const AnimationEvent*> events;  // crossed, in the order play met them
};

// Events met moving from `from` to `to` (either way); the starting time counts only when play begins there.
void collectEvents(const AnimationClip& clip, float from, float to, bool includeFrom, std::vector<const AnimationEvent*>& out) {
    // Leaving out the start and including the end makes an event on a frame boundary fire once: a
    // step from 0.1 to 0.2 takes an event at 0.2, and the next step, from 0.2, passes it over.
    // Events are taken in stored order, so the order of play relies on the list being sorted by
    // time.
    if (from <= to) {
        for (auto& e : clip.events)
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) out.push_back(&e);
        return;
    }
    for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it)
        if ((includeFrom ? it->time <= from : it->time < from) && it->time >= to) out.push_back(&*it);
}

// Moves the state's time by one frame and gathers the events passed. With a looping clip of length
// 1 at time 0.9 and a move of 0.3, t is 1.2: events after 0.9 up to 1 are taken, time goes to 0
// and t to 0.2, then events from 0 to 0.2 are taken, 0 included.
Step advance(AnimationState& s, float dt) {
    Step out;
    float move = dt * s.speed;
    // Returns with atStart untouched, so an event at the starting time still fires on the first
    // frame that really moves.
    if (move == 0 || !s.clip) return out;
    const AnimationClip& clip = *s.clip;
    float length = clip.length;
    // Without the length check, the wrapping loops below would never end on a clip of zero length,
    // as t would not change.
    bool loop = clip.loop && length > 0;
    float t = s.time + move;
    if (move > 0) {
        // Strictly greater, so a step landing exactly on the end stays there for this frame and
        // wraps on the next. A long frame may go round several times, gathering the events of each
        // round.
        for (; loop && t > length; t -= length) {
            collectEvents(clip, s.time, length, s.atStart, out.events);
            s.time = 0;
            s.atStart = true;
        }
        if (!loop && t >= length) {
            t = length;
            out.finished = true;
        }
    } else {
        // The mirror for backward play: with length 1, time 0.1 and a move of -0.3, events are
        // taken down to 0, then from 1 down to 0.8.
        for (; loop && t < 0; t += length) {
            collectEvents(clip, s.time, 0, s.atStart, out.events);
            s.time = length;
            s.atStart = true;
        }
        if (!loop && t <= 0) {
            t = 0;
            out.finished = true;
        }
    }
    collectEvents(clip, s.time, t, s.atStart, out.events);
    s.time = t;
    s.atStart = false;
    return out;
}

// An alpha curve carries its single value in v[0], a colour curve all four channels. Each graphic
// component found on the object is coloured, not just the first.
void paint(GameObject& target, const std::array<float, 4>& v, bool alphaOnly) {
    auto set = [&](Color& c) {
        if (alphaOnly)
            c.a = v[0];
        else
            c = {v[0], v[1], v[2], v[3]};
    };
    if (auto* c = target.GetComponent<Image>()) set(c->color);
    if (auto* c = target.GetComponent<Text>()) set(c->color);
    if (auto* c = target.GetComponent<TextMesh>()) set(c->color);
    if (auto* c = target.GetComponent<SpriteRenderer>()) set(c->color);
}

void applyCurve(GameObject& target, const AnimationCurve& curve, float time) {
    std::array<float, 4> v = curve.evaluate(time);
    RectTransform& r = target.rect;
    switch (curve.property) {
        case AnimatedProperty::Position: r.anchoredPosition = {v[0], v[1]}; break;
        case AnimatedProperty::Scale:
            r.localScale.x = v[0];
            r.localScale.y = v[1];
            // A curve of two values leaves the z scale as it was.
            if (curve.width > 2) r.localScale.z = v[2];
            break;
        case AnimatedProperty::Rotation: r.rotation = v[0]; break;
        case AnimatedProperty::Color: paint(target, v, false); break;
        case AnimatedProperty::Alpha: paint(target, v, true); break;
        case AnimatedProperty::FillAmount:
            if (auto* image = target.GetComponent<Image>()) image->fillAmount = v[0];
            break;
        case AnimatedProperty::Size: r.sizeDelta = {v[0], v[1]}; break;
    }
}

// A curve whose child is missing is skipped, with one warning per clip and path rather than one a frame.
void pose(Component& owner, const AnimationState& s, std::set<std::string>& warned) {
    if (!s.clip) return;
    GameObject& self = owner.gameObject();
    for (auto& curve : s.clip->curves) {
        // An empty path means the animated object itself.
        GameObject* target = curve.path.empty() ? &self : self.child(curve.path);
        if (target) {
            applyCurve(*target, curve, s.time);
        } else if (warned.insert(s.clip->path + "|" + curve.path).second) {
            owner.engine().log().Warning("animation \"" + s.clip->path + "\" on " + self.path() + ": \"" + curve.path +
                                         "\" names no child; its " + std::string(animatedPropertyName(curve.property)) +
                                         " curve is skipped");
        }
    }
}

// Stops early when an event replaced the play (a Play or Stop moved `epoch`) or hid the object.
void fireEvents(Component& owner, const AnimationClip& clip, const std::vector<const AnimationEvent*>& events,
                const uint64_t& epoch) {
    // The parameter is a reference to the component's live counter, so this copy is what shows
    // that a handler has changed it.
    const uint64_t at = epoch;
    GameObject& self = owner.gameObject();
    for (const AnimationEvent* e : events) {
        if (epoch != at || !owner.isActiveAndEnabled()) return;
        Arg arg = e->arg.is_null() ? Arg{} : Arg::json(e->arg);
        if (!self.SendMessage(e->call, arg))
            owner.engine().log().Error("animation \"" + clip.path + "\" at " + jsonText(floatJson(e->time)) + " s calls \"" +
                                       e->call + "\", which no component of " + self.path() + " has");
    }
}

}  // namespace

// ---- Animation

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip).field("clips", &Animation::clips).field("playAutomatically", &Animation::playAutomatically);
    t.op("Play", static_cast<void (Animation::*)()>(&Animation::Play)).op("Stop", &Animation::Stop);
}

// Adds a state for each scene clip whose name is not yet taken, so repeated calls add nothing and
// the first clip of a name wins. Lookups call it too, which picks up clips put into the fields
// after Awake.
void Animation::syncSceneClips() const {
    auto add = [this](const AnimationClipRef& c) {
        if (!c) return;
        for (auto& s : states_)
            if (s.name == c->name) return;
        AnimationState s;
        s.name = c->name;
        s.clip = c;
        states_.push_back(std::move(s));
    };
    add(clip);
    for (auto& c : clips) add(c);
}

AnimationState* Animation::find(const std::string& name) const {
    syncSceneClips();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::Awake() { syncSceneClips(); }

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::Play() {
    if (!clip) {
        engine().log().Warning("Animation on " + gameObject().path() + " has no default clip to play");
        return;
    }
    Play(clip->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = find(name);
    // An unknown name leaves the current play and the queue as they are.
    if (!s) return false;
    queue_.clear();
    start(*s);
    return true;
}

void Animation::start(AnimationState& s) {
    // Tells a LateUpdate or fireEvents that is still running that its play has been replaced.
    ++epoch_;
    for (auto& other : states_) other.enabled = false;
    s.enabled = true;
    // Backward play begins at the end: at speed -1 a clip of length 2 starts at 2.
    s.time = s.speed < 0 ? s.length() : 0;
    s.atStart = true;
    // Posed now: a panel shown this frame may not get its LateUpdate until its Start has run.
    pose(*this, s, warnedPaths_);
}

void Animation::PlayQueued(const std::string& name) {
    if (!find(name)) {
        engine().log().Warning("Animation on " + gameObject().path() + " has no clip \"" + name + "\" to queue");
        return;
    }
    // With nothing playing there is no end to wait for, so the clip starts at once.
    if (!isPlaying())
        Play(name);
    else
        queue_.push_back(name);
}

void Animation::startQueued() {
    while (!queue_.empty()) {
        std::string next = std::move(queue_.front());
        queue_.pop_front();
        // Calls start rather than Play, because Play would clear the names still waiting. A name
        // that finds no state is dropped and the next one is tried.
        if (AnimationState* s = find(next)) return start(*s);
    }
}

// Objects keep the pose they had, since nothing is posed here.
void Animation::Stop() {
    ++epoch_;
    queue_.clear();
    for (auto& s : states_) s.enabled = false;
}

// Poses at the current times without moving them on or firing events.
void Animation::Sample() {
    for (auto& s : states_)
        if (s.enabled) pose(*this, s, warnedPaths_);
}

void Animation::AddClip(AnimationClipRef c, const std::string& name) {
    if (!c) {
        engine().log().Warning("Animation on " + gameObject().path() + ": no clip to add as \"" + name + "\"");
        return;
    }
    if (AnimationState* s = find(name)) {
        // Only the clip is replaced; the state keeps its time, speed and whether it is playing.
        s->clip = std::move(c);
        return;
    }
    AnimationState s;
    s.name = name;
    s.clip = std::move(c);
    states_.push_back(std::move(s));
}

AnimationClipRef Animation::GetClip(const std::string& name) const {
    const AnimationState* s = find(name);
    return s ? s->clip : nullptr;
}

int Animation::GetClipCount() const {
    syncSceneClips();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::state(const std::string& name) { return find(name); }

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

void Animation::LateUpdate() {
    const float dt = engine().time().deltaTime;
    const uint64_t epoch = epoch_;
    bool finished = false;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        AnimationClipRef playing = s.clip;  // keeps the events alive if an event swaps the state's clip
        Step step = advance(s, dt);
        // Posing comes before the events, so handlers see the object as it stands at this frame's
        // time.
        pose(*this, s, warnedPaths_);
        if (step.finished) {
            // Cleared before the events fire, so a handler that plays this state again is not
            // undone afterwards.
            s.enabled = false;
            finished = true;
        }
        if (playing) fireEvents(*this, *playing, step.events, epoch_);
        // After a Play or Stop from a handler, the remaining states must not be advanced as part
        // of the old play.
        if (epoch != epoch_ || !isActiveAndEnabled()) return;
    }
    // The queue moves on only when the last playing state has ended by itself; Stop empties it
    // instead.
    if (finished && !isPlaying()) startQueued();
}

// ---- Animator

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states);
    t.op("Play", &Animator::Play);
}

void Animator::Play(const std::string& stateName) {
    auto it = states.find(stateName);
    if (it == states.end()) {
        std::string names;
        for (auto& [name, c] : states) names += (names.empty() ? "\"" : ", \"") + name + "\"";
        engine().log().Warning("Animator on " + gameObject().path() + " has no state \"" + stateName + "\"; its states are " +
                               (names.empty() ? "none" : names));
        return;
    }
    // Asking for the state already playing restarts it from time 0.
    ++epoch_;
    current_.name = stateName;
    current_.clip = it->second;
    current_.time = 0;
    // A state may have no clip: it becomes the current one, but nothing plays and the pose is left
    // alone.
    current_.enabled = current_.clip != nullptr;
    current_.atStart = true;
    pose(*this, current_, warnedPaths_);
}

void Animator::LateUpdate() {
    if (!current_.enabled) return;
    // Holds the clip while its events fire, since a handler may call Play and replace
    // current_.clip.
    AnimationClipRef playing = current_.clip;
    Step step = advance(current_, engine().time().deltaTime);
    pose(*this, current_, warnedPaths_);
    // Must come before the events: a Play from a handler enables the new state, and clearing the
    // flag later would stop it.
    if (step.finished) current_.enabled = false;
    fireEvents(*this, *playing, step.events, epoch_);
}

void registerAnimationTypes() {
    TypeRegistry::global().ensure<Animation>();
    TypeRegistry::global().ensure<Animator>();
}

}  // namespace tiga
