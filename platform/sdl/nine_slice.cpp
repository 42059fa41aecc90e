// The pieces of a sliced picture: three spans on each axis, cut where a straight fill ends.
#include "platform/sdl/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace tiga {

namespace {

// Both borders of an axis shrunk alike where together they are more than `room`.
void fit(float& near, float& far, float room) {
    if (near + far <= room) return;
    float k = room > 0 ? room / (near + far) : 0;
    near *= k;
    far *= k;
}

// The spans of one axis with its borders as shares of the item (`near`, `far`) and of the texture,
// showing only what lies before `cut`.
SliceAxis axis(float near, float far, float textureNear, float textureFar, float cut) {
    // Borders that meet leave no middle; rounding never lets them cross.
    const float units[4] = {0, near, std::max(near, 1 - far), 1};
    const float texture[4] = {0, textureNear, std::max(textureNear, 1 - textureFar), 1};
    SliceAxis a;
    for (int i = 0; i < 3; ++i) {
        float from = units[i], to = std::min(units[i + 1], cut);
        if (to <= from) continue;
        float shown = (to - from) / (units[i + 1] - from);
        a.spans[a.count++] = {from, to, texture[i], texture[i] + (texture[i + 1] - texture[i]) * shown};
    }
    return a;
}

float share(float part, float whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

SliceGrid SliceGrid::of(const DrawItem& item, int textureWidth, int textureHeight) {
    auto tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    SpriteBorder texels = item.sprite ? item.sprite->border : SpriteBorder{};
    fit(texels.left, texels.right, tw);
    fit(texels.bottom, texels.top, th);
    float width = std::abs(item.size.x), height = std::abs(item.size.y);
    float amount = clamp01(item.fillAmount);
    const SpriteBorder& b = item.border;
    SliceGrid grid;
    grid.across = axis(share(b.left, width), share(b.right, width), share(texels.left, tw), share(texels.right, tw),
                       item.fillMethod == FillMethod::Horizontal ? amount : 1);
    grid.up = axis(share(b.bottom, height), share(b.top, height), share(texels.bottom, th), share(texels.top, th),
                   item.fillMethod == FillMethod::Vertical ? amount : 1);
    return grid;
}

}  // namespace tiga
