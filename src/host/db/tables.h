// The named records of a drawing: layers, line types, text styles, blocks and registered applications.
// Their values are public; open a record for write before changing it.
#pragma once

#include "host/db/color.h"
#include "host/db/object.h"
#include "host/geometry/point.h"

enum class SymbolTable { Layer, Linetype, TextStyle, Block, RegApp, DimStyle };

namespace Acad {
// What an operation on records and references reports. A caller of a reload tests for eFileNotFound by its number.
enum ErrorStatus {
    eOk = 0,
    eFileNotFound = 72,
    eInvalidInput = 100,
    eInvalidSymbolTableName,
    eDuplicateRecordName,
    eNotApplicable,
    eKeyNotFound,
    eWasOpenForRead,
};
}  // namespace Acad

namespace AcDb {
enum XrefStatus {
    kXrfNotAnXref = 0,
    kXrfResolved = 1,
    kXrfUnloaded = 2,
    kXrfUnreferenced = 3,
    kXrfFileNotFound = 4,
    kXrfUnresolved = 5,  // the file is there but could not be read
};
}  // namespace AcDb

class AcDbSymbolTableRecord : public AcDbClass<AcDbSymbolTableRecord, AcDbObject> {
public:
    virtual SymbolTable table() const = 0;
    void Fields(FieldVisitor& fields) override;

    // Renames the record: eInvalidSymbolTableName for a name that a user may not type, eDuplicateRecordName for one
    // that another record of the table has, eNotApplicable for a record of an external reference. A name changed
    // directly is put back on closing when it is empty or taken.
    Acad::ErrorStatus setName(const CString& newName);
    // Comes from an external reference: "plan|WALL".
    bool isDependent() const { return name.Find(L'|') >= 0; }

    CString name;  // unique in its table, case ignored
};

// Empty, too long, blank at an end, or holding one of the letters that names, wildcards and files reserve.
bool IsValidSymbolName(const CString& name);

// The name of the record that an id stands for; empty when it is no table record.
CString SymbolName(AcDbObjectId record);

class AcDbLayerTableRecord : public AcDbClass<AcDbLayerTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"LAYER";
    SymbolTable table() const override { return SymbolTable::Layer; }
    void Fields(FieldVisitor& fields) override;

    bool isShown() const { return !isOff && !isFrozen; }
    // Whether an entity, a block or the header names the layer; valid after GenerateLayerUsageData.
    bool isInUse() const { return inUse; }
    // Kept as the extended data that other programs read it from.
    CString description() const;
    void setDescription(const CString& text);

    AcCmColor color{AcCmColor::kForeground};
    AcDbObjectId linetype;  // null is continuous
    int lineWeight = -3;    // AcDb::LineWeight
    bool isOff = false;
    bool isFrozen = false;
    bool isLocked = false;
    bool isPlottable = true;
    // Frozen in each viewport made from now on; a viewport keeps its own list of frozen layers.
    bool isFrozenInNewViewports = false;
    mutable bool inUse = true;  // derived, not stored
};

// Those that a new viewport starts frozen in.
AcDbObjectIdArray LayersFrozenInNewViewports(const AcDbDatabase& database);

// Marks each layer of the drawing as in use or not: named by an entity of any block, by the header, or one that
// cannot go (layer 0, the current layer, those of external references).
void GenerateLayerUsageData(AcDbDatabase& database);

class AcDbLinetypeTableRecord : public AcDbClass<AcDbLinetypeTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"LTYPE";
    SymbolTable table() const override { return SymbolTable::Linetype; }
    void Fields(FieldVisitor& fields) override;

    CString description;
    std::vector<double> dashes;  // positive is a dash, negative a gap, 0 a dot; scaled by the header's LTSCALE
};

class AcDbTextStyleTableRecord : public AcDbClass<AcDbTextStyleTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"STYLE";
    SymbolTable table() const override { return SymbolTable::TextStyle; }
    void Fields(FieldVisitor& fields) override;

    CString fileName = L"txt";
    CString bigFontFileName;
    double textSize = 0;  // 0 when the height is not fixed
    double xScale = 1;
    double obliquingAngle = 0;
};

class AcDbRegAppTableRecord : public AcDbClass<AcDbRegAppTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"APPID";
    SymbolTable table() const override { return SymbolTable::RegApp; }
};

// A block definition, or the model or a paper space. Entities are added with AcDbDatabase::append.
class AcDbBlockTableRecord : public AcDbClass<AcDbBlockTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"BLOCK_RECORD";
    SymbolTable table() const override { return SymbolTable::Block; }
    void Fields(FieldVisitor& fields) override;

    AcDbObjectIdArray entities() const;
    // The model space or a paper space.
    bool isLayout() const;
    bool isAnonymous() const;
    bool isFromExternalReference() const { return !pathName.IsEmpty(); }
    // Whether the drawing of an external reference is loaded, and if not, why.
    AcDb::XrefStatus xrefStatus() const;

    AcGePoint3d origin;
    // What the block is, for people who do not know it by its name, such as the entry of a library that it came from.
    CString comments;
    CString pathName;  // of an external reference
    // The loaded drawing of an external reference, whose model space is drawn as this block's contents. Its layer L
    // obeys our layer "block name|L" when there is one. Null while the file is not found or the reference is unloaded.
    std::shared_ptr<AcDbDatabase> xrefDatabase;
    // An overlaid reference is not loaded where the drawing that holds it is itself referenced.
    bool isOverlaid = false;
    // Kept in the extended data, so that a reference unloaded here stays unloaded when the drawing is opened again.
    bool isUnloaded() const;
    void setUnloaded(bool unloaded);
    bool isXrefFileFound = false;  // the file was there when it was last looked for
    // Why a reference whose file was found is not loaded, for the user: a ring of references, or why the file did not
    // read.
    CString xrefFailure;
};
