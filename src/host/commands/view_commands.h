// Changing the current view.
#pragma once

// Shows all that is drawn. ZOOM P returns to the view before.
void ZoomExtents();
