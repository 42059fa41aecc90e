// Grids, rows and columns: where each child's cell lies, measured from its parent's top-left corner.
#include "platform/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

// Every shown object is looked at every frame, so a component's kind is told by its type's name: no
// cast and no registry look-up per component, and the names differ in length from most others.
enum class LayoutKind { None, Grid, Row, Column };

LayoutKind kindOf(const Component& c) {
    const std::string& name = c.type().name;
    if (name == GridLayout::typeName) return LayoutKind::Grid;
    if (name == HorizontalLayout::typeName) return LayoutKind::Row;
    if (name == VerticalLayout::typeName) return LayoutKind::Column;
    return LayoutKind::None;
}

// Cells are written from the parent's top-left corner, x to the right and y downwards.
struct Space {
    Vec2 corner;
    Vec2 size;
};

float along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vec2 fromAxes(int axis, float main, float cross) { return axis == 0 ? Vec2{main, cross} : Vec2{cross, main}; }

// The share of the free space that goes before the block, across and down. TextAlignment lists its
// values row by row from the top, each row from the left.
Vec2 alignmentShare(TextAlignment a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

Space padded(Vec2 parentSize, const Padding& p) {
    return {{p.left, p.top}, {parentSize.x - p.left - p.right, parentSize.y - p.top - p.bottom}};
}

// The size of a rectangle as it is, from the span of its anchors: exact once its anchors meet, so a
// laid-out child keeps its size frame after frame without creeping.
Vec2 ownSize(const RectTransform& r, Vec2 parentSize) { return parentSize * (r.anchorMax - r.anchorMin) + r.sizeDelta; }

void placeOnCell(GameObject& child, Vec2 corner, Vec2 size) {
    RectTransform& r = child.rect;
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    Vec2 lowerLeft{corner.x, -corner.y - size.y};
    r.anchoredPosition = lowerLeft + size * r.pivot;
}

size_t activeChildCount(const GameObject& object) {
    size_t n = 0;
    for (auto& child : object.children()) n += child->activeSelf() ? 1 : 0;
    return n;
}

// The width and height the children's anchors refer to (the canvas for a root object's children).
Vec2 spaceForChildren(const GameObject& object) {
    Rect r = object.childAt(0)->parentRect();
    return {r.width(), r.height()};
}

size_t gridColumns(const GridLayout& grid, size_t cells, float width) {
    size_t count = static_cast<size_t>(std::max(1, grid.constraintCount));
    switch (grid.constraint) {
        case GridConstraint::FixedColumnCount: return count;
        case GridConstraint::FixedRowCount: return (cells + count - 1) / count;
        case GridConstraint::Flexible: break;
    }
    float step = grid.cellSize.x + grid.spacing.x;
    if (step <= 0) return 1;
    // A little slack, so that cells that fit exactly are not lost to rounding.
    float fit = std::floor((width + grid.spacing.x) / step + 1e-4f);
    return fit >= 1 ? static_cast<size_t>(fit) : 1;
}

void layOutGrid(GameObject& object, const GridLayout& grid) {
    size_t cells = activeChildCount(object);
    if (cells == 0) return;
    Space space = padded(spaceForChildren(object), grid.padding);
    size_t columns = std::min(gridColumns(grid, cells, space.size.x), cells);
    size_t rows = (cells + columns - 1) / columns;
    Vec2 pitch = grid.cellSize + grid.spacing;
    Vec2 block = Vec2{pitch.x * static_cast<float>(columns), pitch.y * static_cast<float>(rows)} - grid.spacing;
    Vec2 start = space.corner + (space.size - block) * alignmentShare(grid.childAlignment);
    size_t i = 0;
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        placeOnCell(*child, start + cell * pitch, grid.cellSize);
        ++i;
    }
}

// axis 0: a row, left to right; axis 1: a column, top to bottom.
void layOutLine(GameObject& object, const LinearLayout& line, int axis) {
    Vec2 parentSize = spaceForChildren(object);
    float length = 0;
    size_t count = 0;
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        length += along(ownSize(child->rect, parentSize), axis);
        ++count;
    }
    if (count == 0) return;
    length += line.spacing * static_cast<float>(count - 1);

    Space space = padded(parentSize, line.padding);
    Vec2 share = alignmentShare(line.childAlignment);
    int cross = 1 - axis;
    float cursor = along(space.corner, axis) + (along(space.size, axis) - length) * along(share, axis);
    for (auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        Vec2 size = ownSize(child->rect, parentSize);
        float across = along(space.corner, cross) + (along(space.size, cross) - along(size, cross)) * along(share, cross);
        placeOnCell(*child, fromAxes(axis, cursor, across), size);
        cursor += along(size, axis) + line.spacing;
    }
}

// The first enabled layout of an object decides; an object has one in practice.
void layOut(GameObject& object) {
    for (auto& c : object.components()) {
        LayoutKind kind = kindOf(*c);
        if (kind == LayoutKind::None || !c->enabled()) continue;
        if (object.childCount() == 0) return;
        if (kind == LayoutKind::Grid)
            layOutGrid(object, static_cast<const GridLayout&>(*c));
        else
            layOutLine(object, static_cast<const LinearLayout&>(*c), kind == LayoutKind::Row ? 0 : 1);
        return;
    }
}

void visit(GameObject& object) {
    layOut(object);
    for (auto& child : object.children())
        if (child->activeSelf()) visit(*child);
}

}  // namespace

void applyLayouts(GameObject& root) {
    if (root.activeInHierarchy()) visit(root);
}

size_t gridCapacity(const GameObject& object, const GridLayout& grid, Vec2 cellSize) {
    Space space = padded(object.size(), grid.padding);
    Vec2 step = cellSize + grid.spacing;
    // As the grid counts: a little slack, so that cells that fit exactly are not lost to rounding.
    auto fit = [](float room, float spacing, float step) -> size_t {
        if (step <= 0) return 0;
        float n = std::floor((room + spacing) / step + 1e-4f);
        return n >= 1 ? static_cast<size_t>(n) : 0;
    };
    size_t columns = fit(space.size.x, grid.spacing.x, step.x);
    size_t rows = fit(space.size.y, grid.spacing.y, step.y);
    size_t count = static_cast<size_t>(std::max(1, grid.constraintCount));
    if (grid.constraint == GridConstraint::FixedColumnCount) columns = std::min(columns, count);
    if (grid.constraint == GridConstraint::FixedRowCount) rows = std::min(rows, count);
    return columns * rows;
}

}  // namespace tiga
