/*
 * Stores and draws a fire compartment: a space with its border and holes, regions of local
 * sprinklers, and a label made from the zone's data. The stored spray area follows the list of
 * regions, so adding, removing and transforming regions each sum it again. In plan, Draw lays the
 * hatch first, then the outlines, then the label; a 3D view is left to TDbSpace. The extents are
 * built from the same label lines and outline width as the drawing, so the two must change
 * together.
 */
#include "package/entities/rooms/fire_zone.h"

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/surfaces.h"
#include "package/entities/annotation/lettering.h"
#include "package/entities/links.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

// Round the label's lines, in text heights.
constexpr double kFrameMargin = 0.4;

TGGePoly2D AsRegion(TGGePoly2D region, double elevation) {
    region.SetClosed();
    region.SetElevation(elevation);
    region.MakeClockwise();
    return region;
}

std::optional<int> RegionAt(const std::vector<TGGePoly2D>& regions, const AcGePoint3d& point) {
    // Where regions overlap, the one earliest in the list is found.
    for (int i = 0; i < std::ssize(regions); ++i)
        if (regions[i].Encloses(point)) return i;
    return std::nullopt;
}

std::vector<Path> ToLoops(const std::vector<TGGePoly2D>& borders, double z) {
    std::vector<Path> loops;
    for (const TGGePoly2D& border : borders)
        loops.push_back(ToPath(border, z));
    return loops;
}

}  // namespace

void TFireZoneData::Fields(FieldVisitor& fields) {
    fields("number", number_);
    fields("subNumber", subNumber_);
    fields("hasSubNumber", hasSubNumber_);
    fields("function", function_);
    fields("limit", limit_, 0.0, kLargestArea);
    fields("extinguishing", extinguishing_, int{kExtinguishingNone}, int{kExtinguishingLocal});
    fields("sprayArea", sprayArea_, 0.0, kLargestArea);
    // The names in quotes differ from the members in places: the total area here is sumArea_, and
    // the sub-area has no field because it is computed.
    fields("totalArea", sumArea_, 0.0, kLargestArea);
    fields("showNumber", showNumber_);
    fields("showTotalArea", showSumArea_);
    fields("showSubNumber", showSub_);
    fields("showFunction", showFunction_);
    fields("showExtinguishing", showExtinguishing_);
    fields("labelFrame", frame_);
    fields("labelMask", mask_);
    fields("areaUnit", unit_);
    fields("outlineWidth", outlineWidth_);
    fields("areaDecimals", decimals_, 0, TDbConfig::kMostAreaDecimals);
}

std::optional<int> HoleAtPoint(const TDbSpace& space, const AcGePoint3d& point) {
    return RegionAt(space.GetHoles(), point);
}

TDbFireZone::TDbFireZone() : textHeight_(kStandardTextHeight * GetPScale()) {
    Set(kSpaceShowHatch, true);
    hatchPattern = L"ANSI31";
    hatchScale = 500;
}

// The default constructor runs first and sets the text height and hatch; only the data part is
// then overwritten.
TDbFireZone::TDbFireZone(const TFireZoneData& data) : TDbFireZone() {
    static_cast<TFireZoneData&>(*this) = data;
}

CString TDbFireZone::GetDefaultLayer() const {
    return LAY_FIREZONE;
}

bool TDbFireZone::AddLocalSpray(const TGGePoly2D& region) {
    // Two vertices can be enough, since two arcs may enclose an area; two straight segments
    // enclose none and are refused by the area test.
    if (region.Length() < 2 || region.Area() <= 0) return false;
    sprays_.push_back(AsRegion(region, GetPathPoly().IsEmpty() ? 0 : GetPathPoly()[0].z));
    // Adding a region also switches the zone to local extinguishing, so the label shows the spray
    // area.
    SetAutoExtinguishingSys(kExtinguishingLocal);
    SetLocalSprayArea(SprayRegionsArea());
    return true;
}

void TDbFireZone::RemoveLocalSpray(int index) {
    if (index < 0 || index >= std::ssize(sprays_)) return;
    sprays_.erase(sprays_.begin() + index);
    // Only the area is refreshed: the kind of extinguishing stays as set, even when the last
    // region goes.
    SetLocalSprayArea(SprayRegionsArea());
}

std::optional<int> TDbFireZone::ptInLocalSpray(const AcGePoint3d& point) const {
    return RegionAt(sprays_, point);
}

std::optional<int> TDbFireZone::ptInHole(const AcGePoint3d& point) const {
    return HoleAtPoint(*this, point);
}

AcDbObjectIdArray TDbFireZone::GetSprayHatchIds() const {
    return LiveLinks<AcDbHatch>(sprayHatches_);
}

void TDbFireZone::LinkSprayHatch(AcDbObjectId hatch) {
    assertWriteEnabled();
    AddLink(sprayHatches_, hatch);
}

// The areas are summed in drawing units and converted once, so in a drawing in millimetres a
// region of 2000 by 3000 counts as 6. Overlapping regions are counted each in full.
double TDbFireZone::SprayRegionsArea() const {
    double area = 0;
    for (const TGGePoly2D& region : sprays_)
        area += region.Area();
    return ToSquareMeters(area, database());
}

// Lines come in a fixed order, and each appears only if its switch is on. The list may be empty,
// which the drawing and the extents both check.
std::vector<CString> TDbFireZone::LabelLines() const {
    const CString unit = IsDimFireZoneUint() ? L"m^U2^U" : L"";
    const auto area = [&](double value) { return Format(L"%.*f%s", GetAreaAccuracy(), value, unit); };
    std::vector<CString> lines;
    if (IsDimFireZoneName() && !GetFireZoneName().IsEmpty()) lines.push_back(GetFireZoneName());
    // The total needs the name's switch as well as its own, but it is shown even when the name
    // itself is empty.
    if (IsDimFireZoneName() && IsDimSumArea()) lines.push_back(L"总面积：" + area(GetFireZoneSumArea()));
    if (IsDimSubNameAndArea()) {
        // Without a sub-zone name a general title stands in, so the area is never printed without
        // one.
        const CString title =
            HasSubFireZoneName() && !GetSubFireZoneName().IsEmpty() ? GetSubFireZoneName() : CString(L"分区面积");
        lines.push_back(title + L"：" + area(GetSubFireZoneArea()));
    }
    if (IsDimFunction() && !GetFireZoneFunction().IsEmpty()) lines.push_back(GetFireZoneFunction());
    if (IsDimAutoExtinguishingSys()) {
        switch (GetAutoExtinguishingSys()) {
            case kExtinguishingWhole:
                lines.push_back(L"自动灭火系统：有");
                break;
            case kExtinguishingLocal:
                lines.push_back(L"局部喷淋：" + area(GetLocalSprayArea()));
                break;
            default:
                lines.push_back(L"自动灭火系统：无");
        }
    }
    return lines;
}

// The compartment's hatch leaves its holes and its sprinkler regions open; the regions have hatches of their own.
void TDbFireZone::DrawZoneHatch(DrawSink& sink) const {
    std::vector<TGGePoly2D> borders{GetPathPoly()};
    borders.insert(borders.end(), GetHoles().begin(), GetHoles().end());
    borders.insert(borders.end(), sprays_.begin(), sprays_.end());
    const DrawScope scope(sink);
    sink.SetLayer(hatchLayer);
    sink.SetColor(GetHatchTrueColor());
    // Reading the first vertex needs a border that is not empty; Draw gets here only after
    // IsValid.
    const double elevation = GetPathPoly()[0].z;
    sink.Pattern(ToLoops(borders, elevation), hatchPattern, hatchScale * DwgConfig(database()).UnitFactor(),
                 hatchAngle);
}

void TDbFireZone::DrawZoneLabel(DrawSink& sink) const {
    const Lettering label{
        .lines = LabelLines(), .height = textHeight_, .alignment = kAlignMiddleCenter, .style = textStyle};
    // Leaving before the mask and frame keeps an empty label from drawing either.
    if (label.lines.empty()) return;
    const DrawScope scope(sink);
    // The mask, frame and text are all given in the label's own coordinates, so the placement must
    // be set before them. The mask goes first so as not to cover the text.
    sink.Transform(PlacedAt(textPosition, GetLayoutRotation()));
    if (IsDimFireZoneMask()) label.DrawMask(sink);
    if (IsDimTextFrame()) sink.Outline(TGGeRectAngle(label.Box().Grown(label.height * kFrameMargin)).AsPoly2D());
    label.Draw(sink);
}

// A wide outline is a band, centred on the outline, with mitred corners all round.
void TDbFireZone::DrawZoneOutline(DrawSink& sink) const {
    const double elevation = GetPathPoly()[0].z;
    const double width = GetOutLineWidth() * DwgConfig(database()).UnitFactor();
    TGGePoly2D outer = GetPathPoly();
    TGGePoly2D inner = GetPathPoly();
    // Offset changes the copies in place and may fail after one has already moved, so the plain
    // outline is drawn from the border itself. A width of 200 puts the band's edges 100 to either
    // side.
    if (width <= 0 || !outer.Offset(width / 2) || !inner.Offset(-width / 2))
        return sink.Outline(GetPathPoly(), elevation);
    const std::vector<Path> band = ToLoops({outer, inner}, elevation);
    sink.Fill(band);
    // A fill shows but does not pick: the band picks as a wall's body does.
    sink.PickArea(band);
}

void TDbFireZone::Draw(DrawSink& sink) const {
    if (sink.Is3D()) return TDbSpace::Draw(sink);
    // With no valid border the label is still drawn, so the zone does not vanish from the plan.
    if (!IsValid()) return DrawZoneLabel(sink);
    if (Has(kSpaceShowHatch)) DrawZoneHatch(sink);
    const double elevation = GetPathPoly()[0].z;
    DrawZoneOutline(sink);
    for (const TGGePoly2D& hole : GetHoles())
        sink.Outline(hole, elevation);
    for (const TGGePoly2D& region : sprays_)
        sink.Outline(region, elevation);
    DrawZoneLabel(sink);
}

AcDbExtents TDbFireZone::geomExtents() const {
    const Lettering label{.lines = LabelLines(), .height = textHeight_, .alignment = kAlignMiddleCenter};
    // Half the band lies outside the border, hence half the width.
    AcDbExtents box = GetPathPoly().GetExtend().Grown(GetOutLineWidth() * DwgConfig(database()).UnitFactor() / 2);
    if (!label.lines.empty()) {
        // The frame's margin is included whether or not the frame is shown: a text height of 300
        // adds 120 on each side.
        AcDbExtents text = label.Box().Grown(label.height * kFrameMargin);
        text.transformBy(PlacedAt(textPosition, GetLayoutRotation()));
        box.addExt(text);
    }
    return box;
}

void TDbFireZone::Fields(FieldVisitor& fields) {
    TDbSpace::Fields(fields);
    TFireZoneData::Fields(fields);
    fields("sprays", sprays_);
    LinkFields<AcDbHatch>(fields, "sprayHatches", sprayHatches_);
    fields.Positive("textHeight", textHeight_);
    fields.Derived("subArea", GetSubFireZoneArea());
}

void TDbFireZone::transformBy(const AcGeMatrix3d& matrix) {
    TDbSpace::transformBy(matrix);
    for (TGGePoly2D& region : sprays_) {
        region.TransformBy(matrix);
        // A mirror reverses the direction of the vertices, so the clockwise order set by AsRegion
        // is restored.
        region.MakeClockwise();
    }
    // With no regions there is nothing to sum, and a spray area entered as a figure is kept rather
    // than set to 0.
    if (!sprays_.empty()) SetLocalSprayArea(SprayRegionsArea());
    textHeight_ *= matrix.scale();
    // Successive transformations gather in one matrix, the latest on the left: a move followed by
    // a turn is stored as turn times move. An entity outside a database records none.
    if (database()) move_.matrix = matrix * move_.matrix.value_or(AcGeMatrix3d());
}

void TDbFireZone::afterDeepCopy(const AcDbIdMapping& copies) {
    TDbSpace::afterDeepCopy(copies);
    KeepCopiedLinks(sprayHatches_, copies);
}
