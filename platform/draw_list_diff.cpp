// Comparing draw lists item by item, and merging the changed items' places into a few rectangles.
#include "platform/draw_list_diff.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace tiga {

// Finds which parts of the window differ between two frames, so that only those are painted again.
// compareDrawLists pairs the new items with the old ones and records what has no partner.
// rectsToRepaint then turns those leftovers into window rectangles through the bounds the caller
// gives, which must be indexed like the two lists. The rectangle helpers carry the clipping and
// merging, and no state is kept between calls.
PixelRect PixelRect::intersection(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    // Rectangles that only touch along an edge share no pixel, so they give the empty rectangle
    // too.
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle still has a position, often 0, 0, which would stretch the union out to
    // it.
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawListChange::none() const {
    return !whole && gone.empty() && std::none_of(sameAs.begin(), sameAs.end(), [](int i) { return i < 0; });
}

DrawListChange compareDrawLists(const DrawList& before, const DrawList& after) {
    DrawListChange change;
    change.sameAs.assign(after.size(), -1);
    // Item indices mean nothing across such a change: all of sameAs stays -1 and every old item is
    // gone.
    if (before.canvas != after.canvas || before.banner != after.banner ||
        before.contentDir.native() != after.contentDir.native()) {
        change.whole = true;
        for (size_t i = 0; i < before.size(); ++i) change.gone.push_back(i);
        return change;
    }
    const size_t nb = before.size(), na = after.size();
    size_t head = 0;
    while (head < nb && head < na && before[head] == after[head]) {
        change.sameAs[head] = static_cast<int>(head);
        ++head;
    }
    size_t tail = 0;
    // The tail stops where the head ended, so no item is matched twice: from A A to A, the head
    // takes one and old item 1 is gone.
    while (tail < nb - head && tail < na - head && before[nb - 1 - tail] == after[na - 1 - tail]) {
        change.sameAs[na - 1 - tail] = static_cast<int>(nb - 1 - tail);
        ++tail;
    }
    const size_t middleBefore = nb - head - tail, middleAfter = na - head - tail;
    for (size_t k = 0; k < middleBefore; ++k) {
        size_t i = head + k;
        // Equal middles mean lists of equal length, so one index serves both. From A B C to A X C,
        // gone is {1} and sameAs is {0, -1, 2}.
        if (middleBefore == middleAfter && before[i] == after[i])
            change.sameAs[i] = static_cast<int>(i);
        else
            change.gone.push_back(i);
    }
    return change;
}

namespace {

// Two rectangles are painted as one when that paints little more than the two would.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    // Two 10 x 10 squares side by side with a gap of 5 have a union of 250, just within 200 * 5 /
    // 4; a gap of 6 gives 260 and they stay apart.
    return a.intersects(b) || a.united(b).area() <= (a.area() + b.area()) * 5 / 4;
}

void mergeWhileWorthIt(std::vector<PixelRect>& rects) {
    // The search restarts after each merge, because the grown rectangle may now reach one already
    // passed over and the erase shifts the indices. Each merge removes a rectangle, so it ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (worthMerging(rects[i], rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    // j is greater than i, so erasing it leaves the union at i in place.
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
}

// Past the most a frame is painted in, the pair whose union adds the least area merges first.
void mergeDownTo(std::vector<PixelRect>& rects, size_t most) {
    while (rects.size() > most) {
        size_t bestI = 0, bestJ = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                long long cost = rects[i].united(rects[j]).area() - rects[i].area() - rects[j].area();
                if (cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
            }
        rects[bestI] = rects[bestI].united(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
}

}  // namespace

std::vector<PixelRect> rectsToRepaint(const DrawListChange& change, std::span<const PixelRect> beforeBounds,
                                      std::span<const PixelRect> afterBounds, const PixelRect& window) {
    if (change.whole) return {window};
    std::vector<PixelRect> rects;
    auto add = [&](const PixelRect& r) {
        PixelRect clipped = r.intersection(window);
        if (!clipped.empty()) rects.push_back(clipped);
    };
    for (size_t i : change.gone)
        if (i < beforeBounds.size()) add(beforeBounds[i]);
    for (size_t i = 0; i < change.sameAs.size() && i < afterBounds.size(); ++i)
        if (change.sameAs[i] < 0) add(afterBounds[i]);
    // An item changed in place (a colour, a text) leaves its old place and its new one the same.
    auto byPlace = [](const PixelRect& a, const PixelRect& b) { return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h); };
    std::sort(rects.begin(), rects.end(), byPlace);
    // unique drops only neighbours that are equal, hence the sort before it.
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    if (rects.size() > kMostPlacesToMerge) return {window};
    mergeWhileWorthIt(rects);
    mergeDownTo(rects, kMostRepaintRects);
    // Unions forced by the limit may now overlap other rectangles. This pass joins those, so the
    // sum below counts no pixel twice.
    mergeWhileWorthIt(rects);
    long long total = 0;
    for (const PixelRect& r : rects) total += r.area();
    // Most of the window changed: one paint of all of it costs less than many overlapping parts.
    if (total * 2 > window.area()) return {window};
    return rects;
}

}  // namespace tiga
