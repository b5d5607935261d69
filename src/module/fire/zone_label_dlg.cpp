/*
 * Edits the label options in place: the handlers write straight into g_fireZoneLabelOptions, so a
 * change counts as soon as it is made. The constructor reads the record into those options,
 * OnInitDialog shows them, and only OnOK writes them back. A dialog closed in another way leaves
 * its edits in memory until the next construction reads the record again. The outline width
 * bypasses the data exchange, because its handlers convert it between the kept and the shown unit.
 */
#include "module/fire/zone_label_dlg.h"

#include "host/base/number_bound.h"
#include "host/ui/message_box.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kRecord[] = L"FireZone";
// The labels that carry a tip; the total area's greys with the number.
constexpr COLORREF kTipText = RGB(0, 0, 255);
constexpr COLORREF kTipTextOff = RGB(96, 96, 96);

// The record's keys, in the order of the options.
template <class Visit>
void EachOption(FireZoneLabelOptions& options, Visit visit) {
    // Loading and saving both walk this list, so an option added here is read and written alike. A
    // key whose spelling changes no longer finds the value stored under the old one.
    visit(L"AreaNum", options.number);
    visit(L"AreaSumArea", options.totalArea);
    visit(L"FireSubareaAreaNumAndArea", options.subZone);
    visit(L"PartitionAreaFuctionName", options.function);
    visit(L"AutoFireExtinguishingSys", options.extinguishing);
    visit(L"LabelWithOutlineBorder", options.frame);
    visit(L"ShieldingBackground", options.mask);
    visit(L"AreaUnit", options.unit);
    visit(L"csAreaPrecision", options.precision);
    visit(L"csOutBorderWith", options.outlineWidth);
}

}  // namespace

bool CFireZoneLableSettingDlg::IsWidthText(const CString& text) {
    return !text.StartsWith(L".") && ZudUtility::IsUnsignedDecimal(text);
}

CFireZoneLableSettingDlg::CFireZoneLableSettingDlg(CWnd* parent) : CModelessDialog(IDD_FIRE_ZONE_LABEL, parent) {
    const DataLoadAndSave record(kRecord);
    EachOption(g_fireZoneLabelOptions, [&](const wchar_t* key, auto& value) { record.GetValue(key, value); });
    numberOn_ = g_fireZoneLabelOptions.number != 0;

    // These three boxes decide what else is enabled; the boxes after them only need their state
    // copied into the options.
    OnClick({kNumber, kTotalArea, kSubZone}, [this] { ApplyDependencies(); });
    OnClick({kFunction, kExtinguishing, kFrame, kMask, kUnit}, [this] { UpdateData(); });
    OnSelect(kPrecision, [this] { g_fireZoneLabelOptions.precision = GetCurSel(kPrecision); });
    OnSelect(kOutlineWidth, [this] {
        const CComboBox box = ComboBox(kOutlineWidth);
        if (box.GetCurSel() < 0) return;
        // Taken from the list by index, since a combo box reports a selection before its edit
        // field shows it.
        shownWidth_ = box.GetText(box.GetCurSel());
        g_fireZoneLabelOptions.outlineWidth = KeptLengthText(shownWidth_);
    });
    OnChange(kOutlineWidth, [this] { OnWidthTyped(); });
}

CFireZoneLableSettingDlg::~CFireZoneLableSettingDlg() {
    DestroyWindow();
}

void CFireZoneLableSettingDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    // The width is kept in millimetres and shown in the drawing's unit.
    std::vector<CString> widths = ComboBox(kOutlineWidth).GetItems();
    for (CString& width : widths)
        width = ShownLengthText(width);
    ComboBox(kOutlineWidth).SetItems(widths);
    shownWidth_ = ShownLengthText(g_fireZoneLabelOptions.outlineWidth);
    SetText(kOutlineWidth, shownWidth_);
    Item(kTotalAreaLabel)
        .SetToolTip(L"当同一编号的防火分区在图上不连续(如分布在多个楼层)时，此项标注的是该编号防火分区的总面积");
    Item(kSubZoneLabel)
        .SetToolTip(
            L"当同一编号的防火分区在图上不连续(如分布在多个楼层)需要分别标注时，此项标注的是子分区的编号/名称和面积。");
    // Reads the controls before anything else, so it must come after the base OnInitDialog, which
    // fills them from the options.
    ApplyDependencies();
}

void CFireZoneLableSettingDlg::DoDataExchange(CDataExchange& dx) {
    FireZoneLabelOptions& options = g_fireZoneLabelOptions;
    DDX_Check(dx, kNumber, options.number);
    DDX_Check(dx, kTotalArea, options.totalArea);
    DDX_Check(dx, kSubZone, options.subZone);
    DDX_Check(dx, kFunction, options.function);
    DDX_Check(dx, kExtinguishing, options.extinguishing);
    DDX_Check(dx, kFrame, options.frame);
    DDX_Check(dx, kMask, options.mask);
    DDX_Check(dx, kUnit, options.unit);
    DDX_Index(dx, kPrecision, options.precision);
}

void CFireZoneLableSettingDlg::ApplyDependencies() {
    UpdateData();
    FireZoneLabelOptions& options = g_fireZoneLabelOptions;
    numberOn_ = options.number != 0;
    // With the number off, a ticked total area is cleared as well as disabled: 1 and 1 become 0
    // and 0, and ticking the number again leaves the total off. Unit and precision then stay
    // enabled only through the sub-zone.
    if (!numberOn_) options.totalArea = 0;
    Enable(kTotalArea, numberOn_);
    Item(kTotalAreaLabel).SetTextColor(numberOn_ ? kTipText : kTipTextOff);
    Item(kSubZoneLabel).SetTextColor(kTipText);
    Enable({kUnit, kPrecision}, options.totalArea || options.subZone);
    UpdateData(false);
}

void CFireZoneLableSettingDlg::OnWidthTyped() {
    const CString typed = GetText(kOutlineWidth);
    // Refused as the field is left, by the bound of every number; the option keeps the last width.
    if (typed == shownWidth_ || IsNumberBeyondBound(typed)) return;
    if (!IsWidthText(typed)) {
        // If "300" was shown and "300a" is typed, "300" returns and the option is untouched.
        SetText(kOutlineWidth, shownWidth_);
        MessageBox(L"请输入≥0的数值！", L"Varnel软件", MB_OK);
        return;
    }
    shownWidth_ = typed;
    g_fireZoneLabelOptions.outlineWidth = KeptLengthText(typed);
}

void CFireZoneLableSettingDlg::OnOK() {
    // A failed exchange keeps the dialog open and the record unwritten.
    if (!UpdateData()) return;
    const DataLoadAndSave record(kRecord);
    EachOption(g_fireZoneLabelOptions, [&](const wchar_t* key, auto& value) { record.SetValue(key, value); });
    EndDialog(IDOK);
}
