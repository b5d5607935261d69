/*
 * Fits one dialog class to two kinds of opening, doors and windows. The constructor hands the
 * settings key and the shared sub-kind string to the base class, then registers the sizes, style
 * libraries and style parameters of the kind. OnInitDialog lets the base class run first and then
 * sets the wording that differs.
 */
#include "module/openings/insert/door_or_win_dlg.h"

CDoorOrWinDlg::CDoorOrWinDlg(OpeningKind kind, CWnd* parent)
    : CSubKindOpeningDlg(IDD_DOOR_OR_WINDOW, kind, kind == OpeningKind::Door ? L"Door" : L"Window",
                         kind == OpeningKind::Door ? g_sDoorSubKind : g_sWindowSubKind, g_sOpeningCount, parent) {
    if (kind == OpeningKind::Door) {
        // Each group is the starting value and the offered list, for width, height and sill in
        // turn: a door starts at 900 by 2100 with sill 0.
        SetSizes({900, {700, 800, 900, 1000, 1100, 1200, 1500, 1600, 1800, 2400, 2700, 3000, 3600}},
                 {2100, {2000, 2100, 2400, 2500, 2700, 3000, 3300}}, {0, kDoorSills});
        AddStyle({kPlanStyle, L"2DStyle", &TOpeningData::style2d, L"DorLib2D.MBQ", L"KYVSYS(DOOR2D)"});
        AddStyle({kSolidStyle, L"3DStyle", &TOpeningData::style3d, kSolidStyleLibrary, L"KYVSYS(DOOR3D)"});
    } else {
        SetSizes({1800, kWindowWidths}, {1500, kWindowHeights}, {900, kWindowSills});
        AddStyle({kPlanStyle, L"2DStyle", &TOpeningData::style2d, L"WinLib2D.MBQ", L"KYVSYS(WIN2D)"});
        AddStyle({kSolidStyle, L"3DStyle", &TOpeningData::style3d, kSolidStyleLibrary, L"KYVSYS(WIN3D)"});
    }
    // These ids match the AddStyle ones, so a style can be ticked for replacement.
    params_.push_back({kPlanStyle, L"二维样式"});
    params_.push_back({kSolidStyle, L"三维样式"});
}

void CDoorOrWinDlg::OnInitDialog() {
    CSubKindOpeningDlg::OnInitDialog();
    const bool door = GetOpeningKind() == OpeningKind::Door;
    SetWindowText(door ? L"门" : L"窗");
    SetText(kWidthCaption, door ? L"门　宽" : L"窗　宽");
    SetText(kHeightCaption, door ? L"门　高" : L"窗　高");
    SetText(kSillCaption, door ? L"门槛高" : L"窗台高");
    if (door)
        Item(kLabelRules).SetToolTip(L"当选择隔断门或电梯门时，其门不进行自动编号，也不参与门窗检查和门窗表的统计。");
}
