// Text rasterised by SDL2_ttf: wrapped at the box, lines aligned, best fit found on the text's measurements.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <functional>

#include "platform/log.h"
#include "platform/text_limits.h"

namespace tiga {

namespace {

// Best fit shrinks no further than this, in pixels.
constexpr int kSmallestFit = 6;
// Words are measured at this many times the text's size, so that their widths, rounded to whole
// pixels there, add up at the size drawn as SDL_ttf's own sums of fractions do.
constexpr int kMeasureScale = 4;
constexpr int kLargestMeasure = 512;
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

bool fitsBox(const SDL_Surface& surface, const TextRequest& request) {
    return surface.h <= request.fitHeight && (request.wrapWidth == 0 || surface.w <= request.wrapWidth);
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

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, Log& log) : renderer_(renderer), fonts_(fonts), log_(log) {}

TextRaster& TextCache::get(const TextRequest& asked, const std::filesystem::path& contentDir) {
    TextRequest request = asked;
    request.text = withinLength(asked.text);
    if (request.text.size() < asked.text.size()) warnCut(asked.text);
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

// Once: a script that sets a long text every frame would otherwise fill the log.
void TextCache::warnCut(std::string_view text) {
    if (saidCut_) return;
    saidCut_ = true;
    log_.Warning("a text of " + std::to_string(characterCount(text)) + " characters is drawn as its first " +
                 std::to_string(kLongestText) + " (the longest a text may be): " + quotedForMessage(text));
}

SDL_Texture* TextCache::texture(TextRaster& raster, SDL_Color rgb) {
    return raster.glyphs ? raster.tints.get(renderer_, *raster.glyphs, rgb, paint_, tinted_) : nullptr;
}

void TextCache::endPaint() {
    ++paint_;
    fonts_.endPaint();
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.lastUsed + keepFor < paint_; });
    std::erase_if(measures_, [this](const auto& entry) { return entry.second.lastUsed + keepFor < paint_; });
}

// `request` views strings that end in a null character (the key's), as SDL_ttf needs.
TextRaster TextCache::rasterise(const TextRequest& request, const std::filesystem::path& contentDir) {
    int size = request.pixelSize;
    SurfacePtr surface = request.fitHeight > 0 ? renderFitting(request, contentDir, size) : renderAt(request, contentDir, size);
    if (!surface) return {};
    TextRaster raster;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.pixelSize = size;
    raster.glyphs = std::move(surface);
    ++rasterised_;
    return raster;
}

// The size the measurements give, rendered; while that does not fit the box, one size smaller, for at
// most fitRenders renderings in all (the last one is kept, fitting or not).
SurfacePtr TextCache::renderFitting(const TextRequest& request, const std::filesystem::path& contentDir, int& size) {
    size = estimatedFit(request, contentDir);
    const int smallest = std::min(kSmallestFit, request.pixelSize);
    for (int tries = 1;; ++tries, --size) {
        SurfacePtr surface = renderAt(request, contentDir, size);
        if (!surface || fitsBox(*surface, request) || size <= smallest || tries == fitRenders) return surface;
    }
}

// The largest size up to the requested one whose wrapped lines fit the box, by the text's measurements
// and the font's line height at each size tried.
int TextCache::estimatedFit(const TextRequest& request, const std::filesystem::path& contentDir) {
    const TextMeasure* measure = measureOf(request, contentDir);
    if (!measure) return request.pixelSize;
    auto fits = [&](int size) {
        TTF_Font* font = fonts_.get(contentDir, request.font, size);
        if (!font) return true;
        WrappedLines lines = measure->wrap(size, request.wrapWidth);
        int height = (lines.count - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
        return height <= request.fitHeight && (request.wrapWidth == 0 || lines.widest <= static_cast<float>(request.wrapWidth));
    };
    int lo = std::min(kSmallestFit, request.pixelSize), hi = request.pixelSize;
    if (fits(hi)) return hi;
    // `lo` is taken when nothing fits; otherwise the answer lies in [lo, hi).
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

const TextMeasure* TextCache::measureOf(const TextRequest& request, const std::filesystem::path& contentDir) {
    MeasureKey key{std::string(request.text), std::string(request.font), request.pixelSize};
    auto it = measures_.find(key);
    if (it == measures_.end()) {
        int size = std::clamp(request.pixelSize * kMeasureScale, request.pixelSize, std::max(request.pixelSize, kLargestMeasure));
        TTF_Font* font = fonts_.get(contentDir, request.font, size);
        if (!font) return nullptr;
        it = measures_.emplace(std::move(key), Measured{TextMeasure::of(font, request.text, size)}).first;
    }
    it->second.lastUsed = paint_;
    return &it->second.measure;
}

SurfacePtr TextCache::renderAt(const TextRequest& request, const std::filesystem::path& contentDir, int size) {
    TTF_Font* font = fonts_.get(contentDir, request.font, size);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(request.alignment));
    ++rendered_;
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, request.text.data(), kWhite, static_cast<Uint32>(request.wrapWidth)));
}

}  // namespace tiga
