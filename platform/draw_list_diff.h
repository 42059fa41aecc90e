// What changed between two frames' draw lists, and the parts of the window to paint again for it.
#pragma once

#include <span>
#include <vector>

#include "platform/draw_list.h"

namespace tiga {

// A rectangle of window pixels: x and y its top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect intersection(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// How the items of a frame relate to the last one's. Items are matched in order: the run they share at
// the start, the run they share at the end, and between the two, item by item when both have as many
// (a clock's text that ticks), otherwise all of them (an item that came or went).
struct DrawListChange {
    bool whole = false;             // another canvas, banner or content folder: nothing carries over
    std::vector<int> sameAs;        // for each item of the new list: the old item it equals, or -1
    std::vector<size_t> gone;       // old items that changed or went: the window shows them still
    bool none() const;
};

DrawListChange compareDrawLists(const DrawList& before, const DrawList& after);

// The most rectangles a frame is painted in: past it, the nearest ones merge.
constexpr size_t kMostRepaintRects = 8;
// Past this many changed places the frame is painted whole: merging them would cost more than it saves.
constexpr size_t kMostPlacesToMerge = 32;

// The window's parts to paint again, given where each item of both lists lies (the painter's bounds):
// the gone items' old places and the changed items' new ones, merged where they overlap or the merge
// costs little, clipped to `window`. Empty when nothing changed; the whole window when the change covers
// most of it or is in very many places.
std::vector<PixelRect> rectsToRepaint(const DrawListChange& change, std::span<const PixelRect> beforeBounds,
                                      std::span<const PixelRect> afterBounds, const PixelRect& window);

}  // namespace tiga
