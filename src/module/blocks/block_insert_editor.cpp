/*
 * Edits the scale factors and rotation of one block reference in a dialog while one world point
 * stays where it is. ReadBlockInsert has to run before the dialog is shown: it stores the exact
 * values with the texts made from them, and ApplyBlockInsert later turns the edited texts back
 * into numbers. Sizes and scales are two views of the same axes, and an edit of one is converted
 * to the other by the ratio read from the reference. The reference takes its scales from the scale
 * texts, so a typed size acts through the scale worked out from it. Input mode and fixed point
 * live in module variables and carry over to the next dialog.
 */
#include "module/blocks/block_insert_editor.h"

#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/geometry/point.h"
#include "module/app/coordinates.h"
#include "package/entities/blocks/block_geom_info.h"
#include "package/entities/blocks/multi_view_insert.h"

namespace {

constexpr double kSmallest = 0.001;  // sizes and scales no larger are not converted
constexpr int kAxes = 3;

// Kept while the module is loaded.
int g_fixedPoint = CEditBlockWrapDlg::kFixBottomCenter;
int g_inputMode = CEditBlockWrapDlg::kScales;

// The inner call builds the format, as "%%" leaves one percent sign: 2 decimals give "%.2f", which
// the outer call applies to the value.
CString Fixed(double value, int decimals) {
    return Format(Format(L"%%.%df", decimals), value);
}

// The places that a precision variable asks for; a value outside 0 to 8 gives 4.
int Precision(const wchar_t* variable) {
    constexpr int kMostDecimals = 8;
    constexpr int kUsualDecimals = 4;
    const int decimals = SysVarInt(variable);
    return decimals >= 0 && decimals <= kMostDecimals ? decimals : kUsualDecimals;
}

}  // namespace

CEditBlockWrapDlg::CEditBlockWrapDlg() : CModelessDialog(IDD) {
    // The mode has to change before UpdateData(false), because DoDataExchange chooses by it which
    // texts fill the three axis fields.
    OnClick({kBySize, kByScale}, [this] {
        g_inputMode = IsChecked(kBySize) ? kSizes : kScales;
        UpdateData(false);
        fields_.Remember();
    });
    for (int axis = 0; axis < kAxes; ++axis)
        OnKillFocus(std::array{kX, kY, kZ}[axis], [this, axis] {
            if (fields_.Take(std::array{kX, kY, kZ}[axis])) EditedAxis(axis);
        });
    OnKillFocus(kRotation, [this] { fields_.Take(kRotation); });
}

void CEditBlockWrapDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    fields_.Remember();
}

// Sizes of 0 leave their scales as they are.
CString CEditBlockWrapDlg::ScaleFault(double value) {
    return g_inputMode == kScales && value == 0 ? CString(L"比例不能为0！") : CString();
}

// The radio button is exchanged before the array is chosen, so that typed values land in the texts
// of the mode that the buttons show.
void CEditBlockWrapDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kBySize, g_inputMode);
    std::array<CString, 3>& shown = g_inputMode == kSizes ? sizeTexts_ : scaleTexts_;
    DDX_Text(dx, kX, shown[0]);
    DDX_Text(dx, kY, shown[1]);
    DDX_Text(dx, kZ, shown[2]);
    DDX_Check(dx, kUniform, uniform_);
    DDX_Text(dx, kRotation, rotationText_);
    DDX_Radio(dx, kBottomCenter, g_fixedPoint);
}

bool CEditBlockWrapDlg::ReadBlockInsert(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbBlockReference> opened(id);
    if (!opened) return false;
    // A multi-view reference is measured by the ordinary reference that stands for it.
    const auto* multiView = TDbMultiViewInsert::cast(opened.get());
    const std::unique_ptr<AcDbBlockReference> standIn = multiView ? multiView->NewBlock() : nullptr;
    const AcDbBlockReference* reference = standIn ? standIn.get() : opened.get();
    TBlockGeomInfo geometry;
    geometry.SetFromInsert(*reference);
    rotation_ = reference->rotation;
    bottomCenter_ = geometry.GetBottomCenter();
    sizes_ = {geometry.GetSizeX(), geometry.GetSizeY(), geometry.GetSizeZ()};
    insertionPoint_ = reference->position;
    const AcGeVector3d& scale = reference->scaleFactors;
    scales_ = {scale.x, scale.y, scale.z};
    const int decimals = Precision(L"LUPREC");
    for (int axis = 0; axis < kAxes; ++axis) {
        sizeTexts_[axis] = Fixed(sizes_[axis], decimals);
        scaleTexts_[axis] = Format(L"%.4f", scales_[axis]);
    }
    rotationText_ = Fixed(ToDegrees(rotation_), Precision(L"AUPREC"));
    // Kept so that ValueOf can tell an edited text from one left as it was displayed.
    shownRotation_ = rotationText_;
    shownScales_ = scaleTexts_;
    // Compared as shown, so 1.00001 and 1.00002, both "1.0000", count as uniform, while a mirrored
    // axis of -1 beside 1 does not.
    uniform_ = scaleTexts_[0] == scaleTexts_[1] && scaleTexts_[1] == scaleTexts_[2];
    return true;
}

// In size mode without the uniform option the typed sizes stay and the scales alone follow. With
// it, the edited axis hands its scale to the others and all sizes are worked out again: a size of
// 200 read at scale 2 and changed to 300 gives "3.0000" for all three axes.
void CEditBlockWrapDlg::EditedAxis(int axis) {
    UpdateData();
    if (g_inputMode == kSizes) {
        ScalesFromSizes();
        if (!uniform_) {
            UpdateData(false);
            fields_.Remember();
            return;
        }
    }
    if (uniform_)
        for (int other = 0; other < kAxes; ++other)
            scaleTexts_[other] = scaleTexts_[axis];
    SizesFromScales();
    UpdateData(false);
    fields_.Remember();
}

// An axis without extent, such as Z of a flat block, has no ratio to work with and keeps its scale
// text.
void CEditBlockWrapDlg::ScalesFromSizes() {
    for (int axis = 0; axis < kAxes; ++axis) {
        const double size = sizeTexts_[axis].ToDouble();
        if (std::abs(sizes_[axis]) > kSmallest && std::abs(size) > kSmallest)
            scaleTexts_[axis] = Format(L"%.4f", size * scales_[axis] / sizes_[axis]);
    }
}

void CEditBlockWrapDlg::SizesFromScales() {
    const int decimals = Precision(L"LUPREC");
    for (int axis = 0; axis < kAxes; ++axis) {
        const double scale = scaleTexts_[axis].ToDouble();
        if (std::abs(sizes_[axis]) > kSmallest && std::abs(scale) > kSmallest)
            sizeTexts_[axis] = Fixed(scale * sizes_[axis] / scales_[axis], decimals);
    }
}

// A scale of 1/3 is shown as "0.3333"; left alone it goes back as 1/3 and not as 0.3333, so
// confirming without an edit does not round the reference.
double CEditBlockWrapDlg::ValueOf(const CString& text, const CString& shown, double exact) const {
    return text == shown ? exact : text.ToDouble();
}

// A scale of zero would make a reference that can no longer be turned back.
void CEditBlockWrapDlg::OnOK() {
    if (!fields_.TakeAll() || !UpdateData()) return;
    for (int axis = 0; axis < kAxes; ++axis) {
        const double scale = ValueOf(scaleTexts_[axis], shownScales_[axis], scales_[axis]);
        if (scale == 0) {
            MessageBox(L"比例不能为0！");
            return;
        }
        // Sizes far beyond the block's own.
        if (!(std::abs(scale) <= kLargestFieldNumber)) {
            MessageBox(L"数值太大！");
            return;
        }
    }
    EndDialog(IDOK);
}

// The point is asked for before the reference is opened for writing, so a cancelled pick returns
// with the reference untouched.
bool CEditBlockWrapDlg::ApplyBlockInsert(AcDbObjectId id) {
    AcGePoint3d fixed = g_fixedPoint == kFixInsertionPoint ? insertionPoint_ : bottomCenter_;
    if (g_fixedPoint == kFixPicked) {
        AcGePoint3d picked;
        if (acedGetPoint(nullptr, L"\n点取图块固定点<退出>:", picked) != RTNORM) return false;
        fixed = UcsToWcs(picked);
    }
    TAcDbObjectPtr<AcDbBlockReference> opened(id, AcDb::kForWrite);
    if (!opened) return false;
    // A multi-view reference is edited through the ordinary one that stands for it, and takes its new placement.
    auto* multiView = TDbMultiViewInsert::cast(opened.get());
    const std::unique_ptr<AcDbBlockReference> standIn = multiView ? multiView->NewBlock() : nullptr;
    AcDbBlockReference* reference = standIn ? standIn.get() : opened.get();
    // The fixed point is expressed in block coordinates through the old transform, so this must
    // come before the scales and rotation change. The new transform then shows where it would
    // land, and the position is shifted back by the difference. With insertion point and block
    // origin at 0, a fixed point at x = 10 and the scale going from 1 to 2, it would land at 20,
    // so the position becomes -10 and the point is at 10 again.
    const AcGePoint3d inBlock = reference->blockTransform().inverse() * fixed;
    reference->scaleFactors = {ValueOf(scaleTexts_[0], shownScales_[0], scales_[0]),
                               ValueOf(scaleTexts_[1], shownScales_[1], scales_[1]),
                               ValueOf(scaleTexts_[2], shownScales_[2], scales_[2])};
    reference->rotation = rotationText_ == shownRotation_ ? rotation_ : ToRadians(rotationText_.ToDouble());
    const AcGePoint3d moved = reference->blockTransform() * inBlock;
    reference->position = insertionPoint_ + (fixed - moved);
    if (multiView) multiView->TakePlacement(*standIn);
    return true;
}

int EditBlockInsert(AcDbObjectId id) {
    CEditBlockWrapDlg dialog;
    if (dialog.ReadBlockInsert(id) && dialog.DoModal() == IDOK) dialog.ApplyBlockInsert(id);
    return RTNORM;
}
