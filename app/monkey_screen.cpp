// Finding what a player could press, and writing the paths that reach it.
#include "app/monkey_screen.h"

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/ui_input.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

bool onCanvas(Vec2 point) { return point.x >= 0 && point.y >= 0 && point.x <= kCanvasSize.x && point.y <= kCanvasSize.y; }

template <class Widget, class At>
std::vector<Widget*> reachable(Engine& engine, At widgetAt) {
    std::vector<Widget*> out;
    if (coveringAdvert(engine)) return out;  // the card takes every tap
    for (GameObject* root : {&engine.sceneRoot(), &engine.keptRoot()})
        for (Widget* w : root->GetComponentsInChildren<Widget>()) {
            if (!w->enabled() || !w->interactable || w->gameObject().removing()) continue;
            Vec2 centre = w->gameObject().worldRect().center();
            if (onCanvas(centre) && widgetAt(engine, centre) == w) out.push_back(w);
        }
    return out;
}

}  // namespace

std::vector<Button*> reachableButtons(Engine& engine) { return reachable<Button>(engine, buttonAt); }

std::vector<Slider*> reachableSliders(Engine& engine) { return reachable<Slider>(engine, sliderAt); }

const HouseAds* coveringAdvert(Engine& engine) {
    auto* ads = dynamic_cast<const HouseAds*>(engine.services().ads.get());
    return ads && ads->covering() ? ads : nullptr;
}

std::string pathTo(Engine& engine, const GameObject& object) {
    std::string path;
    for (const GameObject* at = &object; at->parent(); at = at->parent()) {
        // A name reaches the first child that has it; the others are reached by their place.
        const GameObject* byName = at->parent()->child(at->name);
        bool plain = byName == at && at->name.find('/') == std::string::npos && !at->name.starts_with('#');
        std::string step = plain ? at->name : "#" + std::to_string(at->siblingIndex());
        path = path.empty() ? step : step + "/" + path;
    }
    // The scene is looked in first, so a kept object whose path the scene also has is out of reach.
    return engine.findByPath(path) == &object ? path : std::string();
}

}  // namespace tiga
