// Texts laid out and rasterised once per change, in white so that any colour tints them without a redo.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_fit.h"
#include "platform/sdl/text_tints.h"
#include "platform/widgets.h"

namespace tiga {

class Log;

// What decides a text's pixels; two requests that are equal share one texture.
struct TextRequest {
    std::string_view text;
    std::string_view font;  // a name under content/fonts; empty: the default
    int pixelSize = 0;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at line breaks
    TextAlignment alignment = TextAlignment::MiddleCenter;
    int fitHeight = 0;  // best fit: the box's height in pixels, the size then shrinks until the text fits; 0: off
    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextRaster {
    SurfacePtr glyphs;  // white, the alpha their coverage; null: nothing to draw (no font)
    int width = 0, height = 0;
    int pixelSize = 0;  // the size it was rendered at: best fit's choice
    TextTints tints;
    uint64_t lastUsed = 0;
};

class TextCache {
public:
    // Textures not used in this many paints are dropped, so a ticking clock does not pile them up.
    static constexpr uint64_t keepFor = 120;

    // Best fit renders the text at the size its measurements say, then checks it on the rendering: a size
    // they got wrong by a little costs at most this many renderings in all.
    static constexpr int fitRenders = 4;

    TextCache(SDL_Renderer* renderer, FontCache& fonts, Log& log);

    // A text longer than kLongestText (platform/text_limits.h) is drawn as its first kLongestText
    // characters, and said once: SDL_ttf would lay out a longer one slowly, or overflow the stack.
    TextRaster& get(const TextRequest& request, const std::filesystem::path& contentDir);
    // The raster's glyphs in `rgb` (its alpha is not used), as a texture of the renderer.
    SDL_Texture* texture(TextRaster& raster, SDL_Color rgb);
    // Ends a paint: forgets the textures that have gone unused too long.
    void endPaint();

    int rasterised() const { return rasterised_; }
    // Renderings done, the final ones and those best fit tried and let go.
    int rendered() const { return rendered_; }
    int tinted() const { return tinted_; }
    size_t size() const { return texts_.size(); }

private:
    struct Key {
        std::string text, font;
        int pixelSize, wrapWidth;
        TextAlignment alignment;
        int fitHeight;
        TextRequest view() const { return {text, font, pixelSize, wrapWidth, alignment, fitHeight}; }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const TextRequest& r) const;
        size_t operator()(const Key& k) const { return (*this)(k.view()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static TextRequest view(const TextRequest& r) { return r; }
        static TextRequest view(const Key& k) { return k.view(); }
        bool operator()(const auto& a, const auto& b) const { return view(a) == view(b); }
    };

    // A text's words as measured, kept by text and font as the rasters are, so that a box that changes
    // size measures its text once.
    struct MeasureKey {
        std::string text, font;
        int pixelSize;
        // Written out: the browser build's library has no three-way comparison of strings.
        friend bool operator<(const MeasureKey& a, const MeasureKey& b) {
            return std::tie(a.text, a.font, a.pixelSize) < std::tie(b.text, b.font, b.pixelSize);
        }
    };
    struct Measured {
        TextMeasure measure;
        uint64_t lastUsed = 0;
    };

    TextRaster rasterise(const TextRequest& request, const std::filesystem::path& contentDir);
    SurfacePtr renderFitting(const TextRequest& request, const std::filesystem::path& contentDir, int& size);
    int estimatedFit(const TextRequest& request, const std::filesystem::path& contentDir);
    const TextMeasure* measureOf(const TextRequest& request, const std::filesystem::path& contentDir);
    SurfacePtr renderAt(const TextRequest& request, const std::filesystem::path& contentDir, int size);
    void warnCut(std::string_view text);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    Log& log_;
    std::unordered_map<Key, TextRaster, KeyHash, KeyEqual> texts_;
    std::map<MeasureKey, Measured> measures_;
    uint64_t paint_ = 0;
    bool saidCut_ = false;
    int rasterised_ = 0;
    int rendered_ = 0;
    int tinted_ = 0;
};

}  // namespace tiga
