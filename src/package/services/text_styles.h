// The text styles of the package's own texts.
#pragma once

#include "host/db/object_id.h"

enum TextStyleKind : int { kTextStyleOpeningLabel = 2, kTextStyleLabel = 7 };

// The style in a database (null: the current one), made when missing. Null when there is no drawing.
AcDbObjectId InitTextStyle(TextStyleKind kind, AcDbDatabase* database = nullptr);
