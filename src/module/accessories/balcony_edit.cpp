// EditBalcony, the double-click editor of a balcony, and TRailingSwitch, which switches the parapet of single edges.
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/balcony_dlg.h"
#include "module/accessories/commands.h"
#include "module/accessories/edge_switch.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "package/entities/accessories/balcony.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

namespace {

// Another module's command that owns the balcony's editing, when such a command is there to take it.
CString EditingCommand(const TDbBalcony& balcony) {
    CString command;
    balcony.GetSpecialtyData().Lookup(L"cmdName", command);
    if (command != L"ROVIZABY" && command != L"ROVIZABK") return {};
    return acedRegCmds().lookupCmd(command) ? command : CString();
}

}  // namespace

int EditBalcony(AcDbObjectId id) {
    TAcDbObjectPtr<TDbBalcony> balcony(id);
    if (!balcony) return RTERROR;
    if (const CString command = EditingCommand(*balcony); !command.IsEmpty()) {
        acedSetVar(L"USERS3", CString(L"EditObj"));
        SendCommandToExecute(command);
        SendCommandToExecute(L"\n");
        return RTNORM;
    }
    CBalconyDlg dialog;
    BalconyEditValues& values = dialog.Values();
    values.girderHeight = FormatNumberByLuprec(balcony->GetGirderThickness());
    values.railWidth = FormatNumberByLuprec(balcony->GetRailWidth());
    values.railHeight = FormatNumberByLuprec(balcony->GetRailHeight());
    values.slabThickness = FormatNumberByLuprec(balcony->GetSlabThickness());
    values.elevation = FormatNumberByLuprec(balcony->GetElevation());
    values.girder = balcony->HasGirder();
    if (dialog.DoModal() != IDOK) return RTNORM;
    if (!balcony.upgradeOpen()) return RTERROR;
    balcony->SetElevation(values.elevation.ToDouble());
    balcony->SetRailWidth(values.railWidth.ToDouble());
    balcony->SetRailHeight(values.railHeight.ToDouble());
    balcony->SetSlabThickness(values.slabThickness.ToDouble());
    balcony->SetGirderThickness(values.girder ? values.girderHeight.ToDouble() : values.slabThickness.ToDouble());
    return RTNORM;
}

void ToggleBalconyRailing() {
    SwitchEdges(L"\n请选择阳台<退出>: ", L"KYV_BALCONY", L"\n请点取需添加或删除栏板的阳台边界<退出>:",
                [](AcDbObjectId id, const AcGePoint3d& point) {
                    TAcDbObjectPtr<TDbBalcony> balcony(id, AcDb::kForWrite);
                    if (!balcony) return false;
                    const int edge = EdgeUnder(balcony->GetOutline(), point);
                    if (edge >= 0) balcony->SetRailAt(edge, !balcony->HasRailAt(edge));
                    return true;
                });
}
