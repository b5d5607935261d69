// The records of the dimension-style table: a name and the dimension variables, numbered as files number them.
#pragma once

#include <vector>

#include "host/db/tables.h"

class FieldVisitor;

// DIMSCALE is 40, DIMTXT 140, DIMPOST 3 and so on; the arrow blocks of old files go by their names, 5 to 7.
struct DimensionVariable {
    int code = 0;
    CString value;  // as the file writes it
    void Fields(FieldVisitor& fields);
};

class AcDbDimStyleTableRecord : public AcDbClass<AcDbDimStyleTableRecord, AcDbSymbolTableRecord> {
public:
    static constexpr const wchar_t* kDxfName = L"DIMSTYLE";
    SymbolTable table() const override { return SymbolTable::DimStyle; }
    void Fields(FieldVisitor& fields) override;

    // Null when the style does not set it.
    const CString* variable(int code) const;
    void setVariable(int code, const CString& value);
    // Takes every variable of the other style, as a style made from it does.
    void copyVariablesFrom(const AcDbDimStyleTableRecord& other);

    // In the order of the file. The links to a text style and to arrow blocks in newer files are not among them:
    // they stay with the record that was read.
    std::vector<DimensionVariable> variables;
};
