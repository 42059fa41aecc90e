// Moving the UI selection with arrow keys, a d-pad or a stick, through the "Horizontal" and "Vertical" axes.
#pragma once

#include "platform/math.h"
#include "platform/ui_screens.h"

namespace tiga {

class Engine;
class GameObject;

// The control a first move selects: the event system's `firstSelected` when a finger could press it,
// otherwise the first such control in hierarchy order (the scene, then the kept objects). Null: none.
GameObject* firstReachable(Engine& engine);
// The first control under `root` (itself included) that a finger could press: the event system's
// `firstSelected` when it is one of them, otherwise the first in hierarchy order.
GameObject* firstReachableIn(Engine& engine, GameObject& root);
// A shown, switched-on, interactable Button or Slider, wherever it is drawn.
bool selectable(const GameObject& object);

// The direction held and when it repeats. The engine keeps one and updates it in the input phase, before
// the submit key is looked at, so a move and a submit in the same frame press the control moved to.
class UiNavigation {
public:
    static constexpr float kThreshold = 0.5f;    // an axis further from 0 than this is held
    static constexpr double kFirstRepeat = 0.5;  // unscaled seconds: a paused game can still be navigated
    static constexpr double kRepeatEvery = 0.1;

    // A move when an axis passes the threshold, then repeats while it stays held. A move takes the
    // selection to the nearest selectable that way; a selected slider takes left and right as steps of
    // its value; with nothing (usable) selected, the first move selects the event system's first one.
    void update(Engine& engine);

    // The ring shows only while the keys are in use: a press of the pointer hides it, a move or the submit
    // key shows it again. It holds across scene loads (a child on the keys stays on the keys).
    void pointerUsed() { keysInUse_ = false; }
    void keyUsed() { keysInUse_ = true; }
    bool keysInUse() const { return keysInUse_; }

    UiScreens& screens() { return screens_; }

private:
    UiScreens screens_;
    bool keysInUse_ = false;
    Vec2 held_;             // the direction held in the last frame, zero when none
    double nextRepeat_ = 0;
};

}  // namespace tiga
