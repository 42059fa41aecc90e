// One text's white glyphs recoloured for the colours it is shown in, a few colours at a time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

// The software renderer blends a plain texture far quicker than one under a colour modulation, so a
// text's colour goes into its pixels (a copy of the glyphs, no new rasterising) and only a fading
// alpha is left to the renderer's modulation.
class TextTints {
public:
    static constexpr size_t kept = 4;

    // The glyphs in `rgb` (alpha is theirs); null when there are no glyphs. `made` counts new copies.
    SDL_Texture* get(SDL_Renderer* renderer, SDL_Surface& glyphs, SDL_Color rgb, uint64_t paint, int& made);

private:
    struct Tint {
        SDL_Color rgb;
        TexturePtr texture;
        uint64_t lastUsed = 0;
    };
    static TexturePtr recolour(SDL_Renderer* renderer, SDL_Surface& glyphs, SDL_Color rgb);

    std::vector<Tint> tints_;
};

}  // namespace tiga
