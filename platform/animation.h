// Animation players (clips by name, play, queue, state time and speed, sample) and state animators.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

// One clip of a player, with where it is and how fast it goes; kept between plays.
struct AnimationState {
    std::string name;
    AnimationClipRef clip;
    float time = 0;
    float speed = 1;  // negative: backwards
    bool enabled = false;
    // Events at the current time are still due: play has just begun here or wrapped around.
    bool atStart = false;
    float length() const { return clip ? clip->length : 0; }
};

// Poses an object from its clips; every enabled state advances and poses in LateUpdate.
class Animation : public Component {
    TIGA_COMPONENT(Animation)
public:
    AnimationClipRef clip;                // the default clip
    std::vector<AnimationClipRef> clips;  // more clips, by their names
    bool playAutomatically = true;        // plays the default clip each time the object is shown

    // Replace whatever plays (and the queue) at once, posing the clip at its start.
    void Play();
    bool Play(const std::string& name);
    // Starts `name` when the current clip has finished, or at once when nothing plays.
    void PlayQueued(const std::string& name);
    void Stop();
    // Poses the enabled states at their current times, without advancing them or firing events.
    void Sample();

    // A clip under another name, or a new clip for a name already there (its state keeps its speed).
    void AddClip(AnimationClipRef clip, const std::string& name);
    AnimationClipRef GetClip(const std::string& name) const;
    int GetClipCount() const;
    AnimationState* state(const std::string& name);
    AnimationClipRef defaultClip() const { return clip; }

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    static void describe(TypeBuilder<Animation>& t);

private:
    // The scene's clips get their states as they are first needed, so that fields set after Awake count too.
    void syncSceneClips() const;
    AnimationState* find(const std::string& name) const;
    void start(AnimationState& s);
    void startQueued();

    mutable std::deque<AnimationState> states_;  // a deque, so that state() pointers stay valid
    std::deque<std::string> queue_;
    uint64_t epoch_ = 0;  // counts Play and Stop, so that a step notices an event that replaced it
    std::set<std::string> warnedPaths_;
};

// Plays one clip at a time, chosen by the name of a state.
class Animator : public Component {
    TIGA_COMPONENT(Animator)
public:
    std::map<std::string, AnimationClipRef> states;

    void Play(const std::string& stateName);
    std::string currentState() const { return current_.name; }
    bool isPlaying() const { return current_.enabled; }

    void LateUpdate() override;
    static void describe(TypeBuilder<Animator>& t);

private:
    AnimationState current_;
    uint64_t epoch_ = 0;
    std::set<std::string> warnedPaths_;
};

void registerAnimationTypes();

}  // namespace tiga
