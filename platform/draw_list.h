// What a frame shows, as plain data: every visible picture and text in drawing order, on the canvas.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/widgets.h"

namespace tiga {

class Engine;

enum class DrawKind { Picture, Text };
// Where an item's corners are: on the canvas, or on the advert banner, which has a strip of the window
// to itself (its points from the banner's bottom-left corner, in canvas units).
enum class DrawSpace { Canvas, Banner };

struct DrawItem {
    DrawKind kind = DrawKind::Picture;
    DrawSpace space = DrawSpace::Canvas;
    // The rectangle's corners on the canvas after every scale and rotation above it: bottom-left,
    // bottom-right, top-right, top-left as the object itself sees them.
    std::array<Vec2, 4> corners{};
    // The rectangle's own width and height before scaling, in canvas units: texts are laid out in it.
    Vec2 size;
    Color color;
    // Pictures: none draws the colour alone.
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;
    // A sliced picture's border in canvas units before scaling, at most the size across and up; empty:
    // the picture stretches whole. The sprite's own border tells which texels the corners are.
    SpriteBorder border;
    // Texts.
    std::string text;
    std::string font;  // a name under content/fonts; empty: the default font
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bestFit = false;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

class DrawList {
public:
    // Forgets the items but keeps their storage, strings included, for the next frame.
    void clear() { count_ = 0; }
    // A fresh item at the end, reusing an old one's storage.
    DrawItem& add();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DrawItem& operator[](size_t i) const { return items_[i]; }
    const DrawItem* begin() const { return items_.data(); }
    const DrawItem* end() const { return items_.data() + count_; }

    // The content folder that sprite and font names refer to.
    std::filesystem::path contentDir;
    Vec2 canvas = kCanvasSize;
    // The size of the banner on screen, in canvas units; none: {0, 0}. A player gives it a strip of the
    // window below the canvas (platform/sdl/viewport.h), where the items in DrawSpace::Banner go.
    Vec2 banner{0, 0};

    // Two lists that are equal draw the same picture, so a player may skip drawing the second.
    friend bool operator==(const DrawList& a, const DrawList& b);

private:
    std::vector<DrawItem> items_;
    size_t count_ = 0;
};

// Items drawn by hand rather than by the scene (what a service shows over it): an upright picture over
// `area` of the canvas, sliced as its border says (no picture: the colour alone), and a text fitted into
// `area` at `fontSize` at most, in the default font.
DrawItem& drawPicture(DrawList& out, const Rect& area, const SpriteRef& sprite, Color color);
DrawItem& drawText(DrawList& out, const Rect& area, const std::string& text, int fontSize, Color color,
                   TextAlignment alignment = TextAlignment::MiddleCenter);

// A notice as a dark red band across the top of the canvas: up to kNoticeLines lines of `text` (a line
// longer than kNoticeLineLength is cut with "...", and the last one shown says how many more there are),
// then `hint` in smaller letters. An empty text draws nothing.
inline constexpr size_t kNoticeLines = 3;
inline constexpr size_t kNoticeLineLength = 140;
void drawNotice(DrawList& out, const std::string& text, const std::string& hint);

// The scene, then the objects kept across loads, depth first: later siblings over earlier ones,
// children over their parent; hidden objects and disabled widgets draw nothing. The engine's notice
// goes over all of it.
void buildDrawList(Engine& engine, DrawList& out);

}  // namespace tiga
