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
// dialog's card): what was drawn before it lies behind it, out of a finger's reach and so of the keys'.
// The screen on top is looked up once a frame, in the input phase, after the pointer's turn.
class UiScreens {
public:
    void update(Engine& engine);

private:
    struct Opened {
        Ref<GameObject> under;     // the screen that was on top before (none: the scene itself)
        Ref<GameObject> selected;  // the selection then
    };
    void opened(Engine& engine, GameObject* top, GameObject* selected);
    void closed(Engine& engine, size_t entry, GameObject* selected);

    const void* scene_ = nullptr;  // the event system the record belongs to: a new scene starts afresh
    Ref<GameObject> top_;
    bool hadTop_ = false;
    std::vector<Opened> stack_;
};

// The last object drawn, in hierarchy order (the scene, then the kept objects), whose picture catches the
// pointer and covers the whole canvas. Null when none does.
GameObject* topScreen(Engine& engine);

}  // namespace tiga
