// Draws a draw list with an SDL renderer: letterbox bars, the canvas, pictures, fills and texts.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <span>

#include "platform/draw_list.h"
#include "platform/draw_list_diff.h"
#include "platform/sdl/fill_shape.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/nine_slice.h"
#include "platform/sdl/scaled_copies.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/viewport.h"

namespace tiga {

class Log;

struct PainterStats {
    int textsRasterised = 0;  // since the painter was made
    int textsTinted = 0;      // texts recoloured, with no new rasterising
    int picturesLoaded = 0;
    size_t textsKept = 0;  // textures held for texts now
};

// What the painter asks of its text cache for a text item in `view`; none for a box under a pixel.
std::optional<TextRequest> textRequestFor(const DrawItem& item, const Viewport& view);

class Painter {
public:
    // Holds textures of `renderer`, so it goes before the renderer does.
    Painter(SDL_Renderer* renderer, Log& log);

    // The whole target: black bars, the canvas in `background`, then every item in order, each where the
    // layout puts its space (the canvas, or the banner's strip). A Viewport is the canvas alone.
    void paint(const DrawList& list, const ScreenLayout& layout);
    // Only `parts` of the target, each as the whole paint would leave it: the bars and the canvas there,
    // then in order every item whose `bounds` (one per item of `list`) meet it. An item that changed since
    // the last frame (`sameAs` -1, as compareDrawLists says) lies wholly inside one part: no edge cuts it.
    void paintParts(const DrawList& list, const ScreenLayout& layout, std::span<const PixelRect> bounds,
                    std::span<const PixelRect> parts, std::span<const int> sameAs);
    // The pixels of the target that painting `item` can touch, with a pixel to spare all round.
    PixelRect bounds(const DrawItem& item, const ScreenLayout& layout, const DrawList& list);
    PainterStats stats() const;
    // Whether the renderer is SDL's software one, which paints into the window's own surface.
    bool software() const { return software_; }

    // The canvas where the scene leaves it bare.
    Color background{1, 1, 1, 1};

private:
    using Quad = std::array<Vec2, 4>;  // window pixels: bottom-left, bottom-right, top-right, top-left

    // A texture or none, with the part of the item's unit square that shows all of it.
    struct Paint {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Vec2 windowMin{0, 0}, windowMax{1, 1};
        SDL_Color color{};
    };

    // Where a text's lines land in its box, as a part of the box's unit square (beyond it where they overflow).
    struct TextPlace {
        TextRaster* raster = nullptr;
        Vec2 min, max;
    };

    void paintBackground(const DrawList& list, const Viewport& view, const SDL_Rect& area);
    bool coversArea(const DrawItem& item, const Viewport& view, const SDL_Rect& area);
    void item(const DrawItem& item, const DrawList& list, const ScreenLayout& layout);
    SDL_Texture* pictureOf(const DrawItem& item, SDL_Color& tint);
    void picture(const DrawItem& item, const Quad& quad);
    // A part of a texture into an upright box of whole pixels, tinted by `tint`.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint);
    TextPlace place(const DrawItem& item, const DrawList& list, const Viewport& view);
    void slicedUpright(const SliceGrid& grid, const Quad& quad, const Paint& paint);
    void slicedTriangles(const SliceGrid& grid, const Quad& quad, const Paint& paint);
    void text(const DrawItem& item, const Quad& quad, const DrawList& list, const Viewport& view);
    void shape(const Quad& quad, const FillShape& shape, const Paint& paint);
    void upright(const Quad& quad, const FillShape& shape, const Paint& paint);
    void triangles(const Quad& quad, const FillShape& shape, const Paint& paint);

    SDL_Renderer* renderer_;
    FontCache fonts_;
    TextureCache pictures_;
    TextCache texts_;
    bool software_;            // SDL's software renderer, which scales a cut copy differently from a whole one
    bool scaleAhead_ = false;  // this item may be cut by a part's edge: scaled to a copy first (ScaledCopies)
    ScaledCopies scaled_;
};

}  // namespace tiga
