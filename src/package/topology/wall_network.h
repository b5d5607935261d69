// What the room search works on: the base lines of walls as a planar arrangement, with the gaps closed that the walls'
// thickness or a column covers, and the outlines that run along its loops.
#pragma once

#include <optional>

#include "host/db/object_id.h"
#include "host/geometry/arrangement.h"

// A wall, a bare line, or the piece that carries one of them on to its neighbour.
struct WallRun {
    TGGeCurveSegment base;
    double width[2] = {};  // by side
    AcDbObjectId wall;
    bool isLink = false;

    double Thickness() const { return width[kLeftSide] + width[kRightSide]; }
};

// A column, or a patch on the walls.
struct WallProjection {
    enum Kind { kColumn, kPilaster, kNiche };

    Kind kind = kColumn;
    TGGePoly2D outline;
};

class WallNetwork {
public:
    using Loop = PlanarArrangement::Loop;

    std::vector<WallRun> runs;
    std::vector<WallProjection> projections;

    // Carries each bare line that ends in a column, within `tolerance` of it, on to where it meets another line that
    // reaches into that column, as walls drawn through the column meet there.
    void CarryLinesIntoColumns(double tolerance);
    // Call it once the runs and projections are complete. Wall ends within `reach` of a neighbour meet it.
    void Build(double reach);
    const PlanarArrangement& Plan() const { return *plan_; }
    std::vector<const WallProjection*> ProjectionsNear(const AcDbExtents& box) const;
    // True for a face that only arose from closing a gap.
    bool IsWithinJoint(const Loop& loop) const;

    // Clockwise outlines of a loop, which runs round the inside of a face or round the outside of an island.
    TGGePoly2D BaseOutline(const Loop& loop) const;
    TGGePoly2D MiddleOutline(const Loop& loop, bool outside) const;
    TGGePoly2D FaceOutline(const Loop& loop, bool outside) const;

private:
    void Arrange();
    std::vector<WallRun> LinksOfLooseEnds() const;
    void LinkEnd(const WallRun& run, const AcGePoint3d& end, const BoxTree& runBoxes,
                 std::vector<WallRun>& links) const;
    // The step's curve, with the widths of the walls on it as seen along the step.
    WallRun RunAlong(PlanarArrangement::Step step) const;

    std::optional<PlanarArrangement> plan_;
    BoxTree projectionBoxes_;
    double reach_ = 0;
};
