// Writing what was edited in the check window into the openings of the drawing.
#pragma once

#include "host/db/entity.h"
#include "module/doorwin_check/check_data.h"

namespace NDoorWinCheck {

// The entity is open for write; values[i] is the text of column items[i], sizes in whole millimetres.
void ModifyOpening(AcDbEntity* entity, int kind, const std::vector<EShowItem>& items,
                   const std::vector<CString>& values);
// Gives a door or window the library block that the style text names as its plan or 3D style. A text that names no
// entry, or leads through another folder, changes nothing.
void LoadOpeningBlock(AcDbEntity* entity, int kind, const CString& styleText, bool twoD);
void UpdateOpeningGraphics(const AcDbObjectIdArray& ids);

}  // namespace NDoorWinCheck
