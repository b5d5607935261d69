// Opens and saves drawings as ASCII DXF. What the database does not model is kept with it and written back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/db/tables.h"

// Why a drawing could not be opened or saved.
struct DxfError {
    CString reason;
    int line = 0;  // of the file, counted from 1; 0 when the fault has no line

    // The reason with its line, for the user.
    CString Text() const;
};

// Reads a file, and the external references that it names, into a database that is still as it was constructed.
// Returns nothing on success. After an error the database holds a part of the file and must be thrown away.
// A reference that is missing or damaged is no error: it stays unresolved and draws nothing.
[[nodiscard]] std::optional<DxfError> ReadDxfFile(AcDbDatabase& database, const CString& path);

// Reads, again, the drawing of an external reference and those that it references, and says whether that worked. The
// file is looked for where the reference says, then beside the drawing that holds it.
AcDb::XrefStatus LoadReference(AcDbObjectId block);

// Whether two paths written in references of the drawing lead to one file: "plan", "plan.dxf" and the full path do.
bool IsSameReferencedFile(const AcDbDatabase& drawing, const CString& first, const CString& second);

// An object of ours that was read with some fields at their defaults, since the file gave them values that it cannot
// take: of the wrong kind, out of their range, no number, or disagreeing with the object's other fields.
struct ResetObject {
    int line = 0;  // where it begins in the file
    CString kind;  // its type, as files name it
    std::vector<CString> fields;
};

// The objects of ours that a drawing held but could not give back whole: those whose fields cannot be read at all
// stay the block references that other programs show, and links that led to a missing object or one of the wrong
// kind are gone. Zero for a drawing that was read whole. Apart from these, the objects read with fields reset.
struct DamagedObjects {
    int count = 0;
    int firstLine = 0;               // where the first of them begins in the file
    std::vector<ResetObject> reset;  // in the file's order

    // For the user, a line each; empty when there are none.
    CString Text() const;
};
DamagedObjects DamagedObjectsOf(const AcDbDatabase& database);

// The files of the external references that ReadDxfFile did not find, nested ones too, as the drawings name them.
std::vector<CString> MissingReferences(const AcDbDatabase& database);

// The names of the records of "VPORT", "VIEW" or "UCS", tables that the database does not model, in the order in which
// the drawing would save them. Empty for another table.
std::vector<CString> UnmodelledRecordNames(const AcDbDatabase& database, std::string_view table);

// Writes the drawing beside `path` and renames it into place; the previous file stays as ".bak".
// A drawing that was read as R2000 or later keeps its version and code page; any other is written as R2018.
[[nodiscard]] std::optional<DxfError> WriteDxfFile(AcDbDatabase& database, const CString& path);

// The same for the bytes of a file. External references are not loaded.
[[nodiscard]] std::optional<DxfError> ReadDxf(AcDbDatabase& database, std::string bytes);
std::string WriteDxf(AcDbDatabase& database);
