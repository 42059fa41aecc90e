// Pictures decoded into surfaces (image_api.h) and kept as textures.
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <array>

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

// Each channel times the tint's, over 255, rounded down (from a table per channel).
void tintPixels(SDL_Surface& pixels, SDL_Color by) {
    std::array<std::array<Uint8, 256>, 3> times;
    const Uint8 tint[3] = {by.r, by.g, by.b};
    for (size_t c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) times[c][static_cast<size_t>(v)] = static_cast<Uint8>(v * tint[c] / 255);
    for (int y = 0; y < pixels.h; ++y) {
        auto* row = static_cast<Uint8*>(pixels.pixels) + static_cast<ptrdiff_t>(y) * pixels.pitch;
        for (int x = 0; x < pixels.w; ++x) {
            Uint8* p = row + 4 * x;  // r, g, b, a bytes
            for (size_t c = 0; c < 3; ++c) p[c] = times[c][p[c]];
        }
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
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

SDL_Texture* TextureCache::tinted(const std::filesystem::path& file, SDL_Color tint) {
    if (notOpaque_.count(file.native())) return nullptr;
    auto it = std::find_if(tinted_.begin(), tinted_.end(),
                           [&](const Tinted& t) { return t.file == file.native() && t.rgb == rgbOf(tint); });
    if (it == tinted_.end()) {
        Decoded decoded;
        decoded.pixels = readPicture(file, decoded.why, &decoded.tooLarge);
        if (!decoded.pixels || !allOpaque(*decoded.pixels)) {
            // Read once: get() takes the pixels, or says why there are none.
            notOpaque_.insert(file.native());
            if (!textures_.count(file.native())) decoded_.emplace(file.native(), std::move(decoded));
            return nullptr;
        }
        tintPixels(*decoded.pixels, tint);
        TexturePtr texture = textureOf(*decoded.pixels, true);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        opaque_.insert(texture.get());
        if (tinted_.size() >= kTintsKept) {
            auto oldest = std::min_element(tinted_.begin(), tinted_.end(),
                                           [](const Tinted& a, const Tinted& b) { return a.lastUsed < b.lastUsed; });
            opaque_.erase(oldest->texture.get());
            tinted_.erase(oldest);
        }
        tinted_.push_back({file.native(), rgbOf(tint), std::move(texture), 0});
        it = tinted_.end() - 1;
        ++loaded_;
    }
    it->lastUsed = ++tintUses_;
    return it->texture.get();
}

TexturePtr TextureCache::clearPixel() {
    TexturePtr texture(SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STATIC, 1, 1));
    const Uint8 clear[4] = {0, 0, 0, 0};
    if (texture) SDL_UpdateTexture(texture.get(), nullptr, clear, 4);
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

TexturePtr TextureCache::load(const std::filesystem::path& file) {
    std::string why;
    SurfacePtr pixels;
    bool tooLarge = false;
    if (auto read = decoded_.find(file.native()); read != decoded_.end()) {
        pixels = std::move(read->second.pixels);
        why = std::move(read->second.why);
        tooLarge = read->second.tooLarge;
        decoded_.erase(read);
    } else {
        pixels = readPicture(file, why, &tooLarge);
    }
    if (tooLarge) {
        log_.Error("picture " + file.string() + ": " + why + "; it is left out, as a missing picture is");
        return clearPixel();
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
