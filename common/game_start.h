// What every game's controller does first when its scene starts.
#pragma once

#include <string>

#include "platform/object.h"

namespace tiga {

class Engine;
class EventSystem;
class GameObject;
class Interstitial;

// The interstitial under `unitId` prepared, one touch at a time, the scene's event system taken and the
// game-over and victory screens hidden.
void startGameScene(Engine& engine, Interstitial& interstitial, const std::string& unitId, Ref<EventSystem>& eventSystem,
                    GameObject* gameOverCanvas, GameObject* victoryCanvas);

}  // namespace tiga
