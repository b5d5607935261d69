// Cutting the corner between two straight walls with a third.
#include "module/app/input.h"
#include "module/walls/tools/commands.h"
#include "module/walls/tools/wall_corner.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

namespace {

constexpr wchar_t kChamfer[] = L"CHAMFER";
constexpr wchar_t kFirstDistance[] = L"CHAMFERA";
constexpr wchar_t kSecondDistance[] = L"CHAMFERB";
// Measured between the base lines and scaled to the drawing's units where it is compared.
constexpr double kShortestChamfer = 100;  // millimetres

// Handed to the selection as a function, not as text, so the prompt can be built again with the
// distances that AskDistances has just changed.
CString FirstPrompt() {
    return L"\n选择第一段直墙或 [设距离(D),当前距离 1=" + FormatNumberByLuprec(SysVarReal(kFirstDistance)) +
           L",距离 2=" + FormatNumberByLuprec(SysVarReal(kSecondDistance)) + L"]<退出>: ";
}

void AskDistances() {
    // Giving up at the first distance skips the second question, and the second variable keeps its
    // value.
    if (AskLengthVariable(L"\n指定第一个倒角距离", kFirstDistance))
        AskLengthVariable(L"\n指定第二个倒角距离", kSecondDistance);
}

// The host's chamfer on the base lines themselves, with the distances as they are set.
void ChamferWallsToCorner(const PickedCorner& corner) {
    const CornerCurves curves = RunCornerCommand(kChamfer, corner);
    // Done before looking for a cut, since the two walls take their new ends even when the host
    // made no link between them.
    ShapeWallCorner(corner, curves);
    std::optional<TGGeCurveSegment> cut = curves.link;
    if (!cut) return;
    // The link wall is modelled on the first wall. Turning the cut to run the same way keeps its
    // left and right on the matching sides.
    if (RunsAgainst(*cut, corner.first.wall->GetBaseCurve())) cut->Reverse();
    AddToMSpace(MakeLinkWall(*corner.first.wall, *cut));
}

std::optional<AcGePoint3d> CrossingOf(const TGGeCurveSegment& a, const TGGeCurveSegment& b) {
    // Both curves are extended, so walls that stop short of each other still give a point.
    // Parallel ones give none.
    const std::vector<AcGePoint3d> points = a.Unbounded().Intersection(b.Unbounded());
    if (points.empty()) return std::nullopt;
    return points.front();
}

// The distances are meant along the centre lines, so the cut is laid out there and carried over to the base lines.
void ChamferWallsWithDistances(const PickedCorner& corner) {
    const TDbWall& first = *corner.first.wall;
    const TDbWall& second = *corner.second.wall;
    const CornerCurves centers =
        RunCornerCommand(kChamfer, corner, first.OffsetGeomCenter(), second.OffsetGeomCenter());
    if (!centers.link) return;
    TGGeCurveSegment cut = RunsAgainst(*centers.link, centers.first) ? centers.link->Reversed() : *centers.link;
    // The offset goes to a side of the cut's own direction, so the cut must already run with the
    // first wall here, or it would move the wrong way.
    cut.Offset(kRightSide, first.Eccentricity());

    const auto onFirst = CrossingOf(cut, first.GetBaseCurve());
    const auto onSecond = CrossingOf(cut, second.GetBaseCurve());
    const auto apex = CrossingOf(first.GetBaseCurve(), second.GetBaseCurve());
    if (!onFirst || !onSecond || !apex) return;
    if (onFirst->Distance2d(*onSecond) < kShortestChamfer * DocGetUnitFactor()) return;

    // The host measures its distances from the corner of the base lines, so they are worked out
    // anew: with the corner at (0,0) and crossings at (300,0) and (0,400) they become 300 and 400,
    // for a cut 500 long. The scoped variables must outlive the call below.
    const TPushAcadVar firstDistance(kFirstDistance, onFirst->Distance2d(*apex));
    const TPushAcadVar secondDistance(kSecondDistance, onSecond->Distance2d(*apex));
    ChamferWallsToCorner(corner);
}

std::optional<PickedCorner> SelectChamferWalls() {
    return SelectCornerWalls(
        {FirstPrompt, L"D", AskDistances, L"\n选择另一段直墙<退出>:", L"\n倒角需要直墙,不能用弧墙!"});
}

}  // namespace

void ChamferWalls() {
    const std::optional<PickedCorner> corner = SelectChamferWalls();
    if (!corner) return;
    // One distance near zero is enough: 0 and 300 go straight to the base lines, as there is no
    // slanted cut to carry over from the centre lines.
    if (std::min(SysVarReal(kFirstDistance), SysVarReal(kSecondDistance)) < KyvGeLib::_DIST_SNAP)
        ChamferWallsToCorner(*corner);
    else
        ChamferWallsWithDistances(*corner);
}
