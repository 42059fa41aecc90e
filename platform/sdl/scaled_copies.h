// Pictures scaled once to the size they are shown at, then copied pixel for pixel.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

// SDL's software renderer scales a clipped copy from the clipped part alone, which samples the picture
// a little differently from the whole copy: a window painted again in parts would show seams. A copy
// scaled whole beforehand and then copied texel for texel looks the same however it is clipped, and just
// like the unclipped copy, which SDL also scales into a scratch surface first and then blends.
class ScaledCopies {
public:
    // What the copies may hold, in bytes; past it the least recently shown give way at the end of a paint.
    static constexpr size_t kBudget = size_t{16} << 20;
    // A copy not shown in this many paints goes (the sizes a panel passes through as it grows, say).
    static constexpr uint64_t kKeepFor = 30;

    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `src` of `texture` scaled to `width` x `height`, untinted and unblended; null when no copy can be
    // made (the caller scales as it draws). The copy blends; its tint is the caller's to set.
    SDL_Texture* get(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    // The copy get() would give, when there is one already; null otherwise.
    SDL_Texture* find(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    // Drops the copies not shown lately, then the least recently shown while they hold more than the budget.
    void endPaint();
    size_t bytes() const { return bytes_; }

private:
    using Key = std::tuple<uintptr_t, int, int, int, int, int, int>;  // texture, src x y w h, width, height
    struct Copy {
        TexturePtr texture;
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    uintptr_t identity(SDL_Texture* texture);
    TexturePtr scale(SDL_Texture* texture, const SDL_Rect& src, int width, int height);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    size_t bytes_ = 0;
    uint64_t paint_ = 1;
    uintptr_t lastIdentity_ = 0;
};

}  // namespace tiga
