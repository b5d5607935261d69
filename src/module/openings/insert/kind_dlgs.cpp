#include "module/openings/insert/kind_dlgs.h"

#include "host/base/home.h"
#include "module/openings/insert/door_or_win_dlg.h"
#include "module/openings/insert/opening_commands.h"

namespace {

const std::vector<int> kTwoPartDoorHeights{2000, 2100, 2400, 2500, 2700, 3000};

CString g_sArcWindowSubKind = L"弧窗";
CString g_sArcWindowCount = L"1";

}  // namespace

// ---- Doors of two parts

void CTwoPartDoorDlg::AddPartStyles(const wchar_t* first, const wchar_t* second) {
    AddStyle({kFirstStyle, L"Door3DStyle", &TOpeningData::style2d, kSolidStyleLibrary, first});
    AddStyle({kSecondStyle, L"Win3DStyle", &TOpeningData::style3d, kSolidStyleLibrary, second});
    params_.push_back({kFirstStyle, L"三维门式"});
    params_.push_back({kSecondStyle, L"三维窗式"});
}

void CTwoPartDoorDlg::OnInitDialog() {
    CInsertOpeningDlg::OnInitDialog();
    if (!IsEditorUse() && !g_bSwitchingOpeningDlg && GetModeId() == kModeUpper) SelectMode(kModeFree);
}

CDoorWinDlg::CDoorWinDlg(CWnd* parent) : CTwoPartDoorDlg(IDD_DOOR_WINDOW, OpeningKind::DoorWindow, L"DoorWin", parent) {
    SetSizes({1800, {1500, 1800, 2100, 2400}}, {2400, kTwoPartDoorHeights}, {0, kDoorSills});
    AddLength({kDoorWidth, L"DoorWidth", &TOpeningData::doorWidth, kWidth, {750, {900}}});
    AddLength({kWindowHeight, L"WinHeight", &TOpeningData::windowHeight, kHeight, {1500, {1200, 1500, 1800, 2100}}});
    params_ = {
        {kLabel, L"编号"}, {kWidth, L"总宽"}, {kDoorWidth, L"门宽"}, {kHeight, L"门高"}, {kWindowHeight, L"窗高"}};
    AddPartStyles(L"KYVSYS(WDOOR3D)", L"KYVSYS(DWIN3D)");
}

CTwoDoorDlg::CTwoDoorDlg(CWnd* parent) : CTwoPartDoorDlg(IDD_TWO_DOOR, OpeningKind::TwoLeafDoor, L"TwoDoor", parent) {
    SetSizes({1800, {1500, 1600, 1800, 2100, 2400}}, {2100, kTwoPartDoorHeights}, {0, kDoorSills});
    AddLength({kDoorWidth, L"BigDoorWidth", &TOpeningData::doorWidth, kWidth, {1200, {900}}});
    params_ = {{kLabel, L"编号"}, {kWidth, L"总宽"}, {kDoorWidth, L"大门宽"}, {kHeight, L"门高"}};
    AddPartStyles(L"KYVSYS(TWODOOR)", L"KYVSYS(TWODOOR)");
}

// ---- Arc windows

CArcWindowDlg::CArcWindowDlg(CWnd* parent)
    : CSubKindOpeningDlg(IDD_ARC_WINDOW, OpeningKind::ArcWindow, L"ArcWin", g_sArcWindowSubKind, g_sArcWindowCount,
                         parent) {
    SetSizes({1500, kLargeWindowWidths}, {1500, kLargeWindowHeights}, {900, kWindowSills});
}

void CArcWindowDlg::OnInitDialog() {
    CSubKindOpeningDlg::OnInitDialog();
    if (IsEditorUse()) SetText(kHigh, L"作为高窗");
}

// ---- Combined openings

CGroupOpeningDlg::CGroupOpeningDlg(CWnd* parent)
    : CInsertOpeningDlg(IDD_GROUP_OPENING, OpeningKind::Group, L"GroupOpening", parent) {
    SetSizes({1000, kWindowWidths}, {1000, kWindowHeights}, {0, kWindowSills});
    OnClick(kSolidStyle, PickOpeningFromLibrary);
}

void CGroupOpeningDlg::OnInitDialog() {
    CInsertOpeningDlg::OnInitDialog();
    preview_.SetHandCursor();
}

void CGroupOpeningDlg::DoDataExchange(CDataExchange& dx) {
    CInsertOpeningDlg::DoDataExchange(dx);
    DDX_Control(dx, kSolidStyle, preview_);
    if (!dx.IsSaving()) preview_.PaintSlide(g_strLibraryItem.IsEmpty() ? CString() : LibraryDir() + g_strLibraryItem);
}

void CGroupOpeningDlg::ReadKindValues(const TDbOpening& opening) {
    prototype_ = opening.clone();
    MarkLabelStale();
    // Its copies are to stand elsewhere.
    prototype_->wallId = {};
    prototype_->UpdateLabelPos();
}

std::unique_ptr<TDbOpening> CGroupOpeningDlg::NewOpening() {
    std::unique_ptr<TDbOpening> opening = prototype_->clone();
    opening->InitHardPointerId();
    ApplyToOpening(*opening, true);
    return opening;
}
