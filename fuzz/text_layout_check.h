// A text laid out as the painter lays it out (TextCache::get with the shipped fonts): the first four
// bytes pick the size, the box and the alignment, the rest is the text, any bytes at all.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/log.h"
#include "platform/sdl/text_cache.h"
#include "platform/text_limits.h"

namespace tiga::fuzz {

namespace text_layout {

// What a text is asked to be drawn as, from the input's first four bytes.
inline TextRequest requestOf(std::string_view input) {
    auto byte = [&](size_t i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : 0; };
    TextRequest r;
    r.pixelSize = 1 + byte(0) % 64;
    r.wrapWidth = byte(1) * 4;  // 0: lines break at line breaks only
    r.fitHeight = byte(2) % 2 ? byte(2) * 2 : 0;
    r.alignment = static_cast<TextAlignment>(byte(3) % 9);
    r.text = input.size() > 4 ? input.substr(4) : std::string_view();
    return r;
}

// The fonts stay open from input to input, as in a game; each text goes to a cache that has laid out none.
struct Fonts {
    Log log;
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    FontCache fonts{log};
};

inline Fonts& fonts() {
    static Fonts shared;
    return shared;
}

}  // namespace text_layout

inline Outcome checkTextLayout(std::string_view input) {
    Outcome o;
    text_layout::Fonts& shared = text_layout::fonts();
    TextRequest r = text_layout::requestOf(input);
    Log log;
    TextCache cache(shared.renderer.get(), shared.fonts, log);
    TextRaster& raster = cache.get(r, TIGA_CONTENT_DIR);
    bool cut = withinLength(r.text).size() < r.text.size();
    o.rule(log.entries().size() == (cut ? 1u : 0u), "a text is said in the log only when it is cut, and then once");
    o.rule(cache.rendered() <= (r.fitHeight > 0 ? TextCache::fitRenders : 1), "best fit costs a few renderings at most");
    if (!raster.glyphs) {
        o.messages.push_back("nothing drawn at " + std::to_string(r.pixelSize) + " pixels");
        return o;
    }
    o.rule(raster.width == raster.glyphs->w && raster.height == raster.glyphs->h, "the raster's size is its glyphs'");
    o.rule(raster.pixelSize <= r.pixelSize && raster.pixelSize >= std::min(6, r.pixelSize), "best fit stays between 6 pixels and the size asked");
    o.rule(r.fitHeight > 0 || raster.pixelSize == r.pixelSize, "without best fit the size is the one asked");
    o.rule(cache.texture(raster, SDL_Color{20, 120, 200, 255}) != nullptr, "drawn glyphs make a texture in any colour");
    // Laid out again, the same text in the same box is the cache's: no more rendering.
    int rendered = cache.rendered();
    o.rule(&cache.get(r, TIGA_CONTENT_DIR) == &raster && cache.rendered() == rendered, "a text laid out is kept");
    o.messages.push_back("laid out at " + std::to_string(raster.pixelSize) + " pixels, " + std::to_string(raster.width) + " x " +
                         std::to_string(raster.height));
    return o;
}

}  // namespace tiga::fuzz
