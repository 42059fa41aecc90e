// Animation players (clips by name, play, queue, state time and speed, sample) and state animators.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

class Animation : public Component {
    TIGA_COMPONENT(Animation)
public:
    AnimationClipRef clip;                // the default clip
    std::vector<AnimationClipRef> clips;  // more clips, by their names
    bool playAutomatically = true;
    static void describe(TypeBuilder<Animation>& t);
};

class Animator : public Component {
    TIGA_COMPONENT(Animator)
public:
    std::map<std::string, AnimationClipRef> states;
    static void describe(TypeBuilder<Animator>& t);
};

void registerAnimationTypes();

}  // namespace tiga
