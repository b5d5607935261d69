/*
 * Holds the frame of one floor as a centre, a size and a layout rotation, and draws it with its
 * cross and caption. Corners, extents and drawing lay the rectangle out round the origin in the
 * frame's own axes and take it to the world through FrameToWorld, so a turn of the frame reaches
 * them from one place. The align point is the exception, as it is stored in world coordinates. The
 * setters call assertWriteEnabled before they store a value, so the frame must be open for
 * writing.
 */
#include "package/entities/floors/floor_rect.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"

void TDbFloorRect::SetFloorNo(const CString& text) {
    assertWriteEnabled();
    floorNo_ = text;
}

void TDbFloorRect::SetFloorHeight(double height) {
    assertWriteEnabled();
    floorHeight_ = height;
}

void TDbFloorRect::SetBuildingName(const CString& name) {
    assertWriteEnabled();
    building_ = name;
}

void TDbFloorRect::SetTowerName(const CString& name) {
    assertWriteEnabled();
    tower_ = name;
}

void TDbFloorRect::SetFloorAtributeName(const CString& name) {
    assertWriteEnabled();
    floorName_ = name;
}

void TDbFloorRect::SetAlignPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    alignPoint_ = point;
}

// Moves the rectangle alone: the align point keeps its place in the world and has to be set
// separately.
void TDbFloorRect::SetCenter(const AcGePoint3d& point) {
    assertWriteEnabled();
    center_ = point;
}

void TDbFloorRect::SetFrameWidth(double width) {
    assertWriteEnabled();
    width_ = width;
}

void TDbFloorRect::SetFrameHeight(double height) {
    assertWriteEnabled();
    height_ = height;
}

void TDbFloorRect::SetCrossLen(double length) {
    assertWriteEnabled();
    crossLen_ = length;
}

void TDbFloorRect::SetTextStyleId(AcDbObjectId style) {
    assertWriteEnabled();
    textStyle_ = style;
}

void TDbFloorRect::SetTextHeight(double height) {
    assertWriteEnabled();
    textHeight_ = height;
}

void TDbFloorRect::SetTextColor(int colorIndex) {
    assertWriteEnabled();
    textColor_ = colorIndex;
}

void TDbFloorRect::SetShown(bool shown) {
    assertWriteEnabled();
    shown_ = shown;
}

AcGePoint3d TDbFloorRect::LowerLeft() const {
    return center_ - AcGeVector3d(width_ / 2, height_ / 2, 0);
}

AcGePoint3d TDbFloorRect::UpperRight() const {
    return center_ + AcGeVector3d(width_ / 2, height_ / 2, 0);
}

std::array<AcGePoint3d, 4> TDbFloorRect::Corners() const {
    const double x = width_ / 2;
    const double y = height_ / 2;
    // A frame of 10000 by 6000 starts here as (-5000, -3000), (5000, -3000), (5000, 3000), (-5000,
    // 3000); the matrix then turns the corners and moves them to the centre.
    std::array<AcGePoint3d, 4> corners = {AcGePoint3d(-x, -y, 0), AcGePoint3d(x, -y, 0), AcGePoint3d(x, y, 0),
                                          AcGePoint3d(-x, y, 0)};
    const AcGeMatrix3d toWorld = FrameToWorld();
    for (AcGePoint3d& corner : corners)
        corner.transformBy(toWorld);
    return corners;
}

AcGeMatrix3d TDbFloorRect::FrameToWorld() const {
    return PlacedAt(center_, GetLayoutRotation());
}

AcDbExtents TDbFloorRect::geomExtents() const {
    // The box stays parallel to the world axes after the turn, so a frame of 10000 by 6000 turned
    // by 90 degrees gives one of 6000 by 10000.
    AcDbExtents box(AcGePoint3d(-width_ / 2, -height_ / 2, 0), AcGePoint3d(width_ / 2, height_ / 2, 0));
    box.transformBy(FrameToWorld());
    return box;
}

void TDbFloorRect::Draw(DrawSink& sink) const {
    if (!shown_ || sink.Is3D()) return;
    // Drawn in the frame's own axes, which turn with the UCS it was made in.
    const DrawScope scope(sink);
    const AcGeMatrix3d toWorld = FrameToWorld();
    sink.Transform(toWorld);
    const AcGePoint3d lower(-width_ / 2, -height_ / 2, 0);
    const AcGePoint3d upper(width_ / 2, height_ / 2, 0);
    sink.Polyline(std::vector{lower, AcGePoint3d(upper.x, lower.y, 0), upper, AcGePoint3d(lower.x, upper.y, 0)}, true);
    AcGePoint3d align = alignPoint_;
    // The sink now works in the frame's axes, so the world point goes back through the inverse.
    // The arms of the cross therefore turn with the frame.
    align.transformBy(toWorld.inverse());
    const double arm = crossLen_ / 2;
    sink.Line(align - AcGeVector3d(arm, 0, 0), align + AcGeVector3d(arm, 0, 0));
    sink.Line(align - AcGeVector3d(0, arm, 0), align + AcGeVector3d(0, arm, 0));
    // The number, the building and the floor's name stand in the upper left corner, inside the frame.
    CString label = building_.IsEmpty() ? floorNo_ : floorNo_ + L"  " + building_;
    // Number 3, building A and name Hall give "3  A  Hall". The tower is stored but does not
    // appear here.
    if (!floorName_.IsEmpty()) label += L"  " + floorName_;
    if (label.IsEmpty()) return;
    // Set after the frame and the cross are drawn, so that the text colour applies to the caption
    // alone.
    sink.SetColor(textColor_);
    sink.Text({.text = label,
               .origin = AcGePoint3d(lower.x + textHeight_ / 2, upper.y - textHeight_ / 2, 0),
               .height = textHeight_,
               .style = textStyle_},
              TextAlignX::Left, TextAlignY::Top);
}

void TDbFloorRect::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("center", center_);
    fields.Positive("width", width_);
    fields.Positive("height", height_);
    fields("alignPoint", alignPoint_);
    fields("floorNo", floorNo_);
    fields("floorHeight", floorHeight_);
    fields("building", building_);
    fields("tower", tower_);
    fields("floorName", floorName_);
    fields("textStyle", textStyle_);
    fields.Positive("textHeight", textHeight_);
    fields("textColor", textColor_, 0, 256);
    fields("crossLength", crossLen_);
    fields("shown", shown_);
}

void TDbFloorRect::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const double scale = matrix.XAxis().length();
    // The rotation goes through MapTextRotation because the matrix may turn or mirror the frame,
    // and the centre and size alone cannot record that. The floor height keeps its value, while
    // the sizes drawn in plan take the scale of the X axis.
    SetLayoutRotation(MapTextRotation(GetLayoutRotation(), matrix));
    center_.transformBy(matrix);
    alignPoint_.transformBy(matrix);
    width_ *= scale;
    height_ *= scale;
    crossLen_ *= scale;
    textHeight_ *= scale;
}
