// Tests for telling which parts of the window a frame changes: the draw lists compared item by item,
// and the changed items' places merged into the rectangles that are painted again.
#include "platform/draw_list_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tiga {
namespace {

const PixelRect kWindow{0, 0, 1000, 1000};

// Boxes named by their place: x, y, width, height in window pixels (the tests take canvas units as pixels).
struct Box {
    int x, y, w, h;
    float tag = 0;
};

DrawList listOf(const std::vector<Box>& boxes) {
    DrawList list;
    for (const Box& b : boxes) {
        Rect area{{float(b.x), float(b.y)}, {float(b.x + b.w), float(b.y + b.h)}};
        drawPicture(list, area, {}, {b.tag, 0, 0, 1});
    }
    return list;
}

std::vector<PixelRect> boundsOf(const DrawList& list) {
    std::vector<PixelRect> out;
    for (const DrawItem& item : list) {
        Vec2 lo = item.corners[0], hi = item.corners[2];
        out.push_back({int(lo.x), int(lo.y), int(hi.x - lo.x), int(hi.y - lo.y)});
    }
    return out;
}

std::vector<PixelRect> repaint(const DrawList& before, const DrawList& after) {
    return rectsToRepaint(compareDrawLists(before, after), boundsOf(before), boundsOf(after), kWindow);
}

// A screen of a background, two panels, a clock and a score.
const std::vector<Box> kScreen = {
    {0, 0, 1000, 1000}, {100, 100, 300, 200}, {600, 100, 300, 200}, {20, 900, 60, 60}, {900, 900, 80, 60}};

TEST(DrawListDiff, OnlyTheChangedItemsOldAndNewPlacesArePaintedAgain) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Box>&)> edit;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"nothing changed", [](auto&) {}, {}},
        {"the clock ticks", [](auto& b) { b[3].tag = 0.5f; }, {{20, 900, 60, 60}}},
        {"the clock and the score, far apart", [](auto& b) { b[3].tag = 0.5f, b[4].tag = 0.5f; },
         {{20, 900, 60, 60}, {900, 900, 80, 60}}},
        {"a panel moves a little: one rectangle for both places", [](auto& b) { b[1].x += 10; },
         {{100, 100, 310, 200}}},
        {"a panel moves far: its old place and its new one", [](auto& b) { b[1].y = 600; },
         {{100, 100, 300, 200}, {100, 600, 300, 200}}},
        {"an item comes between others", [](auto& b) { b.insert(b.begin() + 2, Box{450, 450, 50, 50}); },
         {{450, 450, 50, 50}}},
        {"an item goes", [](auto& b) { b.erase(b.begin() + 2); }, {{600, 100, 300, 200}}},
        {"the last item goes", [](auto& b) { b.pop_back(); }, {{900, 900, 80, 60}}},
        {"most of the window changes", [](auto& b) { b[0].tag = 0.5f; }, {kWindow}},
        {"a change off the window", [](auto& b) { b.push_back({2000, 2000, 10, 10}); }, {}},
        {"a change half off the window", [](auto& b) { b.push_back({980, 0, 40, 10}); }, {{980, 0, 20, 10}}},
    };
    for (const Case& c : cases) {
        std::vector<Box> after = kScreen;
        c.edit(after);
        EXPECT_EQ(repaint(listOf(kScreen), listOf(after)), c.expected) << c.name;
    }
}

TEST(DrawListDiff, UnchangedItemsAreMatchedToTheirOldSelves) {
    std::vector<Box> after = kScreen;
    after.insert(after.begin() + 2, Box{450, 450, 50, 50});
    after[4].tag = 0.5f;  // the clock, now one further on
    DrawListChange change = compareDrawLists(listOf(kScreen), listOf(after));
    // The runs they share at the start and the end; between, a list that grew counts as all new.
    EXPECT_EQ(change.sameAs, (std::vector<int>{0, 1, -1, -1, -1, 4}));
    EXPECT_EQ(change.gone, (std::vector<size_t>{2, 3}));
    EXPECT_FALSE(change.none());
    EXPECT_TRUE(compareDrawLists(listOf(kScreen), listOf(kScreen)).none());
}

TEST(DrawListDiff, AnotherCanvasChangesEverything) {
    DrawList before = listOf(kScreen), after = listOf(kScreen);
    after.canvas = {1080, 1920};
    DrawListChange change = compareDrawLists(before, after);
    EXPECT_TRUE(change.whole);
    EXPECT_EQ(rectsToRepaint(change, boundsOf(before), boundsOf(after), kWindow), std::vector<PixelRect>{kWindow});
}

TEST(DrawListDiff, ManyScatteredChangesMergeIntoAFewRectanglesThatHoldThemAll) {
    std::vector<Box> before, after;
    for (int i = 0; i < 20; ++i) {
        before.push_back({(i % 5) * 200 + 10, (i / 5) * 250 + 10, 8, 8});
        after.push_back(before.back());
        after.back().tag = 0.5f;
    }
    std::vector<PixelRect> rects = repaint(listOf(before), listOf(after));
    EXPECT_LE(rects.size(), kMostRepaintRects);
    for (const Box& b : after) {
        PixelRect r{b.x, b.y, b.w, b.h};
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PixelRect& p) { return p.intersection(r) == r; }))
            << b.x << "," << b.y;
    }
    // Past what is worth merging, the whole window.
    for (int i = 20; i < 40; ++i) {
        before.push_back({(i % 5) * 200 + 100, (i / 5) * 120 + 10, 8, 8});
        after.push_back(before.back());
        after.back().tag = 0.5f;
    }
    EXPECT_EQ(repaint(listOf(before), listOf(after)), std::vector<PixelRect>{kWindow});
}

}  // namespace
}  // namespace tiga
