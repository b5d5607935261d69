// The flat map: what the current view shows, as plain lines, arcs, circles and texts in a new drawing made from the
// package's template.
#pragma once

// Takes the picture of the current view, then goes on as IMap2DPrep.
void TMap2D();
// Asks for the new drawing's name, makes it from the template, remembers the view's window and opens the drawing,
// in which IMap2D then runs.
void IMap2DPrep();
// In the new drawing: draws the picture that TMap2D took into the remembered window, and removes duplicate curves
// when the user agrees.
void IMap2D();
