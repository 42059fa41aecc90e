// Pictures decoded by SDL2_image and kept as textures.
#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include "platform/log.h"

namespace tiga {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    // SDL2_image does not count its users; starting PNG support twice is harmless, stopping it is not ours.
    if ((IMG_Init(0) & IMG_INIT_PNG) == 0) IMG_Init(IMG_INIT_PNG);
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file) {
    auto it = textures_.find(file.native());
    if (it == textures_.end()) it = textures_.emplace(file.native(), load(file)).first;
    return it->second.get();
}

TexturePtr TextureCache::load(const std::filesystem::path& file) {
    TexturePtr texture(IMG_LoadTexture(renderer_, file.c_str()));
    if (!texture) {
        log_.Warning("picture " + file.string() + " would not load (" + IMG_GetError() + "); its colour stands in");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Pictures are mostly drawn smaller or larger than their files: smooth, not blocky.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++loaded_;
    return texture;
}

}  // namespace tiga
