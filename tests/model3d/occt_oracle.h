// What an independent solid modeller's hidden-line removal sees of a face model. For tests only.
#pragma once

#include <vector>

#include "host/geometry/hidden_lines.h"

// The visible pieces of the faces' edges seen from the view, in the view's page frame, as it finds them.
std::vector<Segment2d> OracleVisibleEdges(const Mesh3d& faces, const HiddenLineView& view);
