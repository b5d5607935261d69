/*
 * Runs the straight flight's dialog in two modes that editing_ tells apart: beside the drag of a
 * new flight, without OK and Cancel, and as the editor of an existing one. A typed value goes
 * through OnValueChanged, which checks it, stores it, works out the sizes that depend on it and
 * renews the preview. While a flight is dragged, the flags cancelByChange_ and cancelByWidth_
 * interrupt the drag, for a changed value or for a width pick. GetEntityData has to run before the
 * window opens, because OnInitDialog arranges the controls by editing_.
 */
#include "module/stairs/line_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "host/geometry/point.h"
#include "module/app/input.h"
#include "package/entities/stairs/flights.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace line_stair_controls;

CLineStairCreateDlg::CLineStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_LINE_STAIR, parent), line_(g_lineStairValues) {
    SetInterruptFlags({&cancelByChange_, &cancelByWidth_});
    // The kept length may belong to another step count or to a ramp, so it is worked out again
    // before the boxes are filled.
    line_.length = FormatNumberByLuprec(line_.stepWidth.ToDouble() * Treads());
    // UpdateData comes first so that the preview sees the new ticks. Called with kNoId,
    // OnValueChanged takes no field and goes straight to ChangeDone.
    const auto read = [this](int id) {
        UpdateData();
        UpdatePreview();
        OnValueChanged(id, true);
    };
    OnClick({kLeftBeam, kRightBeam, kNoCut, kLowerCut, kDoubleCut, kUpperCut, kSlant, kOnGround},
            [this, read] { read(ui::kNoId); });
    OnClick({kNeed3D, kNeed2D}, [this, read] {
        UpdateControls();
        read(ui::kNoId);
    });
    OnClick(kAscent, [this] {
        // The new tick has to be read before WriteLength, since a ramp counts one tread more than
        // a stair with the same number of steps.
        UpdateData();
        WriteLength();
        Enable({kSlant, kOnGround}, values_.ascent != 0);
        UpdatePreview();
        OnValueChanged(kAscent, true);
    });
    OnClick(kPickWidth, [this] { PickWidth(); });
    On({kWidth, kStepWidth, kLength, kStepHeight, kStepNum, kStairHeightCombo}, ui::Event::KillFocus,
       [this](ui::EventArgs& e) {
           // Leaving a box takes its value unless the dialog is closing, the focus goes to Cancel
           // or the number is unchanged. Without the last test, merely tabbing through the boxes
           // would count as a change.
           if (closing_ || e.otherId == IDCANCEL || !Differs(e.id)) return;
           OnValueChanged(e.id, true);
       });
    // The chosen entry, not the text that the combo still shows.
    OnSelect(kStairHeightCombo, [this] {
        CComboBox combo = ComboBox(kStairHeightCombo);
        const int index = combo.GetCurSel();
        if (index < 0) return;
        combo.SetWindowText(combo.GetText(index));
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
}

// Destroys the window while this class's members still exist. The handlers capture this, and by
// the time the base destructor runs those members are gone.
CLineStairCreateDlg::~CLineStairCreateDlg() {
    DestroyWindow();
}

// With 20 steps a stair has 19 treads and a ramp 20. A stair with a single step gives 0, so a
// caller that divides has to allow for it.
int CLineStairCreateDlg::Treads() const {
    return values_.ascent ? values_.stepNum : values_.stepNum - 1;
}

void CLineStairCreateDlg::WriteLength() {
    line_.length = FormatNumberByLuprec(line_.stepWidth.ToDouble() * Treads());
    SetText(kLength, line_.length);
}

void CLineStairCreateDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_GroupStatus(dx, kRampGroup, line_.rampGroup);
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    // These three are written to the boxes but not read back here; they enter line_ through
    // OnValueChanged, which can refuse them.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kWidth, line_.width);
        DDX_Text(dx, kStepWidth, line_.stepWidth);
        DDX_Text(dx, kLength, line_.length);
    }
}

std::unique_ptr<AcDbEntity> CLineStairCreateDlg::CreateEntity() {
    if (original_) return std::make_unique<TDbLineStair>(*original_);
    auto stair = std::make_unique<TDbLineStair>();
    stair->setLayer(InitLayer(LAY_STAIR));
    return stair;
}

void CLineStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    CBaseStairDlg::SetEntityData(entity);
    auto& stair = static_cast<TDbLineStair&>(entity);
    stair.SetStairWidth(line_.width.ToDouble());
    stair.SetStepWidth(line_.stepWidth.ToDouble());
    // The rise comes from the exact step height times the count, so the rounding of the shown
    // height does not reach the flight.
    stair.SetRise(StairRise(ExactStepHeight() * values_.stepNum, values_.stepNum));
    if (editing_) original_ = std::make_unique<TDbLineStair>(stair);
}

void CLineStairCreateDlg::GetEntityData(const AcDbEntity& entity) {
    CBaseStairDlg::GetEntityData(entity);
    const auto& stair = static_cast<const TDbLineStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbLineStair>(stair);
    // Has to be loaded before the length at the end, because Treads() reads the count.
    values_.stepNum = stair.GetStepNum();
    line_.width = FormatNumberByLuprec(stair.GetStairWidth());
    values_.stepHeight = FormatStepHeight(stair.GetStepHeight());
    line_.stepWidth =
        stair.IsAscent() ? FormatLength(stair.GetStepWidth()) : FormatNumberByLuprec(stair.GetStepWidth());
    line_.length = FormatNumberByLuprec(stair.GetStepWidth() * Treads());
}

int CLineStairCreateDlg::ShowMessage(const CString& text) {
    return MessageBox(text, kStairBoxCaption);
}

void CLineStairCreateDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData(false);
}

void CLineStairCreateDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    // Lets digits alone be typed, so neither a sign nor a decimal point gets into the count.
    Item<CEdit>(kStepNum).SetCharFilter(
        [](const CString&, int, wchar_t typed) { return typed >= L'0' && typed <= L'9'; });
    if (!editing_) {
        values_.elevation = L"0";
        // A new flight is finished by the drag, not by a button.
        Show({IDOK, IDCANCEL}, false);
    } else {
        Enable(kElevation, true);
    }
    UpdateData(false);
    // Set after the boxes are filled: until then OnValueChanged returns at once, so the filling is
    // not mistaken for input.
    initDone_ = true;
    UpdatePreview();
}

// Compares numbers, not text, so 1200 and 1200.0 are the same, and a difference below _DIST_SNAP
// is no change. An id without a kept value counts as changed.
bool CLineStairCreateDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    switch (id) {
        case kWidth:
            return differs(line_.width);
        case kStepWidth:
            return differs(line_.stepWidth);
        case kLength:
            return differs(line_.length);
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kStairHeightCombo:
            return differs(values_.stairHeight);
        default:
            return true;
    }
}

bool CLineStairCreateDlg::OnValueChanged(int id, bool report) {
    // inChange_ stops re-entry: the cases below write to other boxes and may show messages, and a
    // change reported meanwhile must not be handled inside this one. The guard resets it on each
    // way out.
    if (!Item(kPreview).IsWindow() || !initDone_ || inChange_) return false;
    if (id != ui::kNoId && !Item(id).IsWindow()) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = id == ui::kNoId ? CString() : GetText(id);
    const double value = text.ToDouble();
    switch (id) {
        case kWidth:
            if (value > 0 && IsWithinBound(value)) {
                line_.width = text;
                UpdatePreview();
            } else {
                Refuse(id, value > 0 ? L"梯段宽度太大!" : L"梯段宽度太小!", line_.width, report);
            }
            break;
        case kStairHeight:
        case kStairHeightCombo:
            if (const StairRefusal refusal = TakeStairHeight(text)) {
                Refuse(id, *refusal, values_.stairHeight, report);
            } else {
                WriteLength();
                UpdatePreview();
            }
            break;
        case kStepNum:
            if (const StairRefusal refusal = TakeStepNum(GetInt(id))) {
                Refuse(id, *refusal, Format(L"%d", values_.stepNum), report);
            } else {
                // A ramp keeps its length and a stair its step width. For 18 steps, a ramp 5400
                // long gets steps of 5400 / 18 = 300, while a stair with steps of 270 becomes 270
                // * 17 = 4590 long.
                if (values_.ascent) {
                    line_.stepWidth = FormatNumberByLuprec(line_.length.ToDouble() / values_.stepNum);
                    SetText(kStepWidth, line_.stepWidth);
                } else {
                    WriteLength();
                }
                UpdatePreview();
            }
            break;
        case kStepHeight:
            // While it is typed the box keeps the typed text; the count follows at once.
            if (const StairRefusal refusal = TakeStepHeight(value, report)) {
                Refuse(id, *refusal, values_.stepHeight, report);
            } else {
                WriteLength();
                UpdatePreview();
            }
            break;
        case kStepWidth:
            if (value > 0) {
                line_.stepWidth = text;
                WriteLength();
                UpdatePreview();
            } else {
                Refuse(id, L"踏步宽度太小!", line_.stepWidth, report);
            }
            break;
        case kLength:
            if (value > 0) {
                // AcceptLength has already put the old length back when it answers false, so just
                // the message is left to show.
                if (!AcceptLength(text)) ShowMessage(L"梯段长度太小");
            } else {
                Refuse(id, L"梯段长度太小!", line_.length, report);
            }
            break;
        default:
            break;
    }
    // Also reached after a refusal and for ids without a case, such as kNoId and kAscent, whose
    // state UpdateData has read beforehand.
    ChangeDone(cancelByChange_);
    return false;
}

// Tries the length on a real flight. The new values have to be in line_ first, because
// SetEntityData reads them from there; if the flight is not valid, line_ and both boxes go back to
// what they were.
bool CLineStairCreateDlg::AcceptLength(const CString& text) {
    const LineStairValues kept = line_;
    line_.length = text;
    // A length of 5130 over 19 treads gives 270. The lower limit of 1 avoids dividing by zero for
    // a stair with a single step.
    line_.stepWidth = FormatLength(text.ToDouble() / std::max(Treads(), 1));
    SetText(kStepWidth, line_.stepWidth);
    auto test = CreateEntity();
    SetEntityData(*test);
    if (IsValidEntity(*test)) {
        UpdatePreview();
        return true;
    }
    line_ = kept;
    SetText(kLength, line_.length);
    SetText(kStepWidth, line_.stepWidth);
    return false;
}

void CLineStairCreateDlg::PickWidth() {
    if (editing_) {
        BeginEditorCommand();
        const CString prompt = L"\n梯段宽度<" + FormatNumberByLuprec(line_.width.ToDouble()) + L">:";
        double width = 0;
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        const int status = acedGetDist(nullptr, prompt, width);
        CompleteEditorCommand();
        if (status == RTNORM) {
            // The picked width is put into the box and taken from there, so it meets the same
            // limits as a typed one. Any status but RTNORM leaves the width alone.
            SetText(kWidth, FormatNumberByLuprec(width));
            OnValueChanged(kWidth, true);
        }
        return;
    }
    // A drag is running here, so the pick is not made at once: the request is noted in pickWidth_,
    // the window gets out of the way and the drag is interrupted.
    pickWidth_ = true;
    ShowWindow(false);
    InterruptDrag(cancelByWidth_);
}

void CLineStairCreateDlg::OnClose() {
    // Moves the focus to Cancel first, so that the KillFocus handler sees IDCANCEL and does not
    // take a half-typed value on the way out.
    if (editing_) Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnClose();
}

void CLineStairCreateDlg::OnEscape() {
    if (editing_) {
        Item(IDCANCEL).SetFocus();
        return CBaseStairDlg::OnEscape();
    }
    // For a new flight Escape interrupts the drag instead of going to the base class's handling.
    InterruptDrag(cancelByChange_);
}
