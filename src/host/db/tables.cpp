#include "host/db/tables.h"

#include "host/db/database.h"
#include "host/db/fields.h"

void AcDbSymbolTableRecord::Fields(FieldVisitor& fields) {
    fields("name", name);
}

CString SymbolName(AcDbObjectId record) {
    const TAcDbObjectPtr<AcDbSymbolTableRecord> opened(record);
    return opened ? opened->name : CString();
}

void AcDbLayerTableRecord::Fields(FieldVisitor& fields) {
    AcDbSymbolTableRecord::Fields(fields);
    fields("color", color);
    fields("linetype", linetype);
    fields("lineWeight", lineWeight);
    fields("off", isOff);
    fields("frozen", isFrozen);
    fields("locked", isLocked);
    fields("plottable", isPlottable);
}

void AcDbLinetypeTableRecord::Fields(FieldVisitor& fields) {
    AcDbSymbolTableRecord::Fields(fields);
    fields("description", description);
    fields("dashes", dashes);
}

void AcDbTextStyleTableRecord::Fields(FieldVisitor& fields) {
    AcDbSymbolTableRecord::Fields(fields);
    fields("font", fileName);
    fields("bigFont", bigFontFileName);
    fields("height", textSize);
    fields("widthFactor", xScale);
    fields("oblique", obliquingAngle);
}

void AcDbBlockTableRecord::Fields(FieldVisitor& fields) {
    AcDbSymbolTableRecord::Fields(fields);
    fields("origin", origin);
    fields("path", pathName);
}

AcDbObjectIdArray AcDbBlockTableRecord::entities() const {
    return database() ? database()->entities(objectId()) : AcDbObjectIdArray();
}

bool AcDbBlockTableRecord::isLayout() const {
    return name.EqualsNoCase(L"*Model_Space") || name.Upper().StartsWith(L"*PAPER_SPACE");
}

bool AcDbBlockTableRecord::isAnonymous() const {
    return name[0] == L'*' && !isLayout();
}
