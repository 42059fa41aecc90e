// An object's own space (its pivot at the origin) mapped to the canvas: what drawing and checking
// build once per object on their way down the hierarchy, so a deep object costs no walk back up.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/math.h"
#include "platform/rect_transform.h"

namespace tiga {

// The same steps as GameObject::toWorld.
struct Affine {
    Vec2 axisX{1, 0}, axisY{0, 1}, origin{0, 0};

    Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }

    // This map after a child's own scale and rotation about its pivot, placed at `pivot` in this space.
    Affine child(Vec2 pivot, const RectTransform& rect) const {
        float rad = rect.rotation * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        Vec2 a1{c * rect.localScale.x, s * rect.localScale.x};
        Vec2 a2{-s * rect.localScale.y, c * rect.localScale.y};
        return {axisX * a1.x + axisY * a1.y, axisX * a2.x + axisY * a2.y, apply(pivot)};
    }

    // This map scaled by `k` about the point `centre` of its own space.
    Affine scaledAbout(Vec2 centre, float k) const {
        Vec2 fixed = apply(centre);
        return {axisX * k, axisY * k, fixed - (fixed - origin) * k};
    }
};

}  // namespace tiga
