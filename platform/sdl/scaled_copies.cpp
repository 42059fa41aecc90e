// Scaled copies made on a render target with the renderer's own scaling, kept by recent use.
#include "platform/sdl/scaled_copies.h"

#include <algorithm>
#include <vector>

namespace tiga {

// A texture's address may come back for another texture once the first is gone (texts come and go), so
// each texture is known by a number of its own, kept in its user data.
uintptr_t ScaledCopies::identity(SDL_Texture* texture) {
    auto id = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (id == 0) {
        id = ++lastIdentity_;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(id));
    }
    return id;
}

SDL_Texture* ScaledCopies::get(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    if (width <= 0 || height <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
    Key key{identity(texture), src.x, src.y, src.w, src.h, width, height};
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        TexturePtr made = scale(texture, src, width, height);
        if (!made) return nullptr;
        size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        bytes_ += bytes;
        it = copies_.emplace(key, Copy{std::move(made), bytes, 0}).first;
    }
    it->second.lastUsed = paint_;
    return it->second.texture.get();
}

SDL_Texture* ScaledCopies::find(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    auto it = copies_.find(Key{identity(texture), src.x, src.y, src.w, src.h, width, height});
    if (it == copies_.end()) return nullptr;
    it->second.lastUsed = paint_;
    return it->second.texture.get();
}

// Scaled on a render target of the texture's own format by the renderer itself, untinted and unblended.
TexturePtr ScaledCopies::scale(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr copy(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool made = SDL_SetRenderTarget(renderer_, copy.get()) == 0 && SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!made) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

void ScaledCopies::endPaint() {
    std::erase_if(copies_, [this](const auto& entry) {
        bool old = entry.second.lastUsed + kKeepFor < paint_;
        if (old) bytes_ -= entry.second.bytes;
        return old;
    });
    if (bytes_ > kBudget) {
        std::vector<std::map<Key, Copy>::iterator> old;
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->second.lastUsed < paint_) old.push_back(it);
        std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : old) {
            if (bytes_ <= kBudget) break;
            bytes_ -= it->second.bytes;
            copies_.erase(it);
        }
    }
    ++paint_;
}

}  // namespace tiga
