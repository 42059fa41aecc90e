// Pictures decoded into surfaces (image_api.h) and kept as textures.
#include "platform/sdl/texture_cache.h"

#include "platform/log.h"
#include "platform/sdl/image_api.h"

namespace tiga {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}

SDL_Texture* TextureCache::get(const std::filesystem::path& file) {
    auto it = textures_.find(file.native());
    if (it == textures_.end()) it = textures_.emplace(file.native(), load(file)).first;
    return it->second.get();
}

TexturePtr TextureCache::load(const std::filesystem::path& file) {
    std::string why;
    SurfacePtr pixels = readPicture(file, why);
    TexturePtr texture(pixels ? SDL_CreateTextureFromSurface(renderer_, pixels.get()) : nullptr);
    if (!texture) {
        if (pixels) why = SDL_GetError();
        log_.Warning("picture " + file.string() + " would not load (" + why + "); its colour stands in");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Pictures are mostly drawn smaller or larger than their files: smooth, not blocky.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++loaded_;
    return texture;
}

}  // namespace tiga
