// Screens over a game or a menu (start, pause, end, error, a confirm screen): the keys stay inside the one
// on top. A screen opens with its first button selected and gives the selection from before back when it
// closes.
#pragma once

#include <vector>

#include "platform/object.h"

namespace tiga {

class Engine;
class GameObject;

// A screen is a shown picture that catches the pointer and covers the whole canvas (the dim layer under a
// dialog's card), with controls of its own: what was drawn before it lies behind it, out of a finger's
// reach and so of the keys'. The screen on top is looked up once a frame, in the input phase, after the
// pointer's turn.
class UiScreens {
public:
    void update(Engine& engine);

private:
    struct Opened {
        Ref<GameObject> under;     // the screen that was on top before (none: the scene itself)
        Ref<GameObject> selected;  // the selection then
    };
    // While a screen is up the selection is on one of its controls: its first when it opens, or when the
    // game behind it lets the selection go. One that slides or grows in has no control a finger could
    // press until it is in place: the selection waits for one.
    void keepInside(Engine& engine, GameObject& top);
    // After a screen closed: the selection from before it, once that can be pressed again.
    void giveBack(Engine& engine);

    const void* scene_ = nullptr;  // the event system the record belongs to: a new scene starts afresh
    Ref<GameObject> top_;
    bool hadTop_ = false;
    std::vector<Opened> stack_;
    Ref<GameObject> giveBack_;
};

// The last object drawn, in hierarchy order (the scene, then the kept objects), whose picture catches the
// pointer and covers the whole canvas, and which holds a control. Null when none does.
GameObject* topScreen(Engine& engine);

}  // namespace tiga
