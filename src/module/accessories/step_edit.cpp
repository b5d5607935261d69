// EditStep, the double-click editor of a step, and TStepStoneSwitch, which switches the steps of single edges.
#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/commands.h"
#include "module/accessories/edge_switch.h"
#include "module/accessories/step_edit_dlg.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/entities/accessories/step.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

namespace {

constexpr int kMostSteps = TDbStep::kMostSteps;

// The dialog works on this object through a reference, so EditStep() finds the result here after
// DoModal(). It fills each field from the step beforehand, so nothing of an earlier edit shows.
StepEditValues g_stepEditValues;

}  // namespace

CStepDlg::CStepDlg(CWnd* parent) : CDialog(IDD_STEP_EDIT, parent), values_(g_stepEditValues) {
    OnClick(kPlatformFace, [this] { baseIsPlatform = 1; });
    OnClick(kContourFace, [this] { baseIsPlatform = 0; });
    OnClick(kSunken, [this] { UpdateData(); });
    OnKillFocus({kStepHeight, kTotalHeight}, [this] { RecountSteps(); });
    OnKey(kStepHeight, VK_RETURN, [this] { RecountSteps(); });
}

void CStepDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetCheck(baseIsPlatform ? kPlatformFace : kContourFace);
    shown_ = values_;
    edited_ = values_;
}

void CStepDlg::OnOK() {
    if (!UpdateData()) return;
    // The step's own texts, kept in edited_, go along with each size. A false answer leaves the
    // dialog open, as EndDialog() is not reached.
    if (!TakeSizes(*this,
                   {{kStepWidth, &values_.stepWidth, edited_.stepWidth},
                    {kStepHeight, &values_.stepHeight, edited_.stepHeight},
                    {kTotalHeight, &values_.totalHeight, edited_.totalHeight}},
                   L"Varnel软件"))
        return;
    EndDialog(IDOK);
}

void CStepDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kStepWidth, values_.stepWidth);
    DDX_Text(dx, kStepHeight, values_.stepHeight);
    DDX_Text(dx, kCount, values_.count);
    DDX_Text(dx, kTotalHeight, values_.totalHeight);
    DDX_Text(dx, kElevation, values_.elevation);
    DDX_Check(dx, kSunken, sunken);
}

// A total of 500 over a step of 150 is 3.33: the count becomes 3 and the step height 166.67, kept
// as text with two decimals. shown_ is renewed each time, so a later refusal returns to the last
// accepted values.
void CStepDlg::RecountSteps() {
    UpdateData();
    const double total = values_.totalHeight.ToDouble();
    const double step = values_.stepHeight.ToDouble();
    if (total <= 0 || step <= 0) {
        values_ = shown_;
    } else {
        values_.count = std::clamp(static_cast<int>(total / step + 0.5), 1, kMostSteps);
        values_.stepHeight = Format(L"%.2f", total / values_.count);
    }
    shown_ = values_;
    UpdateData(false);
}

// The step stores its base surface and kind in signs: a negative width means the contour is the
// base, and opposite signs of width and height mean sunken. The dialog shows plain sizes, so the
// signs come off here and go back on below. A step of -300 by 150 appears as 300 and 150, contour,
// sunken. It is opened for writing only after OK.
int EditStep(AcDbObjectId id) {
    TAcDbObjectPtr<TDbStep> step(id);
    if (!step) return RTERROR;
    const double width = step->GetStepWidth();
    const double height = step->GetStepHeight();
    const int count = step->GetStepNum();

    CStepDlg dialog;
    StepEditValues& values = dialog.Values();
    values.elevation = FormatNumberByLuprec(step->GetElevation());
    values.count = count;
    dialog.baseIsPlatform = width < 0 ? 0 : 1;
    values.totalHeight = FormatNumberByLuprec(std::abs(count * height));
    values.stepHeight = Format(L"%.2f", std::abs(height));
    values.stepWidth = FormatNumberByLuprec(std::abs(width));
    dialog.sunken = width * height < 0;
    if (dialog.DoModal() != IDOK) return RTNORM;

    double newWidth = values.stepWidth.ToDouble();
    double newHeight = values.stepHeight.ToDouble();
    // A count or size of 0 would leave a step that draws nothing: those keep the step's own.
    const int newCount = values.count >= 1 ? values.count : count;
    if (newWidth <= 0) newWidth = std::abs(width);
    if (newHeight <= 0) newHeight = std::abs(height);
    // On the contour an ordinary step has both signs negative and a sunken one only the width. On
    // the platform an ordinary step has neither and a sunken one only the height.
    // StepValues::SignedWidth() and SignedHeight() follow the same rule.
    if (!dialog.baseIsPlatform) {
        newWidth = -newWidth;
        if (!dialog.sunken) newHeight = -newHeight;
    } else if (dialog.sunken) {
        newHeight = -newHeight;
    }
    if (!step.upgradeOpen()) return RTERROR;
    step->SetStepWidth(newWidth);
    step->SetStepHeight(newHeight);
    step->SetStepNum(newCount);
    step->SetElevation(values.elevation.ToDouble());
    return RTNORM;
}

void TStepStoneSwitch() {
    SwitchEdges(L"\n请选择台阶<退出>: ", L"KYV_STEP", L"\n请点取需要添加或删除踏步的台阶边界<退出>:",
                [](AcDbObjectId id, const AcGePoint3d& point) {
                    TAcDbObjectPtr<TDbStep> step(id, AcDb::kForWrite);
                    if (!step) return false;
                    // The edge's number in the outline is also its number for SetStepAt(). A click
                    // that hits no edge changes nothing but still gives true; false means that the
                    // step could not be opened.
                    const int edge = EdgeUnder(step->GetStepOutline(), point);
                    if (edge >= 0) step->SetStepAt(edge, !step->HasStepAt(edge));
                    return true;
                });
}
