// Which screen is on top, and the selection moving into it when it opens and back out when it closes.
#include "platform/ui_screens.h"

#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// The bounds are inclusive: on an 800 by 600 canvas a picture from (0, 0) to (800, 600) covers it,
// one that starts at x = 1 does not.
bool coversCanvas(const GameObject& object, Vec2 canvas) {
    const Image* image = object.GetComponent<Image>();
    if (!image || !image->enabled() || !image->raycastTarget || image->color.a <= 0) return false;
    Rect r = object.worldRect();
    return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= canvas.x && r.max.y >= canvas.y;
}

// Asks selectable(), not uiReachable(), so a picture counts as a screen while its buttons are
// still out of place.
bool holdsControl(const GameObject& object) {
    if (selectable(object)) return true;
    for (auto& child : object.children())
        if (child->activeSelf() && holdsControl(*child)) return true;
    return false;
}

void lastCover(GameObject& object, Vec2 canvas, GameObject*& top) {
    for (auto& child : object.children()) {
        if (!child->activeSelf() || child->removing()) continue;
        // Overwritten on each match in a parent-first walk, so a cover nested in another wins if
        // it holds a control itself.
        if (coversCanvas(*child, canvas) && holdsControl(*child)) top = child.get();
        lastCover(*child, canvas, top);
    }
}

}  // namespace

GameObject* topScreen(Engine& engine) {
    GameObject* top = nullptr;
    Vec2 canvas = engine.config().canvasSize;
    lastCover(engine.sceneRoot(), canvas, top);
    lastCover(engine.keptRoot(), canvas, top);
    return top;
}

void UiScreens::update(Engine& engine) {
    EventSystem* events = engine.eventSystem();
    if (events != scene_) {
        scene_ = events;
        top_ = nullptr;
        hadTop_ = false;
        stack_.clear();
        giveBack_ = nullptr;
    }
    if (!events) return;
    GameObject* top = topScreen(engine);
    // A Ref whose object is gone gets null, the same as no screen; hadTop_ still shows that one
    // was up.
    if (top != top_.get() || (top != nullptr) != hadTop_) {
        size_t entry = stack_.size();
        // Several screens may close at once. With A, B and C opened in turn, `under` holds none,
        // A, B; when A is on top again entry 1 matches, the selection from when B opened comes
        // back, and only entry 0 stays.
        for (size_t i = stack_.size(); i-- > 0;)
            if (stack_[i].under.get() == top) {
                entry = i;
                break;
            }
        if (entry < stack_.size()) {  // closed, back to the one below
            giveBack_ = stack_[entry].selected;
            stack_.resize(entry);
        } else if (top) {  // opened over what was on top
            // Must come before top_ changes and before keepInside() moves the selection, since
            // both are recorded as they were.
            stack_.push_back({top_, events->currentSelectedGameObject()});
            giveBack_ = nullptr;
        }
        top_ = top;
        hadTop_ = top != nullptr;
    }
    if (giveBack_.assigned()) giveBack(engine);
    // Held back while a give-back waits: a control selected here would look to giveBack() like the
    // game's own choice.
    if (top && !giveBack_.assigned()) keepInside(engine, *top);
}

void UiScreens::keepInside(Engine& engine, GameObject& top) {
    EventSystem& events = *engine.eventSystem();
    GameObject* selected = events.currentSelectedGameObject();
    if (selected && selected->isWithin(top) && selectable(*selected)) return;  // the game's choice, or the keys'
    if (GameObject* first = firstReachableIn(engine, top)) events.SetSelectedGameObject(first);
}

void UiScreens::giveBack(Engine& engine) {
    EventSystem& events = *engine.eventSystem();
    GameObject* selected = events.currentSelectedGameObject();
    GameObject* before = giveBack_.get();
    if (selected && uiReachable(engine, *selected) && selectable(*selected)) {
        giveBack_ = nullptr;  // the game selected something itself: that stays
        return;
    }
    // The old control is gone or unusable: the first one in reach takes its place, on the screen
    // now on top if there is one.
    if (!before || !selectable(*before)) {
        giveBack_ = nullptr;
        if (GameObject* first = top_ ? firstReachableIn(engine, *top_) : firstReachable(engine))
            events.SetSelectedGameObject(first);
        return;
    }
    if (!uiReachable(engine, *before)) return;  // not in place yet: look again next frame
    events.SetSelectedGameObject(before);
    giveBack_ = nullptr;
}

}  // namespace tiga
