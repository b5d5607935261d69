/*
 * Keeps the sub-kind, count and high-window check in step between the controls, the dialog's
 * fields and the opening. The handlers follow one pattern: UpdateData reads the controls, the
 * fields are adjusted, and UpdateData(false) writes them back and sets which controls are enabled.
 * Sub-kind and count are also stored in two strings owned by the caller, so the next dialog starts
 * with them. An unlabelled sub-kind empties the label and disables its box.
 */
#include "module/openings/insert/sub_kind_dlg.h"

#include "module/openings/edit/commands.h"
#include "package/containers/string_list.h"
#include "package/services/data_files.h"

namespace {

bool IsCountText(const CString& text) {
    // "12" passes; "0" and "03" fail on the leading zero.
    return KyvExport::IsDigital(text) && text[0] != L'0' && text.ParseInt();
}

}  // namespace

CSubKindOpeningDlg::CSubKindOpeningDlg(int templateId, OpeningKind kind, const wchar_t* regSubKey, CString& lastSubKind,
                                       CString& lastCount, CWnd* parent)
    : CInsertOpeningDlg(templateId, kind, regSubKey, parent),
      labelClass_(regSubKey),
      lastSubKind_(lastSubKind),
      lastCount_(lastCount) {
    subKind_ = lastSubKind;
    count_ = lastCount;
    // While the user is still choosing, the label is left alone; it is emptied only when the focus
    // leaves the box on an unlabelled sub-kind.
    OnSelect(kSubKind, [this] { StoreSubKind(false); });
    OnKillFocus(kSubKind, [this] { StoreSubKind(true); });
    OnKillFocus(kCount, [this] { OnKillFocusCount(); });
    OnClick({kLabelRules, kArcLabelRules}, [this] { OnLabelRules(); });
    // The round trip runs DoDataExchange in both directions, which brings the plan style control
    // in line with the check.
    OnClick(kHigh, [this] {
        UpdateData();
        UpdateData(false);
    });
}

void CSubKindOpeningDlg::OnInitDialog() {
    CInsertOpeningDlg::OnInitDialog();
    Show({kCountCaption, kCount}, !IsEditorUse());
    Show(kHigh, !IsDoor());
    FillNumbers(kCount, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Item(kCountCaption).SetToolTip(L"此处为连续相邻门窗的个数，生成的多个门窗间的间距为0。");
    FillSubKindCombo();
    if (IsUnlabelledSubKind(subKind_)) SetLabel({});
    UpdateData(false);
}

void CSubKindOpeningDlg::FillSubKindCombo() {
    TWCStringList subKinds = TOpeningLabelData().GetSubType(labelClass_);
    // An edited opening may have a sub-kind that the rules no longer list. Without this it would
    // be replaced by the first entry below.
    if (IsEditorUse()) subKinds.AppendUnique(subKind_);
    if (IsDoor()) {
        subKinds.AppendUnique(L"隔断门");
        subKinds.AppendUnique(L"电梯门");
    }
    if (!subKinds.empty() && subKinds.Index(subKind_) < 0) subKind_ = subKinds.front();
    ComboBox(kSubKind).SetItems(subKinds);
}

void CSubKindOpeningDlg::DoDataExchange(CDataExchange& dx) {
    // Before the base, which may fail: these never do.
    DDX_Check(dx, kHigh, high_);
    CComboBox subKinds = ComboBox(kSubKind);
    // A sub-kind read from an opening may be absent from the list, so it is added before the
    // exchange has to show it.
    if (!dx.IsSaving() && subKinds.FindStringExact(subKind_) < 0) subKinds.AddString(subKind_);
    DDX_Text(dx, kSubKind, subKind_);
    // Read into a copy, so that "0" or "abc" never reaches count_, and the last good count returns
    // at the next write to the controls.
    CString count = count_;
    DDX_Text(dx, kCount, count);
    if (IsCountText(count)) count_ = count;

    CInsertOpeningDlg::DoDataExchange(dx);
    if (dx.IsSaving()) return;
    if (high_) Enable(kPlanStyle, false);
    if (IsUnlabelledSubKind(subKind_)) Enable(kLabel, false);
}

void CSubKindOpeningDlg::StoreSubKind(bool leaving) {
    UpdateData();
    lastSubKind_ = subKind_;
    if (leaving && IsUnlabelledSubKind(subKind_)) SetLabel({});
    UpdateData(false);
}

void CSubKindOpeningDlg::OnKillFocusCount() {
    // Tested first, since UpdateData(false) puts the old count back over the rejected text.
    const bool accepted = IsCountText(GetText(kCount));
    UpdateData();
    lastCount_ = count_;
    UpdateData(false);
    if (!accepted) MessageBox(L"个数输入正整数！", L"Varnel软件");
}

void CSubKindOpeningDlg::OnLabelRules() {
    UpdateData();
    EditLabelRules();
    MarkLabelStale();
    // The edited rules may have dropped the chosen sub-kind, in which case the first one left
    // takes its place.
    FillSubKindCombo();
    UpdateData(false);
    Item(IDOK).SetFocus();
}

void CSubKindOpeningDlg::WriteKindValues(TDbOpening& opening) {
    opening.SetSubKind(subKind_);
    if (!IsDoor()) opening.SetHigh(high_);
}

void CSubKindOpeningDlg::ReadKindValues(const TDbOpening& opening) {
    subKind_ = opening.GetSubKind();
    high_ = !IsDoor() && opening.IsHigh();
}
