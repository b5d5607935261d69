#include "module/rooms/statistics/calculator_dlg.h"

#include <algorithm>

#include "module/rooms/statistics/area_text.h"
#include "module/rooms/statistics/formula.h"
#include "package/services/scoped.h"
#include "package/services/user_settings.h"

namespace {

constexpr int kPointSizes[] = {5, 6, 7, 8, 10, 12, 14, 15, 16, 18, 22, 24, 26, 30, 36, 42};
constexpr int kDefaultTextHeight = 4;

bool g_takesKind[std::size(CAccountAreaDlg::kKinds)] = {true, true, true, true, true, true};
int g_kindsGroupStatus = 0;

TRegProperty Settings() {
    return {GetRegLocation() + L"\\DialogPosition", L"AccountAreaDlg"};
}

CString WithoutLineFeeds(const CString& text) {
    return Join(text.Tokens(L"\r\n"), {});
}

// With one character a line break, as the selection counts them.
CString ShownText(const CEdit& edit) {
    CString text = edit.GetWindowText();
    text.Remove(L'\r');
    return text;
}

// Where the number that starts here ends; any other character stands alone.
int EndOfItem(const CString& formula, int start) {
    const auto isNumeral = [&](int at) { return formula[at] == L'.' || (formula[at] >= L'0' && formula[at] <= L'9'); };
    int end = start + 1;
    while (isNumeral(start) && isNumeral(end))
        ++end;
    return end;
}

// The places at which a new line must start for the formula to fit into the edit with its numbers whole.
std::vector<int> LineStarts(const CString& formula, const CEdit& edit) {
    constexpr int kFrameAndScrollBar = 30;
    const double room = edit.GetClientRect().Width() - kFrameAndScrollBar;
    std::vector<int> starts;
    for (int line = 0, item = 0; item < formula.GetLength();) {
        const int end = EndOfItem(formula, item);
        if (item > line && edit.GetTextWidth(formula.Mid(line, end - line)) > room) {
            line = item;
            starts.push_back(line);
        }
        item = end;
    }
    return starts;
}

}  // namespace

CAccountAreaDlg::CAccountAreaDlg(CWnd* parent) : CInterruptingDlg(IDD_AREA_CALCULATOR, parent) {
    for (const Key& key : kKeys)
        OnClick(key.id, [this, key] { FormulaEdit().ReplaceSel(CString(key.character)); });
    for (const ObjectKind& kind : kKinds)
        OnClick(kind.id, [this] { Interrupt(); });
    OnChange(kFormula, [this] {
        if (filling_) return;
        WrapFormulaLines();
        ChooseMode(Mode::Selection);
    });
    OnKey(kFormula, VK_RETURN, [] {});
    OnClick(kBackspace, [this] { Backspace(); });
    OnClick(kClear, [this] {
        ShowFormula({});
        ChooseMode(Mode::Selection);
    });
    OnClick(kEquals, [this] {
        if (const std::optional<double> result = CheckFormula()) ShowFormula(FormatByDwgPrecision(*result));
    });
    OnClick(kLarger, [this] { SetTextHeight(textHeight_ + 1); });
    OnClick(kSmaller, [this] { SetTextHeight(textHeight_ - 1); });
    OnClick(kSelect, [this] { ChooseMode(Mode::Selection); });
    OnClick(kPlaceResult, [this] { ChooseMode(Mode::PlaceResult); });
    OnClick(kPlaceFormula, [this] { ChooseMode(Mode::PlaceFormula); });
}

CAccountAreaDlg::~CAccountAreaDlg() {
    DestroyWindow();
}

void CAccountAreaDlg::OnInitDialog() {
    CInterruptingDlg::OnInitDialog();
    int width = 0;
    int height = 0;
    if (Settings().GetValue(L"DlgWidth", width) && Settings().GetValue(L"DlgHeight", height))
        ResizeWindow(width, height);
    // A size that is none of the table's leaves the template's font.
    int stored = kDefaultTextHeight;
    Settings().GetValue(L"TextHeight", stored);
    if (stored >= 0 && stored < std::ssize(kPointSizes)) SetTextHeight(stored);
    SetCheck(kSelect);
}

void CAccountAreaDlg::OnDestroy() {
    UpdateData();
    // The window's own size, frame included, as the next opening asks for it.
    const CRect window = GetWindowRect();
    Settings().SetValue(L"DlgWidth", static_cast<int>(window.Width()));
    Settings().SetValue(L"DlgHeight", static_cast<int>(window.Height()));
    Settings().SetValue(L"TextHeight", textHeight_);
}

void CAccountAreaDlg::DoDataExchange(CDataExchange& dx) {
    for (size_t i = 0; i < std::size(kKinds); ++i)
        DDX_Check(dx, kKinds[i].id, g_takesKind[i]);
    DDX_GroupStatus(dx, kKindsGroup, g_kindsGroupStatus);
}

void CAccountAreaDlg::SetMode(Mode mode) {
    const bool placing = mode == Mode::PlaceResult || mode == Mode::PlaceFormula;
    const bool refused = placing && !CheckFormula();
    if (!refused) mode_ = mode;
    SetCheck(refused || !placing ? kSelect : mode == Mode::PlaceResult ? kPlaceResult : kPlaceFormula);
}

void CAccountAreaDlg::ChooseMode(Mode mode) {
    const Mode before = mode_;
    SetMode(mode);
    if (mode_ != before) Interrupt();
}

CString CAccountAreaDlg::BuildAreaTypeFilter() {
    UpdateData();
    std::vector<CString> types;
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (g_takesKind[i]) types.push_back(kKinds[i].types);
    return Join(types, L",");
}

CString CAccountAreaDlg::Formula() const {
    return WithoutLineFeeds(GetText(kFormula));
}

// The selection stays on the same characters.
void CAccountAreaDlg::WrapFormulaLines() {
    const CString shown = ShownText(FormulaEdit());
    const CString formula = Formula();
    const std::vector<int> starts = LineStarts(formula, FormulaEdit());
    CString wrapped;
    int line = 0;
    for (const int next : starts) {
        wrapped += formula.Mid(line, next - line) + L"\n";
        line = next;
    }
    wrapped += formula.Mid(line);
    if (wrapped == shown) return;

    const auto moved = [&](int position) {
        const int inFormula = WithoutLineFeeds(shown.Left(position)).GetLength();
        return inFormula + static_cast<int>(std::ranges::lower_bound(starts, inFormula) - starts.begin());
    };
    const auto [start, end] = FormulaEdit().GetSel();
    const TPushValue filling(filling_, true);
    SetText(kFormula, wrapped);
    FormulaEdit().SetSel(moved(start), moved(end));
}

void CAccountAreaDlg::ShowFormula(const CString& text) {
    const TPushValue filling(filling_, true);
    SetText(kFormula, text);
    FormulaEdit().SetSel(text.GetLength(), text.GetLength());
}

void CAccountAreaDlg::AppendFormulaItem(const CString& text) {
    const TPushValue filling(filling_, true);
    const wchar_t before = WithoutLineFeeds(ShownText(FormulaEdit()).Left(FormulaEdit().GetSel().first)).Right(1)[0];
    const bool needsPlus = before && CString(L"+-*/(").Find(before) < 0;
    FormulaEdit().ReplaceSel(needsPlus ? L"+" + text : text);
    WrapFormulaLines();
}

void CAccountAreaDlg::Backspace() {
    const auto [start, end] = FormulaEdit().GetSel();
    const int characters = ShownText(FormulaEdit())[start - 1] == L'\n' ? 2 : 1;
    if (start == end && start >= characters) FormulaEdit().SetSel(start - characters, end);
    FormulaEdit().ReplaceSel({});
}

std::optional<double> CAccountAreaDlg::CheckFormula() {
    double result = 0;
    const FormulaStatus status = EvaluateFormula(Formula(), result);
    if (status == FormulaStatus::Ok) return result;
    const bool tooLong = status == FormulaStatus::TooLong;
    MessageBox(tooLong ? L"计算对象太多，无法生成结果，请重新选择！" : L"输入有错误，请检查后重新计算!", L"Varnel软件",
               MB_ICONEXCLAMATION);
    if (tooLong) ShowFormula({});
    return std::nullopt;
}

void CAccountAreaDlg::SetTextHeight(int index) {
    textHeight_ = std::clamp<int>(index, 0, std::ssize(kPointSizes) - 1);
    FormulaEdit().SetFontSize(kPointSizes[textHeight_]);
    WrapFormulaLines();
}
