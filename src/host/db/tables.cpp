#include "host/db/tables.h"

#include <cwchar>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/typed_value.h"

void AcDbSymbolTableRecord::Fields(FieldVisitor& fields) {
    fields("name", name);
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const CString& newName) {
    // The reference gives its records their names again each time it is loaded.
    if (isDependent()) return Acad::eNotApplicable;
    if (!IsValidSymbolName(newName)) return Acad::eInvalidSymbolTableName;
    const AcDbObjectId holder = database() ? database()->findRecord(table(), newName) : AcDbObjectId();
    if (holder && holder != objectId()) return Acad::eDuplicateRecordName;
    assertWriteEnabled();
    // The header names the current layer, which stays current under its new name.
    const bool current = table() == SymbolTable::Layer && database() && !name.IsEmpty() &&
                         database()->headerText(L"CLAYER").EqualsNoCase(name);
    name = newName;
    if (current) database()->setHeaderText(L"CLAYER", newName);
    return Acad::eOk;
}

bool IsValidSymbolName(const CString& name) {
    constexpr int kLongestName = 255;
    constexpr const wchar_t* kReserved = L"<>/\\\":;?*|,=`";
    if (name.IsEmpty() || name.GetLength() > kLongestName || name.Trimmed() != name) return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < L' ' || std::wcschr(kReserved, name[i])) return false;
    return true;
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
    fields("newViewportFrozen", isFrozenInNewViewports);
}

namespace {
constexpr const wchar_t* kLayerDescriptionApplication = L"AcAecLayerStandard";
}

CString AcDbLayerTableRecord::description() const {
    const TypedValues* values = xData(kLayerDescriptionApplication);
    return values && values->size() >= 2 ? (*values)[1].asText() : CString();
}

void AcDbLayerTableRecord::setDescription(const CString& text) {
    setXData(kLayerDescriptionApplication, {{1000, CString()}, {1000, text}});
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
    fields("comments", comments);
    fields("path", pathName);
    fields("overlay", isOverlaid);
    bool unloaded = isUnloaded();
    fields("unloaded", unloaded);
    if (unloaded != isUnloaded()) setUnloaded(unloaded);
}

namespace {
// Our own application, which other programs carry along without reading it.
constexpr const wchar_t* kReferenceStateApplication = L"VARNEL";
constexpr const wchar_t* kUnloaded = L"UNLOADED";
}  // namespace

bool AcDbBlockTableRecord::isUnloaded() const {
    const TypedValues* values = xData(kReferenceStateApplication);
    return values && std::ranges::any_of(*values, [](const TypedValue& value) { return value.asText() == kUnloaded; });
}

void AcDbBlockTableRecord::setUnloaded(bool unloaded) {
    if (unloaded == isUnloaded()) return;
    if (unloaded)
        setXData(kReferenceStateApplication, {{AcDb::kDxfXdAsciiString, CString(kUnloaded)}});
    else
        removeXData(kReferenceStateApplication);
}

AcDb::XrefStatus AcDbBlockTableRecord::xrefStatus() const {
    if (!isFromExternalReference()) return AcDb::kXrfNotAnXref;
    if (isUnloaded()) return AcDb::kXrfUnloaded;
    if (xrefDatabase) return AcDb::kXrfResolved;
    return isXrefFileFound ? AcDb::kXrfUnresolved : AcDb::kXrfFileNotFound;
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

AcDbObjectIdArray LayersFrozenInNewViewports(const AcDbDatabase& database) {
    AcDbObjectIdArray frozen;
    for (const AcDbObjectId id : database.records(SymbolTable::Layer))
        if (TAcDbObjectPtr<AcDbLayerTableRecord>(id)->isFrozenInNewViewports) frozen.push_back(id);
    return frozen;
}
