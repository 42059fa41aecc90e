// Walking a scene as the painter would draw it, every object as if shown: the colour under each text's
// centre, the size of each button on the canvas, and the sizes that leave nothing to draw.
#include "app/look_check.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "app/check_place.h"
#include "platform/affine.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/scene_file.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// The usual bars for reading: 4.5:1, or 3:1 for large text.
constexpr double kContrast = 4.5;
constexpr double kLargeContrast = 3;
// Canvas units: 24 pixels on a 1280 x 720 window.
constexpr float kLargeText = 36;
// Canvas units, across and up: what a child's fingertip needs.
constexpr float kSmallestTarget = 96;
// World texts have no size of their own; the draw list draws them at this one.
constexpr int kTextMeshFontSize = 36;
// The painter's background where a scene leaves the canvas bare: the app keeps it white.
constexpr Color kBareCanvas = Color::white();
// A picture whose opaque pixels cover less of it than this (a ring, a star, an icon) is not a backdrop.
constexpr float kBackdropCoverage = 0.5f;

// A colour of alpha 0 in a scene file is one that a clip fades in later: it is judged as it will show.
Color asShown(Color c) {
    if (c.a <= 0) c.a = 1;
    return c;
}

// `top` laid over `below` by its alpha.
Color over(Color below, Color top) {
    float a = clamp01(top.a);
    return {lerp(below.r, top.r, a), lerp(below.g, top.g, a), lerp(below.b, top.b, a), 1};
}

std::string hex(Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// Whole numbers as they are, others to one decimal.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, std::abs(v - std::round(v)) < 0.05 ? "%.0f" : "%.1f", v);
    return text;
}

// One decimal, or two where one would round up to the bar it misses: 4.48 is not "4.5:1, below 4.5:1".
std::string ratioText(double ratio, double bar) {
    char text[32];
    if (std::round(ratio * 10) / 10 < bar)
        std::snprintf(text, sizeof text, "%.1f", ratio);
    else
        std::snprintf(text, sizeof text, "%.2f", std::floor(ratio * 100) / 100);
    return text;
}

float length(Vec2 v) { return std::hypot(v.x, v.y); }

// Bottom-left, bottom-right, top-right, top-left on the canvas.
using Corners = std::array<Vec2, 4>;

// A picture that hides what is under it, by its colour's alpha.
struct Layer {
    Corners corners;
    Vec2 reach{1, 1};  // the part of its unit square that a horizontal or vertical fill shows
    Color color;

    bool covers(Vec2 p) const {
        Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0], d = p - corners[0];
        float det = across.x * up.y - across.y * up.x;
        if (std::abs(det) < 1e-6f) return false;
        float u = (d.x * up.y - d.y * up.x) / det, v = (across.x * d.y - across.y * d.x) / det;
        return u >= 0 && u <= reach.x && v >= 0 && v <= reach.y;
    }
};

// Horizontal fills grow from the left, vertical ones from the bottom; a radial one is taken whole.
Vec2 reachOf(FillMethod method, float amount) {
    if (method == FillMethod::Horizontal) return {clamp01(amount), 1};
    if (method == FillMethod::Vertical) return {1, clamp01(amount)};
    return {1, 1};
}

using Finding = LookCheck::Finding;

std::string sizeText(Vec2 size) { return number(size.x) + " x " + number(size.y); }

// What an object draws when shown: a picture (an Image draws its colour without one) or a text.
bool drawsSomething(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const Text*>(c.get()) || dynamic_cast<const TextMesh*>(c.get()))
            return true;
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()); sprite && sprite->sprite) return true;
    }
    return false;
}

// Values of 0 or less that hide what they belong to. A font size or a grid's cells are never changed
// in play, so theirs leave a part of the scene unseen for good; a rectangle may be grown by a clip or a
// script, and a count or a press scale the game mends or only shows for a moment.
void vanishing(const GameObject& o, Vec2 size, std::vector<Finding>& out) {
    std::string where = o.path() + ": ";
    std::string field;  // what the next finding is about
    auto problem = [&](const std::string& text) { out.push_back({true, where + text, o.path(), field}); };
    auto warning = [&](const std::string& text) { out.push_back({false, where + text, o.path(), field}); };
    // A grid's child takes the grid's cell size, which is looked at on the grid.
    const GameObject* parent = o.parent();
    const GridLayout* grid = parent ? parent->GetComponent<GridLayout>() : nullptr;
    bool laidOnCell = grid && grid->enabled();
    field = "rect";
    if ((size.x <= 0 || size.y <= 0) && !laidOnCell && drawsSomething(o))
        warning("the rectangle is " + sizeText(size) + ": nothing of it is drawn, unless a clip or a script grows it");
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        field = c->type().name + ".fontSize";
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->fontSize <= 0) {
            problem("Text.fontSize is " + std::to_string(text->fontSize) + ": the text is never drawn");
        } else if (auto* mesh = dynamic_cast<const TextMesh*>(c.get()); mesh && mesh->fontSize <= 0) {
            problem("TextMesh.fontSize is " + std::to_string(mesh->fontSize) + ": the text is never drawn");
        } else if (auto* grid = dynamic_cast<const GridLayout*>(c.get())) {
            field = "GridLayout.cellSize";
            if (grid->cellSize.x <= 0 || grid->cellSize.y <= 0)
                problem("GridLayout.cellSize is " + sizeText(grid->cellSize) + ": every child it lays out is drawn at no size");
            field = "GridLayout.constraintCount";
            if (grid->constraint != GridConstraint::Flexible && grid->constraintCount <= 0)
                warning("GridLayout.constraintCount is " + std::to_string(grid->constraintCount) + ": the grid takes 1 " +
                        (grid->constraint == GridConstraint::FixedColumnCount ? "column" : "row") + " instead");
        } else if (auto* button = dynamic_cast<const Button*>(c.get()); button && button->pressedScale <= 0) {
            field = "Button.pressedScale";
            warning("Button.pressedScale is " + number(button->pressedScale) + ": the button vanishes while it is pressed");
        }
    }
}

class Walk {
public:
    explicit Walk(PictureColours& pictures) : pictures_(pictures) {}

    void root(GameObject& root) {
        Rect space{{0, 0}, kCanvasSize};
        for (auto& child : root.children()) object(*child, space, Affine{});
    }

    std::vector<Finding> findings;

private:
    // Hidden or not: a hidden screen is shown later in play.
    void object(const GameObject& o, const Rect& parentSpace, const Affine& parentMap) {
        Rect r = o.rect.placeIn(parentSpace);
        Vec2 size{r.width(), r.height()};
        Vec2 pivot = r.min + size * o.rect.pivot;
        Affine map = parentMap.child(pivot, o.rect);
        Rect own{r.min - pivot, r.max - pivot};
        vanishing(o, size, findings);
        Corners corners{map.apply(own.min), map.apply({own.max.x, own.min.y}), map.apply(own.max),
                        map.apply({own.min.x, own.max.y})};
        emit(o, corners, length(map.axisY));
        for (auto& child : o.children()) object(*child, own, map);
    }

    void emit(const GameObject& o, const Corners& corners, float scaleUp) {
        const Button* button = enabledButton(o);
        if (button && button->interactable) tappable(o, corners);
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                if (image->fillMethod != FillMethod::None && image->fillAmount <= 0) continue;
                Color color = times(asShown(image->color), asShown(image->materialColor));
                if (button) color = times(color, asShown(button->colors.normal));
                picture(image->sprite, color, corners, reachOf(image->fillMethod, image->fillAmount));
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                if (text->fontSize > 0)
                    readable(o, asShown(text->color), static_cast<float>(text->fontSize) * scaleUp, corners);
            } else if (auto* mesh = dynamic_cast<const TextMesh*>(c.get())) {
                readable(o, asShown(mesh->color), kTextMeshFontSize * scaleUp, corners);
            } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()); sprite && sprite->sprite) {
                picture(sprite->sprite, asShown(sprite->color), corners, {1, 1});
            }
        }
    }

    // A picture's colour is its tint times the average of its opaque pixels; one that will not load
    // is drawn as its colour alone, as the painter does.
    void picture(const SpriteRef& sprite, Color tint, const Corners& corners, Vec2 reach) {
        Color color = tint;
        if (sprite && sprite->missing) return;
        if (sprite) {
            if (const PictureColour* pixels = pictures_.of(sprite->file)) {
                if (pixels->coverage < kBackdropCoverage) return;
                color = times(tint, pixels->average);
            }
        }
        if (color.a > 0) layers_.push_back({corners, reach, color});
    }

    // A line when the text stands out too little from what lies under its centre.
    void readable(const GameObject& o, Color color, float size, const Corners& corners) {
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        Color below = kBareCanvas;
        for (const Layer& layer : layers_)
            if (layer.covers(centre)) below = over(below, layer.color);
        Color shown = over(below, color);
        double ratio = contrastRatio(shown, below);
        double bar = size >= kLargeText ? kLargeContrast : kContrast;
        if (ratio >= bar) return;
        findings.push_back({false, o.path() + ": text " + hex(shown) + " on " + hex(below) + " has a contrast of " +
                                       ratioText(ratio, bar) + ":1, below " + number(bar) + ":1",
                            {}, {}});
    }

    // A line when the button's rectangle on the canvas is too small to hit.
    void tappable(const GameObject& o, const Corners& corners) {
        float width = length(corners[1] - corners[0]), height = length(corners[3] - corners[0]);
        if (width >= kSmallestTarget && height >= kSmallestTarget) return;
        findings.push_back({false, o.path() + ": button of " + number(width) + " x " + number(height) +
                                       " on the canvas, smaller than " + number(kSmallestTarget) + " x " +
                                       number(kSmallestTarget) + ": too small for a child's finger",
                            {}, {}});
    }

    PictureColours& pictures_;
    std::vector<Layer> layers_;  // every picture drawn so far, in order
};

double linear(float channel) {
    double c = clamp01(channel);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrastRatio(Color a, Color b) {
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const PictureColour* PictureColours::of(const std::filesystem::path& file, std::string* why) {
    auto it = byFile_.find(file.native());
    if (it == byFile_.end()) {
        Read read;
        PictureColour colour;
        if (readPictureColour(file, colour, read.why))
            read.colour = colour;
        else if (std::string named = file.string() + ": "; read.why.starts_with(named))
            read.why.erase(0, named.size());  // the caller names the file its own way
        it = byFile_.emplace(file.native(), std::move(read)).first;
    }
    if (why) *why = it->second.why;
    return it->second.colour ? &*it->second.colour : nullptr;
}

SceneLooks LookCheck::checkScene(const std::string& name, GameObject& root) {
    std::vector<Finding> own = findings(root);
    found_[name] = {own.begin(), own.end()};
    std::string base = baseOf(name);
    const std::set<Finding>* inherited = base.empty() ? nullptr : &findingsOf(base);
    const std::filesystem::path* file = engine_.resources().fileOf("scenes/" + name, {".json"});
    std::string text = file && jsonFileTooLarge(*file).empty() ? readTextFile(*file) : std::string();
    SceneLooks looks;
    for (const Finding& finding : own) {
        if (inherited && inherited->contains(finding)) continue;
        Diagnostic d{"scenes/" + name + ".json", {}, finding.problem ? Severity::Error : Severity::Warning, finding.text};
        if (!finding.field.empty()) d.place = placeOfField(text, finding.object, finding.field);
        (finding.problem ? looks.problems : looks.warnings).push_back(std::move(d));
    }
    return looks;
}

std::vector<LookCheck::Finding> LookCheck::findings(GameObject& root) {
    applyLayouts(root);
    Walk walk(pictures_);
    walk.root(root);
    return std::move(walk.findings);
}

const std::set<LookCheck::Finding>& LookCheck::findingsOf(const std::string& name) {
    if (auto it = found_.find(name); it != found_.end()) return it->second;
    SceneBuildResult built = buildScene(engine_, name);
    std::vector<Finding> own;
    if (built.root) own = findings(*built.root);
    return found_[name] = {own.begin(), own.end()};
}

std::string LookCheck::baseOf(const std::string& name) const {
    const std::filesystem::path* file = engine_.resources().fileOf("scenes/" + name, {".json"});
    if (!file) return {};
    std::string error;
    Json json = readJsonWithComments(*file, error);
    if (!error.empty() || !json.is_object() || !json.contains("extends") || !json["extends"].is_string()) return {};
    return json["extends"].get<std::string>();
}

}  // namespace tiga
