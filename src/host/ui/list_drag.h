// Dragging the rows of a list with the left button, inside the list or into another list of its dialog. The selected
// rows go when the pressed one is among them, else the pressed row alone. While the button is held, a line shows where
// they would land, and a list scrolls while the pointer is near or beyond its top or bottom edge. The owner says where
// a drop may go, and moves the rows itself.
#pragma once

#include <functional>
#include <vector>

#include "host/ui/controls.h"

struct ListDragHooks {
    // Whether the rows may go into the list `targetId` before its row `before` (its count: after the last one).
    // Without it every list of the dialog takes them.
    std::function<bool(int targetId, int before)> accepts;
    // `rows` are the dragged rows of the list the drag began in, in their order.
    std::function<void(const std::vector<int>& rows, int targetId, int before)> drop;
};

// From now on until the list goes. Calling it again replaces the hooks.
void EnableListDrag(CListBox& list, ListDragHooks hooks);
