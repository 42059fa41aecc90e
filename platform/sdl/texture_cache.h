// Pictures as textures of one renderer, each file loaded once; a file that will not load is said once.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace tiga {

class Log;

class TextureCache {
public:
    // The textures belong to `renderer`: the cache goes before it does.
    TextureCache(SDL_Renderer* renderer, Log& log);

    // The picture in `file` with alpha blending on; null when it would not load (drawn as its colour).
    SDL_Texture* get(const std::filesystem::path& file);
    int loaded() const { return loaded_; }

private:
    TexturePtr load(const std::filesystem::path& file);

    SDL_Renderer* renderer_;
    Log& log_;
    std::unordered_map<std::string, TexturePtr> textures_;  // by file; null for a file that failed
    int loaded_ = 0;
};

}  // namespace tiga
