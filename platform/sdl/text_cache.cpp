// Text rasterised by SDL2_ttf: wrapped at the box, lines aligned, best fit found by measuring.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <functional>

namespace tiga {

namespace {

// Best fit shrinks no further than this, in pixels.
constexpr int kSmallestFit = 6;
constexpr SDL_Color kWhite{255, 255, 255, 255};

int wrappedAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

size_t TextCache::KeyHash::operator()(const TextRequest& r) const {
    size_t h = std::hash<std::string_view>{}(r.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string_view>{}(r.font));
    mix(static_cast<size_t>(r.pixelSize));
    mix(static_cast<size_t>(r.wrapWidth));
    mix(static_cast<size_t>(r.alignment));
    mix(static_cast<size_t>(r.fitHeight));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}

TextRaster& TextCache::get(const TextRequest& request, const std::filesystem::path& contentDir) {
    auto it = texts_.find(request);
    if (it == texts_.end()) {
        Key key{std::string(request.text), std::string(request.font), request.pixelSize, request.wrapWidth,
                request.alignment, request.fitHeight};
        TextRaster raster = rasterise(key.view(), contentDir);
        it = texts_.emplace(std::move(key), std::move(raster)).first;
    }
    it->second.lastUsed = paint_;
    return it->second;
}

SDL_Texture* TextCache::texture(TextRaster& raster, SDL_Color rgb) {
    return raster.glyphs ? raster.tints.get(renderer_, *raster.glyphs, rgb, paint_, tinted_) : nullptr;
}

void TextCache::endPaint() {
    ++paint_;
    fonts_.endPaint();
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.lastUsed + keepFor < paint_; });
}

// `request` views strings that end in a null character (the key's), as SDL_ttf needs.
TextRaster TextCache::rasterise(const TextRequest& request, const std::filesystem::path& contentDir) {
    int size = request.fitHeight > 0 ? fittingSize(request, contentDir) : request.pixelSize;
    TTF_Font* font = fonts_.get(contentDir, request.font, size);
    SurfacePtr surface = font ? render(font, request, true) : nullptr;
    if (!surface) return {};
    TextRaster raster;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.glyphs = std::move(surface);
    ++rasterised_;
    return raster;
}

// The largest size up to the requested one whose wrapped lines fit the box.
int TextCache::fittingSize(const TextRequest& request, const std::filesystem::path& contentDir) {
    int lo = std::min(kSmallestFit, request.pixelSize), hi = request.pixelSize;
    if (fits(request, contentDir, hi)) return hi;
    // `lo` is taken when nothing fits; otherwise the answer lies in [lo, hi).
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        (fits(request, contentDir, mid) ? lo : hi) = mid;
    }
    return lo;
}

bool TextCache::fits(const TextRequest& request, const std::filesystem::path& contentDir, int pixelSize) {
    TTF_Font* font = fonts_.get(contentDir, request.font, pixelSize);
    if (!font) return true;
    // A plain (unsmoothed) rendering lays out the lines exactly as the final one and costs less.
    SurfacePtr measured = render(font, request, false);
    if (!measured) return true;
    return measured->h <= request.fitHeight && (request.wrapWidth == 0 || measured->w <= request.wrapWidth);
}

SurfacePtr TextCache::render(TTF_Font* font, const TextRequest& request, bool smooth) {
    TTF_SetFontWrappedAlign(font, wrappedAlign(request.alignment));
    const char* text = request.text.data();
    auto wrap = static_cast<Uint32>(request.wrapWidth);
    return SurfacePtr(smooth ? TTF_RenderUTF8_Blended_Wrapped(font, text, kWhite, wrap)
                             : TTF_RenderUTF8_Solid_Wrapped(font, text, kWhite, wrap));
}

}  // namespace tiga
