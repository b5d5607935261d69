/*
 * Collects households into a building, from a picked floor or from the project's floor table, and
 * tells the user whether they can be tabulated. An attempt begins with Forget, appends its floors
 * and then runs CountHouseholds, which shares the common area and lists the types. A step that
 * fails leaves its reason in message_ and ready_ false. UpdateControls comes last, showing the
 * message and enabling IDOK by ready_.
 */
#include "module/rooms/households/gather_dlg.h"

#include <algorithm>

#include "module/rooms/room_name_dlgs.h"
#include "package/entities/rooms/space.h"
#include "package/floors/project.h"
#include "package/services/pick_sets.h"

namespace {

enum StatMode { kOneFloor, kAllFloors };

constexpr wchar_t kPickFirst[] = L"请先选择需要统计的标准层房间\\面积对象。";

// Both choices live outside the dialog, so the next one opens with them.
bool g_nMergeDuplex = false;
int g_nAreaStatMode = kOneFloor;

// What is wrong with the rooms as a standard floor; empty when nothing is. A floor may have several building
// outlines, and their households together must fit in all of them.
CString FaultOfStandardFloor(const TPickEntSet& picked) {
    constexpr double kTolerance = 1e-6;
    // Left unset until an outline of that kind turns up, which keeps a missing outline apart from
    // one of zero area.
    std::optional<double> inner;
    std::optional<double> building;
    for (const TDbSpace* room : EntitiesOf<TDbSpace>(picked.Ids())) {
        if (room->areaType == kAreaHousehold) inner = inner.value_or(0) + room->GetArea();
        if (room->areaType == kAreaBuilding)
            building = building.value_or(0) + ToSquareMeters(room->GetPathPoly().Area());
    }
    if (!inner) return L"未发现套内面积对象，请正确选择。";
    if (!building) return L"未发现建筑面积对象，请正确选择。";
    // Inner areas of 100.01 in a building of 100 are refused, as -0.01 is below the tolerance; an
    // excess of 0.0000005 passes as rounding.
    return *building - *inner < -kTolerance ? L"建筑面积小于总套内面积，请正确选择。" : L"";
}

}  // namespace

CCountAreaDlg::CCountAreaDlg() : ZudCAcUiDialog(IDD) {
    OnClick({kStandardFloor, kWholeProject, kMergeDuplex}, [this] {
        // Moves the controls into the globals, which StartAgain reads. A picked floor is dropped
        // by any of these clicks and must be picked again.
        UpdateData();
        StartAgain();
    });
    OnClick(kNameClasses, [this] { OnNameClasses(); });
    OnClick(kSelectFloor, [this] { OnSelectStandardFloor(); });
}

void CCountAreaDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    Item(kMessage).SetTextColor(RGB(255, 0, 0));
    TBAHouse::LoadNameClasses();
    StartAgain();
}

void CCountAreaDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kMergeDuplex, g_nMergeDuplex);
    DDX_Radio(dx, kStandardFloor, g_nAreaStatMode);
}

void CCountAreaDlg::OnNameClasses() {
    if (CSpaceNameClassDlg(true, this).DoModal() != IDOK) return;
    TBAHouse::LoadNameClasses();
    // The room counts in the types' layout texts depend on the name classes; the areas need no new
    // sharing.
    types_ = ListHouseTypes(building_);
}

void CCountAreaDlg::OnSelectStandardFloor() {
    Forget();
    const XPushAutoHide hidden(this);
    if (PickStandardFloor()) CountHouseholds();
    UpdateControls();
}

void CCountAreaDlg::StartAgain() {
    Forget();
    // With one floor to pick, nothing is collected yet and the prompt set by Forget stays. A
    // refusal keeps its own message, without the project's name.
    if (g_nAreaStatMode == kAllFloors && CollectProjectFloors()) {
        CountHouseholds();
        CString project;
        g_project.GetProjectName(project);
        message_ = L"当前工程:" + project + L"\r\n" + message_;
    }
    UpdateControls();
}

void CCountAreaDlg::Forget() {
    building_.Clear();
    types_.clear();
    ready_ = false;
    message_ = kPickFirst;
}

bool CCountAreaDlg::CollectProjectFloors() {
    if (g_project.IsEmpty()) return Refuse(L"请打开或新建一个工程项目，并在工程数据库中建立楼层表！");
    if (!g_project.GetGroup(kFloorGroup)) return Refuse(L"请在工程数据库中建立楼层表！");
    for (const TProjectFloor* row : g_project.GetFloors())
        building_.Append(TBAFloor(*row));
    return true;
}

bool CCountAreaDlg::PickStandardFloor() {
    TPickEntSet picked;
    if (SelectEntities(L"\n请选择需要统计的标准层房间/面积对象<返回>:", picked, TRBList::Type(TDbSpace::kDxfName)) !=
        RTNORM)
        return Refuse(kPickFirst);
    if (const CString fault = FaultOfStandardFloor(picked); !fault.IsEmpty()) return Refuse(fault);
    building_.Append(TBAFloor(picked));
    return true;
}

void CCountAreaDlg::CountHouseholds() {
    building_.ShareInBuilding();
    // Has to stand between the last Append and the listing, which skips upper parts and adds their
    // areas to the lowest one. Forget has emptied the building before, so the chaining runs once
    // on it.
    if (g_nMergeDuplex) building_.FindHouseUp();
    types_ = ListHouseTypes(building_);
    if (types_.empty()) {
        message_ = L"未找到已分户房间！";
    } else if (std::ranges::count(building_.GetFloors(), 0, &TBAFloor::GetOutlineNum) > 0) {
        message_ = L"未发现建筑面积对象！";
    } else {
        message_ = L"请点击“开始统计”按钮查看统计结果。";
        ready_ = true;
    }
}

bool CCountAreaDlg::Refuse(const CString& message) {
    message_ = message;
    return false;
}

void CCountAreaDlg::UpdateControls() {
    Enable(kSelectFloor, g_nAreaStatMode == kOneFloor);
    Enable(IDOK, ready_);
    SetText(kMessage, message_);
}
