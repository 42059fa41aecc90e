// Animation players and state animators.
#include "platform/animation.h"

namespace tiga {

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip).field("clips", &Animation::clips).field("playAutomatically", &Animation::playAutomatically);
}

void Animator::describe(TypeBuilder<Animator>& t) { t.field("states", &Animator::states); }

void registerAnimationTypes() {
    TypeRegistry::global().ensure<Animation>();
    TypeRegistry::global().ensure<Animator>();
}

}  // namespace tiga
