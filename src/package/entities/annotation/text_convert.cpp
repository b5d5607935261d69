// A plain text becomes a package text where it stands.
#include "host/db/text.h"
#include "package/entities/annotation/text.h"

namespace {

int AlignmentOf(const AcDbText& text) {
    int column = 0;  // left
    if (text.horizontalMode == AcDb::kTextCenter || text.horizontalMode == AcDb::kTextMid) column = 1;
    if (text.horizontalMode == AcDb::kTextRight) column = 2;
    int row = 2;  // bottom, also for the base line
    if (text.verticalMode == AcDb::kTextTop) row = 0;
    if (text.verticalMode == AcDb::kTextVertMid || text.horizontalMode == AcDb::kTextMid) row = 1;
    return kAlignTopLeft + row * 3 + column;
}

// Texts fitted or aligned between two points stand by the first.
bool PlacedByPosition(const AcDbText& text) {
    return (text.horizontalMode == AcDb::kTextLeft && text.verticalMode == AcDb::kTextBase) ||
           text.horizontalMode == AcDb::kTextAlign || text.horizontalMode == AcDb::kTextFit;
}

}  // namespace

bool TDbText::ConvertFrom(const AcDbText& text) {
    if (text.textString.IsEmpty() || text.height <= 0) return false;
    SetText(text.textString);
    SetLocation(PlacedByPosition(text) ? text.position : text.alignmentPoint);
    SetHeight(text.height, SizeIn::Drawing);
    SetRotation(text.rotation);
    SetAlignment(PlacedByPosition(text) ? kAlignBottomLeft : AlignmentOf(text));
    SetTextStyle(text.textStyle);
    setLayer(text.layerId());
    return true;
}
