#include "module/walls/curtain/curtain_sheet.h"

#include "host/base/status.h"
#include "host/editor/graphics.h"
#include "module/walls/curtain/commands.h"
#include "package/entities/walls/curtain_wall.h"

CSPSheet::CSPSheet(const CString& caption) : CPropertySheet(caption) {
    AddPage(&m_division);
    AddPage(&m_mullions);
    AddPage(&m_transoms);
}

bool CSPSheet::SetUpNewWall(TDbCurtainWall& wall) {
    m_division.StartNewWall(wall.GetBaseCurve().GetLength());
    return ShowFor(wall);
}

bool CSPSheet::EditWall(TDbCurtainWall& wall) {
    m_division.ReadWall(wall);
    m_mullions.ReadWall(wall);
    m_transoms.ReadWall(wall);
    return ShowFor(wall);
}

bool CSPSheet::ShowFor(TDbCurtainWall& wall) {
    if (DoModal() != IDOK) return false;
    m_division.WriteWall(wall);
    m_mullions.WriteWall(wall);
    m_transoms.WriteWall(wall);
    return true;
}

int EditCurtainWall(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbCurtainWall> wall(id, AcDb::kForWrite);
    if (!wall) return RTERROR;
    CSPSheet(L"玻璃幕墙编辑").EditWall(*wall);
    acedRedraw();
    return RTNORM;
}
