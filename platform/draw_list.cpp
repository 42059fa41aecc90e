// The scene walked into a draw list: corners through every parent's scale and rotation, button tints.
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/affine.h"
#include "platform/engine.h"
#include "platform/text_limits.h"
#include "platform/ui_input.h"

namespace tiga {

namespace {

// Who the pointer and the keyboard point at, looked up once per frame.
struct PointerState {
    // Set only while no finger or button is down and the device is a desktop; during a hold it
    // stays null, so no button is tinted as hovered then.
    const Button* hovered = nullptr;
    // Set only when the hold both began on this button and is still over it. Dragging off drops
    // the pressed look, and dragging back on brings it back.
    const Button* pressed = nullptr;
    const GameObject* selected = nullptr;
    const EventSystem* events = nullptr;
};

PointerState pointerState(Engine& engine) {
    PointerState state;
    Input& input = engine.input();
    bool held = input.GetMouseButton(0);
    bool hovers = input.deviceType == DeviceType::Desktop;  // a finger that is up points at nothing
    if (held || hovers) {
        const Button* over = buttonAt(engine, input.mousePosition());
        if (!held)
            state.hovered = over;
        else if (over && buttonAt(engine, input.pointerPressPosition()) == over)
            state.pressed = over;
    }
    state.events = engine.eventSystem();
    // The selection shows (its ring and its colour) only to a player on the keys: a finger sees none.
    if (state.events && engine.uiNavigation().keysInUse()) state.selected = state.events->currentSelectedGameObject();
    return state;
}

// The order of the tests is the priority: a button that is pressed and selected shows the pressed
// colour, and one that cannot be interacted with shows the disabled colour whatever the pointer
// does.
Color stateColor(const Button& button, const PointerState& pointer) {
    const ButtonColors& c = button.colors;
    if (!button.interactable) return c.disabled;
    if (pointer.pressed == &button) return c.pressed;
    if (pointer.selected == &button.gameObject()) return c.selected;
    if (pointer.hovered == &button) return c.highlighted;
    return c.normal;
}

// A sliced sprite's border on the canvas at `size`: its picture pixels over its pixels per unit, both
// sides of an axis shrunk alike where the rectangle is narrower than the two together, so they never
// overlap. A radial fill draws the picture whole.
SpriteBorder canvasBorder(const SpriteRef& sprite, FillMethod fill, Vec2 size) {
    if (!sprite || sprite->border.empty() || fill == FillMethod::Radial) return {};
    // A pixels-per-unit of zero or less counts as 1, which keeps the divisions below finite.
    float perUnit = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
    const SpriteBorder& b = sprite->border;
    SpriteBorder out{b.left / perUnit, b.top / perUnit, b.right / perUnit, b.bottom / perUnit};
    // Shrinks two opposite sides by one factor. Sides of 30 and 30 in a width of 40 get k = 40/60
    // and become 20 each. The early return also keeps a pair of zero sides from reaching the
    // division.
    auto fit = [](float& from, float& to, float room) {
        room = std::abs(room);
        if (from + to <= room) return;
        float k = room / (from + to);
        from *= k;
        to *= k;
    };
    fit(out.left, out.right, size.x);
    fit(out.bottom, out.top, size.y);
    return out;
}

class Walk {
public:
    Walk(Engine& engine, DrawList& out) : out_(out), pointer_(pointerState(engine)) {}

    // The root itself is never drawn, only its children, with the whole canvas as their parent
    // rectangle. The full hierarchy is checked here once; below this point object() needs only
    // each object's own flag, because it never descends into an inactive one.
    void root(GameObject& root, Vec2 canvas) {
        if (!root.activeInHierarchy()) return;
        Rect space{{0, 0}, canvas};
        for (auto& child : root.children()) object(*child, space, Affine{});
    }

private:
    // `parentSpace` is the parent's rectangle in its own space; `parentMap` takes that space to the canvas.
    void object(const GameObject& o, const Rect& parentSpace, const Affine& parentMap) {
        if (!o.activeSelf()) return;
        Rect r = o.rect.placeIn(parentSpace);
        Vec2 size{r.width(), r.height()};
        // The object's own space has its pivot at the origin. A rectangle from (100, 50) to (300,
        // 150) with pivot (0.5, 0.5) has its pivot at (200, 100), so `own` runs from (-100, -50)
        // to (100, 50). Children are placed in `own`, so it must go together with `map`, which is
        // built around the same pivot.
        Vec2 pivot = r.min + size * o.rect.pivot;
        Affine map = parentMap.child(pivot, o.rect);
        Rect own{r.min - pivot, r.max - pivot};
        const Button* button = enabledButton(o);
        // Drawing only: hit tests go by the rectangles as they are.
        if (button && button == pointer_.pressed) map = map.scaledAbout(own.center(), button->pressedScale);
        // The order here is the drawing order: the object, then its children over it, then the
        // ring over both. A pressed button's scale is already in `map`, so its label shrinks with
        // it.
        emit(o, own, size, map, button);
        for (auto& child : o.children()) object(*child, own, map);
        if (&o == pointer_.selected) ring(own, size, map);
    }

    // Adds an item for each enabled component that has something to show, in component order, so
    // one object can give several items. `button` is the object's own enabled button or null, and
    // tints only its images.
    void emit(const GameObject& o, const Rect& own, Vec2 size, const Affine& map, const Button* button) {
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            DrawItem* item = nullptr;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                item = addImage(*image, button);
                if (item) item->border = canvasBorder(image->sprite, image->fillMethod, size);
            } else if (auto* text = dynamic_cast<const Text*>(c.get()))
                item = addText(text->text, text->font, text->fontSize, text->color, text->alignment, text->bestFit);
            else if (auto* mesh = dynamic_cast<const TextMesh*>(c.get()))
                item = addText(mesh->text, mesh->font, mesh->fontSize, mesh->color, TextAlignment::MiddleCenter, true);
            else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()); sprite && sprite->sprite)
                item = addPicture(sprite->sprite, sprite->color, FillMethod::None, 1);
            // Corners are set before the next add(), which may grow the vector and leave `item`
            // pointing at freed storage.
            if (item) place(*item, own, size, map);
        }
    }

    // The event system's ring around the selected object, over everything under it.
    void ring(const Rect& own, Vec2 size, const Affine& map) {
        const EventSystem* events = pointer_.events;
        if (!events || !events->selectionRing) return;
        DrawItem* item = addPicture(events->selectionRing, events->selectionRingColor, FillMethod::None, 1);
        if (!item) return;
        // The outset is in the object's own units and is added on all four sides: 200 x 100 with
        // an outset of 8 gives a ring of 216 x 116. The ring then goes through the object's map,
        // so it turns and scales with it.
        float out = events->selectionRingOutset;
        Vec2 ringSize = size + Vec2{2 * out, 2 * out};
        place(*item, {own.min - Vec2{out, out}, own.max + Vec2{out, out}}, ringSize, map);
        item->border = canvasBorder(item->sprite, FillMethod::None, ringSize);
    }

    DrawItem* addImage(const Image& image, const Button* button) {
        Color color = times(image.color, image.materialColor);
        if (button) color = times(color, stateColor(*button, pointer_));
        // An image filled to nothing is made transparent, so addPicture() refuses it and no item
        // is added.
        if (image.fillMethod != FillMethod::None && image.fillAmount <= 0) color.a = 0;
        DrawItem* item = addPicture(image.sprite, color, image.fillMethod, clamp01(image.fillAmount));
        if (item) item->fillClockwise = image.fillClockwise;
        return item;
    }

    DrawItem* addPicture(const SpriteRef& sprite, Color color, FillMethod fill, float amount) {
        // Refused before add(), so that no half-filled item stays in the list. A null sprite is
        // fine and draws the plain colour; one marked missing draws nothing.
        if (color.a <= 0 || (sprite && sprite->missing)) return nullptr;
        DrawItem& item = out_.add();
        item.kind = DrawKind::Picture;
        item.color = color;
        item.sprite = sprite;
        item.fillMethod = fill;
        item.fillAmount = amount;
        return &item;
    }

    DrawItem* addText(const std::string& text, const std::string& font, int fontSize, Color color, TextAlignment alignment,
                 bool bestFit) {
        if (text.empty() || color.a <= 0 || fontSize <= 0) return nullptr;
        DrawItem& item = out_.add();
        item.kind = DrawKind::Text;
        item.color = color;
        item.text.assign(withinLength(text));  // the longest a text may be: platform/text_limits.h
        item.font.assign(font);
        item.fontSize = fontSize;
        item.alignment = alignment;
        item.bestFit = bestFit;
        return &item;
    }

    // Only the corners go through the map; `size` stays unscaled, because texts are laid out and
    // borders are measured in it.
    static void place(DrawItem& item, const Rect& own, Vec2 size, const Affine& map) {
        item.corners = {map.apply(own.min), map.apply({own.max.x, own.min.y}), map.apply(own.max),
                        map.apply({own.min.x, own.max.y})};
        item.size = size;
    }

    DrawList& out_;
    PointerState pointer_;
};

}  // namespace

// `area` is already in canvas units, so no map is applied. The returned reference holds only until
// the next add().
DrawItem& drawPicture(DrawList& out, const Rect& area, const SpriteRef& sprite, Color color) {
    DrawItem& item = out.add();
    item.kind = DrawKind::Picture;
    item.corners = {area.min, Vec2{area.max.x, area.min.y}, area.max, Vec2{area.min.x, area.max.y}};
    item.size = {area.width(), area.height()};
    item.color = color;
    item.sprite = sprite;
    item.border = canvasBorder(sprite, FillMethod::None, item.size);
    return item;
}

DrawItem& drawText(DrawList& out, const Rect& area, const std::string& text, int fontSize, Color color,
                   TextAlignment alignment) {
    DrawItem& item = out.add();
    item.kind = DrawKind::Text;
    item.corners = {area.min, Vec2{area.max.x, area.min.y}, area.max, Vec2{area.min.x, area.max.y}};
    item.size = {area.width(), area.height()};
    item.color = color;
    item.text.assign(withinLength(text));  // the longest a text may be: platform/text_limits.h
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.bestFit = true;
    return item;
}

namespace {

// At most `length` bytes, "..." ending a line that was longer; never inside a letter of several bytes.
std::string cutLine(std::string_view line, size_t length) {
    if (line.size() <= length) return std::string(line);
    // The dots count towards the length: a limit of 10 keeps 7 bytes. If the first dropped byte
    // continues a letter, the cut moves back to that letter's start, so the result may be a byte
    // or more shorter than the limit.
    size_t keep = length > 3 ? length - 3 : 0;
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
    return std::string(line.substr(0, keep)) + "...";
}

}  // namespace

void drawNotice(DrawList& out, const std::string& text, const std::string& hint) {
    if (text.empty()) return;
    std::vector<std::string_view> lines;
    // Empty lines are skipped and not counted: "a", a blank line and "b" give two lines. A last
    // line without a break ends at the text's size, and the next start, one past it, ends the
    // loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    size_t shown = std::min(lines.size(), kNoticeLines);
    // Large enough to read in a window of 1280 x 720, where a canvas unit is two thirds of a pixel.
    constexpr int kTextSize = 34, kHintSize = 28;
    constexpr float kLine = 44, kHintLine = 38, kPad = 14, kSide = 32;
    // Two lines and a hint give 28 + 88 + 38 = 154 units. The canvas's y grows upwards, so the
    // band hangs down from canvas.y.
    float height = 2 * kPad + static_cast<float>(shown) * kLine + (hint.empty() ? 0 : kHintLine);
    Vec2 canvas = out.canvas;
    drawPicture(out, {{0, canvas.y - height}, canvas}, nullptr, {0.45f, 0.04f, 0.04f, 0.96f});
    float top = canvas.y - kPad;
    for (size_t i = 0; i < shown; ++i, top -= kLine) {
        std::string line;
        if (i + 1 == shown && lines.size() > shown) {
            // With five lines the third ends in " (2 more)". Those 9 bytes are taken off the limit
            // first, so the line is cut at 131 and still fits in 140.
            std::string more = " (" + std::to_string(lines.size() - shown) + " more)";
            line = cutLine(lines[i], kNoticeLineLength - more.size()) + more;
        } else {
            line = cutLine(lines[i], kNoticeLineLength);
        }
        drawText(out, {{kSide, top - kLine}, {canvas.x - kSide, top}}, line, kTextSize, Color::white(), TextAlignment::MiddleLeft);
    }
    // `top` has moved down past the last line shown, so the hint lands right under it.
    if (!hint.empty())
        drawText(out, {{kSide, top - kHintLine}, {canvas.x - kSide, top}}, cutLine(hint, kNoticeLineLength), kHintSize,
                 {1, 0.86f, 0.86f, 1}, TextAlignment::MiddleLeft);
}

DrawItem& DrawList::add() {
    if (count_ == items_.size()) items_.emplace_back();
    DrawItem& item = items_[count_++];
    // Strings keep their buffers: once warm, a frame allocates nothing.
    item.space = DrawSpace::Canvas;
    item.sprite.reset();
    item.fillMethod = FillMethod::None;
    item.fillAmount = 1;
    item.fillClockwise = true;
    item.border = {};
    item.text.clear();
    item.font.clear();
    item.fontSize = 0;
    item.alignment = TextAlignment::MiddleCenter;
    item.bestFit = false;
    return item;
}

bool operator==(const DrawList& a, const DrawList& b) {
    if (a.count_ != b.count_ || a.canvas != b.canvas || a.banner != b.banner || a.contentDir.native() != b.contentDir.native()) return false;
    for (size_t i = 0; i < a.count_; ++i)
        if (!(a.items_[i] == b.items_[i])) return false;
    return true;
}

void buildDrawList(Engine& engine, DrawList& out) {
    out.clear();
    out.canvas = engine.config().canvasSize;
    out.banner = {0, 0};
    // Assigned only when it changes, so the path's storage stays put from frame to frame.
    const std::filesystem::path& content = engine.resources().contentDir();
    if (out.contentDir.native() != content.native()) out.contentDir = content;
    Walk walk(engine, out);
    walk.root(engine.sceneRoot(), out.canvas);
    walk.root(engine.keptRoot(), out.canvas);
    if (const AdService* ads = engine.services().ads.get()) ads->draw(out);
    drawNotice(out, engine.notice(), engine.noticeHint());
}

}  // namespace tiga
