// Pictures as textures of one renderer, each file loaded once; a file that will not load is said once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

class Log;

class TextureCache {
public:
    // The textures belong to `renderer`: the cache goes before it does.
    TextureCache(SDL_Renderer* renderer, Log& log);

    // The picture in `file` with alpha blending on; null when it would not load (drawn as its colour).
    // A picture larger than the game shows is not decoded: one clear pixel stands in, so that it draws
    // nothing, as a missing picture does, and the log says so once with its size.
    SDL_Texture* get(const std::filesystem::path& file);
    int loaded() const { return loaded_; }
    // Every pixel of the texture's picture is opaque: it may be copied without blending.
    bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

    // The picture in `file` with `tint` (its alpha aside) in its pixels, when the picture is opaque; null
    // otherwise (get() then gives it plain, and says why when it would not load). SDL scales a picture under a
    // tint into a scratch surface and tints it from there; a tinted copy goes straight to the window.
    // The few latest are kept.
    SDL_Texture* tinted(const std::filesystem::path& file, SDL_Color tint);
    static constexpr size_t kTintsKept = 4;

private:
    TexturePtr load(const std::filesystem::path& file);
    TexturePtr clearPixel();
    TexturePtr textureOf(SDL_Surface& pixels, bool opaque);
    static uint32_t rgbOf(SDL_Color c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

    SDL_Renderer* renderer_;
    Uint32 windowFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the pixels of the window drawn to, when there is one
    Log& log_;
    std::unordered_map<std::string, TexturePtr> textures_;  // by file; null for a file that failed
    std::unordered_set<SDL_Texture*> opaque_;
    // Pictures tinted() read and found not opaque, kept for get() so that they are read once.
    struct Decoded {
        SurfacePtr pixels;  // null: `why` says what went wrong
        std::string why;
        bool tooLarge = false;
    };
    std::unordered_map<std::string, Decoded> decoded_;
    std::unordered_set<std::string> notOpaque_;  // files tinted() need not read again
    struct Tinted {
        std::string file;
        uint32_t rgb = 0;
        TexturePtr texture;
        uint64_t lastUsed = 0;
    };
    std::vector<Tinted> tinted_;
    uint64_t tintUses_ = 0;
    int loaded_ = 0;
};

}  // namespace tiga
