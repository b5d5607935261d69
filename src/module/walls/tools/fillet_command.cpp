// Rounding the corner between two walls with an arc wall.
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/walls/tools/commands.h"
#include "module/walls/tools/wall_corner.h"

namespace {

using KyvGeLib::_DIST_SNAP;

constexpr wchar_t kRadius[] = L"FilletRad";

CString FirstPrompt() {
    return L"\n选择第一段墙或 [设圆角半径(R),当前=" + FormatNumberByLuprec(SysVarReal(kRadius)) + L"]<退出>: ";
}

void AskRadius() {
    AskLengthVariable(L"\n请输入圆角半径", kRadius);
}

bool IsSame(double a, double b) {
    return std::abs(a - b) < _DIST_SNAP;
}

bool IsCentred(const TDbWall& wall) {
    return IsSame(wall.GetWidth(kLeftSide), wall.GetWidth(kRightSide));
}

bool Refuse(const CString& reason) {
    acutPrintf(reason);
    return false;
}

bool AgreesToAdjust() {
    return MessageBox(
               L"\n当前倒角的两个墙由于偏心且偏心的方向不对应,不能倒角.\n如果调整(改变第二段墙的偏心)将可以倒角."
               L"调整吗?",
               L"请您确认", MB_YESNO) == IDYES;
}

// Moves the body across the base line and leaves the line where it is. Insulation and external
// marks stay on their sides; SwapSides handles those too.
void SwapWidths(TDbWall& wall) {
    const double left = wall.GetWidth(kLeftSide);
    wall.SetWidth(kLeftSide, wall.GetWidth(kRightSide));
    wall.SetWidth(kRightSide, left);
}

// For a wall that runs against the one that it was copied from.
void SwapSides(TDbWall& wall) {
    // The old state is copied first, since the second pass of the loop would otherwise read what
    // the first one has just written.
    const TWallData before = wall;
    SwapWidths(wall);
    for (const int side : {kLeftSide, kRightSide}) {
        wall.SetInsulateOnSide(side, before.IsInsulateOnSide(1 - side));
        wall.SetInsulateThick(before.GetInsulateThick(1 - side), side);
        // Acts only where the two sides differed; with both or neither external there is nothing
        // to exchange.
        if (before.IsExternal(1 - side) && !before.IsExternal(side)) wall.SetExternalSide(side);
    }
}

std::optional<AcGePoint3d> IntersectWallBaseCurves(const PickedCorner& corner) {
    const std::vector<AcGePoint3d> points =
        corner.first.wall->GetBaseCurve().Unbounded().Intersection(corner.second.wall->GetBaseCurve().Unbounded());
    if (points.empty()) return std::nullopt;
    // Where the walls do meet is the corner that the host will round.
    const auto meeting = corner.first.wall->GetBaseCurve().Intersection(corner.second.wall->GetBaseCurve());
    if (meeting.size() == 1) return meeting.front();
    // Lines and arcs cross at most twice, so the first and last points cover all the crossings,
    // and the one nearer the first pick is taken. With a single crossing both are the same point.
    return TGGeLine(points.front(), points.back()).NearPoint(corner.first.pick);
}

bool RunsThrough(const TDbWall& wall, const AcGePoint3d& point) {
    return wall.GetBaseCurve().HitTest2d(point) == CurveHit::Between;
}

bool EndsNear(const TDbWall& wall, const AcGePoint3d& point) {
    return point.Distance2d(wall.EndPointAt(kWallEnd)) < point.Distance2d(wall.EndPointAt(kWallStart));
}

// Whether the wider side lies on the left of someone who walks along the picked part towards the corner.
bool IsWideOnLeft(const PickedLeg& leg, const AcGePoint3d& apex) {
    const AcGePoint3d& start = leg.wall->EndPointAt(kWallStart);
    // The picked part holds the wall's start if the pick is nearer to it than the corner is: with
    // the corner 3000 from the start, a pick at 1000 keeps the start and one at 4000 keeps the
    // end.
    const bool keepsStart = start.Distance2d(apex) > start.Distance2d(leg.pick);
    // From the start, the walk follows the wall's own direction and its left is the wall's left.
    // From the end, the sides change places, which the inequality turns round.
    return keepsStart != (leg.wall->GetWidth(kRightSide) > leg.wall->GetWidth(kLeftSide));
}

// One arc must continue both bodies. With the user's consent the second wall is moved over its base line to allow it.
bool MatchEccentricities(const PickedCorner& corner, const AcGePoint3d& apex) {
    const TDbWall& first = *corner.first.wall;
    TDbWall& second = *corner.second.wall;
    // A wall that runs on past the corner could keep either part, so its ends do not tell which
    // one the arc joins; the picks decide.
    if (RunsThrough(first, apex) || RunsThrough(second, apex)) {
        // Both walks lead to the corner, but the arc enters along one wall and leaves along the
        // other. A body that continues is therefore wide on the left of one walk and on the right
        // of the other.
        if (IsWideOnLeft(corner.first, apex) != IsWideOnLeft(corner.second, apex)) return true;
        if (!AgreesToAdjust()) return false;
        SwapWidths(second);
        return true;
    }
    // True when the walls follow each other head to tail, as when the first ends at the corner and
    // the second starts there.
    const bool runOn = EndsNear(first, apex) != EndsNear(second, apex);
    if (IsSame(first.Eccentricity(), second.Eccentricity())) {
        if (runOn) return true;
        if (!AgreesToAdjust()) return false;
        // The widths stay with left and right while these change places, so turning the base line
        // round carries the body to its other side.
        second.SetBaseCurve(second.GetBaseCurve().Reversed());
        return true;
    }
    // Walls that both end, or both start, at the corner match when they are mirrored: 140 left and
    // 100 right against 100 left and 140 right.
    if (IsSame(first.Eccentricity(), -second.Eccentricity()) && !runOn) return true;
    AfxMessageBox(L"\n两段墙偏心情况不一致(不相当),不能倒角!");
    return false;
}

bool CheckFilletEccentricity(const PickedCorner& corner) {
    const TDbWall& first = *corner.first.wall;
    const TDbWall& second = *corner.second.wall;
    // Without a radius there is no arc wall to fit, so style, width and eccentricity need not
    // agree.
    if (SysVarReal(kRadius) < _DIST_SNAP) return true;
    if (first.GetStyle() != second.GetStyle()) return Refuse(L"\n两段墙类型不匹配,不能倒角!");
    if (!IsSame(first.GetWidth(), second.GetWidth())) return Refuse(L"\n两段墙宽度不相等,不能倒角!");
    // Centred bodies match whichever way the walls run. This also lets parallel centred walls
    // through, while eccentric ones need a crossing to be compared at.
    if (IsCentred(first) && IsCentred(second)) return true;
    const std::optional<AcGePoint3d> apex = IntersectWallBaseCurves(corner);
    if (!apex) return Refuse(L"\n不能处理不相交(平行)的偏心墙体!");
    return MatchEccentricities(corner, *apex);
}

void BuildFilletWall(const PickedCorner& corner) {
    const CornerCurves curves = RunCornerCommand(L"FILLET", corner);
    if (!curves.link) return ShapeWallCorner(corner, curves);
    std::unique_ptr<TDbWall> wall = MakeLinkWall(*corner.first.wall, *curves.link);
    // The chamfer turns its cut round in this case; here the arc keeps its direction and the sides
    // are exchanged instead. It has to happen before the validity test, which depends on which
    // width lies on the inside.
    if (RunsAgainst(*curves.link, curves.first)) SwapSides(*wall);
    // The inner face would pass the arc's centre.
    if (!wall->IsValid()) {
        // With a radius of 100 and 120 of width on the inside, the wall is refused. Leaving before
        // ShapeWallCorner means that neither picked wall is given a new end.
        acutPrintf(L"\n圆角半径应大于墙的内侧宽度,不能倒角!");
        return;
    }
    ShapeWallCorner(corner, curves);
    AddToMSpace(std::move(wall));
}

// Arc walls will do.
std::optional<PickedCorner> SelectFilletWalls() {
    return SelectCornerWalls({FirstPrompt, L"R", AskRadius, L"\n选择另一段墙<退出>:", {}});
}

}  // namespace

void FilletWalls() {
    const std::optional<PickedCorner> corner = SelectFilletWalls();
    // The check has to come first, as it may also swap the second wall's widths or turn its base
    // line, and the arc is built from the walls as it leaves them.
    if (corner && CheckFilletEccentricity(*corner)) BuildFilletWall(*corner);
}
