// Tests for rectangles: anchor cases the engine tests leave out, and the layout groups placing children
// on their cells, checked as canvas rectangles worked out by hand.
#include "platform/layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace tiga {
namespace {

// Compares rectangles within 0.001 of a unit and names the edge that is off; it is the check
// nearly every test here ends in. The anchor tests build a parent and a child and read the child's
// canvas rectangle straight away. The layout tests fill a Panel of known place with items, give it
// a grid, row or column, and play a frame, because the children are placed during the frame and
// not when the layout is added. Canvas coordinates grow to the right and upwards, so the first row
// of a layout has the greatest y.
void expectRect(const Rect& actual, const Rect& wanted) {
    EXPECT_NEAR(actual.min.x, wanted.min.x, 1e-3) << "left";
    EXPECT_NEAR(actual.min.y, wanted.min.y, 1e-3) << "bottom";
    EXPECT_NEAR(actual.max.x, wanted.max.x, 1e-3) << "right";
    EXPECT_NEAR(actual.max.y, wanted.max.y, 1e-3) << "top";
}

struct AnchorCase {
    const char* what;
    RectTransform rect;
    // In canvas units, lower-left corner first and upper-right second.
    Rect wanted;
};

// Sets the five values that place a rectangle and leaves the rest of the transform, such as its
// scale, at the defaults.
RectTransform rectOf(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Where the anchors span an axis, the size is added to the span. The bar across the top is 400 -
// 40 = 360 wide about x 300, so 120..480. Where they meet in a point, the pivot goes there plus
// the position: (300, 250) + (10, 20) is the lower-right corner of the 80 x 60 case, which gives x
// 230..310 and y 270..330.
TEST(Rectangles, AnchorsThatSpanOneAxisAndPivotsOffCentre) {
    // The parent covers x 100..500, y 100..400 of the canvas.
    const std::vector<AnchorCase> cases = {
        {"a bar across the top, hanging from its pivot", rectOf({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30}),
         {{120, 360}, {480, 390}}},
        {"a column down the left, pushed right", rectOf({0, 0}, {0, 1}, {0, 0.5f}, {15, 0}, {50, -100}),
         {{115, 150}, {165, 350}}},
        {"anchored at the middle, pivot at the lower right", rectOf({0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {10, 20}, {80, 60}),
         {{230, 270}, {310, 330}}},
        {"anchors spanning part of the parent", rectOf({0.25f, 0.5f}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
         {{200, 250}, {400, 400}}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine{{"", ""}};
        GameObject& parent = engine.newScene("Test").AddChild("Parent");
        // Anchors and pivot in the lower-left corner make position and size plain canvas
        // coordinates.
        parent.rect = rectOf({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
        GameObject& child = parent.AddChild("Child");
        child.rect = c.rect;
        expectRect(child.worldRect(), c.wanted);
    }
}

// The rectangle starts with its lower-left offset at (10, 20) and its upper-right at (-10, 0).
// Moving one corner has to change both size and position, because the pivot lies off centre and
// must keep its fractions.
TEST(Rectangles, SettingOneCornerKeepsTheOther) {
    RectTransform r = rectOf({0, 0}, {1, 1}, {0.25f, 0.75f}, {5, 5}, {-20, -20});
    Vec2 keptMax = r.offsetMax();
    r.setOffsetMin({-30, 12});
    // The numbers here are exact in binary floating point, so comparing without a tolerance is
    // sound.
    EXPECT_EQ(r.offsetMin(), (Vec2{-30, 12}));
    EXPECT_EQ(r.offsetMax(), keptMax);
    r.setOffsetMax({40, -8});
    EXPECT_EQ(r.offsetMin(), (Vec2{-30, 12}));
    EXPECT_EQ(r.offsetMax(), (Vec2{40, -8}));
    EXPECT_EQ(r.pivot, (Vec2{0.25f, 0.75f}));
}

// A 400 x 300 panel at x 100..500, y 100..400, its top-left corner at (100, 400), whose children
// start out with assorted anchors, pivots and sizes that the layout must overrule or keep.
struct Panel {
    // Must stay the first member: root and panel are made from it, and members are initialised in
    // the order they are declared.
    Engine engine{{"", ""}};
    GameObject& root = engine.newScene("Test");
    GameObject& panel = root.AddChild("Panel");
    // In the order they were added, hidden ones included, so an index here is not always the
    // number of a cell.
    std::vector<GameObject*> items;

    Panel() { panel.rect = rectOf({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}); }

    // Starts each child at the bottom middle, offset by (33, -7), a place no layout here would
    // choose; an item still found there has not been placed. The pivots change from item to item,
    // so a layout that ignores them puts some items wrong.
    GameObject& item(Vec2 size = {10, 10}) {
        static constexpr Vec2 pivots[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.2f, 0.8f}, {0, 1}};
        GameObject& o = panel.AddChild("Item" + std::to_string(items.size()));
        o.rect = rectOf({0.5f, 0}, {0.5f, 0}, pivots[items.size() % 5], {33, -7}, size);
        items.push_back(&o);
        return o;
    }
    void addItems(size_t n) {
        for (size_t i = 0; i < n; ++i) item();
    }
    // One frame is enough for the layouts to place their children.
    void frame() { engine.frame(1 / 60.f); }
    // The rectangles of the shown items, in order.
    void expectCells(const std::vector<Rect>& wanted) {
        std::vector<GameObject*> shown;
        for (GameObject* o : items)
            if (o->activeSelf()) shown.push_back(o);
        // Ends only this helper when the counts differ, which keeps the loop below inside both
        // lists.
        ASSERT_EQ(shown.size(), wanted.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(shown[i]->name);
            expectRect(shown[i]->worldRect(), wanted[i]);
        }
    }
};

// The count matters only with a fixed constraint: a flexible grid works out its columns from the
// width, and puts three on a row below although the count is 2.
GridLayout& gridOn(GameObject& o, Vec2 cell, Vec2 spacing, GridConstraint constraint = GridConstraint::Flexible, int count = 2) {
    auto& grid = o.AddComponent<GridLayout>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.constraint = constraint;
    grid.constraintCount = count;
    return grid;
}

struct GridCase {
    const char* what;
    // Runs on a fresh panel for each case, adding the grid and the items and hiding some of them.
    std::function<void(Panel&)> build;
    std::vector<Rect> cells;
};

TEST(GridLayout, PlacesShownChildrenOnCellsRowByRow) {
    const std::vector<GridCase> cases = {
        {"flexible: as many columns as fit, then the next row",
         [](Panel& p) {
             // Three columns take 3 * 100 + 2 * 10 = 320 of the 400 units and a fourth would need
             // 430, so the fourth child begins the second row, 50 + 20 lower.
             gridOn(p.panel, {100, 50}, {10, 20});
             p.addItems(5);
         },
         {{{100, 350}, {200, 400}}, {{210, 350}, {310, 400}}, {{320, 350}, {420, 400}},
          {{100, 280}, {200, 330}}, {{210, 280}, {310, 330}}}},
        {"flexible: cells that fit the width exactly all stay on the row, whatever the rounding",
         [](Panel& p) {
             // Three cells and two gaps make 397.8 + 2.2 = 400, the whole width. A plain division
             // could come out just under three and push the third cell down a row.
             gridOn(p.panel, {132.6f, 50}, {1.1f, 0});
             p.addItems(4);
         },
         {{{100, 350}, {232.6f, 400}}, {{233.7f, 350}, {366.3f, 400}}, {{367.4f, 350}, {500, 400}},
          {{100, 300}, {232.6f, 350}}}},
        {"flexible: fewer children than columns, centred as the block they make",
         [](Panel& p) {
             // Four columns would fit, but the block to be centred is the two cells in use: 200
             // wide in 400, so it begins 100 in, at x 200.
             gridOn(p.panel, {100, 50}, {0, 0}).childAlignment = TextAlignment::MiddleCenter;
             p.addItems(2);
         },
         {{{200, 225}, {300, 275}}, {{300, 225}, {400, 275}}}},
        {"flexible: a cell wider than the panel still gets a column",
         [](Panel& p) {
             // No whole column fits in 400, yet the count must not fall to zero; the cells stick
             // out on the right instead.
             gridOn(p.panel, {500, 50}, {0, 10});
             p.addItems(2);
         },
         {{{100, 350}, {600, 400}}, {{100, 290}, {600, 340}}}},
        {"fixed columns inside the padding; a hidden child takes no cell",
         [](Panel& p) {
             auto& grid = gridOn(p.panel, {100, 50}, {10, 10}, GridConstraint::FixedColumnCount, 2);
             // Padding is given as left, right, top, bottom: the first cell begins at x 120 and
             // its top is at 370.
             grid.padding = {20, 0, 30, 0};
             p.addItems(4);
             // The children after the hidden one move up a cell, so items 0, 2 and 3 fill the
             // three cells.
             p.items[1]->SetActive(false);
         },
         {{{120, 320}, {220, 370}}, {{230, 320}, {330, 370}}, {{120, 260}, {220, 310}}}},
        {"fixed rows: enough columns for the rows asked, still filled row by row",
         [](Panel& p) {
             // Five children in two rows need three columns, rounding 2.5 up. The first row is
             // filled before the second, which gets the last two.
             gridOn(p.panel, {100, 50}, {0, 0}, GridConstraint::FixedRowCount, 2);
             p.addItems(5);
         },
         {{{100, 350}, {200, 400}}, {{200, 350}, {300, 400}}, {{300, 350}, {400, 400}},
          {{100, 300}, {200, 350}}, {{200, 300}, {300, 350}}}},
        {"the block of cells centred in the padded space",
         [](Panel& p) {
             // The padding leaves x 140..500 and y 120..400. The block is 220 x 110, so its left
             // edge is 140 + 70 = 210 and its top 260 + 55 = 315. The lone third child stays in
             // the first column and is not centred on its row.
             auto& grid = gridOn(p.panel, {100, 50}, {20, 10}, GridConstraint::FixedColumnCount, 2);
             grid.padding = {40, 0, 0, 20};
             grid.childAlignment = TextAlignment::MiddleCenter;
             p.addItems(3);
         },
         {{{210, 265}, {310, 315}}, {{330, 265}, {430, 315}}, {{210, 205}, {310, 255}}}},
        {"the block in the lower right corner of the padded space",
         [](Panel& p) {
             auto& grid = gridOn(p.panel, {100, 50}, {10, 0}, GridConstraint::FixedRowCount, 1);
             // Moves the corner the block is pushed into from (500, 100) to (490, 110).
             grid.padding = {0, 10, 0, 10};
             grid.childAlignment = TextAlignment::LowerRight;
             p.addItems(2);
         },
         {{{280, 110}, {380, 160}}, {{390, 110}, {490, 160}}}},
        {"the quiz's progress strip: a hidden template, then one tab every 70 units from the left edge",
         [](Panel& p) {
             p.panel.rect = rectOf({0.14f, 1}, {0.14f, 1}, {0, 0.5f}, {35, -45}, {560, 70});
             gridOn(p.panel, {70, 70}, {0, 0}, GridConstraint::FixedRowCount, 1);
             p.addItems(4);
             p.items[0]->SetActive(false);
         },
         // The strip's left edge is at 0.14 * 1920 + 35 = 303.8; its middle at 1080 - 45.
         {{{303.8f, 1000}, {373.8f, 1070}}, {{373.8f, 1000}, {443.8f, 1070}}, {{443.8f, 1000}, {513.8f, 1070}}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        // The layout and the children must be there before the frame that places them.
        c.build(p);
        p.frame();
        p.expectCells(c.cells);
        for (GameObject* o : p.items) {
            // A hidden child is not placed, so it keeps the anchors it was made with.
            if (!o->activeSelf()) continue;
            SCOPED_TRACE(o->name);
            // Placed children are anchored to the parent's upper-left corner, so they stay on
            // their cells when the parent moves.
            EXPECT_EQ(o->rect.anchorMin, (Vec2{0, 1}));
            EXPECT_EQ(o->rect.anchorMax, (Vec2{0, 1}));
        }
    }
}

TEST(GridLayout, KeepsPivotsAndFollowsTheParentEveryFrame) {
    Panel p;
    gridOn(p.panel, {100, 50}, {0, 0});
    p.addItems(3);
    p.frame();
    // The pivot belongs to the child: the layout works its position out around it and must not
    // reset it.
    EXPECT_EQ(p.items[2]->rect.pivot, (Vec2{1, 1}));
    // Its pivot is its upper-right corner, so the tab's world position is that corner of its cell.
    EXPECT_NEAR(p.items[2]->worldPosition().x, 400, 1e-3);
    EXPECT_NEAR(p.items[2]->worldPosition().y, 400, 1e-3);

    // As the quiz scrolls its strip: the parent moves, the tabs go with it and stay on their cells.
    p.panel.rect.anchoredPosition.x -= 70;
    // With the first tab hidden the other two take cells 0 and 1. The panel's left edge is now at
    // 30, so they begin at 30 and 130.
    p.items[0]->SetActive(false);
    p.frame();
    p.expectCells({{{30, 350}, {130, 400}}, {{130, 350}, {230, 400}}});
}

struct LineCase {
    const char* what;
    bool row;
    TextAlignment alignment;
    Padding padding;
    std::vector<Rect> cells;
};

// The three shown children and two gaps make a row 100 + 60 + 40 + 20 = 220 long. Centred in 400
// it begins 90 in, at x 190. As a column they are 50 + 80 + 40 + 20 = 190 high, so centred about y
// 250 the top is at 345. Across the line each child is aligned by its own size.
TEST(LayoutGroups, RowsAndColumnsKeepEachChildsSize) {
    // Children of 100 x 50 (stretched across at first: 400 - 300), 60 x 80, a hidden one, and 40 x 40;
    // 10 apart.
    const std::vector<LineCase> cases = {
        {"a row from the upper left, inside the padding", true, TextAlignment::UpperLeft, {20, 0, 10, 0},
         {{{120, 340}, {220, 390}}, {{230, 310}, {290, 390}}, {{300, 350}, {340, 390}}}},
        {"a row centred both ways", true, TextAlignment::MiddleCenter, {},
         {{{190, 225}, {290, 275}}, {{300, 210}, {360, 290}}, {{370, 230}, {410, 270}}}},
        {"a row at the lower right, inside the padding", true, TextAlignment::LowerRight, {0, 10, 0, 20},
         {{{270, 120}, {370, 170}}, {{380, 120}, {440, 200}}, {{450, 120}, {490, 160}}}},
        {"a column from the upper left, inside the padding", false, TextAlignment::UpperLeft, {20, 0, 10, 0},
         {{{120, 340}, {220, 390}}, {{120, 250}, {180, 330}}, {{120, 200}, {160, 240}}}},
        {"a column centred down the right side", false, TextAlignment::MiddleRight, {},
         {{{400, 295}, {500, 345}}, {{440, 205}, {500, 285}}, {{460, 155}, {500, 195}}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        // The two layouts are different types, so both arms are cast to their common base to give
        // the conditional one type.
        LinearLayout& line = c.row ? static_cast<LinearLayout&>(p.panel.AddComponent<HorizontalLayout>())
                                   : static_cast<LinearLayout&>(p.panel.AddComponent<VerticalLayout>());
        line.spacing = 10;
        line.padding = c.padding;
        line.childAlignment = c.alignment;
        // With anchors at both sides the size is relative to the parent: 400 - 300 gives the 100
        // units the layout has to keep when it places the child.
        GameObject& stretched = p.item({-300, 50});
        stretched.rect.anchorMin.x = 0;
        stretched.rect.anchorMax.x = 1;
        p.item({60, 80});
        // Large enough to shift the others visibly if the layout counted a hidden child.
        p.item({500, 500}).SetActive(false);
        p.item({40, 40});
        p.frame();
        p.expectCells(c.cells);
        // The second pass starts from the anchors and sizes the first one left behind. A width
        // worked out wrongly from changed anchors, or a position that creeps, would show here.
        p.frame();
        p.expectCells(c.cells);
    }
}

TEST(LayoutGroups, OnlyShownObjectsWithAnEnabledLayoutArePlaced) {
    Panel p;
    auto& grid = gridOn(p.panel, {100, 50}, {0, 0});
    GameObject& item = p.item();
    grid.setEnabled(false);
    p.frame();
    // Still the place the item was made with, so nothing has moved it.
    EXPECT_EQ(item.rect.anchoredPosition, (Vec2{33, -7})) << "a disabled layout";

    grid.setEnabled(true);
    p.panel.SetActive(false);
    p.frame();
    EXPECT_EQ(item.rect.anchoredPosition, (Vec2{33, -7})) << "a hidden layout";

    p.panel.SetActive(true);
    // Takes the panel out of the scene; layouts on kept objects have to run as well.
    p.engine.DontDestroyOnLoad(p.panel);
    p.frame();
    expectRect(item.worldRect(), {{100, 350}, {200, 400}});
}

// The outer grid has to run before the inner row in the same frame. The item starts 10 x 10 and
// becomes a 200 x 100 cell at x 100..300, y 300..400. Only with that size does the inner child
// land against the right edge at x 260..300, centred on y 350.
TEST(LayoutGroups, ALayoutInsideACellWorksWithTheCellsSize) {
    Panel p;
    gridOn(p.panel, {200, 100}, {0, 0});
    GameObject& cell = p.item();
    cell.AddComponent<HorizontalLayout>().childAlignment = TextAlignment::MiddleRight;
    GameObject& inner = cell.AddChild("Inner");
    inner.rect.sizeDelta = {40, 20};
    p.frame();
    expectRect(inner.worldRect(), {{260, 340}, {300, 360}});
}

}  // namespace
}  // namespace tiga
