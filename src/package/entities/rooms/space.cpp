/*
 * Keeps a room's outline and holes closed, level and clockwise, and works out its areas from them
 * on each request instead of storing them. Setting, loading and transforming all pass through
 * SetPathPoly, which takes the elevation from the outline's first vertex and levels the holes to
 * it. The label is likewise built afresh from the switches, both for drawing and for the extents,
 * so the two agree.
 */
#include "package/entities/rooms/space.h"

#include "host/db/database.h"
#include "package/entities/annotation/lettering.h"
#include "package/entities/links.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

// Takes its path by value, so the caller's polygon stays as it was.
TGGePoly2D AsBorder(TGGePoly2D path, double elevation) {
    path.SetClosed();
    path.SetElevation(elevation);
    path.Compress(false);
    path.MakeClockwise();
    return path;
}

std::vector<Path> ToLoops(const std::vector<TGGePoly2D>& borders, double z) {
    std::vector<Path> loops;
    for (const TGGePoly2D& border : borders)
        loops.push_back(ToPath(border, z));
    return loops;
}

}  // namespace

CString LayerOfAreaType(int areaType) {
    // Indexed by AreaType, so the order must follow that enum: 5 gives LAY_BALCONY_SPACE, while -1
    // or 6 falls back to LAY_SPACE.
    constexpr StandardLayer kLayers[] = {LAY_SPACE,      LAY_HOUSE_SPACE, LAY_BUILDING_SPACE,
                                         LAY_HOLE_SPACE, LAY_SHARE_SPACE, LAY_BALCONY_SPACE};
    return areaType >= 0 && areaType < std::ssize(kLayers) ? kLayers[areaType] : LAY_SPACE;
}

double ToSquareMeters(double area, const AcDbDatabase* database) {
    constexpr double kMillimetersInAMeter = 1000;
    // The length of a metre in drawing units. An area is divided by it twice: with a unit factor
    // of 1, 12,000,000 becomes 12.
    const double meter = kMillimetersInAMeter * DwgConfig(database).UnitFactor();
    return area / meter / meter;
}

std::vector<TSpaceData> TSpaceData::GetAllSpaces() {
    std::vector<TSpaceData> rooms;
    if (!acdbCurDwg()) return rooms;
    // The exact class test leaves out derived classes such as fire compartments. Only the
    // TSpaceData part of each room is copied.
    for (const TDbSpace* room : EntitiesOf<TDbSpace>(acdbCurDwg()->entitiesOfClass(TDbSpace::desc())))
        if (room->isA() == TDbSpace::desc()) rooms.push_back(*room);
    return rooms;
}

TDbSpace::TDbSpace() {
    SetSpaceDispMode(DwgConfig().spaceDisplayFlags);
    // The default of 120 is in millimetres and becomes drawing units here.
    slabThickness *= DwgConfig().UnitFactor();
}

void TDbSpace::SetSpaceDispMode(int displayFlags) {
    const bool named = !(displayFlags & kSpaceNoCodeOrName);
    // The bit for both wins over the one for the code alone. With neither set, the name shows
    // without the code; kSpaceNoCodeOrName turns both off whatever else is set.
    showName_ = named && (!(displayFlags & kSpaceCodeOnly) || (displayFlags & kSpaceCodeAndName));
    showCode_ = named && (displayFlags & (kSpaceCodeOnly | kSpaceCodeAndName));
    showArea_ = displayFlags & kSpaceShowArea;
    showUnit_ = displayFlags & kSpaceShowUnit;
}

LabelSwitches UsualLabelSwitches() {
    // A temporary room, whose constructor takes the drawing's switches; the next call overwrites
    // all four.
    TDbSpace usual;
    usual.SetSpaceDispMode(kSpaceShowArea);
    return {.name = usual.IsDimName(), .code = usual.IsDimCode(), .area = usual.IsDimArea(), .unit = usual.IsDimUnit()};
}

void TDbSpace::SetDimNameAndCode(bool showName, bool showCode) {
    showName_ = showName;
    showCode_ = showCode;
}

void TDbSpace::SetPathPoly(const TGGePoly2D& outline) {
    // Set before the holes are levelled, as they take this height; an empty outline puts the room
    // at 0.
    elevation_ = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = AsBorder(outline, elevation_);
    for (TGGePoly2D& hole : holes_)
        hole.SetElevation(elevation_);
}

void TDbSpace::AddHole(const TGGePoly2D& hole) {
    if (hole.Area() > 0) holes_.push_back(AsBorder(hole, elevation_));
}

void TDbSpace::RemoveHole(int index) {
    if (index >= 0 && index < std::ssize(holes_)) holes_.erase(holes_.begin() + index);
}

// The list must come by value: transformBy passes holes_ itself, and through a reference the clear
// below would empty the argument too.
void TDbSpace::SetHoles(std::vector<TGGePoly2D> holes) {
    holes_.clear();
    for (const TGGePoly2D& hole : holes)
        AddHole(hole);
}

void TDbSpace::UpdateFrom(const SpaceBoundary& cell, SpaceFit fit) {
    // The room keeps its own elevation, whatever z the cell has. The new outline must be in place
    // before the holes are tested against it.
    outline_ = AsBorder(cell.OutlineFor(fit), elevation_);
    walls_ = cell.WallIds();
    std::erase_if(holes_, [this](const TGGePoly2D& hole) { return !outline_.IsRegionInclude(hole); });
}

double TDbSpace::GetUseArea() const {
    TGGePoly2D finished = outline_;
    const double growth = areaType == kAreaBuilding ? std::abs(stucco_) : -std::abs(stucco_);
    // A room of 4000 by 3000 with 20 of stucco counts as 3960 by 2960, or 11.72 square metres in a
    // millimetre drawing; as a building it would be 4040 by 3040. When the offset fails, the plain
    // outline counts.
    if (growth != 0 && !finished.Offset(growth)) finished = outline_;
    return ToSquareMeters(finished.Area(), database());
}

double TDbSpace::GetDeductArea() const {
    double area = 0;
    for (const TGGePoly2D& hole : holes_)
        area += hole.Area();
    return ToSquareMeters(area, database());
}

AcDbObjectIdArray TDbSpace::GetWallIds() const {
    return LiveLinks<TDbWall>(walls_);
}

std::vector<TGGePoly2D> TDbSpace::Borders() const {
    std::vector<TGGePoly2D> borders{outline_};
    borders.insert(borders.end(), holes_.begin(), holes_.end());
    return borders;
}

// The area, when shown, is the last line.
Lettering TDbSpace::Label() const {
    Lettering label{
        .height = kStandardTextHeight * PaperScale(*this), .alignment = kAlignMiddleCenter, .style = textStyle};
    const auto addLine = [&](bool shown, const CString& text) {
        if (shown && !text.IsEmpty()) label.lines.push_back(text);
    };
    addLine(showName_, name);
    addLine(showName_, secondName);
    addLine(showCode_, code);
    const int decimals = DwgConfig(database()).AreaDecimals();
    // The number is never empty text, so a shown area always adds a line, which DrawLabel relies
    // on to find it. With 2 decimals and the unit, 12.5 reads 12.50m^U2^U.
    addLine(showArea_, Format(L"%.*f%s", decimals, GetCountedArea(), showUnit_ ? L"m^U2^U" : L""));
    return label;
}

void TDbSpace::DrawHatch(DrawSink& sink) const {
    const DrawScope scope(sink);
    sink.SetLayer(hatchLayer);
    sink.SetColor(hatchColor_);
    const double scale = hatchScale * DwgConfig(database()).UnitFactor();
    sink.Pattern(ToLoops(Borders(), elevation_), hatchPattern, scale, hatchAngle);
}

void TDbSpace::DrawLabel(DrawSink& sink) const {
    const Lettering label = Label();
    const DrawScope scope(sink);
    sink.Transform(PlacedAt(textPosition, GetLayoutRotation()));
    // Drawn before the text, which would otherwise be covered.
    if (mask_) label.DrawMask(sink);
    for (int line = 0; line < std::ssize(label.lines); ++line) {
        // The area is the last line, so the changed layer reaches no other text.
        if (showArea_ && line + 1 == std::ssize(label.lines)) sink.SetLayer(areaLayer_);
        label.DrawLine(sink, line);
    }
}

void TDbSpace::Draw(DrawSink& sink) const {
    if (sink.Is3D()) {
        if (!Has(kSpaceFloor3D) || !IsValid()) return;
        // The elevation is the top of the floor: at 3000 with a slab of 120, the prism runs from
        // 2880 to 3000. The label is not drawn in 3D.
        return sink.Prism(ToLoops(Borders(), 0), elevation_ - std::abs(slabThickness), elevation_);
    }
    const bool hatched = Has(kSpaceShowHatch) && IsValid();
    if (hatched) DrawHatch(sink);
    // A room that showed nothing could never be picked again.
    if (IsValid() && (showOutline_ || (!hatched && Label().lines.empty())))
        for (const TGGePoly2D& border : Borders())
            sink.Outline(border, elevation_);
    DrawLabel(sink);
}

AcDbExtents TDbSpace::geomExtents() const {
    const Lettering label = Label();
    AcDbExtents box = label.Box().Grown(label.height / 2);
    box.transformBy(PlacedAt(textPosition, GetLayoutRotation()));
    // Added after the box is placed, because the outline is already in world coordinates and must
    // not be turned and moved with the label.
    box.addExt(outline_.GetExtend());
    return box;
}

void TDbSpace::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("name", name);
    fields("secondName", secondName);
    fields("code", code);
    fields("areaType", areaType, int{kAreaRoom}, int{kAreaBalcony});
    fields.Derived("area", GetArea());
    fields("outline", outline_);
    fields("holes", holes_);
    fields("cutouts", cutouts_);
    fields("elevation", elevation_);
    fields("position", textPosition);
    fields("flags", flags);
    fields("slabThickness", slabThickness);
    fields("stucco", stucco_);
    fields("hatchPattern", hatchPattern);
    fields.Positive("hatchScale", hatchScale);
    fields("hatchAngle", hatchAngle);
    fields("hatchColor", hatchColor_);
    fields("hatchLayer", hatchLayer);
    fields("areaLayer", areaLayer_);
    fields("textStyle", textStyle);
    fields("mask", mask_);
    fields("showOutline", showOutline_);
    fields("showName", showName_);
    fields("showCode", showCode_);
    fields("showArea", showArea_);
    fields("showUnit", showUnit_);
    LinkField<TDbSpace>(fields, "house", house_);
    LinkFields<TDbWall>(fields, "walls", walls_);
    if (!fields.IsLoading()) return;
    // SetPathPoly reads the elevation back from the first vertex, so the loaded value must be put
    // there first or it could be lost.
    outline_.SetElevation(elevation_);
    SetPathPoly(outline_);
}

void TDbSpace::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (TGGePoly2D& hole : holes_)
        hole.TransformBy(matrix);
    for (TGGePoly2D& cutout : cutouts_)
        cutout.TransformBy(matrix);
    outline_.TransformBy(matrix);
    // Restores the clockwise order that a mirroring matrix reverses, and sets the new elevation.
    // It must come before SetHoles, whose AddHole levels each hole to that elevation.
    SetPathPoly(outline_);
    SetHoles(holes_);
    textPosition.transformBy(matrix);
    SetLayoutRotation(MapTextRotation(GetLayoutRotation(), matrix));
    hatchAngle = matrix.MapAngle(hatchAngle);
    stucco_ *= matrix.scale();
    // The slab is measured upright, so it follows the scale of the Z axis, while the stucco
    // follows the overall scale.
    slabThickness *= matrix.ZAxis().length();
}

void TDbSpace::afterDeepCopy(const AcDbIdMapping& copies) {
    KeepCopiedLinks(walls_, copies);
    // The helper works on a list, so the single household link is wrapped in one; if it comes back
    // empty, the copy belongs to no household.
    AcDbObjectIdArray house{house_};
    KeepCopiedLinks(house, copies);
    if (house.empty()) house_ = {};
}
