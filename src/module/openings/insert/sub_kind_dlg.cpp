#include "module/openings/insert/sub_kind_dlg.h"

#include "module/openings/edit/commands.h"
#include "package/containers/string_list.h"
#include "package/services/data_files.h"

namespace {

bool IsCountText(const CString& text) {
    return KyvExport::IsDigital(text) && text[0] != L'0' && text.ParseInt();
}

}  // namespace

CSubKindOpeningDlg::CSubKindOpeningDlg(int templateId, OpeningKind kind, const wchar_t* regSubKey, CString& lastSubKind,
                                       CString& lastCount, CWnd* parent)
    : CInsertOpeningDlg(templateId, kind, regSubKey, parent),
      m_labelClass(regSubKey),
      m_lastSubKind(lastSubKind),
      m_lastCount(lastCount) {
    m_subKind = lastSubKind;
    m_count = lastCount;
    OnSelect(kSubKind, [this] { StoreSubKind(false); });
    OnKillFocus(kSubKind, [this] { StoreSubKind(true); });
    OnKillFocus(kCount, [this] { OnKillFocusCount(); });
    OnClick({kLabelRules, kArcLabelRules}, [this] { OnLabelRules(); });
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
    if (IsUnlabelledSubKind(m_subKind)) SetLabel({});
    UpdateData(false);
}

void CSubKindOpeningDlg::FillSubKindCombo() {
    TWCStringList subKinds = TOpeningLabelData().GetSubType(m_labelClass);
    if (IsEditorUse()) subKinds.AppendUnique(m_subKind);
    if (IsDoor()) {
        subKinds.AppendUnique(L"隔断门");
        subKinds.AppendUnique(L"电梯门");
    }
    if (!subKinds.empty() && subKinds.Index(m_subKind) < 0) m_subKind = subKinds.front();
    ComboBox(kSubKind).SetItems(subKinds);
}

void CSubKindOpeningDlg::DoDataExchange(CDataExchange& dx) {
    // Before the base, which may fail: these never do.
    DDX_Check(dx, kHigh, m_high);
    CComboBox subKinds = ComboBox(kSubKind);
    if (!dx.IsSaving() && subKinds.FindStringExact(m_subKind) < 0) subKinds.AddString(m_subKind);
    DDX_Text(dx, kSubKind, m_subKind);
    CString count = m_count;
    DDX_Text(dx, kCount, count);
    if (IsCountText(count)) m_count = count;

    CInsertOpeningDlg::DoDataExchange(dx);
    if (dx.IsSaving()) return;
    if (m_high) Enable(kPlanStyle, false);
    if (IsUnlabelledSubKind(m_subKind)) Enable(kLabel, false);
}

void CSubKindOpeningDlg::StoreSubKind(bool leaving) {
    UpdateData();
    m_lastSubKind = m_subKind;
    if (leaving && IsUnlabelledSubKind(m_subKind)) SetLabel({});
    UpdateData(false);
}

void CSubKindOpeningDlg::OnKillFocusCount() {
    const bool accepted = IsCountText(GetText(kCount));
    UpdateData();
    m_lastCount = m_count;
    UpdateData(false);
    if (!accepted) MessageBox(L"个数输入正整数！", L"Lumo软件");
}

void CSubKindOpeningDlg::OnLabelRules() {
    UpdateData();
    EditLabelRules();
    MarkLabelStale();
    FillSubKindCombo();
    UpdateData(false);
    Item(IDOK).SetFocus();
}

void CSubKindOpeningDlg::WriteKindValues(TDbOpening& opening) {
    opening.SetSubKind(m_subKind);
    if (!IsDoor()) opening.SetHigh(m_high);
}

void CSubKindOpeningDlg::ReadKindValues(const TDbOpening& opening) {
    m_subKind = opening.GetSubKind();
    m_high = !IsDoor() && opening.IsHigh();
}
