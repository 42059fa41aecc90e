// A panel's intro clip played against the unscaled clock, so that it runs at real-time speed also while the
// game's time scale is 0 (a pause screen, a game-over screen shown with time stopped).
#pragma once

#include <string>

#include "platform/animation.h"
#include "platform/object_ref_type.h"
#include "platform/type_info.h"

namespace tiga {

class ZuvoAnimateUI : public Component {
    TIGA_COMPONENT(ZuvoAnimateUI)
public:
    // ---- settings
    AnimationClipRef introAnimation;  // none: the script does nothing
    bool playOnEnabled = true;

    // ---- state
    Ref<Animation> animationObject;  // the panel's own player, whose default clip is expected to be the intro
    bool isAnimating = false;
    float animationTime = 0;  // the clip time shown in the next frame
    float currentTime = 0, previousTime = 0;  // the last reading of the unscaled clock
    float deltaTime = 0;  // unscaled seconds between the last two readings

    // Starts the intro from its beginning.
    void PlayAnimation();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void describe(TypeBuilder<ZuvoAnimateUI>& t);

private:
    // The player to drive, or null after one warning when the panel has none.
    Animation* player();
    AnimationState* introState(Animation& animation);
    float introLength(const Animation& animation) const;
    void readClock();
    void showAt(Animation& animation, AnimationState& state, float time);

    // The clock as read, beside the float fields: the difference of two floats of a clock that has run
    // for days would lose most of a frame.
    double clockReading_ = 0;
    bool warned_ = false;
};

}  // namespace tiga
