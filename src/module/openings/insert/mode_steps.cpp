#include "module/openings/insert/mode_steps.h"

#include "host/editor/prompts.h"
#include "module/openings/edit/opening_validation.h"
#include "module/openings/insert/insertion_modes.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/topology/command_reactor.h"

namespace {

void WarnOfHoleDepth() {
    if (std::exchange(g_bHoleDepthWarning, false)) acutPrintf(L"\n注意：墙厚小于洞深，请重新设置参数！");
}

// Asks for another label while the drawing has different openings under this one. False when the user cancels.
bool CheckOpeningLabel(TDbOpening& opening) {
    const DialogFreeze freeze;
    while (!CheckLabelConsistency(opening)) {
        const CString prompt = Format(L"\n与图中已有同样编号的门窗参数不一致!请重新输入编号<%s>: ", opening.label);
        CString label;
        if (acedGetString(true, prompt, label) != RTNORM || !g_pOpeningDlg) return false;
        if (label.IsEmpty()) break;
        opening.label = label;
    }
    return true;
}

}  // namespace

void BeginMode(bool rectangularHolesOnly) {
    if (g_pOpeningDlg) g_pOpeningDlg->LockRectShape(rectangularHolesOnly);
}

bool HasLeftMode(InsertMode mode) {
    return CInsertOpeningDlg::GetModeId() != mode;
}

bool StoreDialogData() {
    return g_pOpeningDlg && g_pOpeningDlg->UpdateData();
}

DialogFreeze::DialogFreeze() {
    if (g_pOpeningDlg) g_pOpeningDlg->EnableWindow(false);
}

DialogFreeze::~DialogFreeze() {
    if (g_pOpeningDlg) g_pOpeningDlg->EnableWindow(true);
}

TRBList OpeningFilter() {
    return TRBList::Type(TDbOpening::kDxfName);
}

void ForEachOpeningSelection(const CString& prompt, void (*handle)(const TPickEntSet&)) {
    for (TPickEntSet selected; SelectEntities(prompt, selected, OpeningFilter()) == RTNORM; selected.Clear()) {
        if (StoreDialogData()) handle(selected);
        OrmakCmdReactor::ResetAll();
    }
}

bool IsArcWindowOnStraightWall(const TDbOpening& opening, const TDbWall& wall) {
    return opening.GetKind() == OpeningKind::ArcWindow && wall.GetBaseCurve().IsLine();
}

bool IsPlainDoorOrWindow(const TOpeningData& opening) {
    const OpeningKind kind = opening.GetKind();
    return kind == OpeningKind::Door || kind == OpeningKind::Window || kind == OpeningKind::ArcWindow;
}

void ReadyForWall(TDbOpening& opening, const TDbWall& wall) {
    opening.wallId = wall.objectId();
    opening.position.z = wall.GetElevation() + g_pOpeningDlg->GetSill();
    if (opening.GetKind() != OpeningKind::Hole) return;
    g_pOpeningDlg->CheckAgainstWall(opening);
    WarnOfHoleDepth();
}

bool AcceptDragged(TDbOpening& opening, const TDbWall& wall) {
    if (IsArcWindowOnStraightWall(opening, wall)) {
        acutPrintf(L"\n请点取弧墙!");
        return false;
    }
    ReadyForWall(opening, wall);
    return CheckOpeningLabel(opening);
}

int GroupSize(const TDbOpening& model) {
    return IsPlainDoorOrWindow(model) ? g_pOpeningDlg->GetCount() : 1;
}

void InsertGroup(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point, RowLayout layout) {
    if (IsPlainDoorOrWindow(model))
        InsertAdjacentOpenings(GroupSize(model), model, wall, point, layout);
    else
        PlaceOpening(wall, model, point, g_pOpeningDlg->IsRectHole() ? HoleShape::Rectangular : HoleShape::Round);
    OrmakCmdReactor::ResetAll();
    g_pOpeningDlg->FillLabelCombo();
}

AcDbObjectId InsertFromDialog(const TDbWall& wall, const AcGePoint3d& point, const AcGeVector3d& onwards) {
    const auto location = GetOpeningLocation(wall, point, g_pOpeningDlg->GetOpeningKind(), g_pOpeningDlg->GetWidth());
    const AcDbObjectId id =
        location ? g_pOpeningDlg->InsertIntoWall(wall, *location, std::nullopt, onwards) : AcDbObjectId();
    if (!id) acutPrintf(L"\n不能插到该墙上!");
    WarnOfHoleDepth();
    OrmakCmdReactor::ResetAll();
    return id;
}

bool PickReferenceOpening() {
    AcDbObjectId picked;
    while (StoreDialogData() && SelectEntity(L"\n请拾取参考门窗<返回对话框>:", picked, OpeningFilter()) == RTNORM) {
        const TAcDbObjectPtr<TDbOpening> reference(picked);
        if (reference && reference->GetKind() == g_pOpeningDlg->GetOpeningKind()) {
            g_pOpeningDlg->PickParamsFromOpening(*reference);
            break;
        }
        acutPrintf(L"请重新点取同类门窗！");
    }
    return true;
}
