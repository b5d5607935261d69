#include "module/roofs/dormer_dlg.h"

#include <algorithm>
#include <optional>

#include "host/db/database.h"
#include "host/editor/reader.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/openings/edit/label_text.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

enum Value {
    kGradeValue,
    kSlopeHeightValue,
    kBoardValue,
    kEavesValue,
    kHillValue,
    kWallWidthValue,
    kWallHeightValue,
    kWallThicknessValue,
    kWindowWidthValue,
    kWindowHeightValue
};
constexpr int kValueIds[] = {CDormerDlg::kGrade,       CDormerDlg::kSlopeHeight,   CDormerDlg::kBoardThickness,
                             CDormerDlg::kEaves,       CDormerDlg::kGableOverhang, CDormerDlg::kWallWidth,
                             CDormerDlg::kWallHeight,  CDormerDlg::kWallThickness, CDormerDlg::kWindowWidth,
                             CDormerDlg::kWindowHeight};
constexpr int kLayerIds[] = {CDormerDlg::kRoofLayer, CDormerDlg::kFloorLayer, CDormerDlg::kEavesLayer,
                             CDormerDlg::kWallLayer, CDormerDlg::kGlassLayer, CDormerDlg::kWindowLayer};

TRegProperty LabelSetting() {
    return TRegProperty(GetRegLocation() + L"\\Settings", L"Dormer");
}

int ShownType(int type) {
    return type >= kDormerTriangle && type <= kDormerFlat ? type : kDormerGable;
}

}  // namespace

AcDbObjectIdArray ProjectDormers(SideDatabases& floors) {
    return CollectProjectEntities(TDbDormer::kDxfName, floors);
}

CDormerDlg::CDormerDlg(const CString& caption, CWnd* parent) : ZudCAcUiDialog(IDD_DORMER, parent), caption_(caption) {
    SetFromPar(TDormerPar());
    TDormerLayer layers;
    layers.InitDefaults();
    SetFromLayer(layers);
    OnSelect(kType, [this] { ApplyType(); });
    OnClick(kShowWindow, [this] { ApplyType(); });
    OnChange({kGrade, kBoardThickness, kWallWidth, kWindowWidth}, [this] { UpdateHeights(); });
    OnSelect(kLabel, [this] { TakeChosenLabel(); });
    OnKillFocus({kGrade, kSlopeHeight, kBoardThickness, kEaves, kGableOverhang, kWallWidth, kWallHeight, kWallThickness,
                 kWindowWidth, kWindowHeight},
                [this] {
                    UpdateData();
                    ShowPreview();
                });
}

void CDormerDlg::SetFromPar(const TDormerPar& p) {
    type_ = ShownType(p.dormerType);
    const double values[] = {p.slopeGrade,
                             p.slopeHeight,
                             p.slopeThickness,
                             p.extendEaves,
                             p.extendHill,
                             p.wallWidth,
                             p.wallHeight + p.slopeThickness,
                             p.wallThickness,
                             p.windowWidth,
                             p.windowHeight};
    for (int i = 0; i < 10; ++i)
        values_[i] = i == kGradeValue ? Format(L"%.2f", values[i]) : FormatLengthByLuprec(values[i]);
}

void CDormerDlg::SetFromLayer(const TDormerLayer& layers) {
    const CString names[] = {layers.roof, layers.floor, layers.eaves, layers.wall, layers.glass, layers.window};
    std::copy(std::begin(names), std::end(names), layers_);
}

void CDormerDlg::GetPar(TDormerPar& p) const {
    p.SetDormerType(type_);
    p.slopeGrade = values_[kGradeValue].ToDouble();
    p.slopeHeight = values_[kSlopeHeightValue].ToDouble();
    p.slopeThickness = values_[kBoardValue].ToDouble();
    p.extendEaves = values_[kEavesValue].ToDouble();
    p.extendHill = values_[kHillValue].ToDouble();
    p.wallWidth = values_[kWallWidthValue].ToDouble();
    p.wallHeight = values_[kWallHeightValue].ToDouble() - p.slopeThickness;
    p.wallThickness = values_[kWallThicknessValue].ToDouble();
    p.windowWidth = values_[kWindowWidthValue].ToDouble();
    p.windowHeight = values_[kWindowHeightValue].ToDouble();
}

void CDormerDlg::GetLayer(TDormerLayer& layers) const {
    layers.roof = layers_[0];
    layers.floor = layers_[1];
    layers.eaves = layers_[2];
    layers.wall = layers_[3];
    layers.glass = layers_[4];
    layers.window = layers_[5];
}

void CDormerDlg::SetGivenLabel(bool given, const CString& label) {
    labelGiven_ = given;
    if (given) label_ = label;
}

void CDormerDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    SetWindowText(caption_);
    const TSymbolStringList layerNames(SymbolTable::Layer);
    std::vector<CString> names(layerNames.begin(), layerNames.end());
    std::ranges::sort(names, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const int id : kLayerIds)
        for (const CString& name : names)
            ComboBox(id).AddString(name);
    // The labels of the drawing's dormers, each once.
    std::vector<CString> labels;
    SideDatabases floors;
    for (const AcDbObjectId id : ProjectDormers(floors))
        if (const TAcDbObjectPtr<TDbDormer> dormer(id); dormer) {
            const CString label = dormer->GetLabel().Trimmed();
            if (!label.IsEmpty() &&
                std::ranges::none_of(labels, [&](const CString& l) { return l.EqualsNoCase(label); }))
                labels.push_back(label);
        }
    std::ranges::sort(labels, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    ComboBox(kLabel).AddString(kAutoLabel);
    for (const CString& label : labels)
        ComboBox(kLabel).AddString(label);
    if (!labelGiven_) {
        label_ = kAutoLabel;
        CString remembered;
        if (LabelSetting().GetValue(L"Label", remembered) && !remembered.IsEmpty()) label_ = remembered;
    }
    UpdateData(false);
    std::ranges::copy(values_, opened_);
    for (CNumEdit& edit : valueEdits_)
        edit.Install();
    ApplyType();
}

void CDormerDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Index(dx, kType, type_);
    for (int i = 0; i < 10; ++i) {
        DDX_Control(dx, kValueIds[i], valueEdits_[i]);
        DDX_Text(dx, kValueIds[i], values_[i]);
    }
    for (int i = 0; i < 6; ++i)
        DDX_Text(dx, kLayerIds[i], layers_[i]);
    DDX_Check(dx, kShowWindow, showWindow_);
    DDX_Text(dx, kLabel, label_);
}

void CDormerDlg::ApplyType() {
    UpdateData();
    type_ = ShownType(type_);
    const bool sloped = type_ != kDormerFlat;
    const bool walls = type_ != kDormerTriangle;
    Enable(kGrade, sloped);
    Enable(kSlopeHeight, type_ == kDormerTrapezoid);
    Enable({kWallHeight, kEaves}, walls);
    Enable({kWindowHeight, kWindowWidth}, walls && showWindow_);
    // A triangular dormer's heights follow from its grade and widths, and their controls are disabled: work them out
    // now, or a window taller than the triangle would stay behind where no one can change it.
    if (type_ == kDormerTriangle) UpdateHeights();
    ShowPreview();
}

void CDormerDlg::UpdateHeights() {
    UpdateData();
    const double grade = values_[kGradeValue].ToDouble();
    const double wallWidth = values_[kWallWidthValue].ToDouble();
    if (type_ == kDormerTriangle || type_ == kDormerGable || type_ == kDormerHipped)
        values_[kSlopeHeightValue] = FormatLengthByLuprec(wallWidth * grade * 0.5);
    if (type_ == kDormerTriangle) {
        values_[kWallHeightValue] = values_[kSlopeHeightValue];
        TDormerPar par;
        GetPar(par);
        values_[kWindowHeightValue] = FormatLengthByLuprec(par.TriangleWindowHeight());
    }
    UpdateData(false);
}

void CDormerDlg::TakeChosenLabel() {
    const int chosen = GetCurSel(kLabel);
    if (chosen < 0) return;
    UpdateData();
    label_ = ComboBox(kLabel).GetText(chosen);
    SideDatabases floors;
    if (label_ != kAutoLabel)
        for (const AcDbObjectId id : ProjectDormers(floors))
            if (const TAcDbObjectPtr<TDbDormer> dormer(id); dormer && dormer->GetLabel().EqualsNoCase(label_)) {
                values_[kWindowHeightValue] = Format(L"%lg", dormer->GetDormerPar().windowHeight);
                values_[kWindowWidthValue] = Format(L"%lg", dormer->GetDormerPar().windowWidth);
                break;
            }
    UpdateData(false);
}

void CDormerDlg::ShowPreview() {
    TDbDormer shown;
    TDormerPar par;
    GetPar(par);
    shown.SetDormerPar(par);
    shown.ShowWindow(showWindow_);
    if (!par.IsValid()) return preview_.ShowError();
    preview_.ShowEntity(shown, ViewKind::Model3D);
    if (!preview_.IsTurnedByUser()) preview_.SetViewDirection({0.6, -1, 0.6});
}

void CDormerDlg::OnOK() {
    if (!UpdateData() || !TakesSizes()) return;
    TDormerPar par;
    GetPar(par);
    if (type_ == kDormerTriangle && par.slopeGrade <= 0) return void(MessageBox(L"坡度必须大于零！"));
    // A triangular dormer's window stands under the eave board, inside the front wall's triangle.
    const bool tooHigh =
        type_ == kDormerTriangle ? !par.WindowHeightFits() : par.windowHeight > values_[kWallHeightValue].ToDouble();
    if (tooHigh) return void(MessageBox(L"窗的高度不能大于墙的高度！"));
    if (par.windowWidth > par.wallWidth - 2 * par.wallThickness)
        return void(MessageBox(L"窗的宽度不能大于内墙的宽度！"));
    EndDialog(IDOK);
}

bool CDormerDlg::TakesSizes() {
    // No typed size is below 0; the dormer's own rules refuse sizes of 0 that make none. An empty size counts as 0.
    // The fields that can be typed into come first: the disabled ones follow from them, and come right again with them.
    for (const bool typed : {true, false})
        for (int i = 0; i < 10; ++i) {
            if (Item(kValueIds[i]).IsWindowEnabled() != typed) continue;
            const CString text = values_[i].Trimmed();
            const CString fault =
                NumberFault(text.IsEmpty() ? CString(L"0") : text, typed ? NumberRange::NotNegative : NumberRange::Any);
            if (fault.IsEmpty()) continue;
            values_[i] = opened_[i];
            RefuseField(*this, kValueIds[i], opened_[i], fault, {});
            return false;
        }
    return true;
}

CString CDormerDlg::GetLabel(TDbDormer& dormer) const {
    if (label_ != kAutoLabel) return label_;
    TDormerPar par;
    GetPar(par);
    TDormerLayer layers;
    GetLayer(layers);
    dormer.SetDormerPar(par);
    dormer.SetDormerLayer(layers);
    const AutoLabel automatic = dormer.GetAutoLabel();
    if (!automatic.needsNumber) return automatic.text;
    int next = 1;
    SideDatabases floors;
    for (const AcDbObjectId id : ProjectDormers(floors))
        if (const TAcDbObjectPtr<TDbDormer> other(id); other && LabelLacksSizeCode(other->GetLabel())) {
            if (IsDormerWindowSize(other.get(), par.windowWidth, par.windowHeight)) return other->GetLabel();
            next = std::max(next, GetLabelNumber(other->GetLabel()) + 1);
        }
    return Format(L"%s%d", automatic.text, next);
}

void CDormerDlg::SaveLabel() const {
    LabelSetting().SetValue(L"Label", label_);
}
