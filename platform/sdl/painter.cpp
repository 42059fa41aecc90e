// Painting a draw list: the quick axis-aligned SDL calls where a quad is upright, triangles elsewhere.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>

namespace tiga {

namespace {

// Closer than this (in pixels) counts as lined up with the window's axes.
constexpr float kAligned = 0.01f;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Upright and not mirrored: the bottom edge runs right and the left edge runs up the window.
bool isUpright(const std::array<Vec2, 4>& q) {
    return std::abs(q[0].y - q[1].y) < kAligned && std::abs(q[0].x - q[3].x) < kAligned && q[1].x > q[0].x &&
           q[3].y < q[0].y;
}

// Every edge along an axis of the window, turned or mirrored as it may be.
bool isSquareOnWindow(const std::array<Vec2, 4>& q) {
    auto alongAxis = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < kAligned || std::abs(a.y - b.y) < kAligned; };
    return alongAxis(q[0], q[1]) && alongAxis(q[1], q[2]) && alongAxis(q[2], q[3]) && alongAxis(q[3], q[0]);
}

// A point of the item's unit square in window pixels.
Vec2 at(const std::array<Vec2, 4>& q, Vec2 uv) { return q[0] + (q[1] - q[0]) * uv.x + (q[3] - q[0]) * uv.y; }

// Where a unit-square point falls on the texture (0..1, y down), given the part of the square it covers.
Vec2 textureAt(Vec2 uv, Vec2 windowMin, Vec2 windowMax) {
    Vec2 span = windowMax - windowMin;
    return {(uv.x - windowMin.x) / span.x, 1 - (uv.y - windowMin.y) / span.y};
}

// The part of a texture between two of its unit points, in whole texels.
SDL_Rect texels(Vec2 from, Vec2 to, int width, int height) {
    int x0 = static_cast<int>(std::lround(from.x * width)), x1 = static_cast<int>(std::lround(to.x * width));
    int y0 = static_cast<int>(std::lround(from.y * height)), y1 = static_cast<int>(std::lround(to.y * height));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::array<Vec2, 4> quadOf(const DrawItem& item, const Viewport& view) {
    std::array<Vec2, 4> quad;
    for (size_t i = 0; i < 4; ++i) quad[i] = view.toPixels(item.corners[i]);
    return quad;
}

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

const Viewport& viewOf(const DrawItem& item, const ScreenLayout& layout) {
    return item.space == DrawSpace::Banner ? layout.banner : layout.canvas;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer),
      fonts_(log),
      pictures_(renderer, log),
      texts_(renderer, fonts_, log),
      software_(isSoftware(renderer)),
      scaled_(renderer) {}

PainterStats Painter::stats() const { return {texts_.rasterised(), texts_.tinted(), pictures_.loaded(), texts_.size()}; }

void Painter::paint(const DrawList& list, const ScreenLayout& layout) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    paintBackground(list, layout.canvas, {0, 0, w, h});
    for (const DrawItem& item : list) this->item(item, list, layout);
    texts_.endPaint();
    scaled_.endPaint();
}

// An item that a part's edge cuts is scaled whole to a copy first, which the cut then leaves as it was;
// a changed item is never cut and is drawn just as the whole paint draws it.
void Painter::paintParts(const DrawList& list, const ScreenLayout& layout, std::span<const PixelRect> bounds,
                         std::span<const PixelRect> parts, std::span<const int> sameAs) {
    for (const PixelRect& part : parts) {
        SDL_Rect clip = sdlRect(part);
        SDL_RenderSetClipRect(renderer_, &clip);
        paintBackground(list, layout.canvas, clip);
        for (size_t i = 0; i < list.size() && i < bounds.size(); ++i) {
            if (!bounds[i].intersects(part)) continue;
            scaleAhead_ = software_ && !(i < sameAs.size() && sameAs[i] < 0);
            item(list[i], list, layout);
        }
    }
    scaleAhead_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endPaint();
    scaled_.endPaint();
}

// Black where the canvas does not reach, the canvas's own colour where the scene leaves it bare.
void Painter::paintBackground(const DrawList& list, const Viewport& view, const SDL_Rect& area) {
    // A backdrop that covers all of the area leaves nothing of the fills to see.
    if (!list.empty() && list[0].space == DrawSpace::Canvas && coversArea(list[0], view, area)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_Color bg = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect canvas{view.x, view.y, list.canvas.x * view.scale, list.canvas.y * view.scale};
    SDL_RenderFillRectF(renderer_, &canvas);
}

void Painter::item(const DrawItem& item, const DrawList& list, const ScreenLayout& layout) {
    const Viewport& view = viewOf(item, layout);
    Quad quad = quadOf(item, view);
    if (item.kind == DrawKind::Picture)
        picture(item, quad);
    else
        text(item, quad, list, view);
}

// An opaque whole picture, upright and untinted by alpha, over all of `area`.
bool Painter::coversArea(const DrawItem& item, const Viewport& view, const SDL_Rect& area) {
    if (item.kind != DrawKind::Picture || !item.sprite || !item.border.empty() || item.fillMethod != FillMethod::None ||
        sdlColor(item.color).a != 255)
        return false;
    Quad quad = quadOf(item, view);
    if (!isUpright(quad)) return false;
    SDL_Color tint;
    SDL_Texture* texture = pictureOf(item, tint);
    int width = 0, height = 0;
    if (!texture || !pictures_.opaque(texture) || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return false;
    // The edges as upright() rounds them, a picture at its own size copied texel for texel.
    float left = std::round(quad[3].x), top = std::round(quad[3].y), right = std::round(quad[1].x), bottom = std::round(quad[1].y);
    if (std::abs(quad[1].x - quad[3].x - width) < 0.5f && std::abs(quad[1].y - quad[3].y - height) < 0.5f)
        right = left + width, bottom = top + height;
    return left <= area.x && top <= area.y && right >= area.x + area.w && bottom >= area.y + area.h;
}

PixelRect Painter::bounds(const DrawItem& item, const ScreenLayout& layout, const DrawList& list) {
    const Viewport& view = viewOf(item, layout);
    Quad quad = quadOf(item, view);
    Quad drawn = quad;
    if (item.kind == DrawKind::Text) {
        TextPlace where = place(item, list, view);
        if (!where.raster) return {};
        drawn = {at(quad, where.min), at(quad, {where.max.x, where.min.y}), at(quad, where.max),
                 at(quad, {where.min.x, where.max.y})};
    }
    float x0 = drawn[0].x, x1 = drawn[0].x, y0 = drawn[0].y, y1 = drawn[0].y;
    for (const Vec2& p : drawn) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Far outside any window (an object flung off the canvas): nothing a window can show.
    constexpr float kFar = 1 << 24;
    if (!(x1 > -kFar && y1 > -kFar && x0 < kFar && y0 < kFar)) return {};
    int left = static_cast<int>(std::floor(std::max(x0, -kFar))) - 1, top = static_cast<int>(std::floor(std::max(y0, -kFar))) - 1;
    int right = static_cast<int>(std::ceil(std::min(x1, kFar))) + 1, bottom = static_cast<int>(std::ceil(std::min(y1, kFar))) + 1;
    return {left, top, right - left, bottom - top};
}

void Painter::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint) {
    int width = static_cast<int>(std::lround(dst.w)), height = static_cast<int>(std::lround(dst.h));
    // An opaque picture covers what is below whether it blends or not, and a plain copy is far quicker
    // (a scaled one goes straight to the target, with no scratch surface to blend from).
    bool covers = tint.a == 255 && pictures_.opaque(texture);
    SDL_Texture* scaled = nullptr;
    if (software_ && (width != src.w || height != src.h)) {
        // A copy scaled already looks just as the scaling as it draws would; only a part's edge needs one.
        scaled = scaleAhead_ ? scaled_.get(texture, src, width, height) : scaled_.find(texture, src, width, height);
    }
    SDL_Texture* from = scaled ? scaled : texture;
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    if (covers) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, from, scaled ? nullptr : &src, &dst);
    if (covers) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
}

// The texture an item's picture is drawn from, and the tint left to draw it in: on SDL's software renderer
// an opaque picture under a tint comes with the tint in its pixels (TextureCache::tinted).
SDL_Texture* Painter::pictureOf(const DrawItem& item, SDL_Color& tint) {
    tint = sdlColor(item.color);
    if (!item.sprite) return nullptr;
    bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (software_ && !white && tint.a == 255) {
        if (SDL_Texture* tinted = pictures_.tinted(item.sprite->file, tint)) {
            tint = {255, 255, 255, 255};
            return tinted;
        }
    }
    return pictures_.get(item.sprite->file);
}

void Painter::picture(const DrawItem& item, const Quad& quad) {
    Paint paint;
    paint.texture = pictureOf(item, paint.color);
    if (paint.texture) SDL_QueryTexture(paint.texture, nullptr, nullptr, &paint.width, &paint.height);
    if (paint.texture && !item.border.empty()) {
        SliceGrid grid = SliceGrid::of(item, paint.width, paint.height);
        if (isUpright(quad))
            slicedUpright(grid, quad, paint);
        else
            slicedTriangles(grid, quad, paint);
        return;
    }
    FillParts fill = FillParts::of(item.fillMethod, item.fillAmount, item.fillClockwise);
    for (int i = 0; i < fill.count; ++i) shape(quad, fill.parts[i], paint);
}

// One copy per piece. Neighbours share their rounded edges, so the pieces meet with neither a gap nor
// an overlap (which a half-clear picture would show as a line); a corner at its own size is copied
// texel for texel.
void Painter::slicedUpright(const SliceGrid& grid, const Quad& quad, const Paint& paint) {
    auto texel = [](float at, int size) { return static_cast<int>(std::lround(at * static_cast<float>(size))); };
    for (const SliceSpan& row : grid.up) {
        float top = std::round(at(quad, {0, row.to}).y), bottom = std::round(at(quad, {0, row.from}).y);
        // The texture's rows run down from its top.
        int srcTop = texel(1 - row.textureTo, paint.height);
        int srcHeight = std::max(1, texel(1 - row.textureFrom, paint.height) - srcTop);
        for (const SliceSpan& column : grid.across) {
            float left = std::round(at(quad, {column.from, 0}).x), right = std::round(at(quad, {column.to, 0}).x);
            if (right <= left || bottom <= top) continue;
            int srcLeft = texel(column.textureFrom, paint.width);
            SDL_Rect src{srcLeft, srcTop, std::max(1, texel(column.textureTo, paint.width) - srcLeft), srcHeight};
            copy(paint.texture, src, {left, top, right - left, bottom - top}, paint.color);
        }
    }
}

// All the pieces in one batch of triangles; neighbours share their corner points exactly.
void Painter::slicedTriangles(const SliceGrid& grid, const Quad& quad, const Paint& paint) {
    std::array<SDL_Vertex, 36> vertices;
    std::array<int, 54> indices;
    int v = 0, n = 0;
    for (const SliceSpan& row : grid.up)
        for (const SliceSpan& column : grid.across) {
            const Vec2 corners[4] = {{column.from, row.from}, {column.to, row.from}, {column.to, row.to}, {column.from, row.to}};
            const Vec2 texture[4] = {{column.textureFrom, 1 - row.textureFrom},
                                     {column.textureTo, 1 - row.textureFrom},
                                     {column.textureTo, 1 - row.textureTo},
                                     {column.textureFrom, 1 - row.textureTo}};
            for (int i : {0, 1, 2, 0, 2, 3}) indices[n++] = v + i;
            for (int i = 0; i < 4; ++i) {
                Vec2 p = at(quad, corners[i]);
                vertices[v++] = {{p.x, p.y}, paint.color, {texture[i].x, texture[i].y}};
            }
        }
    // As for any picture in triangles, the vertices carry the tint.
    SDL_SetTextureColorMod(paint.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(paint.texture, 255);
    SDL_RenderGeometry(renderer_, paint.texture, vertices.data(), v, indices.data(), n);
}

std::optional<TextRequest> textRequestFor(const DrawItem& item, const Viewport& view) {
    float boxWidth = item.size.x * view.scale, boxHeight = item.size.y * view.scale;
    if (boxWidth < 1 || boxHeight < 1) return std::nullopt;
    return TextRequest{item.text,
                       item.font,
                       std::max(1, static_cast<int>(std::lround(item.fontSize * view.scale))),
                       static_cast<int>(boxWidth),
                       item.alignment,
                       item.bestFit ? static_cast<int>(boxHeight) : 0};
}

Painter::TextPlace Painter::place(const DrawItem& item, const DrawList& list, const Viewport& view) {
    std::optional<TextRequest> request = textRequestFor(item, view);
    if (!request) return {};
    float boxWidth = item.size.x * view.scale, boxHeight = item.size.y * view.scale;
    TextRaster& raster = texts_.get(*request, list.contentDir);
    // The block of lines sits in the box by the alignment's column and row; TTF lined up the lines within it.
    auto a = static_cast<int>(item.alignment);
    float left = static_cast<float>(a % 3) * (boxWidth - raster.width) / 2;
    float top = static_cast<float>(a / 3) * (boxHeight - raster.height) / 2;
    return {&raster, {left / boxWidth, 1 - (top + raster.height) / boxHeight},
            {(left + raster.width) / boxWidth, 1 - top / boxHeight}};
}

void Painter::text(const DrawItem& item, const Quad& quad, const DrawList& list, const Viewport& view) {
    TextPlace where = place(item, list, view);
    if (!where.raster) return;
    SDL_Color color = sdlColor(item.color);
    SDL_Texture* texture = texts_.texture(*where.raster, color);
    if (!texture) return;
    Paint paint{texture, where.raster->width, where.raster->height, where.min, where.max, {255, 255, 255, color.a}};
    shape(quad, FillShape::box(where.min, where.max), paint);
}

void Painter::shape(const Quad& quad, const FillShape& s, const Paint& paint) {
    if (s.isBox && isUpright(quad))
        upright(quad, s, paint);
    else
        triangles(quad, s, paint);
}

void Painter::upright(const Quad& quad, const FillShape& s, const Paint& paint) {
    Vec2 topLeft = at(quad, {s.points[0].x, s.points[2].y}), bottomRight = at(quad, {s.points[2].x, s.points[0].y});
    // Edges go to whole pixels, so boxes that meet (the quarters of a radial fill) leave no seam.
    SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), std::round(bottomRight.x) - std::round(topLeft.x),
                  std::round(bottomRight.y) - std::round(topLeft.y)};
    const SDL_Color& c = paint.color;
    if (!paint.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_Rect src = texels(textureAt({s.points[0].x, s.points[2].y}, paint.windowMin, paint.windowMax),
                          textureAt({s.points[2].x, s.points[0].y}, paint.windowMin, paint.windowMax), paint.width,
                          paint.height);
    // A texture shown at its own size is copied texel for texel, not resampled.
    float width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    if (std::abs(width - static_cast<float>(src.w)) < 0.5f && std::abs(height - static_cast<float>(src.h)) < 0.5f)
        dst = {std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(src.w), static_cast<float>(src.h)};
    copy(paint.texture, src, dst, c);
}

void Painter::triangles(const Quad& quad, const FillShape& s, const Paint& paint) {
    std::array<SDL_Vertex, 5> vertices;
    auto vertex = [&](Vec2 uv) {
        Vec2 p = at(quad, uv);
        Vec2 t = textureAt(uv, paint.windowMin, paint.windowMax);
        return SDL_Vertex{{p.x, p.y}, paint.color, {t.x, t.y}};
    };
    for (int i = 0; i < s.count; ++i) vertices[i] = vertex(s.points[i]);
    std::array<int, 12> indices;
    int n = 0, count = s.count;
    // Two triangles that make a rectangle square on the window are copied by SDL as a rectangle, the
    // texture unturned: a box turned by a quarter goes as four triangles about its middle instead.
    if (paint.texture && s.isBox && isSquareOnWindow(quad)) {
        vertices[count] = vertex((s.points[0] + s.points[2]) * 0.5f);
        for (int i = 0; i < 4; ++i) {
            indices[n++] = count;
            indices[n++] = i;
            indices[n++] = (i + 1) % 4;
        }
        ++count;
    } else {
        for (int i = 1; i + 1 < s.count; ++i) {
            indices[n++] = 0;
            indices[n++] = i;
            indices[n++] = i + 1;
        }
    }
    // The vertices carry the tint; the texture's own is cleared for renderers that would add it.
    if (paint.texture) {
        SDL_SetTextureColorMod(paint.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(paint.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, paint.texture, vertices.data(), count, indices.data(), n);
}

}  // namespace tiga
