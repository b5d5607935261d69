#include "module/openings/edit/regularise_dlg.h"

#include <algorithm>

#include "package/services/prompting.h"

double RegulariseSettings::LengthOf(const CString& text) {
    return std::max(0.0, text.ToDouble());
}

CWDRegualDlg::CWDRegualDlg(RegulariseSettings& settings) : CModelessDialog(IDD_REGULARISE), m_settings(settings) {
    OnClick(kUseSpacing, [this] { SetCheck(kUseEdge, false); });
    OnClick(kUseEdge, [this] { SetCheck(kUseSpacing, false); });
    OnClick({kClosePiers, kSnapPiers, kCentre, kUseSpacing, kUseEdge}, [this] {
        UpdateData();
        RefreshControls();
    });
    OnClick(kCentre, [this] {
        if (IsChecked(kAxes)) InterruptPrompt();
    });
    OnClick({kAxes, kWallEdges}, [this] { InterruptPrompt(); });
}

void CWDRegualDlg::OnInitDialog() {
    UpdateData(false);
    RefreshControls();
}

void CWDRegualDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kClosePiers, m_settings.closePiers);
    DDX_Text(dx, kCloseLimit, m_settings.closeLimit);
    DDX_Check(dx, kSnapPiers, m_settings.snapPiers);
    DDX_Text(dx, kSnapLimit, m_settings.snapLimit);
    DDX_Text(dx, kSnapTarget, m_settings.snapTarget);
    DDX_Check(dx, kCentre, m_settings.centre);
    DDX_Radio(dx, kAxes, m_settings.reference);
    DDX_Check(dx, kUseSpacing, m_settings.useSpacing);
    DDX_Text(dx, kSpacing, m_settings.spacing);
    DDX_Check(dx, kUseEdge, m_settings.useEdge);
    DDX_Text(dx, kEdge, m_settings.edge);
}

void CWDRegualDlg::RefreshControls() {
    Enable(kCloseLimit, m_settings.closePiers);
    Enable({kSnapLimit, kSnapTarget}, m_settings.snapPiers);
    Enable({kAxes, kWallEdges}, m_settings.centre);
    Enable({kUseSpacing, kUseEdge}, m_settings.AllowsLayout());
    Enable(kSpacing, m_settings.AllowsLayout() && m_settings.useSpacing);
    Enable(kEdge, m_settings.AllowsLayout() && m_settings.useEdge);
}

void CWDRegualDlg::InterruptPrompt() {
    // A second Esc would end the command.
    if (!std::exchange(m_interrupted, true)) KyvExport::PostCommand(L"\x1b");
}
