// The part of a rectangle that a fill shows, as polygons in the rectangle's own unit square.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/widgets.h"

namespace tiga {

// Points in the unit square (u right, v up), to be drawn as a fan of triangles around the first one.
struct FillShape {
    std::array<Vec2, 4> points{};
    int count = 0;
    bool isBox = false;  // an axis-aligned rectangle: points are min, (max.x, min.y), max, (min.x, max.y)

    static FillShape box(Vec2 min, Vec2 max);
};

// A fill as boxes wherever it can be (upright boxes take the renderer's quickest calls) and one
// polygon where it cannot: a radial fill is its whole quarters plus the slice of the quarter it ends in.
struct FillParts {
    std::array<FillShape, 4> parts{};
    int count = 0;

    // Horizontal fills from the left, vertical from the bottom, radial from the top, clockwise unless
    // `clockwise` is false.
    static FillParts of(FillMethod method, float amount, bool clockwise = true);
};

}  // namespace tiga
