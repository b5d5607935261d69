// The named records of a drawing: layers, line types, text styles, blocks and registered applications.
// Their values are public; open a record for write before changing it.
#pragma once

#include "host/db/color.h"
#include "host/db/object.h"
#include "host/geometry/point.h"

enum class SymbolTable { Layer, Linetype, TextStyle, Block, RegApp };

class AcDbSymbolTableRecord : public AcDbClass<AcDbSymbolTableRecord, AcDbObject> {
public:
    virtual SymbolTable table() const = 0;
    void Fields(FieldVisitor& fields) override;

    CString name;  // unique in its table, case ignored
};

// The name of the record that an id stands for; empty when it is no table record.
CString SymbolName(AcDbObjectId record);

class AcDbLayerTableRecord : public AcDbClass<AcDbLayerTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"LAYER";
    SymbolTable table() const override { return SymbolTable::Layer; }
    void Fields(FieldVisitor& fields) override;

    bool isShown() const { return !isOff && !isFrozen; }

    AcCmColor color{AcCmColor::kForeground};
    AcDbObjectId linetype;  // null is continuous
    int lineWeight = -3;    // AcDb::LineWeight
    bool isOff = false;
    bool isFrozen = false;
    bool isLocked = false;
    bool isPlottable = true;
};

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

    AcGePoint3d origin;
    CString pathName;  // of an external reference
    // The loaded drawing of an external reference, whose model space is drawn as this block's contents. Its layer L
    // obeys our layer "block name|L" when there is one. Null while the file is not found.
    std::shared_ptr<AcDbDatabase> xrefDatabase;
};
