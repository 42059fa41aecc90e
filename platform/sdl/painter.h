// Draws a draw list with an SDL renderer: letterbox bars, the canvas, pictures, fills and texts.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/draw_list.h"
#include "platform/sdl/fill_shape.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/nine_slice.h"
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

class Painter {
public:
    // Holds textures of `renderer`, so it goes before the renderer does.
    Painter(SDL_Renderer* renderer, Log& log);

    // The whole target: black bars, the canvas in `background`, then every item in order.
    void paint(const DrawList& list, const Viewport& view);
    PainterStats stats() const;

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

    void picture(const DrawItem& item, const Quad& quad);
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
};

}  // namespace tiga
