// What the apron commands share.
#pragma once

#include "host/db/object_id.h"
#include "host/geometry/poly2d.h"

// Adds an apron on the ground layer with its inner edge on the world path, every edge `width` wide (positive on the
// path's left) and the section of the drawing's units.
AcDbObjectId AddApronEntity(const TGGePoly2D& path, double width);
