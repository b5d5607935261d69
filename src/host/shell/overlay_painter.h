// Paints what lies over the drawing's cached picture in a viewport.
#pragma once

#include "host/editor/graphics.h"

class AcApDocument;
class Projection;
class QPainter;

// The highlight and the temporary graphics.
void PaintDocumentMarks(QPainter& painter, const Projection& projection, const AcApDocument& document);

// The waiting prompt's dragged objects, rubber bands, selection area, dimensions and snap marker.
void PaintFeedback(QPainter& painter, const Projection& projection, const Overlay& overlay);

// The crosshair or pick box, along the axes of the UCS, at a place in pixels.
void PaintCursor(QPainter& painter, const Projection& projection, Overlay::Cursor cursor, double x, double y);

// The axes of the UCS, in the lower left corner.
void PaintAxes(QPainter& painter, const Projection& projection);
