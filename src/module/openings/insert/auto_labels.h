// The openings whose labels count, in this drawing or on all floors, and the automatic label that is unique among them.
#pragma once

#include "host/db/database.h"
#include "module/openings/edit/opening_validation.h"

// What the label combos offer first.
inline constexpr const wchar_t* kAutoLabelText = L"自动编号";

// The scope of numbering and of the label lists, and the one that "查表" used last: false takes in the other floors.
inline bool g_bValidateCurDwgOnly = true;
inline bool g_bLabelTableCurDwg = true;

// The other floors' drawings. Ids collected from them open for as long as this lives.
using SideDatabases = std::vector<std::unique_ptr<AcDbDatabase>>;

// The model spaces' entities of the types: those of the project's other floors, then the current drawing's.
AcDbObjectIdArray CollectProjectEntities(const CString& types, SideDatabases& floors);
AcDbObjectIdArray CollectOpeningIds(bool currentDrawingOnly, SideDatabases& floors);

// The size label; or the label of an equal opening; or the prefix with the next free number.
CString MakeUniqueAutoLabel(const TDbOpening& opening);

// Unsorted, and without the openings that label lists leave out.
TOpeningValidateTable TableOfListedOpenings(const AcDbObjectIdArray& ids);
// "自动编号", then the kind's labels that are free of conflicts, by character code.
std::vector<CString> LabelChoices(OpeningKind kind, bool currentDrawingOnly);
