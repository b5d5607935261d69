/*
 * Joins the division, mullion and transom pages into one modal sheet and copies their values to
 * the wall after OK. When a wall is read the mullions come before the transoms, because the
 * transom page works out its offset from the glass offset that the mullion page has just stored.
 */
#include "module/walls/curtain/curtain_sheet.h"

#include "host/base/status.h"
#include "host/editor/graphics.h"
#include "module/walls/curtain/commands.h"
#include "package/entities/walls/curtain_wall.h"

CSPSheet::CSPSheet(const CString& caption) : CPropertySheet(caption) {
    AddPage(&division_);
    AddPage(&mullions_);
    AddPage(&transoms_);
}

bool CSPSheet::SetUpNewWall(TDbCurtainWall& wall) {
    // Only the division page needs the new wall, for its length; the frame pages start from their
    // remembered values.
    division_.StartNewWall(wall.GetBaseCurve().GetLength());
    return ShowFor(wall);
}

bool CSPSheet::EditWall(TDbCurtainWall& wall) {
    division_.ReadWall(wall);
    mullions_.ReadWall(wall);
    transoms_.ReadWall(wall);
    return ShowFor(wall);
}

bool CSPSheet::ShowFor(TDbCurtainWall& wall) {
    if (DoModal() != IDOK) return false;
    division_.WriteWall(wall);
    mullions_.WriteWall(wall);
    transoms_.WriteWall(wall);
    return true;
}

int EditCurtainWall(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbCurtainWall> wall(id, AcDb::kForWrite);
    if (!wall) return RTERROR;
    CSPSheet(L"玻璃幕墙编辑").EditWall(*wall);
    acedRedraw();
    return RTNORM;
}
