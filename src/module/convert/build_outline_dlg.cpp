/*
 * Keeps the outline's settings in globals and steers the running command from a modeless dialog.
 * Check boxes go through DoDataExchange, while layer, line type and width are stored by their own
 * handlers and are only shown by the exchange. Choosing a way stores it, clears `stop` and sends
 * an Escape, so that the waiting prompt returns and the command's loop asks for the mode again.
 * Widths are kept in millimetres and turned into drawing units wherever they are shown or handed
 * out.
 */
#include "module/convert/build_outline_dlg.h"

#include "host/db/tables.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

CString Number(double value) {
    CString text;
    text.Format(L"%g", value);
    return text;
}

// Offered widths: 100 to 600 millimetres, shown in the drawing's unit.
std::vector<CString> WidthEntries() {
    std::vector<CString> entries;
    for (int i = 0; i <= 10; ++i)
        entries.push_back(Number((100 + i * 50) * DocGetUnitFactor()));
    return entries;
}

// Runs at each keystroke, so it lets unfinished text pass, such as an empty box, "." or "1.2.3";
// TakeWidthText judges the whole number. Signs and exponents are refused.
bool IsPlainNumber(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!(text[i] >= L'0' && text[i] <= L'9') && text[i] != L'.') return false;
    return true;
}

}  // namespace

CBuildOutLineDlg::CBuildOutLineDlg() : CModelessDialog(IDD_BUILD_OUTLINE) {
    OnClick(kSearch, [this] { ChooseWay(kOutlineSearch); });
    OnClick(kDraw, [this] { ChooseWay(kOutlineDraw); });
    OnClick(kPickLooks, [this] { ChooseWay(kOutlinePickLooks); });
    OnClick({kBalconies, kEntrances}, [this] { UpdateData(); });
    OnSelect(kLayer, [this] { g_sOutlineLayer = ComboBox(kLayer).GetText(GetCurSel(kLayer)); });
    OnSelect(kLinetype, [this] { g_sOutlineLinetype = ComboBox(kLinetype).GetText(GetCurSel(kLinetype)); });
    OnSelect(kWidth, [this] {
        widthText_ = ComboBox(kWidth).GetText(GetCurSel(kWidth));
        g_dOutlineWidth = widthText_.ToDouble() / DocGetUnitFactor();
    });
    OnChange(kWidth, [this] {
        const CString typed = GetText(kWidth);
        if (IsPlainNumber(typed)) {
            typedText_ = typed;
            return;
        }
        AfxMessageBox(L"请输入≥0的数值!");
        SetText(kWidth, typedText_);
    });
    OnKillFocus(kWidth, [this] { TakeWidthText(); });
}

double CBuildOutLineDlg::GetLineWidth() const {
    // A width of 300 gives 0.3 where the unit factor is 0.001.
    return g_dOutlineWidth * DocGetUnitFactor();
}

void CBuildOutLineDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    SetWindowText(DocGetCurMeterUnitDraw() ? L"建筑轮廓(单位:M)" : L"建筑轮廓(单位:mm)");
    Enable({kBalconies, kEntrances}, g_nOutlineWay == kOutlineSearch);

    // Comes before the list of layers is read, so that the default layer is in it.
    InitLayer(LAY_BUILD_OUTLINE);
    std::vector<CString> layers;
    // A bar in the name marks a layer that belongs to an external reference, and new objects
    // cannot be put on it.
    for (const CString& name : TSymbolStringList(SymbolTable::Layer))
        if (name.Find(L'|') < 0) layers.push_back(name);
    ComboBox(kLayer).SetItems(layers);
    if (g_sOutlineLayer.IsEmpty() || ComboBox(kLayer).FindStringExact(g_sOutlineLayer) < 0)
        g_sOutlineLayer = LAY_BUILD_OUTLINE;

    std::vector<CString> linetypes;
    for (CString name : TSymbolStringList(SymbolTable::Linetype)) {
        if (name.CompareNoCase(L"BYLAYER") == 0 || name.CompareNoCase(L"BYBLOCK") == 0) name.MakeUpper();
        linetypes.push_back(name);
    }
    ComboBox(kLinetype).SetItems(linetypes);
    if (ComboBox(kLinetype).FindStringExact(g_sOutlineLinetype) < 0) g_sOutlineLinetype = L"BYLAYER";

    ComboBox(kWidth).SetItems(WidthEntries());
    widthText_ = Number(GetLineWidth());
    if (ComboBox(kWidth).FindStringExact(widthText_) < 0) ComboBox(kWidth).AddString(widthText_);
    // The lists must be filled by now, because the exchange selects entries in them.
    UpdateData(false);
}

void CBuildOutLineDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kBalconies, g_bOutlineBalconies);
    DDX_Check(dx, kEntrances, g_bOutlineEntrances);
    // Saving stops here: the combo boxes have stored their values in the handlers already.
    if (dx.IsSaving()) return;
    if (!ComboBox(kLayer).SelectString(g_sOutlineLayer)) SetCurSel(kLayer, 0);
    if (!ComboBox(kLinetype).SelectString(g_sOutlineLinetype)) SetCurSel(kLinetype, 0);
    ComboBox(kWidth).SelectString(widthText_);
    typedText_ = widthText_;
    SetCheck(kSearch, g_nOutlineWay == kOutlineSearch && !pickLooks_);
    SetCheck(kDraw, g_nOutlineWay == kOutlineDraw && !pickLooks_);
    SetCheck(kPickLooks, pickLooks_);
}

void CBuildOutLineDlg::ChooseWay(int way) {
    // Saves the check boxes first, since UpdateData(false) below writes them back from the
    // globals.
    UpdateData();
    pickLooks_ = way == kOutlinePickLooks;
    // Picking looks does not replace the stored way, so EndPickLooks can return to it.
    if (!pickLooks_) g_nOutlineWay = way;
    Enable({kBalconies, kEntrances}, way == kOutlineSearch);
    UpdateData(false);
    // Must be cleared before the Escape goes out: the cancelled prompt returns !stop.
    stop = false;
    SendCommandToExecute(L"\x1b");
}

void CBuildOutLineDlg::EndPickLooks() {
    pickLooks_ = false;
    Enable({kBalconies, kEntrances}, g_nOutlineWay == kOutlineSearch);
    UpdateData(false);
}

void CBuildOutLineDlg::TakeWidthText() {
    const CString typed = GetText(kWidth);
    // An emptied box keeps the last accepted width.
    if (typed.IsEmpty()) return;
    // Digits alone may still make no number ("."), or one too wide to draw.
    if (const CString fault = NumberFault(typed, NumberRange::NotNegative); !fault.IsEmpty()) {
        AfxMessageBox(fault);
        SetText(kWidth, widthText_);
        return;
    }
    if (ComboBox(kWidth).FindStringExact(typed) < 0) ComboBox(kWidth).AddString(typed);
    widthText_ = typed;
    g_dOutlineWidth = typed.ToDouble() / DocGetUnitFactor();
    UpdateData(false);
    Item(kLayer).SetFocus();
}

void CBuildOutLineDlg::SelectLayer(const CString& name) {
    // A name missing from the list is added, as the exchange would otherwise show the first entry
    // while the global holds this name.
    if (ComboBox(kLayer).FindStringExact(name) < 0) ComboBox(kLayer).AddString(name);
    g_sOutlineLayer = name;
    UpdateData(false);
}

void CBuildOutLineDlg::SelectLineType(const CString& name) {
    if (ComboBox(kLinetype).FindStringExact(name) < 0) ComboBox(kLinetype).AddString(name);
    g_sOutlineLinetype = name;
    UpdateData(false);
}

// Takes drawing units; a picked object without a constant width brings 0.
void CBuildOutLineDlg::SetLineWidth(double width) {
    widthText_ = Number(width);
    if (ComboBox(kWidth).FindStringExact(widthText_) < 0) ComboBox(kWidth).AddString(widthText_);
    g_dOutlineWidth = width / DocGetUnitFactor();
    UpdateData(false);
}

// Closing ends the command through its cancelled prompt.
void CBuildOutLineDlg::OnClose() {
    ShowWindow(false);
    stop = true;
    // Two Escapes, because a cancelled pick of looks only leads back to the previous way's prompt,
    // and the second one cancels that.
    SendCommandToExecute(L"\x1b\x1b");
}
