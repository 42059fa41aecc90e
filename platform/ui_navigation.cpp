// Which control a direction leads to, the first selection, slider steps and the hold-to-repeat clock.
#include "platform/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

template <class W>
W* usableWidget(const GameObject& object) {
    W* w = object.GetComponent<W>();
    return w && w->enabled() && w->interactable ? w : nullptr;
}

// Whether the object itself can hold the selection; its place in the hierarchy is checked apart.
bool takesSelection(const GameObject& object) {
    return !object.removing() && (usableWidget<Button>(object) || usableWidget<Slider>(object));
}

bool selectable(const GameObject& object) { return object.activeInHierarchy() && takesSelection(object); }

GameObject* firstIn(GameObject& object) {
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        if (takesSelection(*child)) return child.get();
        if (GameObject* below = firstIn(*child)) return below;
    }
    return nullptr;
}

GameObject* firstSelectable(Engine& engine, const EventSystem& events) {
    GameObject* first = events.firstSelected.get();
    if (first && selectable(*first)) return first;
    if (GameObject* inScene = firstIn(engine.sceneRoot())) return inScene;
    return firstIn(engine.keptRoot());
}

// The best candidate so far: close and well in line wins.
struct Nearest {
    Vec2 from;
    Vec2 direction;
    const GameObject* skip;
    GameObject* best = nullptr;
    float score = 0;

    void consider(GameObject& candidate) {
        Vec2 offset = candidate.worldRect().center() - from;
        float ahead = offset.x * direction.x + offset.y * direction.y;
        if (ahead <= 0) return;
        // dot(direction, offset / |offset|) / |offset|
        float s = ahead / (offset.x * offset.x + offset.y * offset.y);
        if (s > score) {
            score = s;
            best = &candidate;
        }
    }
    void search(GameObject& object) {
        for (auto& child : object.children()) {
            if (!child->activeSelf()) continue;
            if (child.get() != skip && takesSelection(*child)) consider(*child);
            search(*child);
        }
    }
};

GameObject* nearestSelectable(Engine& engine, const GameObject& from, Vec2 direction) {
    Nearest nearest{from.worldRect().center(), direction, &from};
    nearest.search(engine.sceneRoot());
    nearest.search(engine.keptRoot());
    return nearest.best;
}

void stepSlider(Slider& slider, float sign) {
    float step = slider.wholeNumbers ? 1.0f : std::abs(slider.maxValue - slider.minValue) / 10;
    slider.SetValue(slider.value + sign * step);
}

void move(Engine& engine, Vec2 direction) {
    EventSystem* events = engine.eventSystem();
    if (!events) return;
    GameObject* at = events->currentSelectedGameObject();
    if (!at || !selectable(*at)) {
        events->SetSelectedGameObject(firstSelectable(engine, *events));
        return;
    }
    if (Slider* slider = usableWidget<Slider>(*at); slider && direction.x != 0) {
        stepSlider(*slider, direction.x);
        return;
    }
    if (GameObject* next = nearestSelectable(engine, *at, direction)) events->SetSelectedGameObject(next);
}

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// One of the four directions, or zero; a stick held on a diagonal goes the way it leans more.
Vec2 heldDirection(const Input& input) {
    float h = input.GetAxis("Horizontal"), v = input.GetAxis("Vertical");
    if (std::max(std::abs(h), std::abs(v)) <= UiNavigation::kThreshold) return {};
    return std::abs(h) >= std::abs(v) ? Vec2{sign(h), 0} : Vec2{0, sign(v)};
}

}  // namespace

void UiNavigation::update(Engine& engine) {
    Vec2 direction = heldDirection(engine.input());
    bool fresh = !(direction == held_);
    held_ = direction;
    if (direction == Vec2{}) return;
    double now = engine.time().unscaledTime;
    if (fresh) {
        nextRepeat_ = now + kFirstRepeat;
    } else if (now >= nextRepeat_) {
        // Keep the beat, but a stall does not come back as a burst of moves.
        nextRepeat_ += kRepeatEvery;
        if (nextRepeat_ <= now) nextRepeat_ = now + kRepeatEvery;
    } else {
        return;
    }
    move(engine, direction);
}

}  // namespace tiga
