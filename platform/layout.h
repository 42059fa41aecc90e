// Layout groups: grids, rows and columns that place their children on cells every frame.
#pragma once

#include <cstddef>

#include "platform/math.h"

namespace tiga {

class GameObject;
class GridLayout;

// Places the active children of every active object under `root` (root included) that has an enabled
// GridLayout, HorizontalLayout or VerticalLayout: each child is anchored at its parent's top-left corner
// and its rectangle set on its cell, its pivot kept. Parents go before their children, so a layout
// inside a laid-out cell works with the cell's size.
void applyLayouts(GameObject& root);

// How many cells of `cellSize` the grid on `object` shows inside the object's rectangle, padding taken
// off: what it can hold before cells run out of its rectangle.
size_t gridCapacity(const GameObject& object, const GridLayout& grid, Vec2 cellSize);

}  // namespace tiga
