/*
 * Keeps the dialog's values in step with the drawing while the command sits at a prompt. A
 * control's handler stores its value, notes an action and sends an Escape; the cancelled command
 * then calls RunAction, which prompts or rewrites the patterns in m_objects. The values live in
 * globals that DoDataExchange moves to and from the controls, so they outlast the dialog, while
 * the pattern's name is kept in the registry. ApplyTo is the one place that turns these values
 * into properties of a pattern, for new, previewed and existing ones alike.
 */
#include "module/roofs/line_pattern_dlg.h"

#include <cmath>

#include "host/base/home.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/openings/insert/style_libraries.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kDefaultPattern[] = L"LinePat(45度线)";

TRegProperty PatternSetting() {
    return TRegProperty(GetRegLocation(), L"Settings");
}

double Number(const CString& text) {
    return text.ToDouble();
}

}  // namespace

CGraphicDlg::CGraphicDlg() : CModelessDialog(IDD_LINE_PATTERN) {
    // A missing or empty setting falls back to the default, so LoadUnit has a name to look for.
    if (!PatternSetting().GetValue(L"LinePattern", pattern_) || pattern_.IsEmpty()) pattern_ = kDefaultPattern;
    OnClick(kPickWidth, [this] { Signal(kWidthInput); });
    OnClick(kPreview, [this] {
        CString item = pattern_;
        if (!PickLibraryItem(LibraryDir() + L"LinePat.MBQ", true, item)) return;
        if (!item.IsEmpty()) {
            pattern_ = item;
            WritePatternName();
        }
        UpdateData(false);
        Signal(kReapply);
    });
    OnClick(kFill, [this] {
        // Read first, so that Enable sees the new state of the check box.
        UpdateData();
        Enable(kFillPercent, g_bLinePatternFill);
        if (!m_objects.empty()) Signal(kReapply);
    });
    On({kWidth, kFillPercent}, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        if (!fields_.Take(args.id)) return;
        UpdateData();
        // Only a click into the drawing re-applies, not a move to another field.
        if (args.otherId == ui::kNoId) Signal(kReapply);
    });
    const std::pair<int, int> aligns[] = {{kSelfAdjust, 0}, {kBothEnds, 1}, {kMiddle, 2}};
    for (const auto& [id, value] : aligns)
        OnClick(id, [this, value] {
            g_nLinePatternAlign = value;
            Signal(kReapply);
        });
    const std::pair<int, int> bases[] = {{kBaseMiddle, 0}, {kBaseLeft, 1}, {kBaseRight, 2}};
    for (const auto& [id, value] : bases)
        OnClick(id, [this, value] {
            g_nLinePatternBase = value;
            Signal(kReapply);
        });
    // The two drawing tools pass on the action already noted. With kNoAction, DrawPath ends the
    // current path, and the command's loop then reads the new mode.
    OnClick(kToolDraw, [this] {
        g_nLinePatternDrawMode = 1;
        Signal(m_nAction);
    });
    OnClick(kToolCurve, [this] {
        g_nLinePatternDrawMode = 0;
        Signal(m_nAction);
    });
    OnClick(kToolPick, [this] { Signal(kTakeParameters); });
    OnDraw(kPreview, [this](CDC&) { preview_.PaintSlide(pattern_); });
}

CGraphicDlg::~CGraphicDlg() {
    DestroyWindow();
}

void CGraphicDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    m_nAction = kNoAction;
    Enable(kFillPercent, g_bLinePatternFill);
    SetCheck(kToolDraw, g_nLinePatternDrawMode == 1);
    SetCheck(kToolCurve, g_nLinePatternDrawMode == 0);
    preview_.PaintSlide(pattern_);
    fields_.Remember();
}

void CGraphicDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_MillimetreText(dx, kWidth, g_strLinePatternWidth);
    DDX_Radio(dx, kSelfAdjust, g_nLinePatternAlign);
    DDX_Radio(dx, kBaseMiddle, g_nLinePatternBase);
    DDX_Check(dx, kFill, g_bLinePatternFill);
    DDX_Text(dx, kFillPercent, g_dLinePatternFillPercent);
    if (!dx.IsSaving()) preview_.PaintSlide(pattern_);
}

void CGraphicDlg::OnClose() {
    // The command takes a cancel with this flag set as the end of the run, the same as an Escape
    // typed by the user.
    m_bClosed = true;
    SendCommandToExecute(L"\x1b");
}

void CGraphicDlg::Signal(int action) {
    // Both fields must be set before the Escape goes out: the command reads them when its prompt
    // returns cancelled, and a false m_bClosed tells it to run the action and go on.
    m_nAction = action;
    m_bClosed = false;
    SendCommandToExecute(L"\x1b");
}

void CGraphicDlg::WritePatternName() {
    PatternSetting().SetValue(L"LinePattern", pattern_);
    preview_.PaintSlide(pattern_);
}

AcDbObjectId CGraphicDlg::LoadUnit() const {
    return LoadDwbBlock(pattern_);
}

bool CGraphicDlg::ApplyTo(TDbPolyPathArray& pattern) {
    // Loaded before anything is written, so a failure leaves the pattern as it was. The path is
    // left to the caller.
    const AcDbObjectId unit = LoadUnit();
    if (unit.isNull()) return false;
    // Alignment 0 sets neither flag, 1 sets both and 2 sets equal scale alone; PickParameters
    // reads them back the same way.
    pattern.SetEqualScale(g_nLinePatternAlign != 0);
    pattern.SetAutoExpand(g_nLinePatternAlign == 1);
    constexpr int kBaseTypes[] = {TDbPolyPathArray::kBaseCenter, TDbPolyPathArray::kBaseLeft,
                                  TDbPolyPathArray::kBaseRight};
    // The clamp keeps an index such as -1 inside the table.
    pattern.SetBaseType(kBaseTypes[std::clamp(g_nLinePatternBase, 0, 2)]);
    // 80 percent gives a ratio of 0.8; with the fill off the ratio is 1.
    pattern.SetRatio(g_bLinePatternFill ? g_dLinePatternFillPercent / 100 : 1.0);
    // A width that no pattern can have, such as "nan" or 0, leaves the pattern's own.
    const double width = Number(g_strLinePatternWidth) * DocGetUnitFactor();
    if (std::isfinite(width) && width > 0) pattern.SetUnitHeight(width);
    pattern.SetUnitId(unit);
    return true;
}

// Each pattern keeps its own path.
void CGraphicDlg::ApplyToObjects() {
    UpdateData();
    for (const AcDbObjectId id : m_objects) {
        TAcDbObjectPtr<TDbPolyPathArray> pattern(id, AcDb::kForWrite);
        // An object that does not open is passed over. A unit that does not load ends the loop, as
        // the remaining patterns would need the same one.
        if (pattern && !ApplyTo(*pattern)) return;
    }
}

void CGraphicDlg::PromptWidth() {
    UpdateData();
    bool changed = false;
    {
        XPushAutoHide hidden(this);
        double width = Number(g_strLinePatternWidth) * DocGetUnitFactor();
        acutPrintf(L"\n图案宽度<退出>:<" + FormatLengthByLuprec(width) + L">:");
        if (GetDistWithin(nullptr, L"", width, RSG_NOZERO | RSG_NONEG) == RTNORM) {
            // Back to millimetres, rounded to six decimals to drop the noise of the division:
            // 119.9999999996 becomes 120.
            g_strLinePatternWidth = Format(L"%.10g", std::round(width / DocGetUnitFactor() * 1e6) / 1e6);
            m_nAction = kNoAction;
            changed = true;
        }
    }
    // The controls must get the new width first, because ApplyToObjects begins by reading them and
    // would bring the old one back.
    UpdateData(false);
    if (changed && !m_objects.empty()) ApplyToObjects();
}

void CGraphicDlg::PickParameters() {
    {
        XPushAutoHide hidden(this);
        AcDbObjectId picked;
        if (SelectEntity(L"\n请拾取参考线图案<返回对话框>:", picked, TRBList::Type(L"KYV_PATH_ARRAY")) == RTNORM)
            if (const TAcDbObjectPtr<TDbPolyPathArray> pattern(picked); pattern) {
                // Whole millimetres: a unit height of 120.4 mm is taken as 120.
                g_strLinePatternWidth = Format(L"%.0f", pattern->GetUnitHeight() / DocGetUnitFactor());
                const int base = pattern->GetBaseType();
                g_nLinePatternBase = base == TDbPolyPathArray::kBaseCenter  ? 0
                                     : base == TDbPolyPathArray::kBaseRight ? 2
                                                                            : 1;
                const double percent = pattern->GetRatio() * 100;
                // A ratio within 0.1 percent of full counts as no fill: 0.9995 gives 99.95 and
                // leaves the box clear, 0.8 gives 80 and checks it.
                g_bLinePatternFill = std::abs(percent - 100) > 0.1;
                g_dLinePatternFillPercent = percent;
                g_nLinePatternAlign = !pattern->IsEqualScale() ? 0 : pattern->IsAutoExpand() ? 1 : 2;
                const CString block = SymbolName(pattern->GetUnitId());
                // The text after the last "$" names the library item: a block "A$B" gives
                // "LinePat(B)". Without a "$", or with nothing after it, the current pattern
                // stays.
                const int dollar = block.ReverseFind(L'$');
                const CString part = dollar >= 0 ? block.Mid(dollar + 1) : CString();
                if (!part.IsEmpty()) {
                    pattern_ = L"LinePat(" + part + L")";
                    WritePatternName();
                }
            }
    }
    m_nAction = kNoAction;
    // Shown before ApplyToObjects reads the controls again, or the picked values would be lost.
    UpdateData(false);
    Enable(kFillPercent, g_bLinePatternFill);
    if (!m_objects.empty()) ApplyToObjects();
}

void CGraphicDlg::CreateOnPath() {
    if (m_path.TotalSegments() < 1) return;
    auto pattern = std::make_unique<TDbPolyPathArray>();
    UpdateData();
    if (!ApplyTo(*pattern)) return;
    pattern->SetPath(m_path);
    m_objects.Add(KyvExport::AddToCurrentSpace(std::move(pattern)));
    // Set only once the pattern is in the drawing; AlongCurve clears it beforehand and tests it to
    // learn whether there is something to confirm.
    m_bCreated = true;
}

void CGraphicDlg::RunAction() {
    switch (m_nAction) {
        case kWidthInput:
            PromptWidth();
            break;
        // The action stays noted after a re-apply, so a drawing tool clicked next repeats it.
        case kReapply:
            if (!m_objects.empty()) ApplyToObjects();
            break;
        case kTakeParameters:
            PickParameters();
            break;
        default:
            break;
    }
}
