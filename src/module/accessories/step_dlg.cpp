/*
 * Runs the modeless dialog that holds a step's settings while the drawing asks for points.
 * ReadSettings() brings the stored sizes into drawing units, DoDataExchange() moves them between
 * the controls and values_, and the destructor writes them back. The field handlers pull the
 * controls in, adjust dependent values and push them out again. A change of drawing mode or layout
 * sends Esc to break off the running prompt, and the command then learns from GetDrawType(),
 * IsRestartSet() or g_bStepCancelEnds why it was cancelled.
 */
#include "module/accessories/step_dlg.h"

#include <algorithm>
#include <cmath>

#include "host/base/ini_file.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "package/entities/accessories/step.h"
#include "package/services/config.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kSection[] = L"StepNew";
constexpr int kMostSteps = TDbStep::kMostSteps;

}  // namespace

// 450 prints as "450.000000" and is cut to "450." and then "450"; the first trim stops at the
// point, so the number's own zeros stay. A text without a point is not trimmed for that same
// reason. A tiny negative such as -0.0000001 would end as "-0" and gives "0".
CString TrimmedNumber(double value) {
    CString text = Format(L"%f", value);
    if (text.Find(L'.') >= 0) {
        text.TrimRight(L"0");
        text.TrimRight(L".");
    }
    return text == L"-0" ? CString(L"0") : text;
}

CStepNew::CStepNew(CWnd* parent) : CModelessDialog(IDD_STEP_NEW, parent) {
    ReadSettings();
    elevation_ = values_.elevation.ToDouble();

    for (int mode = kStepOneSide; mode <= kStepFree; ++mode)
        OnClick(kModeTools[mode - 1], [this, mode] { OnModeTool(mode); });
    OnClick(kToolOrdinary, [this] { values_.ordinary = 1; });
    OnClick(kToolSunken, [this] { values_.ordinary = 0; });
    OnClick({kToolBasePlatform, kToolBaseContour}, [this] {
        values_.baseIsPlatform = IsChecked(kToolBasePlatform);
        UpdateLayoutControls();
    });
    OnKillFocus({kTotalHeight, kStepHeight}, [this] { RecountFromTotal(); });
    OnChange(kCount, [this] { OnCountChanged(); });
    OnKillFocus({kStepWidth, kPlatformWidth}, [this] {
        UpdateData();
        UpdateData(false);
    });
    OnKillFocus(kElevation, [this] { OnElevationLeft(); });
    OnSetFocus(kExtendDistance, [this] { shownExtend_ = GetText(kExtendDistance); });
    OnKillFocus(kExtendDistance, [this] { OnExtendDistanceLeft(); });
    OnClick({kNoStepAtStart, kNoStepAtEnd}, [this] { UpdateData(); });
    // Clicking one of the two side checks on clears the other, so the latest click wins; both may
    // be off.
    OnClick(kLayOutside, [this] {
        UpdateData();
        if (values_.layOutside && values_.layDoorSide) values_.layDoorSide = 0;
        UpdateData(false);
    });
    OnClick(kLayDoorSide, [this] {
        UpdateData();
        if (values_.layOutside && values_.layDoorSide) values_.layOutside = 0;
        UpdateData(false);
    });
    OnClick({kLayAtEndRadio, kLayAtMiddleRadio, kLayAtOpeningRadio}, [this] { OnLayRadio(); });
    // While the jig's prompt is open, the button does not start a second one. It types the keyword
    // P1 instead, and TStepJig::RunPickKeyword() calls PickExtendDistance() once the drag has
    // returned. P2 does the same for the platform width.
    OnClick(kPickExtendDistance, [this] {
        if (waiting_) return SendCommandToExecute(L"P1\n");
        PickExtendDistance();
    });
    OnClick(kPickPlatformWidth, [this] {
        if (waiting_) return SendCommandToExecute(L"P2\n");
        PickPlatformWidth();
    });
}

CStepNew::~CStepNew() {
    restart_ = false;
    WriteSettings();
    DestroyWindow();
}

// The file holds millimetres, so each length is multiplied by the unit factor and WriteSettings()
// divides by it again. With a factor of 0.001 a stored 450 becomes 0.45. A missing key falls back
// on the default in values_, which is in millimetres too and is scaled alike. Run this once only,
// on fresh values: a second run would scale those defaults twice.
void CStepNew::ReadSettings() {
    const IniFile ini(GetDlgDefaultDataPath());
    const double factor = DocGetUnitFactor();
    const auto number = [&](const wchar_t* key, double current) {
        const std::optional<CString> text = ini.Find(kSection, key);
        return (text ? text->ToDouble() : current) * factor;
    };
    const auto text = [&](const wchar_t* key, const CString& current) {
        return TrimmedNumber(ini.GetString(kSection, key, current).ToDouble() * factor);
    };
    StepValues& v = values_;
    v.drawType = ini.GetInt(kSection, L"StepDrawType", v.drawType);
    v.totalHeight = number(L"StepHighSum", v.totalHeight);
    v.count = ini.GetInt(kSection, L"StepNum", v.count);
    v.stepHeight = number(L"StepHight", v.stepHeight);
    v.stepWidth = number(L"StepWidth", v.stepWidth);
    v.platformWidth = number(L"StepPlateWidth", v.platformWidth);
    v.elevation = text(L"StepElevation", v.elevation);
    v.noStepAtStart = ini.GetInt(kSection, L"StartWithoutStep", v.noStepAtStart);
    v.noStepAtEnd = ini.GetInt(kSection, L"EndWithoutStep", v.noStepAtEnd);
    v.ordinary = ini.GetInt(kSection, L"IsOrdinaryStep", v.ordinary);
    v.baseIsPlatform = ini.GetInt(kSection, L"StepSurfaceIsPlate", v.baseIsPlatform);
    v.layType = std::clamp(ini.GetInt(kSection, L"StepLayType", v.layType), 0, 2);
    v.extendDistance = text(L"StepExtendDis", v.extendDistance);
    v.layOutside = ini.GetInt(kSection, L"StepLayBldOutside", v.layOutside);
    v.layDoorSide = ini.GetInt(kSection, L"StepLayDoorOpenSide", v.layDoorSide);
    v.count = std::clamp(v.count, 1, kMostSteps);
}

void CStepNew::WriteSettings() const {
    IniFile ini(GetDlgDefaultDataPath());
    const double factor = DocGetUnitFactor();
    const auto size = [&](double value) { return Format(L"%f", value / factor); };
    const auto text = [&](const CString& value) { return Format(L"%g", value.ToDouble() / factor); };
    const StepValues& v = values_;
    ini.Set(kSection, L"StepDrawType", v.drawType);
    ini.Set(kSection, L"StepHighSum", size(v.totalHeight));
    ini.Set(kSection, L"StepNum", v.count);
    ini.Set(kSection, L"StepHight", size(v.stepHeight));
    ini.Set(kSection, L"StepWidth", size(v.stepWidth));
    ini.Set(kSection, L"StepPlateWidth", size(v.platformWidth));
    ini.Set(kSection, L"StepElevation", text(v.elevation));
    ini.Set(kSection, L"StartWithoutStep", v.noStepAtStart);
    ini.Set(kSection, L"EndWithoutStep", v.noStepAtEnd);
    ini.Set(kSection, L"IsOrdinaryStep", v.ordinary);
    ini.Set(kSection, L"StepSurfaceIsPlate", v.baseIsPlatform);
    ini.Set(kSection, L"StepLayType", v.layType);
    ini.Set(kSection, L"StepExtendDis", text(v.extendDistance));
    ini.Set(kSection, L"StepLayBldOutside", v.layOutside);
    ini.Set(kSection, L"StepLayDoorOpenSide", v.layDoorSide);
    if (const FileResult saved = ini.Save(); !saved) acutPrintf(L"\n" + saved.error);
}

void CStepNew::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Item<CSpinButtonCtrl>(kCountSpin).SetRange(1, kMostSteps);
    const int mode =
        values_.drawType >= kStepOneSide && values_.drawType <= kStepAlongWall + 1 ? values_.drawType : kStepFree;
    values_.drawType = mode;
    SetCheck(kModeTools[mode - 1]);
    SetCheck(values_.ordinary ? kToolOrdinary : kToolSunken);
    SetCheck(values_.baseIsPlatform ? kToolBasePlatform : kToolBaseContour);
    // OnCountChanged() falls back on this number, so it must match the count on show from the
    // start.
    shownCount_ = values_.count;
    UpdateLayoutControls();
    restart_ = false;
}

void CStepNew::DoDataExchange(CDataExchange& dx) {
    StepValues& v = values_;
    DDX_Text(dx, kTotalHeight, v.totalHeight);
    DDX_Text(dx, kCount, v.count);
    DDX_Text(dx, kStepHeight, v.stepHeight);
    DDX_Text(dx, kStepWidth, v.stepWidth);
    DDX_Text(dx, kPlatformWidth, v.platformWidth);
    DDX_Text(dx, kElevation, v.elevation);
    DDX_Check(dx, kNoStepAtStart, v.noStepAtStart);
    DDX_Check(dx, kNoStepAtEnd, v.noStepAtEnd);
    DDX_Radio(dx, kLayAtEndRadio, v.layType);
    DDX_Text(dx, kExtendDistance, v.extendDistance);
    DDX_Check(dx, kLayOutside, v.layOutside);
    DDX_Check(dx, kLayDoorSide, v.layDoorSide);
}

// With restart_ cleared, PlaceByJig() takes the cancel caused by Esc for the end of the command
// and not for a change of layout.
void CStepNew::OnClose() {
    restart_ = false;
    SendCommandToExecute(L"\x1b");
}

int CStepNew::GetDrawType() {
    for (int mode = kStepOneSide; mode <= kStepFree; ++mode)
        if (IsChecked(kModeTools[mode - 1])) return values_.drawType = mode;
    return values_.drawType;
}

int CStepNew::GetLaySide() {
    UpdateData();
    if (values_.layDoorSide) return kSideDoorOpens;
    return values_.layOutside ? kSideBuildingOutside : kSideAsked;
}

const StepValues& CStepNew::Values() {
    UpdateData();
    values_.drawType = GetDrawType();
    return values_;
}

void CStepNew::EnableDrawTypeButtons(bool enable) {
    for (const int tool : kModeTools)
        Enable(tool, enable || IsChecked(tool));
}

// A corner step has an extension but no choice of layout, and only a step along a wall can leave
// out its two ends. The mode and layout are read from values_, so callers must have updated these
// first.
void CStepNew::UpdateLayoutControls() {
    SetText(kPickPlatformWidth, values_.baseIsPlatform ? L"平台宽度<" : L"台阶总宽<");
    const int mode = values_.drawType;
    const bool laid = mode == kStepOneSide || mode == kStepThreeSides || mode == kStepArc;
    Show({kPickExtendDistance, kExtendDistance}, laid || mode == kStepInCorner);
    Show({kLayGroup, kLayAtEndRadio, kLayAtMiddleRadio, kLayAtOpeningRadio, kLayOutside, kLayDoorSide}, laid);
    Show({kNoStepAtStart, kNoStepAtEnd}, mode == kStepAlongWall);
    Enable({kLayOutside, kLayDoorSide}, values_.layType == kLayAtOpening);
}

// The total height leads: the count is the total over the step height, rounded, and the step
// height is recomputed so that the steps fill the total. 500 over 150 is 3.33, giving 3 steps of
// 166.67. If only the total is 0, it becomes step height times count; if only the step height is
// 0, it becomes total over count.
void CStepNew::RecountFromTotal() {
    UpdateData();
    // A step height of 0 would give no count at all: the values stay as they were.
    if (values_.stepHeight > 0 && values_.totalHeight > 0) {
        values_.count = std::clamp(static_cast<int>(values_.totalHeight / values_.stepHeight + 0.5), 1, kMostSteps);
        values_.stepHeight = values_.totalHeight / values_.count;
    } else {
        values_.totalHeight = values_.stepHeight > 0 ? values_.stepHeight * values_.count : values_.totalHeight;
        values_.stepHeight = values_.totalHeight / values_.count;
    }
    shownCount_ = values_.count;
    UpdateData(false);
}

void CStepNew::OnCountChanged() {
    if (!IsInitialized()) return;
    const int typed = GetInt(kCount);
    if (typed >= 1 && typed <= kMostSteps) {
        UpdateData();
        values_.stepHeight = values_.totalHeight / values_.count;
        shownCount_ = values_.count;
        // Only this field is written, because UpdateData(false) would also rewrite the count while
        // it is being typed. With a total of 450, typing 4 shows 112.5.
        SetText(kStepHeight, Format(L"%g", values_.stepHeight));
    } else if (!GetText(kCount).IsEmpty()) {
        // A number out of range gives way to the last good count. An empty field is left alone, so
        // the old number can be deleted first.
        values_.count = shownCount_;
        SetText(kCount, Format(L"%d", shownCount_));
    }
}

// New steps take their elevation from elevation_, so a typed value takes effect when the field is
// left.
void CStepNew::OnElevationLeft() {
    UpdateData();
    elevation_ = values_.elevation.ToDouble();
    values_.elevation = TrimmedNumber(elevation_);
    UpdateData(false);
}

void CStepNew::OnExtendDistanceLeft() {
    const CString typed = GetText(kExtendDistance);
    // IsNumberText() accepts an empty text, hence the separate test. After a refusal the rest of
    // the method runs on the text put back.
    if (typed.IsEmpty() || !IsNumberText(typed)) {
        MessageBox(L"请输入数值!", L"Varnel软件", MB_ICONEXCLAMATION);
        SetText(kExtendDistance, shownExtend_);
    }
    UpdateData();
    values_.extendDistance = TrimmedNumber(values_.extendDistance.ToDouble());
    UpdateData(false);
}

// The flag must be false before Esc reaches the prompt, or the opening selection would take it for
// a wish to stop. The jig and the outline modes notice the change by comparing GetDrawType() with
// the mode they started in.
void CStepNew::OnModeTool(int mode) {
    if (IsChecked(kModeTools[mode - 1])) values_.drawType = mode;
    UpdateLayoutControls();
    g_bStepCancelEnds = false;
    SendCommandToExecute(L"\x1b");
}

// The drawing mode is unchanged here, so restart_ is what tells PlaceByJig() to begin another step
// instead of ending. It is set before the Esc is sent.
void CStepNew::OnLayRadio() {
    UpdateData();
    UpdateData(false);
    Enable({kLayOutside, kLayDoorSide}, values_.layType == kLayAtOpening);
    UpdateLayoutControls();
    restart_ = true;
    SendCommandToExecute(L"\x1b");
}

// The controls are pulled in first, so that writing them back does not lose what was typed. Unlike
// OnLayRadio() this sends no Esc and sets no restart: the jig calls it after its own prompt has
// ended.
void CStepNew::SetLayType(int layType) {
    UpdateData();
    values_.layType = layType;
    UpdateData(false);
    UpdateLayoutControls();
}

void CStepNew::PickExtendDistance() {
    const CString prompt = L"\n外延距离<" + FormatNumberByLuprec(values_.extendDistance.ToDouble()) + L">:";
    double distance = 0;
    if (GetDistWithin(nullptr, prompt, distance, RSG_NOZERO | RSG_NONEG) != RTNORM) return;
    // Kept as measured; the prompt shows it rounded.
    values_.extendDistance = Format(L"%.10g", distance);
    UpdateData(false);
}

void CStepNew::PickPlatformWidth() {
    UpdateData();
    double width = values_.platformWidth;
    const CString prompt = values_.baseIsPlatform ? L"\n平台宽度" : L"\n台阶总宽";
    if (GetDistWithDefault(prompt, width, RSG_NOZERO | RSG_NONEG) != RTNORM) return;
    values_.platformWidth = width;
    UpdateData(false);
}

// The first character must be a digit or a minus, later ones digits or points, and a point may not
// come last. So "-12.5" passes, while ".5", "5." and "+3" do not.
bool CStepNew::IsNumberText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        const bool digit = c >= L'0' && c <= L'9';
        if (i == 0 ? !(digit || c == L'-') : !(digit || (c == L'.' && i + 1 < text.GetLength()))) return false;
    }
    return true;
}
