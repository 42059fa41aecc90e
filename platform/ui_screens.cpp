// Which screen is on top, and the selection moving into it when it opens and back out when it closes.
#include "platform/ui_screens.h"

#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

bool coversCanvas(const GameObject& object, Vec2 canvas) {
    const Image* image = object.GetComponent<Image>();
    if (!image || !image->enabled() || !image->raycastTarget || image->color.a <= 0) return false;
    Rect r = object.worldRect();
    return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= canvas.x && r.max.y >= canvas.y;
}

void lastCover(GameObject& object, Vec2 canvas, GameObject*& top) {
    for (auto& child : object.children()) {
        if (!child->activeSelf() || child->removing()) continue;
        if (coversCanvas(*child, canvas)) top = child.get();
        lastCover(*child, canvas, top);
    }
}

bool usable(Engine& engine, GameObject* object) { return object && uiReachable(engine, *object); }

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
    }
    if (!events) return;
    GameObject* top = topScreen(engine);
    if (top == top_.get() && (top != nullptr) == hadTop_) return;
    GameObject* selected = events->currentSelectedGameObject();
    size_t entry = stack_.size();
    for (size_t i = stack_.size(); i-- > 0;)
        if (stack_[i].under.get() == top) {
            entry = i;
            break;
        }
    if (entry < stack_.size())
        closed(engine, entry, selected);
    else
        opened(engine, top, selected);
    top_ = top;
    hadTop_ = top != nullptr;
}

void UiScreens::opened(Engine& engine, GameObject* top, GameObject* selected) {
    // A scene that starts under no screen keeps what it selects itself.
    if (!top) return;
    stack_.push_back({top_, selected});
    if (usable(engine, selected)) return;  // the game already chose a button of the new screen
    engine.eventSystem()->SetSelectedGameObject(firstReachable(engine));
}

void UiScreens::closed(Engine& engine, size_t entry, GameObject* selected) {
    GameObject* before = stack_[entry].selected.get();
    stack_.resize(entry);
    if (usable(engine, selected)) return;
    engine.eventSystem()->SetSelectedGameObject(usable(engine, before) ? before : firstReachable(engine));
}

}  // namespace tiga
