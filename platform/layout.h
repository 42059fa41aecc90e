// Layout groups: grids, rows and columns that place their children on cells every frame.
#pragma once

namespace tiga {

class GameObject;

// Places the active children of every active object under `root` (root included) that has an enabled
// GridLayout, HorizontalLayout or VerticalLayout: each child is anchored at its parent's top-left corner
// and its rectangle set on its cell, its pivot kept. Parents go before their children, so a layout
// inside a laid-out cell works with the cell's size.
void applyLayouts(GameObject& root);

}  // namespace tiga
