// One meaning for the back key: the topmost "back" button a finger could press.
#include "common/press_on_back.h"

#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// Depth-first over shown objects, the order they are drawn in: the last match is the topmost.
void lastReachable(Engine& engine, GameObject& object, Button*& top) {
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        auto* marker = child->GetComponent<PressOnBack>();
        if (marker && marker->enabled() && child->GetComponent<Button>() && uiReachable(engine, *child))
            top = child->GetComponent<Button>();
        lastReachable(engine, *child, top);
    }
}

// The frame whose back key was answered already, and in which scene (a reference that empties with the
// scene, so a later engine never inherits it): one press per key press however many markers run.
struct Answered {
    Ref<GameObject> scene;
    uint64_t frame = 0;
};
Answered answered;

}  // namespace

Button* backButton(Engine& engine) {
    Button* top = nullptr;
    lastReachable(engine, engine.sceneRoot(), top);
    lastReachable(engine, engine.keptRoot(), top);
    return top;
}

void PressOnBack::Update() {
    Engine& e = engine();
    if (!e.input().GetButtonDown("Cancel")) return;
    uint64_t frame = e.time().frameCount;
    if (answered.scene.get() == &e.sceneRoot() && answered.frame == frame) return;
    answered = {&e.sceneRoot(), frame};
    if (Button* button = backButton(e)) button->Press();
}

}  // namespace tiga
