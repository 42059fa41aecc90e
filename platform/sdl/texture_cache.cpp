// Pictures decoded into surfaces (image_api.h) and kept as textures.
#include "platform/sdl/texture_cache.h"

#include "platform/log.h"
#include "platform/sdl/image_api.h"
#include "platform/sdl/png_file.h"

namespace tiga {

namespace {

// Whether a picture has no pixel that lets what is below show through.
bool allOpaque(SDL_Surface& pixels) {
    if (!SDL_ISPIXELFORMAT_ALPHA(pixels.format->format)) return true;
    if (pixels.format->format != kPictureFormat) return false;
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels.pixels) + static_cast<ptrdiff_t>(y) * pixels.pitch;
        for (int x = 0; x < pixels.w; ++x)
            if (row[4 * x + 3] != 255) return false;  // r, g, b, a bytes
    }
    return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(nullptr), log_(log) { attach(renderer); }

void TextureCache::attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    windowFormat_ = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

// An opaque picture is kept in the window's own pixel format: copied or scaled onto the window without
// blending, it then goes straight there, where a picture of another format is scaled into a scratch
// surface of its shown size first and converted from that.
TexturePtr TextureCache::textureOf(SDL_Surface& pixels, bool opaque) {
    if (!opaque || windowFormat_ == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(windowFormat_))
        return TexturePtr(SDL_CreateTextureFromSurface(renderer_, &pixels));
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&pixels, windowFormat_, 0));
    TexturePtr texture(converted ? SDL_CreateTexture(renderer_, windowFormat_, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h)
                                 : nullptr);
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, converted->pixels, converted->pitch) != 0)
        return TexturePtr(SDL_CreateTextureFromSurface(renderer_, &pixels));
    return texture;
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file) {
    auto it = textures_.find(file.native());
    if (it == textures_.end()) it = textures_.emplace(file.native(), load(file)).first;
    return it->second.get();
}

void TextureCache::prefetch(const std::filesystem::path& file) {
    if (textures_.count(file.native()) || prefetched_.count(file.native())) return;
    Decoded& decoded = prefetched_[file.native()];
    decoded.pixels = readPicture(file, decoded.why);
}

TexturePtr TextureCache::load(const std::filesystem::path& file) {
    std::string why;
    SurfacePtr pixels;
    if (auto ahead = prefetched_.find(file.native()); ahead != prefetched_.end()) {
        pixels = std::move(ahead->second.pixels);
        why = std::move(ahead->second.why);
        prefetched_.erase(ahead);
    } else {
        pixels = readPicture(file, why);
    }
    bool opaque = pixels && allOpaque(*pixels);
    TexturePtr texture = pixels ? textureOf(*pixels, opaque) : nullptr;
    if (!texture) {
        if (pixels) why = SDL_GetError();
        log_.Warning("picture " + file.string() + " would not load (" + why + "); its colour stands in");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (opaque) opaque_.insert(texture.get());
    // Pictures are mostly drawn smaller or larger than their files: smooth, not blocky.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++loaded_;
    return texture;
}

}  // namespace tiga
