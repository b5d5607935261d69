// Dragging the items of a tree with the left button: before or after another item, or into it. While the button is
// held the tree scrolls near its top and bottom edges and opens the item under a resting pointer. The owner tells
// where a drop may go, and moves the item itself.
#pragma once

#include <functional>
#include <optional>

#include "host/ui/controls.h"

enum class DropPlace { Before = -1, Into = 0, After = 1 };

struct TreeDragHooks {
    // Where a drop onto `target` lands with the pointer `y` pixels below the top of its row of `height`; none refuses.
    std::function<std::optional<DropPlace>(HTREEITEM target, int y, int height)> classify;
    std::function<void(HTREEITEM dragged, HTREEITEM target, DropPlace place)> drop;
};

// From now on until the tree goes. Calling it again replaces the hooks.
void EnableTreeDrag(CTreeCtrl& tree, TreeDragHooks hooks);
