// The back key (Escape, a phone's back button, the browser's back gesture; the input button "Cancel"):
// it presses the one button that means "back" on the screen in front. A scene marks such buttons with
// `PressOnBack`: a game's pause button, a pause screen's "Play on", an end screen's "Menu", a menu's
// "Back", the start menu's "Quit" and its Leave screen's "No".
#pragma once

#include "platform/type_info.h"

namespace tiga {

class Button;
class Engine;

class PressOnBack : public Component {
    TIGA_COMPONENT(PressOnBack)
public:
    // In the frame the back key goes down, the first of these to run presses `backButton`, once.
    void Update() override;
};

// The button the back key presses now: of the buttons marked `PressOnBack`, the last one drawn (in
// hierarchy order, the scene, then the kept objects) that a finger at its centre would press, so one
// behind a screen never answers while the screen is up. Null when none qualifies.
Button* backButton(Engine& engine);

}  // namespace tiga
