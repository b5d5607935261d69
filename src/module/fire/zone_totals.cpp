// TFireZoneUpdata: 面积修正 sets the total areas that the compartment labels show.
#include "module/fire/zone_totals.h"

#include <set>

#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "module/fire/check_table.h"
#include "module/fire/commands.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/floors/project.h"
#include "package/floors/project_drawings.h"
#include "package/services/pick_sets.h"

using namespace zone_total_controls;

namespace {

// The values are also the positions of the two radio buttons in their group, as DDX_Radio
// exchanges them.
enum SumMode : int { kSumAll = 0, kSumPicked = 1 };
// Global, so the dialog opens with the mode used last in this session.
int g_nAreaSumMode = kSumAll;

constexpr COLORREF kMessageColor = RGB(255, 0, 0);

// The compartments of a floor: those in its frame, or all of its drawing's.
std::vector<AcDbObjectId> ZonesOfFloor(const XFloorData& floor, const AcDbDatabase& database) {
    // Without the corners, two floors framed in the same drawing would each count all of its
    // compartments.
    if (floor.inFrame) return NFireZoneCheck::GetZonesInDatabase(database, floor.lowerCorner, floor.upperCorner);
    return KyvExport::GetEntByDxf(TDbFireZone::kDxfName, &database).Ids();
}

TDPtrList<XFloorData> ProjectFloors() {
    TDPtrList<XFloorData> floors;
    g_project.GetFloorData(floors);
    return floors;
}

// The basements, below floor 1, take no part in the project's totals, and their drawings are not written.
bool TakesPart(const XFloorData& floor) {
    return floor.number >= 1;
}

CString ProjectName() {
    CString name;
    g_project.GetProjectName(name);
    return name;
}

}  // namespace

// Adds to what the map already holds, so a caller can sum floor after floor: 40 on one floor and
// 60 on the next give 100 for the number.
void SumFireZoneSubAreas(const std::vector<AcDbObjectId>& zones, ZoneTotals& totals) {
    for (const AcDbObjectId id : zones) {
        const TAcDbObjectPtr<TDbFireZone> zone(id);
        if (zone && !zone->GetFireZoneName().IsEmpty()) totals[zone->GetFireZoneName()] += zone->GetSubFireZoneArea();
    }
}

void SetFireZoneTotals(const std::vector<AcDbObjectId>& zones, const ZoneTotals& totals) {
    for (const AcDbObjectId id : zones) {
        TAcDbObjectPtr<TDbFireZone> zone(id);
        if (!zone) continue;
        const auto total = totals.find(zone->GetFireZoneName());
        // A piece without a number finds no entry, since the summing skips it, and keeps the total
        // it shows. Pieces are opened for reading first and upgraded only when there is something
        // to write.
        if (total == totals.end() || !zone.upgradeOpen()) continue;
        zone->SetFireZoneSumArea(total->second);
    }
}

// All pieces are summed before the first one is written. The sum reads each piece's own area and
// the writing sets only its total, so running this again gives the same result.
void UpdateSelectedFireZoneTotals(const std::vector<AcDbObjectId>& zones) {
    ZoneTotals totals;
    SumFireZoneSubAreas(zones, totals);
    SetFireZoneTotals(zones, totals);
}

void UpdateProjectFireZoneTotals() {
    // Without a project the current drawing stands for it; with no drawing at all nothing happens.
    if (NFireZoneCheck::IsNoProject()) {
        if (acdbCurDwg()) UpdateSelectedFireZoneTotals(NFireZoneCheck::GetCurrentDwgZones());
        return;
    }
    const TDPtrList<XFloorData> floors = ProjectFloors();
    ZoneTotals totals;
    // Holds pointers into the list above, which must therefore live through both loops.
    std::set<const XFloorData*> unread;
    // The first pass only reads. No drawing can be written before it ends, because a number's
    // total may draw on every floor that takes part.
    for (const XFloorData* floor : floors) {
        if (!TakesPart(*floor)) continue;
        const bool read = InspectDrawing(floor->drawing, [&](const AcDbDatabase& database) {
            SumFireZoneSubAreas(ZonesOfFloor(*floor, database), totals);
        });
        // A floor that fails is reported and remembered, and the pass goes on with the others.
        if (!read) {
            acutPrintf(L"\n读取%s文件失败，请检查该文件是否正常！", floor->drawing);
            unread.insert(floor);
        }
    }
    for (const XFloorData* floor : floors) {
        if (!TakesPart(*floor)) continue;
        AcApDocument* open = DocumentAt(floor->drawing);
        // A drawing that could not be read, or may not be changed, is not written: nothing of it was saved.
        if (!open && (unread.contains(floor) || !IsWritable(floor->drawing))) {
            acutPrintf(L"\n读取%s文件失败，请检查该文件是否是可读写状态！", floor->drawing);
            continue;
        }
        // A document other than the current one must be locked before its database is changed. The
        // lock is released after the change whether it succeeded or not.
        if (open) acDocManagerPtr()->lockDocument(open);
        const bool written = ChangeDrawing(
            floor->drawing, [&](AcDbDatabase& database) { SetFireZoneTotals(ZonesOfFloor(*floor, database), totals); });
        if (open) acDocManagerPtr()->unlockDocument(open);
        if (!written) acutPrintf(L"\n保存%s文件失败，请检查该文件是否是可读写状态！", floor->drawing);
    }
}

// Follows the same choice of drawings as the update, so the dialog offers the refresh only where
// the update has pieces to work on.
bool HasFireZonesInProject() {
    if (NFireZoneCheck::IsNoProject()) return !NFireZoneCheck::GetCurrentDwgZones().empty();
    bool found = false;
    for (const XFloorData* floor : ProjectFloors()) {
        if (!TakesPart(*floor)) continue;
        const bool read = InspectDrawing(floor->drawing, [&](const AcDbDatabase& database) {
            // Once a compartment is found the remaining floors are still opened, though no longer
            // searched, so unreadable drawings are reported for all floors that take part.
            found = found || !ZonesOfFloor(*floor, database).empty();
        });
        if (!read) acutPrintf(L"\n读取%s文件失败，请检查该文件是否正常！", floor->drawing);
    }
    return found;
}

CFirezoneAreaUpdateDlg::CFirezoneAreaUpdateDlg(CWnd* parent) : ZudCAcUiDialog(IDD_ZONE_AREA_UPDATE, parent) {
    // The handlers set the mode themselves, and before the text is shown: ShowMessage reads it to
    // enable the pick button.
    OnClick(kAllZones, [this] {
        g_nAreaSumMode = kSumAll;
        ShowAllZonesRule();
    });
    OnClick(kPickedZones, [this] {
        g_nAreaSumMode = kSumPicked;
        ShowPickedZonesRule();
    });
    OnClick(kPick, [this] { PickZones(); });
}

void CFirezoneAreaUpdateDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAllZones, g_nAreaSumMode);
}

void CFirezoneAreaUpdateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Item(kMessage).SetTextColor(kMessageColor);
    if (g_nAreaSumMode == kSumPicked) {
        ShowPickedZonesRule();
    } else {
        ShowAllZonesRule();
    }
}

// Looks through the project's drawings each time it is called, on opening in this mode and on each
// click of its button.
void CFirezoneAreaUpdateDlg::ShowAllZonesRule() {
    const bool found = HasFireZonesInProject();
    CString message;
    if (!NFireZoneCheck::IsNoProject()) {
        message =
            found ? Format(
                        L"当前工程: %s！某编号防火分区的总面积为当前工程中所有该编号的防火分区面积之和，请点击“刷新”"
                        L"按钮修正图中防火分区总面积的显示！",
                        ProjectName())
                  : Format(L"当前工程: %s！\n未发现防火分区对象！", ProjectName());
    } else {
        message = found ? CString(
                              L"当前未创建工程项目！某编号防火分区的总面积为当前DWG图中所有该编号的防火分区面积之和，"
                              L"请点击“刷新”按钮修正图中防火分区总面积的显示！")
                        : CString(L"当前未创建工程项目！\n未发现防火分区对象！");
    }
    // With nothing found there is nothing to refresh, so the dialog can only be cancelled.
    Enable(IDOK, found);
    ShowMessage(message);
}

void CFirezoneAreaUpdateDlg::ShowPickedZonesRule() {
    // Keeps the refresh disabled until a pick exists, also when the user returns from the other
    // mode.
    Enable(IDOK, !picked_.empty());
    ShowMessage(picked_.empty()
                    ? CString(L"请先选择需要进行面积累加的防火分区对象！")
                    : CString(L"某编号防火分区的总面积为选中的所有该编号的防火分区面积之和，请点击“刷新”按钮修"
                              L"正选中的防火分区总面积的显示！"));
}

void CFirezoneAreaUpdateDlg::ShowMessage(const CString& message) {
    Enable(kPick, g_nAreaSumMode == kSumPicked);
    SetText(kMessage, message);
}

void CFirezoneAreaUpdateDlg::PickZones() {
    // Gives the editor to the user while the modal dialog is open. CompleteEditorCommand must
    // follow on every path, so a cancelled pick only empties the set instead of returning.
    BeginEditorCommand();
    const TRBList zones = TRBList::Type(TDbFireZone::kDxfName);
    // Compartments selected beforehand are taken without asking. The selection is cleared next, so
    // that another click on the button asks for a new pick.
    TPickEntSet picked = PickFirstSelection(zones);
    acedSSSetFirst({});
    if (picked.empty() && SelectEntities(L"\n请选择需要修正总面积的防火分区对象<返回>:", picked, zones) != RTNORM)
        picked.Clear();
    // A pick given up leaves nothing picked: 刷新 must not set the totals of an earlier pick.
    picked_ = picked.Ids();
    CompleteEditorCommand();
    ShowPickedZonesRule();
}

void CFirezoneAreaUpdateDlg::OnOK() {
    // The mode needs no data exchange here, since the click handlers have kept it current.
    if (g_nAreaSumMode == kSumPicked) {
        UpdateSelectedFireZoneTotals(picked_);
    } else {
        UpdateProjectFireZoneTotals();
    }
    EndDialog(IDOK);
}

void TFireZoneUpdata() {
    CFirezoneAreaUpdateDlg dialog;
    dialog.DoModal();
}
