/*
 * Keeps the panel's controls and a RegulariseSettings owned by the caller in step while a command
 * prompt is running. Clicks read the controls into the settings and then enable what those
 * settings leave in use. A click that changes the reference for centring also cancels the running
 * prompt, and the command learns of it through TakeInterruption.
 */
#include "module/openings/edit/regularise_dlg.h"

#include <algorithm>

#include "package/services/config.h"
#include "package/services/prompting.h"

double RegulariseSettings::LengthOf(const CString& text) {
    return std::max(0.0, text.ToDouble());
}

CWDRegualDlg::CWDRegualDlg(RegulariseSettings& settings) : CModelessDialog(IDD_REGULARISE), settings_(settings) {
    // Spacing and edge distance exclude each other. The other box is cleared here, ahead of the
    // shared handler below that reads both.
    OnClick(kUseSpacing, [this] { SetCheck(kUseEdge, false); });
    OnClick(kUseEdge, [this] { SetCheck(kUseSpacing, false); });
    OnClick({kClosePiers, kSnapPiers, kCentre, kUseSpacing, kUseEdge}, [this] {
        UpdateData();
        RefreshControls();
    });
    // With axes as the reference, switching centring changes CentresOnAxes and so the options the
    // prompt must offer.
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
    DDX_Check(dx, kClosePiers, settings_.closePiers);
    DDX_MillimetreText(dx, kCloseLimit, settings_.closeLimit);
    DDX_Check(dx, kSnapPiers, settings_.snapPiers);
    DDX_MillimetreText(dx, kSnapLimit, settings_.snapLimit);
    DDX_MillimetreText(dx, kSnapTarget, settings_.snapTarget);
    DDX_Check(dx, kCentre, settings_.centre);
    DDX_Radio(dx, kAxes, settings_.reference);
    DDX_Check(dx, kUseSpacing, settings_.useSpacing);
    DDX_MillimetreText(dx, kSpacing, settings_.spacing);
    DDX_Check(dx, kUseEdge, settings_.useEdge);
    DDX_MillimetreText(dx, kEdge, settings_.edge);
}

void CWDRegualDlg::RefreshControls() {
    Enable(kCloseLimit, settings_.closePiers);
    Enable({kSnapLimit, kSnapTarget}, settings_.snapPiers);
    Enable({kAxes, kWallEdges}, settings_.centre);
    Enable({kUseSpacing, kUseEdge}, settings_.AllowsLayout());
    Enable(kSpacing, settings_.AllowsLayout() && settings_.useSpacing);
    Enable(kEdge, settings_.AllowsLayout() && settings_.useEdge);
}

void CWDRegualDlg::InterruptPrompt() {
    // A second Esc would end the command.
    if (!std::exchange(interrupted_, true)) KyvExport::PostCommand(L"\x1b");
}
