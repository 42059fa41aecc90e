// Fill polygons: boxes for the straight fills, quarters and a slice about the centre for the radial one.
#include "platform/sdl/fill_shape.h"

#include <cmath>
#include <numbers>

namespace tiga {

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2;
constexpr Vec2 kCentre{0.5f, 0.5f};

// Where a ray from the centre, `angle` radians clockwise from straight up, leaves the square.
Vec2 edgeAt(float angle) {
    Vec2 d{std::sin(angle), std::cos(angle)};
    float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return kCentre + d * reach;
}

// The quarters clockwise from the top: top-right, bottom-right, bottom-left, top-left.
FillShape quarter(int q) {
    constexpr Vec2 mins[4] = {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}};
    return FillShape::box(mins[q], mins[q] + kCentre);
}

// The part of quarter `q` swept by the first `angle` radians of it.
FillShape slice(int q, float angle) {
    constexpr Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    float start = q * kQuarter;
    FillShape s;
    s.points[s.count++] = kCentre;
    s.points[s.count++] = edgeAt(start);
    if (angle > kQuarter / 2) s.points[s.count++] = corners[q];
    s.points[s.count++] = edgeAt(start + angle);
    return s;
}

FillParts radial(float amount) {
    FillParts f;
    float swept = amount * 4 * kQuarter;
    int whole = std::min(4, static_cast<int>(swept / kQuarter));
    for (int q = 0; q < whole; ++q) f.parts[f.count++] = quarter(q);
    float rest = swept - whole * kQuarter;
    if (whole < 4 && rest > 0) f.parts[f.count++] = slice(whole, rest);
    return f;
}

// The same parts seen in a mirror held upright: a clockwise sweep becomes a counterclockwise one.
FillParts mirrored(FillParts f) {
    for (int i = 0; i < f.count; ++i) {
        FillShape& s = f.parts[i];
        if (s.isBox) {
            s = FillShape::box({1 - s.points[2].x, s.points[0].y}, {1 - s.points[0].x, s.points[2].y});
            continue;
        }
        for (int k = 0; k < s.count; ++k) s.points[k].x = 1 - s.points[k].x;
    }
    return f;
}

FillParts one(FillShape shape) {
    FillParts f;
    f.parts[f.count++] = shape;
    return f;
}

}  // namespace

FillShape FillShape::box(Vec2 min, Vec2 max) {
    FillShape s;
    s.points = {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}};
    s.count = 4;
    s.isBox = true;
    return s;
}

FillParts FillParts::of(FillMethod method, float amount, bool clockwise) {
    amount = clamp01(amount);
    switch (method) {
        case FillMethod::Horizontal: return one(FillShape::box({0, 0}, {amount, 1}));
        case FillMethod::Vertical: return one(FillShape::box({0, 0}, {1, amount}));
        case FillMethod::Radial: return clockwise ? radial(amount) : mirrored(radial(amount));
        case FillMethod::None: break;
    }
    return one(FillShape::box({0, 0}, {1, 1}));
}

}  // namespace tiga
