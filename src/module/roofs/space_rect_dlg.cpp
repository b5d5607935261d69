/*
 * Keeps the settings of the spatial rectangle in globals, with lengths in millimetres, and carries
 * them between the dialog's fields and a TDbRect. While drawing, leaving a field or pressing a
 * mode button sends Enter to the running command, and valuesEdited or modeChanged tells it why its
 * prompt ended. While editing there is no prompt to end: ExchangeRectRead loads the globals from a
 * rectangle and ExchangeRectWrite puts them back, holding the base corner still.
 */
#include "module/roofs/space_rect_dlg.h"

#include <cmath>
#include <iterator>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/services/config.h"

namespace {

// A button's index in this table is stored as the base position, so the order must follow the
// TDbRect values that CornerOf and RectBaseOffset switch on.
constexpr int kBaseTools[] = {CCubicSetDlg::kToolCenter, CCubicSetDlg::kToolUpLeft, CCubicSetDlg::kToolUpRight,
                              CCubicSetDlg::kToolLowRight, CCubicSetDlg::kToolLowLeft};
// Here too the index is the stored value, passed to SetDiagonal as it stands.
constexpr int kDiagonalTools[] = {CCubicSetDlg::kToolNoDiagonal, CCubicSetDlg::kToolForward,
                                  CCubicSetDlg::kToolBackward, CCubicSetDlg::kToolBoth};

AcGePoint3d CornerOf(const TDbRect& rect, int basePos) {
    switch (basePos) {
        case TDbRect::kUpLeft:
            return rect.GetUpLeft();
        case TDbRect::kUpRight:
            return rect.GetUpRight();
        case TDbRect::kLowRight:
            return rect.GetLowRight();
        case TDbRect::kLowLeft:
            return rect.GetLowLeft();
        // The centre also serves for a picked base point, which is none of the four corners.
        default:
            return rect.GetCenterWorld();
    }
}

CString RectSizeFault(double size) {
    return size < kLeastRectSize ? L"长或宽不能太小！" : L"";
}

}  // namespace

// The factor is drawing units per millimetre: 100 mm becomes 0.1 in a drawing in metres.
double RectLengthInUnit(double millimetres) {
    return millimetres * DocGetUnitFactor();
}

double RectLengthInMillimetres(double length) {
    // 0.3 m is 300 mm, not 299.99999999999994.
    return std::round(length / DocGetUnitFactor() * 1e6) / 1e6;
}

AcGeVector3d RectBaseOffset(int basePos, double length, double width) {
    switch (basePos) {
        case TDbRect::kUpLeft:
            return {0, 0};
        case TDbRect::kUpRight:
            return {length, 0};
        case TDbRect::kLowRight:
            return {length, -width};
        case TDbRect::kLowLeft:
            return {0, -width};
        default:
            // For a length of 400 and a width of 300 the centre lies at (200, -150) and the lower
            // right corner at (400, -300).
            return {length / 2, -width / 2};
    }
}

CCubicSetDlg::CCubicSetDlg(bool editing)
    : CModelessDialog(IDD_SPACE_RECT),
      editing_(editing),
      fields_(*this, {{kLength, NumberRange::Any, RectSizeFault},
                      {kWidth, NumberRange::Any, RectSizeFault},
                      {kThickness, NumberRange::Any},
                      {kElevation, NumberRange::Any}}) {
    // A remembered position beyond the last corner has no button to press, so the dialog starts
    // from the centre.
    if (g_nRectBasePos > TDbRect::kLowLeft) g_nRectBasePos = TDbRect::kCenter;
    // The flag is set before Enter is sent, so the command finds it when its prompt returns.
    OnClick(kToolDrag, [this] { SetCreateMode(kRectDrag), modeChanged = true, SendCommandToExecute(L"\n"); });
    OnClick(kToolInsert, [this] { SetCreateMode(kRectInsert), modeChanged = true, SendCommandToExecute(L"\n"); });
    OnClick(kTool3D, [this] {
        g_bRect3D = IsChecked(kTool3D);
        EnableFields();
    });
    OnClick(kToolContinuous, [this] { g_bRectContinuous = IsChecked(kToolContinuous); });
    for (int style = 0; style < static_cast<int>(std::size(kDiagonalTools)); ++style)
        OnClick(kDiagonalTools[style], [style] { g_nRectDiagonal = style; });
    for (int base = 0; base < static_cast<int>(std::size(kBaseTools)); ++base)
        OnClick(kBaseTools[base], [base] { g_nRectBasePos = base; });
    On({kLength, kWidth, kThickness, kElevation}, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        // On the way to the Cancel button the field is not checked, so a bad number cannot hold
        // the user in the dialog.
        if (args.otherId != IDCANCEL && !fields_.Take(args.id)) return;
        ReadValues();
        if (editing_) return;
        // The first loss of focus after the dialog is made does not count as an edit: the values
        // are read, but the command's prompt is left running.
        if (ignoreFocus_) {
            ignoreFocus_ = false;
            return;
        }
        // OnClose has already sent Escape, and an Enter behind it would reach whatever prompt
        // comes next.
        if (closing_) return;
        valuesEdited = true;
        SendCommandToExecute(L"\n");
    });
}

void CCubicSetDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    if (editing_) {
        SetWindowText(L"空间矩形编辑");
        // An existing rectangle is neither dragged nor inserted, so the drawing buttons are off.
        // While drawing, OK and Cancel are hidden instead, as the command runs beside the dialog.
        Enable({kToolDrag, kToolInsert, kToolContinuous}, false);
    } else {
        Show({IDOK, IDCANCEL}, false);
    }
    PressButtons();
    EnableFields();
    fields_.Remember();
}

void CCubicSetDlg::DoDataExchange(CDataExchange& dx) {
    if (!dx.IsSaving()) {
        SetText(kLength, FormatLengthByLuprec(RectLengthInUnit(g_dRectLength)));
        SetText(kWidth, FormatLengthByLuprec(RectLengthInUnit(g_dRectWidth)));
        SetText(kThickness, FormatLengthByLuprec(RectLengthInUnit(g_dRectThickness)));
        SetText(kElevation, FormatLengthByLuprec(RectLengthInUnit(g_dRectElevation)));
        return;
    }
    // Reading takes all four fields together, so a text that is out of step with its global
    // overwrites it at the next loss of focus.
    g_dRectLength = RectLengthInMillimetres(GetNumber(kLength));
    g_dRectWidth = RectLengthInMillimetres(GetNumber(kWidth));
    g_dRectThickness = RectLengthInMillimetres(GetNumber(kThickness));
    g_dRectElevation = RectLengthInMillimetres(GetNumber(kElevation));
}

void CCubicSetDlg::OnOK() {
    if (fields_.TakeAll()) CModelessDialog::OnOK();
}

void CCubicSetDlg::OnClose() {
    if (editing_) return OnCancel();
    // Set before Escape is sent, so that a field losing its focus meanwhile does not send Enter as
    // well. The command is what has to end here, and the dialog does not close itself.
    closing_ = true;
    SendCommandToExecute(L"\x1b");
}

void CCubicSetDlg::ReadValues() {
    UpdateData();
}

void CCubicSetDlg::PressButtons() {
    SetCheck(kToolDrag, g_nRectCreateMode == kRectDrag);
    SetCheck(kToolInsert, g_nRectCreateMode == kRectInsert);
    SetCheck(kTool3D, g_bRect3D);
    SetCheck(kToolContinuous, g_bRectContinuous);
    // Both loops set the whole group, which makes the buttons exclusive. A picked base point
    // matches no index and leaves its group up.
    for (int style = 0; style < static_cast<int>(std::size(kDiagonalTools)); ++style)
        SetCheck(kDiagonalTools[style], style == g_nRectDiagonal);
    for (int base = 0; base < static_cast<int>(std::size(kBaseTools)); ++base)
        SetCheck(kBaseTools[base], base == g_nRectBasePos);
}

void CCubicSetDlg::EnableFields() {
    Enable({kThickness, kElevation}, g_bRect3D);
    // In drag mode the size comes from the drag, so the length, width and base point cannot be
    // set; an insertion or an edit needs them.
    const bool sized = editing_ || g_nRectCreateMode == kRectInsert;
    Enable({kLength, kWidth}, sized);
    for (const int tool : kBaseTools)
        Enable(tool, editing_ || g_nRectCreateMode == kRectInsert);
}

void CCubicSetDlg::SetCreateMode(int mode) {
    g_nRectCreateMode = mode;
    PressButtons();
    EnableFields();
}

// Globals and texts change together, because ReadValues would otherwise bring the old texts back
// over the dragged size. In a drawing in metres a drag of 0.3 is stored as 300.
void CCubicSetDlg::SetSize(double length, double width) {
    g_dRectLength = RectLengthInMillimetres(length);
    g_dRectWidth = RectLengthInMillimetres(width);
    SetText(kLength, FormatLengthByLuprec(length));
    SetText(kWidth, FormatLengthByLuprec(width));
}

void CCubicSetDlg::ClearBasePos() {
    g_nRectBasePos = TDbRect::kPicked;
    for (const int tool : kBaseTools)
        SetCheck(tool, false);
}

bool CCubicSetDlg::ExchangeRectWrite(TDbRect& rect) {
    if (editing_ && (g_dRectLength < kLeastRectSize || g_dRectWidth < kLeastRectSize)) {
        acutPrintf(L"\n长或宽不能太小！");
        return false;
    }
    // Taken before any setter runs, since the new base position, elevation and size may all move
    // the corner.
    const AcGePoint3d kept = CornerOf(rect, g_nRectBasePos);
    rect.SetBasePos(g_nRectBasePos);
    rect.SetElevation(g_bRect3D ? RectLengthInUnit(g_dRectElevation) : 0);
    // In drag mode the rectangle keeps the length and width it came with.
    if (editing_ || g_nRectCreateMode == kRectInsert) {
        rect.SetLength(RectLengthInUnit(g_dRectLength));
        rect.SetWidth(RectLengthInUnit(g_dRectWidth));
    }
    rect.SetThickness(g_bRect3D ? RectLengthInUnit(g_dRectThickness) : 0);
    rect.SetDiagonal(g_nRectDiagonal);
    if (editing_) {
        // The corner moves back in the rectangle's plane; the new elevation stays.
        const AcGePoint3d moved = CornerOf(rect, g_nRectBasePos);
        // World points are turned into the rectangle's own plane, where x and y lie in it and z is
        // the height. Leaving z out of the shift preserves the elevation just set. If the new
        // length took the corner 50 to the left, the centre moves 50 to the right.
        const AcGeMatrix3d toPlane = AcGeMatrix3d::planeToWorld(rect.GetNormal()).inverse();
        const AcGeVector3d shift = toPlane * kept - toPlane * moved;
        rect.SetCenter(rect.GetCenter() + AcGeVector3d(shift.x, shift.y));
    }
    return true;
}

void CCubicSetDlg::ExchangeRectRead(const TDbRect& rect) {
    g_nRectBasePos = rect.GetBasePos();
    g_dRectElevation = RectLengthInMillimetres(rect.GetElevation());
    g_dRectLength = RectLengthInMillimetres(rect.GetLength());
    g_dRectWidth = RectLengthInMillimetres(rect.GetWidth());
    g_dRectThickness = RectLengthInMillimetres(rect.GetThickness());
    g_nRectDiagonal = rect.GetDiagonal();
    // Whether the rectangle is 3D is derived from its values: an elevation of -500 counts, as its
    // sign is ignored. A flat one was written with zero elevation and thickness, so it reads back
    // as flat.
    g_bRect3D = std::abs(rect.GetElevation()) > KyvGeLib::_DIST_SNAP || rect.GetThickness() > KyvGeLib::_DIST_SNAP;
}
