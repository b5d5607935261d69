/*
 * Turns the walls of a corner into legs and the legs into one closed outline. MakeCornerLegs gives
 * each leg an axis that leads away from the corner; BuildColumnOutline then finds the faces at the
 * legs' widths and cuts them to length, and JoinLegs strings the pieces together. A leg that
 * cannot be built keeps an empty outline, which IsOutlineComplete reports and JoinLegs passes
 * over. After a change of length or width the outlines are out of date until BuildColumnOutline
 * runs again.
 */
#include "module/columns/corner_legs.h"

#include <algorithm>

#include "host/db/database.h"
#include "package/services/config.h"

namespace {

constexpr int kLegColors[] = {5, 6, 116, 1};
constexpr double kFirstLength = 500;  // millimetres
constexpr double kShareOfShortWall = 0.8;

// The faces that the walls would have if they were as wide as their legs: worked out on copies, so that the drawing
// stays untouched. Each pair leads away from the corner, left first.
std::vector<WallSides> WidenedFaces(const std::vector<CornerLeg>& legs) {
    AcDbDatabase scratch;
    AcDbObjectIdArray copies;
    AcDbObjectIdArray others;
    for (const CornerLeg& leg : legs) {
        std::unique_ptr<TDbWall> copy = leg.wall->CopyOnto(leg.axis);
        const bool reversed = leg.axis.StartPoint() != leg.wall->startPoint();
        // Half the difference goes to each side, so an off-centre wall stays so: sides of 100 and
        // 140 under a leg 300 wide become 130 and 170.
        const double more = (leg.width - leg.wall->GetWidth()) / 2;
        // On an axis that runs against the wall's own direction left and right change places, so
        // the widths are read crosswise.
        for (const int side : {kLeftSide, kRightSide})
            copy->SetWidth(side, leg.wall->GetWidth(reversed ? 1 - side : side) + more);
        copies.push_back(scratch.append(std::move(copy)));
        std::ranges::copy(NeighbourIds(*leg.wall, {leg.axis.EndPoint(), leg.axis.EndPoint()}),
                          std::back_inserter(others));
    }
    SortInDatabaseOrder(others);
    for (const TDbWall* other : EntitiesOf<TDbWall>(others))
        if (std::ranges::count(legs, other, &CornerLeg::wall) == 0)
            scratch.append(other->CopyOnto(other->GetBaseCurve()));

    std::vector<WallSides> faces;
    // Read only when all copies are in the database, and in the order of the legs, which
    // BuildColumnOutline relies on to pair them.
    for (const TDbWall* copy : EntitiesOf<TDbWall>(copies))
        faces.push_back(copy->GetSideCurve());
    return faces;
}

std::vector<TGGeCurveSegment> CutLeg(const TGGeCurveSegment& axis, const WallSides& faces, double length) {
    WallSides pieces;
    for (const int side : {kLeftSide, kRightSide}) {
        const double along = faces[side].PathDistance(axis.PointAt(length));
        // The end of the leg must fall on both faces, past their start and not beyond their end.
        if (along <= KyvGeLib::_DIST_SNAP || along > faces[side].GetLength() + KyvGeLib::_DIST_SNAP) return {};
        pieces[side] = faces[side].SubCurve(0, along);
    }
    // Out on the right and back on the left, so that a leg ends where the next one
    // counter-clockwise begins.
    return {pieces[kRightSide], TGGeLine(pieces[kRightSide].EndPoint(), pieces[kLeftSide].EndPoint()),
            pieces[kLeftSide].Reversed()};
}

// Tries the length, then shorter ones by tenths of it, then longer ones up to ten times.
void BuildLegOutline(CornerLeg& leg, const WallSides& faces) {
    constexpr int kWhole = 10;
    constexpr int kLongest = 100;
    leg.outline.clear();
    if (leg.length < KyvGeLib::_DIST_SNAP) return;
    for (int attempt = 0; attempt < kLongest; ++attempt) {
        // A length of 500 is tried as 500, 450 and so on down to 50, then as 550 up to 5000. If
        // none works, the leg keeps its length and has no outline.
        const int tenths = attempt < kWhole ? kWhole - attempt : attempt + 1;
        const double length = leg.length * tenths / kWhole;
        leg.outline = CutLeg(leg.axis, faces, length);
        if (leg.outline.empty()) continue;
        leg.length = length;
        return;
    }
}

}  // namespace

std::vector<CornerLeg> MakeCornerLegs(const WallCorner& corner) {
    std::vector<CornerLeg> legs;
    for (const TDbWall* wall : corner.walls) {
        const TGGeCurveSegment& base = wall->GetBaseCurve();
        const double first = kFirstLength * DocGetUnitFactor();
        // A wall of 600 millimetres gets a leg of 500, one of 400 gets 320, so a first leg always
        // ends short of its wall.
        const double length = base.GetLength() > first ? first : kShareOfShortWall * base.GetLength();
        const int color = legs.size() < std::size(kLegColors) ? kLegColors[legs.size()] : AcCmColor::kForeground;
        legs.push_back({wall, base.StartPoint().IsEqual2d(corner.point) ? base : base.Reversed(), length,
                        wall->GetWidth(), color});
    }
    return legs;
}

void BuildColumnOutline(std::vector<CornerLeg>& legs) {
    // All faces are worked out together, because widening one wall also moves where its
    // neighbours' faces end.
    const std::vector<WallSides> faces = WidenedFaces(legs);
    for (size_t i = 0; i < legs.size(); ++i)
        BuildLegOutline(legs[i], faces[i]);
}

bool IsOutlineComplete(const std::vector<CornerLeg>& legs) {
    return std::ranges::none_of(legs, [](const CornerLeg& leg) { return leg.outline.empty(); });
}

TGGePoly2D JoinLegs(const std::vector<CornerLeg>& legs) {
    TGGePoly2D outline;
    for (const CornerLeg& leg : legs)
        for (const TGGeCurveSegment& segment : leg.outline)
            outline.AppendSegment(segment);
    outline.SetElevation(0);
    outline.SetClosed();
    outline.Compress();
    return outline;
}
