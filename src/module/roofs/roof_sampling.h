// How high the roofs stand over lines drawn in plan: the selected roofs as a list of faces, sampled for the heights
// above a line's ends, the points where the line crosses a ridge, hip or valley, and the whole profile along it.
#pragma once

#include <optional>
#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/curve.h"
#include "host/geometry/plane3d.h"

#include "host/geometry/box_tree.h"
#include "host/geometry/poly2d.h"

// The faces in the order they were collected, with their plans indexed: every question below is answered as a walk
// through the whole list would answer it, but only the faces near the line are looked at.
class RoofFaceList {
public:
    void push_back(const TGGe3DFace& face);
    bool empty() const { return faces_.empty(); }
    std::size_t size() const { return faces_.size(); }
    const TGGe3DFace& operator[](std::size_t i) const { return faces_[i]; }
    const TGGePoly2D& Plan(std::size_t i) const { return plans_[i]; }
    // The faces whose plan meets the box in plan, in list order.
    std::vector<std::size_t> Near(const AcDbExtents& box) const;

private:
    std::vector<TGGe3DFace> faces_;
    std::vector<TGGePoly2D> plans_;
    std::vector<AcDbExtents> boxes_;
    mutable std::optional<BoxTree> index_;  // made at the first question
};

// The faces of one object under which elements are fitted: the undersides of gable, pyramid and rectangular roofs,
// the upper faces of a slope roof 200 lower, and every face that is not upright of meshes and 3D faces.
void CollectRoofFaces(AcDbObjectId roof, RoofFaceList& faces);

struct RoofHeights {
    AcGePoint3d start;
    AcGePoint3d end;
};
// The roof points over the line's ends. Lenient, an end over no face takes the other's height; strict, both must lie
// under the roof.
std::optional<RoofHeights> GetRoofHeightsAtEnds(const RoofFaceList& faces, const TGGeLine& line, bool strict);

// Where the line, lifted onto each face, crosses one of its drawn edges.
void CollectFaceEdgeCrossings(const RoofFaceList& faces, const TGGeLine& line, std::vector<AcGePoint3d>& profile);

// The roof from over the line's start, through every crossing in order, to over its end; none unless both ends lie
// under the roof.
std::optional<std::vector<AcGePoint3d>> GetRoofProfileAlongLine(const RoofFaceList& faces, const TGGeLine& line);
