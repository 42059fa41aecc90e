// A sliced picture cut into its pieces (corners, edges and middle) as spans of the item's unit square
// and of its texture, with the far end of a straight fill cut off.
#pragma once

#include <array>

#include "platform/draw_list.h"

namespace tiga {

struct SliceSpan {
    float from = 0, to = 0;                // along the item's unit square: left to right, or bottom to top
    float textureFrom = 0, textureTo = 0;  // the same stretch of the texture, 0..1 in the same direction
};

// One axis: up to three spans in order (near border, middle, far border), none of them empty.
struct SliceAxis {
    std::array<SliceSpan, 3> spans{};
    int count = 0;
    const SliceSpan* begin() const { return spans.data(); }
    const SliceSpan* end() const { return spans.data() + count; }
};

struct SliceGrid {
    SliceAxis across, up;  // every piece is one span across times one span up

    // A picture item with a border, its texture this many texels: the item's border places the cuts on
    // the item, its sprite's border (shrunk alike on both sides where wider than the texture) in the
    // texture. A horizontal fill cuts across, a vertical one up.
    static SliceGrid of(const DrawItem& item, int textureWidth, int textureHeight);
};

}  // namespace tiga
