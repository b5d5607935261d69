/*
 * Gives openings their behaviour as drawing entities: how they are drawn, follow or leave their
 * wall, cut it and place their label. Drawing first works out the seat, which is the stretch of
 * wall line that the opening fills, and the surroundings read from the wall and the drawing; both
 * go to OpeningPainter. A combined opening keeps its members in flat coordinates of their own.
 * MemberBoxes fits them to the current size, and the same boxes serve the wall cut and the
 * painting, so the two agree. The wall link may be null, so methods that look the wall up test it
 * before use.
 */
#include "package/entities/openings/opening.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"
#include "package/entities/links.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"

namespace {

// Kinds that are not listed are numbered as plain windows. CornerWin and Dormer are not returned
// from here.
LabelClass LabelClassOf(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return LabelClass::Door;
        case OpeningKind::Hole:
            return LabelClass::Hole;
        case OpeningKind::ArcWindow:
            return LabelClass::ArcWin;
        case OpeningKind::BayWindow:
            return LabelClass::BayWin;
        case OpeningKind::BandOpening:
            return LabelClass::BandWin;
        case OpeningKind::DoorWindow:
            return LabelClass::DoorWin;
        case OpeningKind::TwoLeafDoor:
            return LabelClass::TwoDoor;
        case OpeningKind::Group:
            return LabelClass::GroupOpening;
        default:
            return LabelClass::Window;
    }
}

bool IsFireRated(const CString& subKind) {
    return subKind.Contains(L"防火门") || subKind.Contains(L"防火卷帘") || subKind.Contains(L"防火窗");
}

bool IsCivilDefence(const CString& subKind) {
    return subKind.Contains(L"人防");
}

// The point at a distance to the left of the seat's middle.
AcGePoint3d Beside(const OpeningSeat& seat, double toLeft) {
    const AcGePoint3d middle = seat.center.MidPoint();
    // The tangent is taken at the middle, so on a curved seat the offset is square to the curve
    // there. A negative distance goes to the right.
    return middle + seat.center.Tangent(middle).Left() * toLeft;
}

// Flattens a member's elevation: x stays the distance along the group, and the height z becomes
// the y of the box.
AcDbExtents OwnBox(const TOpeningData& member) {
    const AcGePoint3d corner(member.position.x, member.position.z);
    return {corner, corner + AcGeVector3d(member.GetWidth(), member.GetHeight())};
}

// True when another box has its centre below this one's foot and overlaps it sideways by more than
// the snap distance. Boxes at 0 to 1000 and 1000 to 2000 merely touch, their centres 1000 apart,
// and do not count. A box cannot match itself.
bool StandsAboveAnother(const TGGeRectAngle& box, const std::vector<TGGeRectAngle>& boxes) {
    return std::ranges::any_of(boxes, [&box](const TGGeRectAngle& other) {
        return other.Center().y < box.minPoint().y &&
               std::abs(other.Center().x - box.Center().x) < (other.Width() + box.Width()) / 2 - KyvGeLib::_DIST_SNAP;
    });
}

}  // namespace

TDbOpening::TDbOpening(AcDbObjectId wall, AcDbObjectId plan, AcDbObjectId model) {
    wallId = wall;
    style2d = plan;
    style3d = model;
}

OpeningSurroundings TDbOpening::Surroundings() const {
    OpeningSurroundings around{.millimetre = MillimetreIn(database()),
                               .dashed = dashedLinetype,
                               .frameLayer = frameLayer,
                               .glassLayer = glassLayer,
                               .labelled = !label.IsEmpty()};
    around.simplified = IsSimplifiedPlanAt(GetPScale() / around.millimetre);
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    // An opening without a wall keeps the default values for floor, wall layer and outer side.
    if (!wall) return around;
    around.floor = wall->GetElevation();
    around.wallLayer = wall->layerId();
    around.outerSide = wall->GetWallFlag() & kWallLeftOutside ? kLeftSide : kRightSide;
    // The boards and casings show the insulation of the wall's outer side only where the drawing asks for it.
    around.outerSideInsulated = wall->IsInsulateOnSide(around.outerSide) && DwgConfig(database()).proWinSlabInsu;
    return around;
}

void TDbOpening::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    if (sink.Is3D() && ShownConfig(sink, database()).Has(kConfigNoInteriorWalls3D)) {
        // Out of the 3D floors with its wall.
        const TAcDbObjectPtr<TDbWall> wall(wallId);
        if (wall && wall->IsInterior()) return;
    }
    const OpeningSeat seat = GetSeat();
    const OpeningSurroundings around = Surroundings();
    // A combined opening draws its members at this step; the trim and the label are still done
    // once for the whole.
    DrawUnit(sink, seat, around);
    OpeningPainter(*this, seat, around).DrawTrim(sink);
    if (sink.IsPlan()) DrawLabel(sink, seat.center.Direction(seat.center.MidPoint()), around.floor);
}

void TDbOpening::DrawUnit(DrawSink& sink, const OpeningSeat& seat, const OpeningSurroundings& around) const {
    OpeningPainter(*this, seat, around).Draw(sink);
}

void TDbOpening::Fields(FieldVisitor& fields) {
    TDbOpeningBase::Fields(fields);
    TOpeningData::Fields(fields);
}

void TDbOpening::transformBy(const AcGeMatrix3d& matrix) {
    TDbOpeningBase::transformBy(matrix);
    TransformData(matrix);
}

void TDbOpening::afterDeepCopy(const AcDbIdMapping& copies) {
    assertWriteEnabled();
    AcDbObjectIdArray host{wallId};
    KeepCopiedLinks(host, copies);
    // A list that is still filled means the link holds and the opening stays hosted. Only an
    // opening that has lost its wall goes on to take over the wall's measures.
    if (!host.empty() || wallId.isNull()) return;
    // The copy lies where the transform put it and the wall where it was, so only the wall's measures carry over:
    // its middle line is where the opening stood, and its thickness how deep.
    if (const TAcDbObjectPtr<TDbWall> wall(wallId); wall) {
        // The unit normal to the left of the direction angle: direction 0 gives (0, 1), so an
        // eccentricity of 50 moves the opening up by 50 in plan.
        const AcGeVector3d left(-std::sin(direction), std::cos(direction), 0);
        position += left * wall->Eccentricity();
        if (GetKind() != OpeningKind::Hole)
            depth = wall->GetWidth() / 2;
        else if (!Has(OpeningFlag::Blind))
            depth = wall->GetWidth();
    }
    // The link is cleared even when the wall could not be opened, so the copy does not stay tied
    // to a wall outside the copied set.
    wallId = {};
}

std::vector<AcGePoint3d> TDbOpening::getGripPoints() const {
    const OpeningSeat seat = GetSeat();
    // Far enough out to be on that side of the base line too, wherever in the wall that runs.
    const double reach = seat.thickness + position.Distance2d(seat.center.MidPoint());
    // With a thickness of 200 and a position 100 off the middle, the side grip stands 300 out, on
    // the side the opening opens to.
    return {position, seat.center.StartPoint(), seat.center.EndPoint(), Beside(seat, OpensToLeft() ? reach : -reach),
            GetLabelPos()};
}

// A height of zero is accepted, but a width within the snap distance is not, and Draw then shows
// nothing.
bool TDbOpening::IsValid() const {
    return GetWidth() > KyvGeLib::_DIST_SNAP && GetHeight() >= 0;
}

CString TDbOpening::GetDefaultLayer() const {
    return IsCivilDefence(GetSubKind()) ? LAY_RF_DOOR : LAY_WIN;
}

CString TDbOpening::GetDefaultLabelLayer() const {
    // Tested before civil defence, so a sub-kind whose name contains both terms gets the fire
    // layer for its label.
    if (IsFireRated(GetSubKind())) return LAY_FILEOPENING_DIM;
    return IsCivilDefence(GetSubKind()) ? LAY_RF_DOOR_DIM : LAY_OPENING_DIM;
}

void TDbOpening::UnifyElevation(double z) {
    assertWriteEnabled();
    // Moves by the difference, so that the position ends at the given level plus the sill: level
    // 3000, sill 900 and a present height of 850 give a move of 3050.
    transformBy(AcGeMatrix3d::translation({0, 0, z + GetSill() - position.z}));
}

std::vector<TipRow> TDbOpening::GetTips() const {
    return {{L"编号", label},
            {L"宽度", FormatTipNumber(GetWidth())},
            {L"高度", FormatTipNumber(GetHeight())},
            {L"窗台高", FormatTipNumber(GetSill())}};
}

AcDbObjectIdArray TDbOpening::HostWalls() const {
    return wallId ? AcDbObjectIdArray{wallId} : AcDbObjectIdArray();
}

void TDbOpening::ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) {
    // A lone opening keeps its link, as it also makes no cut in CutIn.
    if (wallId == from && !Has(OpeningFlag::Lone)) wallId = to;
}

std::optional<WallCut> TDbOpening::CutIn(const TDbWall& wall) const {
    if (Has(OpeningFlag::Lone)) return std::nullopt;
    return GetCut(wall);
}

void TDbOpening::FitToWall(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const AcGePoint3d foot = base.ProjectToMe(position).WithZ(position.z);
    // The label shifts by the same vector as the opening. This has to come before position is
    // overwritten, or the shift would be zero.
    if (labelPos) *labelPos += foot - position;
    position = foot;
    // In a wall that runs the other way it still opens as it did.
    if (AbsAngleDiff(base.Direction(foot) - direction) > kHalfPi) {
        // Turning the direction by 180 degrees swaps both left with right and inside with outside,
        // so both flips are needed to cancel it. The test compares with the old direction, which
        // is replaced only afterwards.
        FlipSide(FlipDirection::InsideOutside);
        FlipSide(FlipDirection::LeftRight);
    }
    direction = base.Direction(foot);
    // In a wall 200 thick a door or window sits at depth 100 and a through hole gets 200. A blind
    // hole keeps its own depth.
    if (GetKind() != OpeningKind::Hole)
        depth = wall.GetWidth() / 2;
    else if (!Has(OpeningFlag::Blind))
        depth = wall.GetWidth();
}

AutoLabel TDbOpening::GetAutoLabel() const {
    const double millimetre = MillimetreIn(database());
    // MakeLabel expects millimetres: in a drawing in metres, where a millimetre is 0.001, a width
    // of 1.5 is passed as 1500.
    return TOpeningLabelData().MakeLabel(LabelClassOf(GetKind()), GetSubKind(), GetWidth() / millimetre,
                                         GetHeight() / millimetre);
}

AcGePoint3d TDbOpening::GetDefaultLabPos() const {
    const OpeningSeat seat = GetSeat();
    // Doors and combined openings have the label on the side away from the one they open to; the
    // others have it on that same side.
    const bool onLeft = OpensToLeft() != (HasDoor() || GetKind() == OpeningKind::Group);
    double distance = seat.thickness / 2 + LabelGap();
    if (GetKind() == OpeningKind::BayWindow)
        distance += BayIn(MillimetreIn(database())).projection;
    else if (Has(OpeningFlag::Casing) && onLeft == (Surroundings().outerSide == kLeftSide))
        distance += casingProjection;
    // The label of the opening below has the first row.
    if (Has(OpeningFlag::Upper)) distance += LabelGap() + LabelHeight() / 2;
    return Beside(seat, onLeft ? distance : -distance);
}

void TDbOpening::MirrorLabel() {
    // A fixed label stays put. Otherwise the label is reflected in the line through the seat's
    // middle parallel to its chord, so one 400 to the left lands 400 to the right.
    if (Has(OpeningFlag::LabelFixed)) return;
    const OpeningSeat seat = GetSeat();
    labelPos = AcGeMatrix3d::mirroring(Beside(seat, 0),
                                       Beside(seat, 0) + (seat.center.EndPoint() - seat.center.StartPoint())) *
               GetLabelPos();
}

std::optional<UnfoldedFrame> TDbOpening::ExpandFrame() const {
    const OpeningSurroundings around = Surroundings();
    const std::optional<Glazing> glazing = OpeningPainter(*this, GetSeat(), around).GetGlazing();
    return glazing ? std::optional(glazing->Unfold()) : std::nullopt;
}

void TDbOpening::Flip(FlipDirection flip) {
    assertWriteEnabled();
    // The default place depends on the side the opening opens to, so the comparison must come
    // before the flip. A label standing anywhere else is not updated here.
    if (labelPos && labelPos->IsEqual2d(GetDefaultLabPos())) UpdateLabelPos();
    FlipSide(flip);
}

bool TDbOpening::IsOnReferenceSide(const AcGePoint3d& point) const {
    // A point exactly on the seat's line counts as lying to the right.
    return (GetSeat().center.SignedDistance(point) > 0) == OpensToLeft();
}

// ---- Combined openings

TDbGroupOpening::TDbGroupOpening() {
    SetKind(OpeningKind::Group);
}

void TDbGroupOpening::Fields(FieldVisitor& fields) {
    TDbOpening::Fields(fields);
    fields("members", members_);
}

// Members have no wall of their own; their position is local to the group. The group's size is
// reset to the box around them all: a door of 900 by 2100 at 0 and a window of 1200 by 1500 at
// 900, with its foot at 600, give 2100 by 2100. A size the group was stretched to before is lost.
void TDbGroupOpening::AddMember(TOpeningData member, double left, double bottom) {
    member.wallId = {};
    member.position = {left, 0, bottom};
    members_.push_back(std::move(member));
    const AcDbExtents all = MemberExtents();
    SetWidth(all.Width());
    SetHeight(all.Height());
}

AcDbExtents TDbGroupOpening::MemberExtents() const {
    AcDbExtents all;
    for (const TOpeningData& member : members_)
        all.addExt(OwnBox(member));
    return all;
}

std::vector<TGGeRectAngle> TDbGroupOpening::MemberBoxes() const {
    std::vector<TGGeRectAngle> boxes;
    const AcDbExtents all = MemberExtents();
    // No boxes tells the callers to treat the group as one plain opening; the test also prevents a
    // division by zero below.
    if (GetKind() != OpeningKind::Group || all.Width() <= 0 || all.Height() <= 0) return boxes;
    // The boxes come out centred on x = 0 with their foot at y = 0. A group 2100 wide stretched to
    // 4200 has factor 2, so a member at 900 to 2100 lands at -300 to 2100. When the group does not
    // open ahead, the negative factor mirrors that to -2100 to 300.
    const double along = (OpensAhead() ? 1 : -1) * GetWidth() / all.Width();
    const AcGeMatrix3d fit =
        KyvExport::ConstructMatrix({all.Center().x, all.minPoint().y}, {}, along, GetHeight() / all.Height(), 1, 0);
    // The order of members_ is kept, because DrawUnit pairs box and member by index.
    for (const TOpeningData& member : members_) {
        boxes.emplace_back(OwnBox(member));
        boxes.back().transformBy(fit);
    }
    return boxes;
}

std::optional<WallCut> TDbGroupOpening::CutIn(const TDbWall& wall) const {
    WallCut cut = GetCut(wall);
    std::vector<TGGeRegion2D> regions;
    for (const TGGeRectAngle& box : MemberBoxes())
        regions.emplace_back(box.AsPoly2D());
    if (regions.empty()) return cut;
    regions = KyvSubExport::Union(regions);
    constexpr int kRectangleCorners = 4;
    // An outline is needed only for one joined shape that is not a rectangle: a door beside a
    // higher-silled window with level tops has six corners. Separate shapes keep the plain
    // rectangular cut.
    if (regions.size() == 1 && regions.front().outline.Length() > kRectangleCorners) {
        cut.elevationOutline = regions.front().outline;
        // Moves the outline from the group's centre to the wall's measure: a cut from 1000 to 3100
        // shifts it by 2050.
        cut.elevationOutline.TransformBy(AcGeMatrix3d::translation({(cut.from + cut.to) / 2, cut.bottom}));
    }
    return cut;
}

void TDbGroupOpening::DrawUnit(DrawSink& sink, const OpeningSeat& seat, const OpeningSurroundings& around) const {
    const std::vector<TGGeRectAngle> boxes = MemberBoxes();
    if (boxes.empty() || (sink.IsPlan() && !IsCutInPlan())) return TDbOpening::DrawUnit(sink, seat, around);
    // Turns a centred x into a length along the seat: minus half the width gives 0 and plus half
    // the full length. As a fraction it also holds on a curved seat.
    const auto along = [&](double x) { return (x / GetWidth() + 0.5) * seat.center.GetLength(); };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TGGeRectAngle& box = boxes[i];
        // In plan, where members stand one above another, the upper one would be drawn over the
        // lower, so it is left out.
        if (sink.IsPlan() && StandsAboveAnother(box, boxes)) continue;
        // A copy, so that fitting and flipping do not alter the stored member.
        TOpeningData member = members_[i];
        // Must come before SetWidth, since the ratio needs the member's unstretched width.
        member.doorWidth *= box.Width() / member.GetWidth();
        member.SetWidth(box.Width());
        member.SetHeight(box.Height());
        member.position.z = position.z + box.minPoint().y;
        if (!OpensAhead()) member.FlipSide(FlipDirection::LeftRight);
        if (!OpensToLeft()) member.FlipSide(FlipDirection::InsideOutside);
        const OpeningSeat place{seat.center.SubCurve(along(box.minPoint().x), along(box.maxPoint().x)), seat.thickness};
        // The group's surroundings are used because the member has no wall to read them from.
        OpeningPainter(member, place, around).Draw(sink);
    }
}
