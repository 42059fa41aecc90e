// Recoloured copies of white glyphs, the least recently shown colour giving way to a new one.
#include "platform/sdl/text_tints.h"

#include <algorithm>

namespace tiga {

// Looks the colour up by r, g and b alone and makes a recoloured texture only on a miss, filling a
// free entry or overwriting the one with the oldest paint stamp. The texture stays owned by its
// entry, so the returned pointer is good only until that entry is overwritten.
SDL_Texture* TextTints::get(SDL_Renderer* renderer, SDL_Surface& glyphs, SDL_Color rgb, uint64_t paint, int& made) {
    auto same = [rgb](const Tint& t) { return t.rgb.r == rgb.r && t.rgb.g == rgb.g && t.rgb.b == rgb.b; };
    auto it = std::find_if(tints_.begin(), tints_.end(), same);
    if (it == tints_.end()) {
        // With four entries stamped 7, 3, 9 and 5, a fifth colour takes the one stamped 3.
        if (tints_.size() < kept)
            it = tints_.emplace(tints_.end());
        else
            it = std::min_element(tints_.begin(), tints_.end(), [](auto& a, auto& b) { return a.lastUsed < b.lastUsed; });
        it->rgb = rgb;
        it->texture = recolour(renderer, glyphs, rgb);
        ++made;
    }
    it->lastUsed = paint;
    return it->texture.get();
}

TexturePtr TextTints::recolour(SDL_Renderer* renderer, SDL_Surface& glyphs, SDL_Color rgb) {
    SurfacePtr copy(SDL_ConvertSurfaceFormat(&glyphs, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy || SDL_LockSurface(copy.get()) != 0) return nullptr;
    Uint32 colour = (Uint32{rgb.r} << 16) | (Uint32{rgb.g} << 8) | Uint32{rgb.b};
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        // The top byte is the glyph's coverage and must survive: 0x80FFFFFF in colour 255, 128, 0
        // becomes 0x80FF8000.
        for (int x = 0; x < copy->w; ++x) row[x] = (row[x] & 0xFF000000u) | colour;
    }
    SDL_UnlockSurface(copy.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, copy.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace tiga
