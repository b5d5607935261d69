/*
 * Holds what the opening dialogs have in common: size, label, part lengths and styles, moved
 * between members, fields, stored settings and existing openings. Derived constructors register
 * their sizes, lengths and styles first, and OnInitDialog then fills the controls from them.
 * Afterwards most actions take the same path: UpdateData() reads the typed text into the members,
 * the action changes them, and UpdateData(false) shows them again, repainting previews and
 * enabling fields for the mode. Lengths are kept in millimetres and converted at the fields and
 * when read from an opening. The insert mode and distance are globals, shared by all these
 * dialogs.
 */
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/edit/label_table_dlg.h"

#include <algorithm>

#include "host/base/home.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/openings/insert/auto_labels.h"
#include "module/openings/insert/opening_commands.h"
#include "module/openings/insert/style_libraries.h"

namespace {

// The modes from this index on act on what is drawn already, and no dialog starts in them.
constexpr int kRememberedModeCount = 8;

// The empty line sent to the command line lets the running command's prompt end, so that it can go
// on in the new mode.
void OnModeButton(InsertMode mode) {
    if (mode != CInsertOpeningDlg::GetModeId()) {
        g_pOpeningDlg->SelectMode(mode);
        SendCommandToExecute(L"\n");
    }
    if (g_nOpeningDlgKind == kDlgDoor) SwitchOpeningDlg(kDlgDoor);
}

// Picking is no lasting mode: g_nInsertModeIndex stays as it is, and the cleared flag together
// with the empty line asks the command for a reference opening.
void OnPickParamsButton() {
    g_bRefPickDone = false;
    SendCommandToExecute(L"\n");
}

void OnKindButton(OpeningDlgKind kind) {
    if (kind != g_nOpeningDlgKind) SwitchOpeningDlg(kind);
}

// Puts a stored number through the same check as typed text, by way of the text the field would
// show. An empty fault means it is acceptable.
bool IsRememberedLength(double millimetres) {
    return NumberFault(ShownLength(millimetres), NumberRange::Any).IsEmpty();
}

}  // namespace

CInsertOpeningDlg::CInsertOpeningDlg(int templateId, OpeningKind kind, const wchar_t* regSubKey, CWnd* parent)
    : CModelessDialog(templateId, parent),
      params_{{kLabel, L"编号"}, {kWidth, L"宽度"}, {kHeight, L"高度"}, {kSill, L"底高"}},
      kind_(kind),
      regSubKey_(regSubKey),
      label_(kAutoLabelText) {
    // While one dialog replaces another the mode is kept, even one from index 8 on; otherwise such
    // a mode falls back to the first.
    if (!g_bSwitchingOpeningDlg && g_nInsertModeIndex >= kRememberedModeCount) g_nInsertModeIndex = 0;

    for (const InsertMode mode : kInsertModes)
        OnClick(mode, [mode] { mode == kModePickParams ? OnPickParamsButton() : OnModeButton(mode); });
    // The tool ids must follow kFirstKindTool in the order of the dialog kinds, as DoDataExchange
    // uses the same sum to check the button of the current kind.
    for (int dialogKind = kDlgDoor; dialogKind <= kDlgHole; ++dialogKind)
        OnClick(kFirstKindTool + dialogKind, [dialogKind] { OnKindButton(OpeningDlgKind(dialogKind)); });
    OnClick(kLibraryTool, PickOpeningFromLibrary);
    OnClick(kLabelTable, [this] { OnLabelTable(); });
    // The pointer is not tested here; OnInitDialog enables the button only when a panel is set.
    OnClick(kFavourites, [this] { g_pOpeningSidePanel->OnButton(*this); });
    OnSelect(kLabel, [this] { ApplyLabelSelection(); });
    // The ticks are stored first, then the typed values, so that the final refresh enables the
    // fields just ticked without losing text in the others.
    OnSelect(kParamList, [this] {
        StoreParamCheck();
        UpdateData();
        UpdateData(false);
    });
}

CInsertOpeningDlg::~CInsertOpeningDlg() {
    // Another dialog may have taken over the pointer by now, and it must not be cleared then.
    if (g_pOpeningDlg == this) g_pOpeningDlg = nullptr;
}

// Call this before the window is created: OnInitDialog fills the width, height and sill lists from
// offeredSizes_[0], [1] and [2].
void CInsertOpeningDlg::SetSizes(OpeningSize width, OpeningSize height, OpeningSize sill) {
    width_ = width.initial;
    height_ = height.initial;
    sill_ = sill.initial;
    offeredSizes_ = {std::move(width.offered), std::move(height.offered), std::move(sill.offered)};
}

void CInsertOpeningDlg::AddLength(OpeningLength length) {
    lengths_.push_back(std::move(length));
}

// The click handler keeps a reference to the stored element, so elements of styles_ must not move
// or be removed while the dialog exists.
void CInsertOpeningDlg::AddStyle(OpeningStyle style) {
    OpeningStyle& added = styles_.emplace_back(std::move(style));
    OnClick(added.controlId, [this, &added] { OnPickStyle(added); });
}

// ---- The window

void CInsertOpeningDlg::OnInitDialog() {
    if (IsEditorUse()) {
        g_pOpeningDlg = this;
        g_nOpeningDlgKind = DialogKindOf(kind_).value_or(g_nOpeningDlgKind);
    } else {
        LoadSettings();
    }
    Show({kEditorButtons, kOneSide}, IsEditorUse());
    Show({kToolbar, kDistanceCaption, kDistance}, !IsEditorUse());
    Enable(kModeInHole, kind_ == OpeningKind::Door);
    Enable(kFavourites, g_pOpeningSidePanel != nullptr);

    FillLengths(kDistance, {0, 60, 100, 120, 180, 200, 240, 300, 360, 400, 500, 600, 700, 800, 900, 1000});
    FillLengths(kWidth, offeredSizes_[0]);
    FillLengths(kHeight, offeredSizes_[1]);
    FillLengths(kSill, offeredSizes_[2]);
    for (const OpeningLength& length : lengths_)
        FillLengths(length.controlId, length.size.offered);
    for (const OpeningStyle& style : styles_)
        Item(style.controlId).SetHandCursor();
    FillLabelCombo();
    RefillParamList();
    CModelessDialog::OnInitDialog();
}

void CInsertOpeningDlg::FillNumbers(int comboId, const std::vector<int>& numbers) {
    std::vector<CString> texts;
    for (const int number : numbers)
        texts.push_back(Format(L"%d", number));
    ComboBox(comboId).SetItems(texts);
}

// Unlike FillNumbers, this writes each entry through ShownLength, the form that ExchangeLength
// later reads back with TypedMillimetres.
void CInsertOpeningDlg::FillLengths(int comboId, const std::vector<int>& millimetres) {
    std::vector<CString> texts;
    for (const int length : millimetres)
        texts.push_back(ShownLength(length));
    ComboBox(comboId).SetItems(texts);
}

// Mirrors the plan preview for the two sides behind the wall line and leaves other previews as
// they are.
void CInsertOpeningDlg::ShowHingeSide(OpeningSide side) {
    const bool atOtherJamb = side == OpeningSide::LeftBehind || side == OpeningSide::RightBehind;
    for (OpeningStyle& style : styles_) {
        if (style.controlId == kPlanStyle) style.preview.SetMirrored(atOtherJamb);
    }
}

// When showing, value is only formatted. When saving, it changes only if TakesLength accepts the
// text, so a refused entry leaves the old length in force.
void CInsertOpeningDlg::ExchangeLength(CDataExchange& dx, int id, double& value) {
    CString text = ShownLength(value);
    DDX_Text(dx, id, text);
    if (dx.IsSaving() && TakesLength(id, text, ShownLength(value))) value = TypedMillimetres(text);
}

// A text that is no number reads as 0. A number beyond what any field takes would make no opening: it is refused once,
// with the value in force back in the field, so that neither an opening nor the settings for the next start get it.
bool CInsertOpeningDlg::TakesLength(int id, const CString& text, const CString& old) {
    if (!text.Trimmed().ParseDouble()) return true;
    const CString fault = NumberFault(text, NumberRange::Any);
    if (fault.IsEmpty()) return true;
    RefuseField(*this, id, old, fault, L"Varnel软件");
    return false;
}

void CInsertOpeningDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kOneSide, g_bOneSideWidthChange);
    // The distance is kept as text in millimetres, so it is parsed for showing and written back
    // with up to ten significant digits, 1234.5 as "1234.5".
    CString distance = ShownLength(g_strInsertDistance.ToDouble());
    DDX_Text(dx, kDistance, distance);
    if (dx.IsSaving() && TakesLength(kDistance, distance, ShownLength(g_strInsertDistance.ToDouble())))
        g_strInsertDistance = Format(L"%.10g", TypedMillimetres(distance));
    ExchangeValues(dx);
    // Previews, buttons and enabling are needed only when showing, so saving ends here.
    if (dx.IsSaving()) return;
    for (OpeningStyle& style : styles_) {
        DDX_Control(dx, style.controlId, style.preview);
        // Items are paths relative to LibraryDir(); a style with no item paints an empty name
        // instead of the bare folder.
        style.preview.PaintSlide(style.item.IsEmpty() ? CString() : LibraryDir() + style.item);
    }
    SetCheck(GetModeId());
    // A combined opening has no button of its own among the kind tools.
    if (g_nOpeningDlgKind != kDlgGroup) SetCheck(kFirstKindTool + static_cast<int>(g_nOpeningDlgKind));
    Show(kParamList, IsReplaceMode());
    EnableForMode();
}

void CInsertOpeningDlg::ExchangeValues(CDataExchange& dx) {
    // Works on a copy of the value and fails the exchange when a saved value lies outside its
    // range. Without a given upper bound there is none.
    const auto exchanged = [&](int id, double value, double least, double most = HUGE_VAL) {
        ExchangeLength(dx, id, value);
        if (dx.IsSaving() && (value < least || value > most)) dx.Fail();
        return value;
    };
    const double width = exchanged(kWidth, width_, KyvGeLib::_DIST_SNAP);
    // The lower bound is the negative tolerance, so a height of 0 passes while a width of 0 does
    // not. The new width is stored only after the height has been exchanged.
    height_ = exchanged(kHeight, height_, -KyvGeLib::_DIST_SNAP);
    width_ = width;
    ExchangeLength(dx, kSill, sill_);
    DDX_Text(dx, kLabel, label_);
    // A label typed by hand is kept as the last automatic one too: back in automatic mode,
    // UpdateAutoLabel returns it as long as the labelled values have not changed.
    if (dx.IsSaving() && !IsAutoLabel() && !label_.IsEmpty()) autoLabel_ = label_;
    // Must follow the assignments to width_ and height_, because LimitOf reads them: with a width
    // of 900 a part measured along it may not exceed 900.
    for (OpeningLength& length : lengths_)
        length.value = exchanged(length.controlId, length.value, KyvGeLib::_DIST_SNAP, LimitOf(length));
}

double CInsertOpeningDlg::LimitOf(const OpeningLength& length) const {
    return length.limitId == kWidth ? width_ : height_;
}

// Starts with the size fields enabled and then takes away, so the order matters: first parameters
// left unticked in replace mode, then what the insert mode rules out.
void CInsertOpeningDlg::EnableForMode() {
    Enable({kWidth, kHeight, kSill});
    for (const XOpeningParam& param : params_)
        Enable(param.controlId, param.checked || !IsReplaceMode());
    if (IsEditorUse()) return;

    // True if the current mode is one of those listed. In kModeUpper, for example, width, sill and
    // count are disabled, the distance is enabled and the height keeps its state.
    const auto modeIs = [](auto... modes) { return ((GetModeId() == modes) || ...); };
    if (modeIs(kModeFillSegment, kModeUpper, kModeInHole)) Enable(kWidth, false);
    if (modeIs(kModeInHole)) Enable(kHeight, false);
    if (modeIs(kModeUpper, kModeInHole)) Enable(kSill, false);
    Enable(kSillCaption, !modeIs(kModeUpper));
    Enable({kDistanceCaption, kDistance}, modeIs(kModeUpper, kModePierDistance, kModeAxisDistance, kModeCentred));
    Enable(kCount, !modeIs(kModeFillSegment, kModeUpper, kModeReplace));
}

// A failed exchange leaves the dialog open, so the user can correct the input.
void CInsertOpeningDlg::OnOK() {
    if (UpdateData())
        EndDialog(IDOK);
    else
        AfxMessageBox(L"数据输入不合适!");
}

void CInsertOpeningDlg::OnClose() {
    // The side panel stands beside this dialog and has to go with it.
    if (g_pOpeningSidePanel) g_pOpeningSidePanel->OnDialogClosed();
    CModelessDialog::OnClose();
}

// The typed values are saved first, as the refresh would otherwise overwrite them with the old
// members. The mode must be in kInsertModes; the search would otherwise give an index past its
// end.
void CInsertOpeningDlg::SelectMode(InsertMode mode) {
    UpdateData();
    g_nInsertModeIndex = static_cast<int>(std::ranges::find(kInsertModes, mode) - kInsertModes.begin());
    UpdateData(false);
}

void CInsertOpeningDlg::OnPickStyle(OpeningStyle& style) {
    // Saved before picking, so the refresh after a successful pick does not undo typed text. A
    // cancelled pick leaves the fields untouched.
    UpdateData();
    const XPushAutoHide hidden(this);
    if (PickLibraryItem(LibraryDir() + style.library, true, style.item)) UpdateData(false);
}

// Text that gives 0 or a negative number counts as one opening.
int CInsertOpeningDlg::GetCount() const {
    return std::max(count_.ToInt(), 1);
}

// ---- The parameters to replace

void CInsertOpeningDlg::RefillParamList() {
    auto list = Item<CCheckListBox>(kParamList);
    list.ResetContent();
    for (const XOpeningParam& param : params_)
        list.SetCheck(list.AddString(param.heading), param.checked);
}

// Line n of the list stands for params_[n], as RefillParamList added them. A sorted list or a
// reordered vector would attach the ticks to the wrong parameters.
void CInsertOpeningDlg::StoreParamCheck() {
    const auto list = Item<CCheckListBox>(kParamList);
    int line = 0;
    for (XOpeningParam& param : params_)
        param.checked = list.GetCheck(line++);
}

// In editor use each value applies; otherwise only a listed and ticked one does, and an id missing
// from params_ gives false.
bool CInsertOpeningDlg::Applies(int controlId) const {
    const auto param = std::ranges::find(params_, controlId, &XOpeningParam::controlId);
    return IsEditorUse() || (param != params_.end() && param->checked);
}

// ---- Values from an opening

void CInsertOpeningDlg::SetFromOpening(const TDbOpening& opening) {
    // A combined opening from the library has no label to offer.
    if (!opening.label.IsEmpty() || kind_ != OpeningKind::Group)
        label_ = opening.IsAutoLabelRule() ? kAutoLabelText : opening.label;
    // The factor is the length of one millimetre in drawing units: at 0.001 a stored width of 0.9
    // becomes 900.
    const double millimetre = DwgConfig(opening.database()).UnitFactor();  // it may be on another floor
    width_ = opening.GetWidth() / millimetre;
    height_ = opening.GetHeight() / millimetre;
    sill_ = opening.GetSill() / millimetre;
    // A part is shown as the opening draws it: no larger than the whole, which a later change may have narrowed.
    for (OpeningLength& length : lengths_) {
        // A field of 0 means the opening holds no such length, and the dialog's value stays. The
        // cap then uses the width and height read above: a part of 1200 limited by a width of 900
        // becomes 900.
        if (opening.*length.field > 0) length.value = opening.*length.field / millimetre;
        length.value = std::min(length.value, LimitOf(length));
    }
    for (OpeningStyle& style : styles_) {
        const bool first = style.field == &TOpeningData::style2d;
        const CString item = first ? opening.GetStyle2dName() : opening.GetStyle3dName();
        // A missing name clears the item, except for styles from the solid library, which keep the
        // one they had.
        if (!item.IsEmpty() || CString(style.library) != kSolidStyleLibrary) style.item = item;
    }
    ReadKindValues(opening);
}

// Takes over an opening's values without losing what it cannot supply. Height and style items are
// noted before SetFromOpening overwrites them.
void CInsertOpeningDlg::PickParamsFromOpening(const TDbOpening& opening) {
    UpdateData();
    const double height = height_;
    std::vector<CString> items;
    for (const OpeningStyle& style : styles_)
        items.push_back(style.item);
    SetFromOpening(opening);
    // A style that the reference cannot name stays as it was.
    for (std::size_t index = 0; index < items.size(); ++index)
        if (styles_[index].item.IsEmpty()) styles_[index].item = items[index];
    // Replaces the automatic text that SetFromOpening may have set with the label the opening
    // really carries.
    label_ = opening.label;
    // A hole that is not rectangular has no height of its own to offer. The question comes after
    // SetFromOpening, which may have changed the shape.
    if (!IsRectHole()) height_ = height;
    UpdateData(false);
}

// ---- Labels

bool CInsertOpeningDlg::IsAutoLabel() const {
    return label_ == kAutoLabelText;
}

// Joins the values that decide the label into one text and asks for a new label only when that
// text differs from the last one. Openings placed in a row with equal values therefore share a
// label. Differences in letter case do not count.
CString CInsertOpeningDlg::UpdateAutoLabel(const TDbOpening& opening) {
    if (!IsAutoLabel()) return label_;
    CString values = Format(L"%g %g %s", opening.GetWidth(), opening.GetHeight(), subKind_);
    for (const OpeningLength& length : lengths_)
        values += Format(L" %d", int(length.value));
    for (const OpeningStyle& style : styles_)
        values += style.item;
    if (const auto& bay = opening.bay) values += Format(L" %d %g %g", bay->style, bay->projection, bay->trapezoidWidth);
    if (!std::exchange(labelledValues_, values).EqualsNoCase(values)) autoLabel_ = MakeUniqueAutoLabel(opening);
    return autoLabel_;
}

void CInsertOpeningDlg::FillLabelCombo() {
    ComboBox(kLabel).SetItems(LabelChoices(kind_, g_bValidateCurDwgOnly));
}

void CInsertOpeningDlg::ApplyLabelSelection() {
    const int chosen = GetCurSel(kLabel);
    if (chosen < 0) return;
    UpdateData();
    // Set after UpdateData, which may have read the text the field showed before the choice.
    label_ = ComboBox(kLabel).GetText(chosen);
    SideDatabases floors;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(CollectOpeningIds(g_bValidateCurDwgOnly, floors))) {
        // The first opening of this kind with the label supplies the values. If there is none,
        // only the label changes.
        if (opening->GetKind() != kind_ || opening->label != label_) continue;
        SetFromOpening(*opening);
        break;
    }
    UpdateData(false);
}

void CInsertOpeningDlg::OnLabelTable() {
    SideDatabases floors;
    const AcDbObjectIdArray ids = CollectOpeningIds(g_bLabelTableCurDwg, floors);
    if (ids.empty()) return;
    TOpeningValidateTable table = TableOfListedOpenings(ids);
    table.Sort();
    UpdateData();
    const XPushAutoHide hidden(this);
    COpeningValidateNewDlg dialog(table, floors, kind_, this);
    dialog.DoModal();
    // Nothing picked gives an empty pointer, and the dialog keeps its values.
    if (const TAcDbObjectPtr<TDbOpening> picked(dialog.GetSelectedOpening()); picked) {
        SetFromOpening(*picked);
        UpdateData(false);
    }
    // Brings the table's scope into line with g_bValidateCurDwgOnly. If the two differed, the
    // label list may have been filled for the other scope and is filled again.
    if (std::exchange(g_bLabelTableCurDwg, g_bValidateCurDwgOnly) != g_bValidateCurDwgOnly) FillLabelCombo();
}

// ---- Remembered values

TRegProperty CInsertOpeningDlg::Settings() const {
    return {GetRegLocation() + L"\\Settings", regSubKey_};
}

// Label, width, height and sill are taken together or not at all: if one is missing or a length is
// unacceptable, the constructor's values stay and nothing further is loaded.
void CInsertOpeningDlg::LoadSettings() {
    const TRegProperty settings = Settings();
    CString label;
    double width = 0;
    double height = 0;
    double sill = 0;
    if (!settings.GetValue(L"Label", label) || !settings.GetValue(L"Width", width) ||
        !settings.GetValue(L"Height", height) || !settings.GetValue(L"Sill", sill))
        return;
    if (!IsRememberedLength(width) || !IsRememberedLength(height) || !IsRememberedLength(sill)) return;
    label_ = label;
    width_ = width;
    height_ = height;
    sill_ = sill;

    int mode = 0;
    settings.GetValue(L"InsertMode", mode);
    // A stored index outside 0 to 7 gives 0: 5 stays 5, 9 becomes 0. During a switch the current
    // mode wins over the stored one.
    if (!g_bSwitchingOpeningDlg) g_nInsertModeIndex = mode >= 0 && mode < kRememberedModeCount ? mode : 0;
    // Each part length is checked alone, so a bad one keeps its default without affecting the
    // rest.
    for (OpeningLength& length : lengths_)
        if (double value = 0; settings.GetValue(length.setting, value) && IsRememberedLength(value))
            length.value = value;
    for (OpeningStyle& style : styles_)
        settings.GetValue(style.setting, style.item);
    LoadKindSettings(settings);
}

void CInsertOpeningDlg::SaveSettings() {
    const TRegProperty settings = Settings();
    settings.SetValue(L"Label", label_);
    settings.SetValue(L"Width", width_);
    settings.SetValue(L"Height", height_);
    settings.SetValue(L"Sill", sill_);
    // A mode from index 8 on is not written, so the last one that a dialog may start in stays
    // stored. Likewise an empty style leaves the earlier name in place.
    if (g_nInsertModeIndex < kRememberedModeCount) settings.SetValue(L"InsertMode", g_nInsertModeIndex);
    for (const OpeningLength& length : lengths_)
        settings.SetValue(length.setting, length.value);
    for (const OpeningStyle& style : styles_)
        if (!style.item.IsEmpty()) settings.SetValue(style.setting, style.item);
    SaveKindSettings(settings);
}
