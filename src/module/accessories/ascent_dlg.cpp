/*
 * Carries ramp values between the dialogs' fields, a set of texts in millimetres that outlives
 * each dialog, and a TDbAscent. Whether the values are acceptable is decided by building a trial
 * ramp from them and asking IsValidEntity. The create dialog does this after each change, then
 * sends Escape so that placing starts again with the new values. The editor does it on OK, field
 * by field, working on copies of the ramp it was given.
 */
#include "module/accessories/ascent_dlg.h"

#include <utility>

#include "module/app/input.h"
#include "package/entities/accessories/ascent.h"
#include "package/services/config.h"
#include "package/services/layers.h"

using namespace ascent_controls;

namespace {

// Each dialog writes through a reference into its set, so the create dialog opens again with what
// was typed last.
AscentValues g_ascentCreateValues;
AscentValues g_ascentEditValues;

// One table drives the exchange, the create dialog's focus handlers and both checks; its order is
// also the order in which OnOK tries the fields.
struct FieldMessage {
    int id;
    CString AscentValues::*value;
    const wchar_t* message;
};
const FieldMessage kFields[] = {
    {kLength, &AscentValues::length, L"输入的坡道长度不正确，请正确填写"},
    {kWidth, &AscentValues::width, L"输入的坡道宽度不正确，请正确填写"},
    {kHeight, &AscentValues::height, L"输入的坡道高度不正确，请正确填写"},
    {kIdent, &AscentValues::ident, L"输入的边坡宽度不正确，请正确填写"},
    {kElevation, &AscentValues::elevation, L"输入的坡顶标高不正确，请正确填写"},
};

}  // namespace

CAscentDlgBase::CAscentDlgBase(int templateId, AscentValues& values, CWnd* parent)
    : CObjPreviewDlg(templateId, parent), values_(values) {}

void CAscentDlgBase::DoDataExchange(CDataExchange& dx) {
    // Shown in the drawing's unit.
    for (const FieldMessage& field : kFields) {
        // The conversion works on a local text and is stored only on saving, so filling the
        // controls leaves the kept millimetres alone.
        CString text = ShownLengthText(values_.*field.value);
        DDX_Text(dx, field.id, text);
        if (dx.IsSaving()) values_.*field.value = KeptLengthText(text);
    }
    DDX_Check(dx, kSlant, values_.slant);
    DDX_Check(dx, kLeftFlush, values_.leftFlush);
    DDX_Check(dx, kRightFlush, values_.rightFlush);
}

std::unique_ptr<AcDbEntity> CAscentDlgBase::CreateEntity() {
    auto ramp = std::make_unique<TDbAscent>();
    ramp->setLayer(InitLayer(LAY_STAIR));
    return ramp;
}

void CAscentDlgBase::SetEntityData(AcDbEntity& entity) {
    auto& ramp = static_cast<TDbAscent&>(entity);
    // The factor is drawing units per millimetre: at 0.001 a kept length of 2100 reaches the ramp
    // as 2.1.
    const double millimetre = DocGetUnitFactor();
    ramp.SetWidth(values_.width.ToDouble() * millimetre);
    ramp.SetHeight(values_.height.ToDouble() * millimetre);
    ramp.SetLength(values_.length.ToDouble() * millimetre);
    ramp.SetIdent(values_.ident.ToDouble() * millimetre);
    ramp.SetSlant(values_.slant);
    ramp.SetAlignment(0, values_.leftFlush);
    ramp.SetAlignment(1, values_.rightFlush);
    ramp.SetElevation(values_.elevation.ToDouble() * millimetre);
}

void CAscentDlgBase::GetEntityData(const AcDbEntity& entity) {
    const auto& ramp = static_cast<const TDbAscent&>(entity);
    // Divides where SetEntityData multiplies, by the factor of the ramp's own database: 2.1 at
    // 0.001 comes back as 2100.
    const double millimetre = DwgConfig(entity.database()).UnitFactor();
    // To the drawing's precision.
    values_.length = FormatNumberByLuprec(ramp.GetLength() / millimetre);
    values_.height = FormatNumberByLuprec(ramp.GetHeight() / millimetre);
    values_.width = FormatNumberByLuprec(ramp.GetWidth() / millimetre);
    values_.ident = FormatNumberByLuprec(ramp.GetIdent() / millimetre);
    values_.elevation = FormatNumberByLuprec(ramp.GetElevation() / millimetre);
    values_.slant = ramp.HasSlant();
    values_.leftFlush = ramp.IsAligned(0);
    values_.rightFlush = ramp.IsAligned(1);
}

CAscentCreateDlg::CAscentCreateDlg(CWnd* parent) : CAscentDlgBase(IDD_ASCENT_CREATE, g_ascentCreateValues, parent) {
    for (const FieldMessage& field : kFields) {
        // Leaving a field whose text has not changed does nothing; otherwise merely tabbing
        // through would restart the drag.
        OnKillFocus(field.id, [this, field] {
            if (GetText(field.id) != ShownLengthText(shown_.*field.value)) OnValueChanged(field.id);
        });
    }
    for (const int check : {kSlant, kLeftFlush, kRightFlush})
        OnClick(check, [this, check] { OnValueChanged(check); });
}

CAscentCreateDlg::~CAscentCreateDlg() {
    // OnClose may already have cleared the pointer, so it is reset only while it still names this
    // dialog.
    if (g_pAscentCreateDlg == this) g_pAscentCreateDlg = nullptr;
    DestroyWindow();
}

void CAscentCreateDlg::OnInitDialog() {
    CAscentDlgBase::OnInitDialog();
    shown_ = values_;
    UpdatePreview();
}

bool CAscentCreateDlg::OnValueChanged(int id) {
    if (!IsInitialized()) return false;
    bool refused = false;
    if (const auto* field = std::ranges::find(kFields, id, &FieldMessage::id); field != std::end(kFields)) {
        // Taken from shown_, because UpdateData is about to overwrite values_ with the typed text.
        const CString before = shown_.*field->value;
        UpdateData();
        auto ramp = CreateEntity();
        SetEntityData(*ramp);
        if (IsValidEntity(*ramp)) {
            UpdateData(false);
            UpdatePreview();
        } else {
            refused = true;
            MessageBox(field->message, L"Varnel");
            values_.*field->value = before;
            UpdateData(false);
        }
    } else {
        // A check box has no entry in kFields and is accepted without a trial ramp.
        UpdateData();
        UpdatePreview();
    }
    shown_ = values_;
    // A refused value leaves the ramp being dragged as it was.
    if (!refused) {
        // Set before the Escape goes out, so that the cancelled command can tell a changed value
        // from a closed dialog.
        g_bAscentRestart = true;
        SendCommandToExecute(L"\x1b");
    }
    return true;
}

void CAscentCreateDlg::OnClose() {
    g_pAscentCreateDlg = nullptr;
    SendCommandToExecute(L"\x1b");
}

CAscentDlg::CAscentDlg(CWnd* parent) : CAscentDlgBase(IDD_ASCENT, g_ascentEditValues, parent) {
    OnKillFocus({kLength, kHeight, kWidth, kIdent}, [this] { UpdatePreview(); });
    OnClick({kSlant, kLeftFlush, kRightFlush}, [this] { UpdatePreview(); });
}

void CAscentDlg::OnInitDialog() {
    CAscentDlgBase::OnInitDialog();
    UpdatePreview();
}

void CAscentDlg::OnOK() {
    if (!UpdateData()) return;
    // Each field in turn joins the ramp's own values, so that the message names the field that breaks it.
    AscentValues tried = edited_;
    // The check boxes have no message of their own, so they join before the first trial.
    tried.slant = values_.slant;
    tried.leftFlush = values_.leftFlush;
    tried.rightFlush = values_.rightFlush;
    for (const FieldMessage& field : kFields) {
        tried.*field.value = values_.*field.value;
        if (MakesRamp(tried)) continue;
        // Only the refused field goes back to the ramp's value; what was typed in the others
        // stays.
        values_.*field.value = edited_.*field.value;
        UpdateData(false);
        UpdatePreview();
        MessageBox(field.message, L"Varnel");
        CEdit edit = Item<CEdit>(field.id);
        edit.SetFocus();
        edit.SetSel(0, -1);
        return;
    }
    EndDialog(IDOK);
}

bool CAscentDlg::MakesRamp(const AscentValues& values) {
    // SetEntityData reads values_, so the trial values take its place for that one call and the
    // typed ones return before the verdict.
    const AscentValues typed = std::exchange(values_, values);
    auto ramp = CreateEntity();
    SetEntityData(*ramp);
    values_ = typed;
    return IsValidEntity(*ramp);
}

std::unique_ptr<AcDbEntity> CAscentDlg::CreateEntity() {
    if (!kept_) return CAscentDlgBase::CreateEntity();
    // A copy of the edited ramp keeps whatever the dialog does not set; before GetEntityData there
    // is none, and a new ramp serves.
    return std::make_unique<TDbAscent>(static_cast<const TDbAscent&>(*kept_));
}

void CAscentDlg::SetEntityData(AcDbEntity& entity) {
    CAscentDlgBase::SetEntityData(entity);
    if (editing_) kept_ = std::make_unique<TDbAscent>(static_cast<const TDbAscent&>(entity));
}

void CAscentDlg::GetEntityData(const AcDbEntity& entity) {
    editing_ = true;
    kept_ = std::make_unique<TDbAscent>(static_cast<const TDbAscent&>(entity));
    CAscentDlgBase::GetEntityData(entity);
    // Must follow the base call, which fills values_ from the ramp.
    edited_ = values_;
}
