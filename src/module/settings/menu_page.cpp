/*
 * Holds the page's own copy of the screen menu settings and moves it to and from the globals that
 * the menu is built from. The constructor fills the copy, the controls edit it through UpdateData,
 * and ApplySettings writes it out while LoadSettings takes it in. Both go through Take, which
 * notes a difference in changed_, and Rebuild reloads the menu on that flag. The preview bypasses
 * this path: it writes the colours straight into g_menuColors, and RestoreColors undoes that from
 * savedColors_.
 */
#include "module/settings/menu_page.h"

#include <algorithm>

#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "package/widgets/screen_menu.h"

static_assert(std::size(g_menuColors) == kScreenMenuLevels);

namespace {

constexpr int kOldMenu = 2;  // the variant that runs the menu the old way

// Digits only, and not 0.
bool IsRowHeight(const CString& text) {
    // An empty text would pass the loop below, which finds no wrong character in it.
    if (text.IsEmpty()) return false;
    for (int at = 0; at < text.GetLength(); ++at)
        if (text[at] < L'0' || text[at] > L'9') return false;
    // 0, 00 and a number that ParseInt cannot give all end as 0 here and are refused.
    return text.ParseInt().value_or(0) > 0;
}

// Raises the flag on a difference and never lowers it, so one flag can gather the result of a
// whole row of calls.
template <class Value>
void Take(Value& to, const Value& from, bool& changed) {
    if (to == from) return;
    to = from;
    changed = true;
}

}  // namespace

CScreenMenuPage::CScreenMenuPage() : CSettingsPage(IDD_SCREEN_MENU_PAGE) {
    // The order follows the fields of ScreenMenuSettings. The style lives in g_bLimitHeight, and
    // the colours stay empty here because an array global has to be copied separately below.
    values_ = {g_iMenuType,
               g_bLimitHeight,
               g_bDefaultOpenFirst,
               g_bScrollBar,
               IsScreenMenuVisible() ? 1 : 0,
               {},
               Format(L"%d", g_iMenuRowHeight)};
    // The menu's real visibility wins over the stored flag, so that LoadSettings later reads the
    // same state.
    g_bScreenMenuShown = values_.shown;
    std::ranges::copy(g_menuColors, values_.colors.begin());
    savedColors_ = values_.colors;
    for (int level = 0; level < kScreenMenuLevels; ++level) {
        OnClick(kLevelButtons[level], [this, level] { ChooseColour(level); });
        OnDraw(kLevelSamples[level],
               [this, level](CDC& dc) { dc.FillRect(dc.Bounds(), COLORREF(values_.colors[level])); });
    }
    OnClick(kPreview, [this] {
        previewed = true;
        // ApplySettings will find these colours equal and not count them as a change, which is why
        // the menu is reloaded here.
        std::ranges::copy(values_.colors, g_menuColors);
        ReloadScreenMenu();
    });
    OnClick({kShown, kFolding, kPushPull, kScrollBar, kOpenFirst}, [this] { Modified(); });
    OnKillFocus(kRowHeight, [this] { CheckRowHeight(); });
    OnSelect(kRowHeight, [this] { Modified(); });
}

void CScreenMenuPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // The variant cannot be chosen here, yet it is still exchanged with its hidden control and so
    // keeps its value.
    Show({kVariant, kVariantLabel}, false);
}

void CScreenMenuPage::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kVariant, values_.variant);
    // The value is the position in the radio group that starts at kFolding: 0 for folding, 1 for
    // push-pull.
    DDX_Radio(dx, kFolding, values_.style);
    DDX_Check(dx, kOpenFirst, values_.openFirst);
    DDX_Check(dx, kScrollBar, values_.scrollBar);
    DDX_Check(dx, kShown, values_.shown);
    DDX_Text(dx, kRowHeight, values_.rowHeight);
}

void CScreenMenuPage::ChooseColour(int level) {
    const int colour = values_.colors[level];
    AcCmColor chosen = AcCmColor::fromRGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (!acedSetTrueColorDialog(chosen, false)) return;
    // Red takes the lowest byte, as in a COLORREF: red 255, green 128, blue 0 gives 255 + 128 *
    // 256 = 33023.
    values_.colors[level] = int(RGB(chosen.red(), chosen.green(), chosen.blue()));
    Item(kLevelSamples[level]).Invalidate();
    Modified();
}

void CScreenMenuPage::CheckRowHeight() {
    // UpdateData overwrites the field, so the last good text is kept first, both to put it back
    // and to tell whether it changed.
    const CString before = values_.rowHeight;
    UpdateData();
    if (!IsRowHeight(values_.rowHeight.Trimmed())) {
        values_.rowHeight = before;
        UpdateData(false);
        AfxMessageBox(L"请输入>0的整数。");
        return;
    }
    if (values_.rowHeight != before) Modified();
}

void CScreenMenuPage::ApplySettings() {
    // Without a window there are no controls to read, and the values held since the constructor or
    // the last load are applied.
    if (IsWindow()) UpdateData();
    g_bScreenMenuShown = values_.shown;
    Take(g_bLimitHeight, values_.style, changed_);
    Take(g_bScrollBar, values_.scrollBar, changed_);
    Take(g_bDefaultOpenFirst, values_.openFirst, changed_);
    Take(g_iMenuType, values_.variant, changed_);
    g_nRunMode = g_iMenuType == kOldMenu ? 1 : 0;
    for (int level = 0; level < kScreenMenuLevels; ++level)
        Take(g_menuColors[level], values_.colors[level], changed_);
    // A row height that does not pass leaves the global as it was; one that passes is known to
    // parse, so the result can be dereferenced.
    if (IsRowHeight(values_.rowHeight.Trimmed()))
        Take(g_iMenuRowHeight, *values_.rowHeight.Trimmed().ParseInt(), changed_);
    modified = false;
    Rebuild();
    ShowScreenMenu(values_.shown);
}

void CScreenMenuPage::LoadSettings() {
    values_.shown = g_bScreenMenuShown;
    Take(values_.style, g_bLimitHeight, changed_);
    Take(values_.scrollBar, g_bScrollBar, changed_);
    Take(values_.openFirst, g_bDefaultOpenFirst, changed_);
    Take(values_.variant, g_iMenuType, changed_);
    for (int level = 0; level < kScreenMenuLevels; ++level)
        Take(values_.colors[level], g_menuColors[level], changed_);
    Take(values_.rowHeight, Format(L"%d", g_iMenuRowHeight), changed_);
    Rebuild();
    if (!IsWindow()) return;
    UpdateData(false);
    // The colours are not part of DoDataExchange, so the samples must be told to paint again.
    for (const int sample : kLevelSamples)
        Item(sample).Invalidate();
}

void CScreenMenuPage::RestoreColors() const {
    std::ranges::copy(savedColors_, g_menuColors);
    ReloadScreenMenu();
}

void CScreenMenuPage::Rebuild() {
    if (changed_) ReloadScreenMenu();
}
