// The start every game scene shares.
#include "common/game_start.h"

#include "common/interstitial.h"
#include "common/scene_steps.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

// Preparing drops an advert still held from an earlier call before asking for a new one; with no
// ad service, later offers do nothing.
void startGameScene(Engine& engine, Interstitial& interstitial, const std::string& unitId, Ref<EventSystem>& eventSystem,
                    GameObject* gameOverCanvas, GameObject* victoryCanvas) {
    interstitial.prepare(engine.services().ads.get(), unitId);
    engine.input().multiTouchEnabled = false;
    // Written to the caller's own reference, which GameFlow::Pause later reads for the selected
    // button.
    eventSystem = engine.eventSystem();
    setShown(gameOverCanvas, false);
    setShown(victoryCanvas, false);
}

}  // namespace tiga
