// TFortiColu: a constructional column in the middle of a wall or where walls cross.
#include <algorithm>

#include "host/editor/graphics.h"
#include "module/columns/commands.h"
#include "module/columns/fortify_column_dlg.h"
#include "package/entities/columns/column.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

using Walls = std::vector<const TDbWall*>;

constexpr size_t kMostWalls = 4;

// An arc counts as its tangent at the place.
TGGeLine FaceLine(const TDbWall& wall, int side, const AcGePoint3d& near) {
    const TGGeCurveSegment face = wall.UntrimmedFace(side);
    // Laid at height zero, so that faces of walls with different base heights can still meet.
    return TGGeLine(face.ProjectToMe(near).WithZ(0), face.Direction(near));
}

// The frame is as wide as the wall and 600 millimetres long, with the point at its middle. Its
// first side runs across the wall, which is why the wall is entered for that side alone.
FortifyFrame FrameInWall(const TDbWall& wall, const AcGePoint3d& point) {
    constexpr double kHalfLength = 300;
    const AcGePoint3d left = FaceLine(wall, kLeftSide, point).ProjectToMe(point);
    const AcGePoint3d right = FaceLine(wall, kRightSide, point).ProjectToMe(point);
    const AcGeVector3d half = wall.GetBaseCurve().Tangent(point) * (kHalfLength * DocGetUnitFactor());
    return {{left - half, right - half, right + half, left + half}, {&wall}};
}

std::optional<FortifyFrame> CrossingOf(const TDbWall& first, const TDbWall& second, const AcGePoint3d& corner) {
    // Neighbouring pairs share one face, so the four points go round the frame instead of jumping
    // across it. The first side, from left-left to left-right, lies on the first wall's left face.
    constexpr std::pair<int, int> kFaces[] = {
        {kLeftSide, kLeftSide}, {kLeftSide, kRightSide}, {kRightSide, kRightSide}, {kRightSide, kLeftSide}};
    FortifyFrame frame;
    for (size_t i = 0; i < frame.corners.size(); ++i) {
        const auto points =
            FaceLine(first, kFaces[i].first, corner).Intersection(FaceLine(second, kFaces[i].second, corner));
        // Parallel faces do not meet, as with two walls in one line; the caller may then try
        // another pair.
        if (points.empty()) return std::nullopt;
        frame.corners[i] = points.front();
    }
    return frame;
}

// Needs two to four walls, and works on its own copy of the list. At a T, two of the three walls
// may lie in one line and give no crossing; the second and third are then tried.
std::optional<FortifyFrame> ComputeFortifyFrame(Walls walls, const AcGePoint3d& corner) {
    if (walls.size() == kMostWalls) walls.erase(walls.begin());
    const std::optional<FortifyFrame> frame = CrossingOf(*walls[0], *walls[1], corner);
    // With only two walls there is no other pair, and a third must not be read.
    return frame || walls.size() == 2 ? frame : CrossingOf(*walls[1], *walls[2], corner);
}

// The wall that leaves the frame through the side from a to b.
const TDbWall* FindWallCrossingLine(const Walls& walls, const AcGePoint3d& a, const AcGePoint3d& b,
                                    const AcGePoint3d& inside) {
    const TGGeLine side(a, b);
    const TDbWall* crossing = nullptr;
    // About 6 degrees: a wall that runs almost along the side does not count as leaving through
    // it.
    double furthest = 0.1;  // the sine of the flattest angle that counts
    for (const TDbWall* wall : walls) {
        const TGGeCurveSegment& base = wall->GetBaseCurve();
        const TGGeCurveSegment leaving = base.NearPoint(inside) == base.StartPoint() ? base : base.Reversed();
        // The cross product of the two directions is the sine of the angle between them. Its sign
        // is set by the side on which the middle lies, so that outwards is positive whichever way
        // a to b runs.
        const double outwards =
            side.Tangent(a).Cross2d(leaving.Tangent(leaving.StartPoint())) * (side.SignedDistance(inside) > 0 ? -1 : 1);
        // Each better wall raises the bar, so the one that leaves most squarely is kept.
        if (outwards < furthest) continue;
        furthest = outwards;
        crossing = wall;
    }
    return crossing;
}

// Finds each side's wall, and turns the frame until side A has one.
bool AlignFrameToWalls(FortifyFrame& frame, const Walls& walls) {
    auto& corners = frame.corners;
    for (size_t i = 0; i < corners.size(); ++i)
        frame.sideWalls[i] =
            FindWallCrossingLine(walls, corners[i], corners[(i + 1) % corners.size()], corners[0].MidPoint(corners[2]));
    // Without this the loop below would never end, as no turn could bring a wall to the first
    // side.
    if (frame.WallCount() == 0) return false;
    // Corners and walls turn together, so each wall stays with its side. Walls on the second and
    // third sides only are on the first and second after one turn.
    while (!frame.sideWalls[0]) {
        std::ranges::rotate(corners, corners.begin() + 1);
        std::ranges::rotate(frame.sideWalls, frame.sideWalls.begin() + 1);
    }
    return true;
}

std::optional<FortifyFrame> PickFrame() {
    using Found = WallCorner::Found;
    const auto isOrdinary = [](const TDbWall& wall) { return wall.GetUsageFlag() == kUsageOrdinary; };
    const auto corner = PickWallCorner(isOrdinary, true, DocGetUnitFactor());
    // A cancelled pick, or one away from the walls, ends the command without a hint.
    if (!corner || corner->found == Found::NoWallNear || corner->found == Found::OutsideWalls) return std::nullopt;
    // The frame is set at the picked place, as a lone wall has no corner to build on.
    if (corner->found == Found::LoneWall) return FrameInWall(*corner->walls.front(), corner->picked);
    if (corner->found == Found::NoCorner || corner->walls.size() > kMostWalls) {
        ShowCornerHint(L"您选取的不是墙中或墙角!");
        return std::nullopt;
    }
    std::optional<FortifyFrame> frame = ComputeFortifyFrame(corner->walls, corner->point);
    return frame && AlignFrameToWalls(*frame, corner->walls) ? frame : std::nullopt;
}

}  // namespace

void InsertFortifyColumn() {
    const std::optional<FortifyFrame> frame = PickFrame();
    if (!frame) return;
    CFortifyColumnDlg dialog(*frame);
    const bool accepted = dialog.DoModal() == IDOK;
    acedRedraw();
    if (!accepted) return;

    auto column = std::make_unique<TDbColumn>();
    // The middle of a diagonal is the centre of the frame, whichever way the frame was turned.
    column->SetLocation(frame->corners[0].MidPoint(frame->corners[2]));
    column->SetMaterial(TColumnData::kConcrete);
    column->SetHeight(GetCurDwgFloorHeight());
    column->SetOutlinePoly(dialog.BuildOutline());
    column->SetSectionShape(TColumnData::kIrregular);
    column->SetFortifyColumn(true);
    column->SetLayerHatch2d(InitLayer(LAY_COLUMN_HATCH));
    AddToMSpace(std::move(column));
}
