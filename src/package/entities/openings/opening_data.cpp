/*
 * Works out where an opening stands and what it takes out of its wall, from a few stored sizes,
 * flags and a link to the wall. With a wall, the position is measured along the wall's base line
 * and the seat is cut from that line; with none, position, direction and depth give the seat. The
 * side points, door position and plan outline are all built on that seat, while the wall cut takes
 * its shape from the front outline. Heights are stored as absolute z, so the wall must be linked
 * before a sill is set.
 */
#include "package/entities/openings/opening_data.h"

#include <algorithm>

#include "host/db/fields.h"
#include "package/entities/links.h"
#include "package/entities/openings/label_rules.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/library_item.h"

namespace {

// The shares of an opening that its door and its window take when their sizes are not set.
constexpr double kUsualDoorShare = 0.6;
constexpr double kUsualWindowShare = 0.6;

// The distances along the base line of the opening's two jambs.
std::pair<double, double> SpanOn(const TWallData& wall, const TOpeningData& opening) {
    // Nothing is clamped to the wall's ends. A middle at 2000 with a width of 900 gives 1550 and
    // 2450; near an end the first may be negative or the second lie past the wall.
    const double middle = wall.GetBaseCurve().PathDistance(opening.position);
    return {middle - opening.GetWidth() / 2, middle + opening.GetWidth() / 2};
}

bool StyleName(AcDbObjectId block, CString& library, CString& entry) {
    // An empty item stands in for a block that is not from a library, so both outputs are
    // overwritten even when the answer is false.
    const LibraryItem item = LibraryItem::OfBlock(block).value_or(LibraryItem());
    library = item.library;
    entry = item.key;
    return !library.IsEmpty();
}

CString StyleName(AcDbObjectId block) {
    const std::optional<LibraryItem> item = LibraryItem::OfBlock(block);
    return item ? item->Text() : CString();
}

}  // namespace

void XBayWindow::Fields(FieldVisitor& fields) {
    fields("style", style, BayShape::Trapezoid, BayShape::Rectangle);
    fields("projection", projection);
    fields("trapezoidWidth", trapezoidWidth);
    fields("frameWidth", frameWidth);
    fields("slabThickness", slabThickness);
}

XBayWindow XBayWindow::Scaled(double factor) const {
    XBayWindow scaled = *this;
    // The shape has no length and stays. BayIn uses this for the default bay: a projection of 600
    // at a factor of 0.001 becomes 0.6. A new length belongs here and in the list of
    // TransformData.
    for (double* length : {&scaled.projection, &scaled.trapezoidWidth, &scaled.frameWidth, &scaled.slabThickness})
        *length *= factor;
    return scaled;
}

TOpeningData::TOpeningData() : boardThickness(100 * DocGetUnitFactor()) {}

OpeningSeat TOpeningData::GetSeat() const {
    if (const TAcDbObjectPtr<TDbWall> wall(wallId); wall) return GetSeat(*wall);
    const AcGePoint3d middle = position.WithZ(0);
    // The width is split evenly about the position, and z is dropped because a seat lies at z = 0.
    return {{middle.Polar(direction, -width_ / 2), middle.Polar(direction, width_ / 2)},
            kind_ == OpeningKind::Hole ? depth : 2 * depth};
}

OpeningSeat TOpeningData::GetSeat(const TWallData& wall) const {
    const auto [from, to] = SpanOn(wall, *this);
    // The width holds on the base line. In a curved wall with an eccentricity, the centre piece is
    // therefore longer or shorter than the width.
    TGGeCurveSegment center = ParallelOrSame(wall.GetBaseCurve().SubCurve(from, to), wall.Eccentricity());
    center.SetElevation(0);
    return {center, wall.GetWidth()};
}

bool TOpeningData::SetWidth(double width) {
    // Written as a negated comparison so that a NaN is refused too. A refused width leaves the old
    // one in place.
    if (!(width >= KyvGeLib::g_distZero)) return false;
    width_ = width;
    return true;
}

bool TOpeningData::SetSill(double sill) {
    if (!(sill >= -KyvGeLib::g_distZero)) return false;
    // With a wall at 3000, a sill of 900 is stored as z = 3900. Linking the wall afterwards would
    // make the same z read as another sill.
    position.z = GetWallElevation() + sill;
    return true;
}

double TOpeningData::GetDoorWidth() const {
    // Zero means not set: an opening of 1500 then has a door of 900. A stored width that is too
    // large is limited only in the answer, so it counts again once the opening is widened.
    return doorWidth > 0 ? std::min(doorWidth, width_) : width_ * kUsualDoorShare;
}

double TOpeningData::GetWindowHeight() const {
    return windowHeight > 0 ? std::min(windowHeight, height_) : height_ * kUsualWindowShare;
}

double TOpeningData::GetWallElevation() const {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    return wall ? wall->GetElevation() : 0;
}

WallCut TOpeningData::GetCut(const TWallData& wall) const {
    const auto [from, to] = SpanOn(wall, *this);
    WallCut cut{.from = from, .to = to, .bottom = position.z, .top = position.z + height_, .cutsPlan = IsCutInPlan()};
    // A blind hole as deep as the wall or deeper goes right through: in a wall of 200, a depth of
    // 100 leaves a niche, and one of 240 an ordinary cut.
    if (kind_ == OpeningKind::Hole && Has(OpeningFlag::Blind) && depth < wall.GetWidth()) {
        cut.depth = depth;
        cut.side = OpensToLeft() ? kLeftSide : kRightSide;
    }
    TGGePoly2D outline = GetFrontOutline();
    // A full rectangle is already described by the span, bottom and top, so an outline is added
    // only when it covers less. The snap distance keeps rounding in the area from counting as a
    // difference.
    if (outline.Area() < width_ * (height_ - KyvGeLib::_DIST_SNAP)) {
        // From the opening's own coordinates to distance along the base line and absolute z, as in
        // the rest of the cut.
        outline.TransformBy(AcGeMatrix3d::translation({(from + to) / 2, position.z}));
        cut.elevationOutline = outline;
    }
    return cut;
}

CString TOpeningData::GetKindString() const {
    switch (kind_) {
        case OpeningKind::Door:
            return L"门";
        case OpeningKind::Hole:
            return L"洞口";
        case OpeningKind::ArcWindow:
            return L"弧窗";
        case OpeningKind::BayWindow:
            return L"凸窗";
        case OpeningKind::BandOpening:
            return L"带形窗";
        case OpeningKind::DoorWindow:
            return L"门连窗";
        case OpeningKind::TwoLeafDoor:
            return L"子母门";
        case OpeningKind::Group:
            return L"组合门窗";
        default:
            return L"窗";
    }
}

bool TOpeningData::HasDoor() const {
    return kind_ == OpeningKind::Door || kind_ == OpeningKind::DoorWindow || kind_ == OpeningKind::TwoLeafDoor;
}

CString TOpeningData::GetSubKind() const {
    const bool plain = kind_ == OpeningKind::Door || kind_ == OpeningKind::Window;
    // A sub-kind stays stored when the kind changes to one that does not use it, and shows again
    // when the kind changes back.
    if ((plain || kind_ == OpeningKind::ArcWindow) && !subKind_.IsEmpty()) return subKind_;
    return plain ? L"普通" + GetKindString() : GetKindString();
}

void TOpeningData::Set(OpeningFlag flag, bool on) {
    const auto bit = static_cast<unsigned>(flag);
    flags_ = on ? flags_ | bit : flags_ & ~bit;
}

bool TOpeningData::IsUnlisted() const {
    return Has(OpeningFlag::ElevatorDoor) || Has(OpeningFlag::Unlisted) || IsUnlabelledSubKind(GetSubKind());
}

HoleStyle TOpeningData::GetHoleStyle() const {
    // Two flags hold four styles: neither is CutToFloor, raised alone CutRaised, dashed alone
    // CutDashed, and both together Uncut. The High flag is not read here.
    if (Has(OpeningFlag::HoleRaised)) return Has(OpeningFlag::HoleDashed) ? HoleStyle::Uncut : HoleStyle::CutRaised;
    return Has(OpeningFlag::HoleDashed) ? HoleStyle::CutDashed : HoleStyle::CutToFloor;
}

void TOpeningData::SetHoleStyle(HoleStyle style) {
    SetHigh(style == HoleStyle::Uncut || style == HoleStyle::BlindUncut);
    // The blind styles stop here, so the raised and dashed flags keep their values and
    // GetHoleStyle still answers with the earlier style.
    if (style == HoleStyle::BlindCut || style == HoleStyle::BlindUncut) return;
    Set(OpeningFlag::HoleRaised, style == HoleStyle::CutRaised || style == HoleStyle::Uncut);
    Set(OpeningFlag::HoleDashed, style == HoleStyle::CutDashed || style == HoleStyle::Uncut);
}

SideSlab TOpeningData::GetSideSlab() const {
    if (Has(OpeningFlag::LeftBoard)) return Has(OpeningFlag::RightBoard) ? SideSlab::Both : SideSlab::Left;
    return Has(OpeningFlag::RightBoard) ? SideSlab::Right : SideSlab::None;
}

void TOpeningData::SetSideSlab(SideSlab boards) {
    Set(OpeningFlag::LeftBoard, boards == SideSlab::Both || boards == SideSlab::Left);
    Set(OpeningFlag::RightBoard, boards == SideSlab::Both || boards == SideSlab::Right);
}

bool TOpeningData::IsCutInPlan() const {
    // The hole flags need no test, since SetHoleStyle sets High for an uncut hole.
    return !IsHigh() && !Has(OpeningFlag::Upper);
}

void TOpeningData::FlipSide(FlipDirection flip) {
    // Comparing with != toggles only the half that the flip concerns: LeftAhead becomes RightAhead
    // by InsideOutside, and LeftBehind by LeftRight. Both halves are read before `side` is
    // written.
    const bool left = OpensToLeft() != (flip == FlipDirection::InsideOutside);
    const bool ahead = OpensAhead() != (flip == FlipDirection::LeftRight);
    if (left)
        side = ahead ? OpeningSide::LeftAhead : OpeningSide::LeftBehind;
    else
        side = ahead ? OpeningSide::RightAhead : OpeningSide::RightBehind;
    // Either flip is a mirror, so the side boards change hands.
    const bool hadLeftBoard = Has(OpeningFlag::LeftBoard);
    Set(OpeningFlag::LeftBoard, Has(OpeningFlag::RightBoard));
    Set(OpeningFlag::RightBoard, hadLeftBoard);
}

void TOpeningData::GetSidePoints(AcGePoint3d& first, AcGePoint3d& second) const {
    const TGGeCurveSegment center = GetSeat().center;
    first = center.StartPoint().WithZ(position.z);
    second = center.EndPoint().WithZ(position.z);
}

void TOpeningData::GetSidePointsOnBase(AcGePoint3d& first, AcGePoint3d& second) const {
    GetSidePoints(first, second);
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return;
    // The jambs come from the centre line, so each is projected to the base line and then given
    // the opening's z again. With no wall they stay on the centre line.
    first = wall->GetBaseCurve().ProjectToMe(first).WithZ(position.z);
    second = wall->GetBaseCurve().ProjectToMe(second).WithZ(position.z);
}

std::optional<TGGeCurveSegment> TOpeningData::GetCenterCurve() const {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    return wall ? std::optional(wall->OffsetGeomCenter()) : std::nullopt;
}

AcGePoint3d TOpeningData::GetDoorPos() const {
    const TGGeCurveSegment center = GetSeat().center;
    // A share rather than a length, because a curved centre line may differ in length from the
    // width. A door of 900 in an opening of 1500 has a share of 0.6, so its middle is at 0.3 of
    // the line, counted from the end where the door stands.
    const double share = kind_ == OpeningKind::DoorWindow ? GetDoorWidth() / width_ : 1;
    return center.Polar(center.GetLength() * share / 2, OpensAhead()).WithZ(position.z);
}

TGGePoly2D TOpeningData::GetOutlinePoly(double z) const {
    const OpeningSeat seat = GetSeat();
    const TGGeCurveSegment right = ParallelOrSame(seat.center, -seat.thickness / 2);
    const TGGeCurveSegment left = ParallelOrSame(seat.center, seat.thickness / 2);
    // The left face runs along the wall and the right face back against it, hence the negated
    // bulge. The jambs are straight.
    TGGePoly2D outline = TGGePoly2D::FromNodes({{right.StartPoint()},
                                                {left.StartPoint(), left.GetBulge()},
                                                {left.EndPoint()},
                                                {right.EndPoint(), -right.GetBulge()}});
    outline.SetElevation(z);
    return outline;
}

TGGePoly2D TOpeningData::GetFrontOutline() const {
    const double half = width_ / 2;
    TGGePoly2D outline = TGGeRectAngle({-half, 0}, {half, height_}).AsPoly2D();
    if (kind_ == OpeningKind::DoorWindow) {
        const double mullion = GetDoorWidth() - half;
        const double sill = height_ - GetWindowHeight();
        // An opening of 1500 by 2100 with no sizes set has a door of 900 and a window of 1260. The
        // mullion is then at 900 - 750 = 150 and the window's sill at 840, which makes an L with
        // the door on the left.
        outline = TGGePoly2D(std::vector<AcGePoint3d>{
            {-half, 0}, {mullion, 0}, {mullion, sill}, {half, sill}, {half, height_}, {-half, height_}});
        // Nodes coincide when the door is as wide as the opening or the window as high.
        outline.Compress();
    } else if (kind_ == OpeningKind::Hole || kind_ == OpeningKind::Door || kind_ == OpeningKind::Window) {
        outline = GetStyleOutline(style3d, width_, height_).value_or(outline);
    }
    // The outline is built for an opening that opens ahead; the others are mirrored about their
    // middle, which moves the door to the other end.
    if (!OpensAhead()) outline.TransformBy(AcGeMatrix3d::mirroring({0, 0}, {0, 1}));
    return outline;
}

bool TOpeningData::GetStyle2dName(CString& library, CString& entry) const {
    return StyleName(style2d, library, entry);
}

bool TOpeningData::GetStyle3dName(CString& library, CString& entry) const {
    return StyleName(style3d, library, entry);
}

CString TOpeningData::GetStyle2dName() const {
    return StyleName(style2d);
}

CString TOpeningData::GetStyle3dName() const {
    return StyleName(style3d);
}

bool TOpeningData::IsDoorAsWin() const {
    return kind_ == OpeningKind::Door && StyleFollowsThickness(style2d).value_or(false);
}

std::optional<AcGeVector3d> TOpeningData::GetInsert3DScale() const {
    const std::optional<StyleSize> size = GetStyleSize(style3d);
    if (!size) return std::nullopt;
    // Width and height are stretched to the opening, so a style 1000 wide in an opening of 900
    // gets 0.9. Across the wall only the unit is converted, whatever the wall's thickness.
    return AcGeVector3d(width_ / size->width, MillimetreIn(style3d.database()), height_ / size->height);
}

void TOpeningData::Fields(FieldVisitor& fields) {
    // The last two arguments are the first and last kind, so a kind added after Group needs a new
    // upper end here.
    fields("kind", kind_, OpeningKind::Door, OpeningKind::Group);
    fields("subKind", subKind_);
    LinkField<TDbWall>(fields, "wall", wallId);
    fields("position", position);
    fields.Positive("width", width_);
    // The dialogs take a height of zero; only a negative one is damage.
    double height = height_;
    fields("height", height);
    // The value is read into a local first, so a negative height or a NaN never reaches `height_`,
    // which is left as it was.
    if (fields.IsLoading() && !(height >= -KyvGeLib::_DIST_SNAP))
        fields.Reset("height");
    else
        height_ = height;
    fields("direction", direction);
    fields("depth", depth);
    fields("side", side, OpeningSide::LeftAhead, OpeningSide::RightAhead);
    fields("flags", flags_);
    fields("style2d", style2d);
    fields("style3d", style3d);
    VisitFrameCurves(fields, frameCurves);
    fields("doorWidth", doorWidth);
    fields("windowHeight", windowHeight);
    fields("bay", bay);
    fields("boardThickness", boardThickness);
    fields("boardInsulation", boardInsulation);
    fields("casingProjection", casingProjection);
    fields("casingWidth", casingWidth);
    fields("casingMaterial", casingMaterial, SlotMaterial::SameAsWall, SlotMaterial::Insulation);
    fields("casingInsulation", casingInsulation);
    fields("casingInsulationCap", casingInsulationCap);
    fields("doorLineOffset", doorLineOffset);
    fields("evacuationType", evacuationType, EvacuationType::None, EvacuationType::SafetyExit);
    fields.Derived("sill", GetSill());
}

void TOpeningData::TransformData(const AcGeMatrix3d& matrix) {
    position.transformBy(matrix);
    direction = matrix.MapAngle(direction);
    // The direction is mapped already, and a mirror only swaps what lies left and right of it.
    // Mirrored about its own wall line, an opening at LeftAhead keeps its direction and becomes
    // RightAhead.
    if (matrix.MirrorsPlan()) FlipSide(FlipDirection::InsideOutside);

    const double scale = matrix.scale();
    if (std::abs(scale - 1) < KyvGeLib::g_fZero) return;
    // The position is not listed, as the matrix has scaled it already. A new length field must be
    // added, or it would keep its old size in a scaled drawing.
    for (double* length : {&width_, &height_, &depth, &doorWidth, &windowHeight, &boardThickness, &boardInsulation,
                           &casingProjection, &casingWidth, &casingInsulation, &doorLineOffset})
        *length *= scale;
    if (bay)
        for (double* length : {&bay->projection, &bay->trapezoidWidth, &bay->frameWidth, &bay->slabThickness})
            *length *= scale;
    // Bars lie in the coordinates of the unfolded frame, not in the drawing's, so they are scaled
    // but neither moved nor turned.
    for (TGGeCurveSegment& bar : frameCurves)
        bar.TransformBy(AcGeMatrix3d::scaling(scale));
}
