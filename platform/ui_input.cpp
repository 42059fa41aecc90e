// Pointer hits on the UI, button presses on release, slider presses and the submit key.
#include "platform/ui_input.h"

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

template <class W>
W* enabledWidget(const GameObject& object) {
    W* w = object.GetComponent<W>();
    return w && w->enabled() ? w : nullptr;
}

// An Image decides for its object; without one, a control still catches the pointer with its rectangle.
bool catchesPointer(const GameObject& object) {
    if (const Image* image = object.GetComponent<Image>()) return image->enabled() && image->raycastTarget;
    return enabledWidget<Button>(object) || enabledWidget<Slider>(object);
}

// Later objects in a depth-first walk are drawn over earlier ones, so the last hit is the topmost.
void lastHit(GameObject& object, Vec2 point, GameObject*& top) {
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        if (catchesPointer(*child) && child->worldRect().contains(point)) top = child.get();
        lastHit(*child, point, top);
    }
}

// The control that handles a hit: the first Button or Slider from the hit object up through its parents.
GameObject* handlerOf(GameObject* hit) {
    for (GameObject* o = hit; o && !o->isSceneRoot(); o = o->parent())
        if (enabledWidget<Button>(*o) || enabledWidget<Slider>(*o)) return o;
    return nullptr;
}

void select(Engine& engine, GameObject& object) {
    if (EventSystem* events = engine.eventSystem()) events->SetSelectedGameObject(&object);
}

void setFromPointer(Slider& slider, Vec2 point) {
    Rect r = slider.gameObject().worldRect();
    float t = r.width() > 0 ? clamp01((point.x - r.min.x) / r.width()) : 0;
    slider.SetValue(lerp(slider.minValue, slider.maxValue, t));
}

void pointerPhase(Engine& engine) {
    Input& input = engine.input();
    Vec2 pressAt = input.pointerPressPosition();
    if (input.pointerPressedThisFrame()) {
        if (Button* button = buttonAt(engine, pressAt)) select(engine, button->gameObject());
        if (Slider* slider = sliderAt(engine, pressAt)) {
            select(engine, slider->gameObject());
            setFromPointer(*slider, pressAt);
        }
    } else if (input.GetMouseButton(0) && (input.GetAxis("Mouse X") != 0 || input.GetAxis("Mouse Y") != 0)) {
        // A slider pressed follows the pointer while it is held, wherever the pointer goes.
        if (Slider* slider = sliderAt(engine, pressAt)) setFromPointer(*slider, input.mousePosition());
    }
    // The press position lasts until the next press, so a release in a later frame still knows what
    // was pressed; a release away from that button cancels the press.
    if (input.pointerReleasedThisFrame()) {
        Button* pressed = buttonAt(engine, pressAt);
        if (pressed && pressed == buttonAt(engine, input.mousePosition())) pressed->Press();
    }
}

void submitPhase(Engine& engine) {
    if (!engine.input().GetButtonDown("Submit")) return;
    EventSystem* events = engine.eventSystem();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    engine.uiNavigation().keyUsed();
    // Only what the ring is on, and only when a finger could press it too: never a control behind a screen.
    if (!selected || !uiReachable(engine, *selected)) return;
    if (Button* button = enabledWidget<Button>(*selected)) button->Press();  // Press checks interactable
}

}  // namespace

GameObject* uiHitAt(Engine& engine, Vec2 canvasPoint) {
    GameObject* top = nullptr;
    lastHit(engine.sceneRoot(), canvasPoint, top);
    lastHit(engine.keptRoot(), canvasPoint, top);
    return top;
}

Button* buttonAt(Engine& engine, Vec2 canvasPoint) {
    GameObject* handler = handlerOf(uiHitAt(engine, canvasPoint));
    Button* button = handler ? enabledWidget<Button>(*handler) : nullptr;
    return button && button->interactable ? button : nullptr;
}

Slider* sliderAt(Engine& engine, Vec2 canvasPoint) {
    GameObject* handler = handlerOf(uiHitAt(engine, canvasPoint));
    Slider* slider = handler ? enabledWidget<Slider>(*handler) : nullptr;
    return slider && slider->interactable ? slider : nullptr;
}

bool uiReachable(Engine& engine, const GameObject& object) {
    if (!object.activeInHierarchy() || object.removing()) return false;
    Vec2 centre = object.worldRect().center();
    if (Button* button = buttonAt(engine, centre); button && &button->gameObject() == &object) return true;
    Slider* slider = sliderAt(engine, centre);
    return slider && &slider->gameObject() == &object;
}

void processUiInput(Engine& engine) {
    UiNavigation& navigation = engine.uiNavigation();
    if (engine.input().pointerPressedThisFrame()) navigation.pointerUsed();
    pointerPhase(engine);
    navigation.screens().update(engine);
    navigation.update(engine);
    submitPhase(engine);
}

}  // namespace tiga
