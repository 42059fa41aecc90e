// Which control a direction leads to, the first selection, slider steps and the hold-to-repeat clock.
#include "platform/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

template <class W>
W* usableWidget(const GameObject& object) {
    W* w = object.GetComponent<W>();
    return w && w->enabled() && w->interactable ? w : nullptr;
}

// Whether the object itself can hold the selection; its place on screen is checked apart.
bool takesSelection(const GameObject& object) {
    return !object.removing() && (usableWidget<Button>(object) || usableWidget<Slider>(object));
}

bool reachable(Engine& engine, const GameObject& object) {
    return takesSelection(object) && uiReachable(engine, object);
}

GameObject* firstIn(Engine& engine, GameObject& object) {
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        if (reachable(engine, *child)) return child.get();
        if (GameObject* below = firstIn(engine, *child)) return below;
    }
    return nullptr;
}

// How far apart two ranges are along an axis: 0 when they overlap.
float gapBetween(float aMin, float aMax, float bMin, float bMax) {
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

// The best candidate so far, as the eye goes. Only controls whose centre lies that way count. A control in
// the selection's row (or column, for up and down: their extents overlap across the move) wins over any
// beside it, the nearest edge first. Among those beside it, near and in line wins: the largest
// dot(direction, offset / |offset|) / |offset|, `offset` running from centre to centre.
struct Nearest {
    Engine& engine;
    Rect from;
    Vec2 direction;
    const GameObject* skip;
    GameObject* best = nullptr;
    bool bestInRow = false;
    float bestCost = 0;

    void consider(GameObject& candidate) {
        Rect to = candidate.worldRect();
        Vec2 offset = to.center() - from.center();
        float along = offset.x * direction.x + offset.y * direction.y;
        if (along <= 0) return;
        bool across = direction.x != 0;
        bool inRow = across ? std::min(from.max.y, to.max.y) > std::max(from.min.y, to.min.y)
                            : std::min(from.max.x, to.max.x) > std::max(from.min.x, to.min.x);
        float cost;
        if (inRow) {
            float gap = across ? gapBetween(from.min.x, from.max.x, to.min.x, to.max.x)
                               : gapBetween(from.min.y, from.max.y, to.min.y, to.max.y);
            cost = gap + 0.01f * std::abs(across ? offset.y : offset.x);  // between equals, the one more in line
        } else {
            cost = -along / (offset.x * offset.x + offset.y * offset.y);
        }
        bool better = !best || (inRow && !bestInRow) || (inRow == bestInRow && cost < bestCost);
        if (!better || !uiReachable(engine, candidate)) return;
        best = &candidate;
        bestInRow = inRow;
        bestCost = cost;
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
    Nearest nearest{engine, from.worldRect(), direction, &from};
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
    if (!at || !reachable(engine, *at)) {
        events->SetSelectedGameObject(firstReachable(engine));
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

bool selectable(const GameObject& object) { return object.activeInHierarchy() && takesSelection(object); }

GameObject* firstReachableIn(Engine& engine, GameObject& root) {
    if (!root.activeInHierarchy()) return nullptr;
    EventSystem* events = engine.eventSystem();
    GameObject* first = events ? events->firstSelected.get() : nullptr;
    if (first && first->isWithin(root) && reachable(engine, *first)) return first;
    if (reachable(engine, root)) return &root;
    return firstIn(engine, root);
}

GameObject* firstReachable(Engine& engine) {
    EventSystem* events = engine.eventSystem();
    GameObject* first = events ? events->firstSelected.get() : nullptr;
    if (first && reachable(engine, *first)) return first;
    if (GameObject* inScene = firstIn(engine, engine.sceneRoot())) return inScene;
    return firstIn(engine, engine.keptRoot());
}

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
    // The first key after the pointer shows where the ring is before it moves it.
    bool wasInUse = keysInUse_;
    keysInUse_ = true;
    EventSystem* events = engine.eventSystem();
    GameObject* at = events ? events->currentSelectedGameObject() : nullptr;
    if (!wasInUse && at && reachable(engine, *at)) return;
    move(engine, direction);
}

}  // namespace tiga
