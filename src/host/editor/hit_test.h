// Inside the editor: finding objects by what they draw.
#pragma once

#include "host/db/draw.h"
#include "host/editor/selection.h"

/// How the drawing is flattened for a test: into the plan, or into the picture of a 3D view, as it is painted there:
/// the bodies, or in a 2D wire frame the plan graphics.
DrawOptions ProjectionOfView();

SelectionSet FindInPolygon(AreaMode mode, const std::vector<AcGePoint3d>& polygon, const SelectionFilter& filter,
                           const DrawOptions& projection);
SelectionSet FindAlongFence(const std::vector<AcGePoint3d>& fence, const SelectionFilter& filter,
                            const DrawOptions& projection);

/// Goes down through block references from pick.id to the object drawn at the world point.
void DescendToNested(const AcGePoint3d& point, double radius, NestedPick& pick);

/// The members that still exist and pass the filter.
SelectionSet Filtered(const SelectionSet& selection, const SelectionFilter& filter);
