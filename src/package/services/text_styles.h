// The text styles of the package's own texts.
#pragma once

#include "host/db/object_id.h"

enum TextStyleKind : int {
    kTextStyleOpeningLabel = 2,
    kTextStyleLabel = 7,
    kTextStyleSheet = 10,
    kTextStyleStair = 15,
    kTextStyleFireZone = 18,
    kTextStyleFloorFrame = 19,
    kTextStyleEvacuationPath = 22,
};

// The style in a database (null: the current one), made when missing. Null when there is no drawing.
AcDbObjectId InitTextStyle(TextStyleKind kind, AcDbDatabase* database = nullptr);
// The height in drawing units of the texts of that style in the current drawing: 3.5 mm on paper at its scale.
double GetTextHeightByTs(TextStyleKind kind);
