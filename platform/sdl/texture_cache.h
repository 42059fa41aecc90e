// Pictures as textures of one renderer, each file loaded once; a file that will not load is said once.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

class Log;

class TextureCache {
public:
    // The textures belong to `renderer` (none yet: attach() gives it): the cache goes before it does.
    TextureCache(SDL_Renderer* renderer, Log& log);
    void attach(SDL_Renderer* renderer);

    // Reads and decodes `file` ahead of its first use, on any thread while the cache is not otherwise in
    // use and with or without a renderer; get() then only makes the texture (and says what went wrong).
    void prefetch(const std::filesystem::path& file);
    // The picture in `file` with alpha blending on; null when it would not load (drawn as its colour).
    SDL_Texture* get(const std::filesystem::path& file);
    int loaded() const { return loaded_; }
    // Every pixel of the texture's picture is opaque: it may be copied without blending.
    bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

private:
    TexturePtr load(const std::filesystem::path& file);

    TexturePtr textureOf(SDL_Surface& pixels, bool opaque);

    SDL_Renderer* renderer_;
    Uint32 windowFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the pixels of the window drawn to, when there is one
    Log& log_;
    std::unordered_map<std::string, TexturePtr> textures_;  // by file; null for a file that failed
    std::unordered_set<SDL_Texture*> opaque_;
    struct Decoded {
        SurfacePtr pixels;  // null: `why` says what went wrong
        std::string why;
    };
    std::unordered_map<std::string, Decoded> prefetched_;  // by file, until get() makes its texture
    int loaded_ = 0;
};

}  // namespace tiga
