/*
 * Saves, moves and draws the label that openings share, and fills in the layers and styles that
 * they are drawn with. A label has a stored place only once it has been moved; otherwise the
 * derived class works out its place at each use, so it follows the opening. Text sizes are in
 * millimetres of paper, multiplied by GetPScale.
 */
#include "package/entities/openings/opening_base.h"

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/openings/opening_painter.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"

namespace {

// In millimetres of paper.
constexpr double kLabelClearance = 1;

constexpr double kLabelWidthFactor = 0.8;

}  // namespace

void TDbOpeningBase::Fields(FieldVisitor& fields) {
    TDbWallInsert::Fields(fields);
    fields("label", label);
    fields("movedLabel", labelPos);
    fields("labelLayer", labelLayer);
    fields("frameLayer", frameLayer);
    fields("glassLayer", glassLayer);
    fields("textStyle", textStyle);
    fields("dashedLinetype", dashedLinetype);
    if (!fields.IsLoading()) fields.Derived("labelPosition", GetLabelPos());
}

void TDbOpeningBase::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    if (labelPos) labelPos->transformBy(matrix);
}

CString TDbOpeningBase::GetDefaultLabelLayer() const {
    return LAY_OPENING_DIM;
}

void TDbOpeningBase::InitHardPointerId() {
    AcDbDatabase* drawing = database() ? database() : acdbCurDwg();
    if (!drawing) return;
    // Only null ids are filled, so a second call keeps what is there. In TDbOpening this layer
    // depends on the sub-kind, so set that first.
    if (!labelLayer) labelLayer = InitLayer(GetDefaultLabelLayer(), drawing);
    if (!frameLayer) frameLayer = InitLayer(LAY_3DFRAME, drawing);
    if (!glassLayer) glassLayer = InitLayer(LAY_3DGLASS, drawing);
    if (!textStyle) textStyle = drawing->textstyle();
    if (!dashedLinetype) dashedLinetype = drawing->ensureLinetype(L"DASH");
}

bool TDbOpeningBase::IsAutoLabelRule() const {
    const AutoLabel automatic = GetAutoLabel();
    if (label.IsEmpty() || !label.StartsWith(automatic.text)) return false;
    const CString rest = label.Mid(automatic.text.GetLength());
    if (!automatic.needsNumber) return rest.IsEmpty();
    // With the prefix "M", "M12" passes, while "M" has no number and "M12a" leaves "a" once the
    // digits are trimmed.
    return !rest.IsEmpty() && rest.Trimmed(L"0123456789").IsEmpty();
}

double TDbOpeningBase::LabelHeight() const {
    return g_nOpeningLabelHeight * GetPScale();
}

double TDbOpeningBase::LabelGap() const {
    // Half the text plus the clearance: a height of 4 at a scale of 100 gives 400 * (0.5 + 1 / 4)
    // = 300, which is 200 + 100.
    return LabelHeight() * (0.5 + kLabelClearance / g_nOpeningLabelHeight);
}

void TDbOpeningBase::DrawLabel(DrawSink& sink, double direction, double z) const {
    if (label.IsEmpty()) return;
    // Upright is from just past straight down to straight up.
    const double turn = WrapAngle(direction - GetLayoutRotation() - KyvGeLib::_angSnap);
    // With no layout rotation, a direction of 180 degrees is turned to 0, and 270 to 90. The snap
    // angle taken off above keeps 90 itself unturned.
    const bool upsideDown = turn > kHalfPi && turn < 3 * kHalfPi;
    const DrawScope scope(sink);
    sink.SetLayer(labelLayer);
    sink.Text({.text = DwgConfig(database()).Has(kConfigUpperCaseLabels) ? label.Upper() : label,
               .origin = GetLabelPos().WithZ(z),
               .height = LabelHeight(),
               .rotation = WrapAngle(upsideDown ? direction + kPi : direction),
               .widthFactor = kLabelWidthFactor,
               .style = textStyle},
              TextAlignX::Center, TextAlignY::Middle);
}
