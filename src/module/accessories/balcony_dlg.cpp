/*
 * Holds the balcony sizes in two stores that outlive the dialogs: numbers in millimetres for
 * drawing, texts in drawing units for editing. The drawing dialog scales its numbers to the
 * drawing's unit when it is constructed and back when it is destroyed, and the running command
 * reads them through Values(). A mode button works by cancelling the waiting prompt, after which
 * the command continues in the new mode. The editor works on its store directly and checks the
 * sizes on OK.
 */
#include "module/accessories/balcony_dlg.h"

#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/services/config.h"

using namespace balcony_controls;

namespace {

BalconyValues g_balconyValues;  // in millimetres
BalconyEditValues g_balconyEditValues;

// Works on its own copy. A new length in BalconyValues must join this list or it keeps its
// millimetres: at 0.001 a projection of 1500 becomes 1.5, and the inverse factor restores it.
BalconyValues Scaled(BalconyValues values, double factor) {
    for (double* value : {&values.projection, &values.railWidth, &values.railHeight, &values.elevation,
                          &values.slabThickness, &values.girderHeight})
        *value *= factor;
    return values;
}

struct SlideOfField {
    int id;
    const wchar_t* slide;
};
constexpr SlideOfField kSlides[] = {{kProjection, L"Ormak(BALength)"},   {kRailWidth, L"Ormak(BalWidth)"},
                                    {kRailHeight, L"Ormak(BalHeight)"},  {kElevation, L"Ormak(BalElev)"},
                                    {kSlabThickness, L"Ormak(BalSlab)"}, {kGirderHeight, L"Ormak(BalGirder)"}};

template <class Dialog>
void ShowSlidesOnFocus(Dialog& dialog, CGsPreviewCtrl& preview) {
    // The handlers keep a reference to the preview, so it must live as long as the dialog that
    // owns them.
    for (const auto& [id, slide] : kSlides)
        dialog.OnSetFocus(id, [&preview, slide] { preview.PaintSlide(slide); });
}

}  // namespace

CDarwBalconyDlg::CDarwBalconyDlg(CWnd* parent)
    : CModelessDialog(IDD_DRAW_BALCONY, parent), values_(Scaled(g_balconyValues, DocGetUnitFactor())) {
    // The mode number is the index into kModeTools, so the enum and the button list must keep the
    // same order.
    for (int mode = kBalconyRecessed; mode <= kBalconyFromPath; ++mode)
        OnClick(kModeTools[mode], [this, mode] { ChooseMode(mode); });
    OnClick(kGirder, [this] {
        values_.girder = !values_.girder;
        Enable(kGirderHeight, values_.girder);
        preview_.PaintSlide(L"Ormak(BalGirder)");
    });
    ShowSlidesOnFocus(*this, preview_);
}

CDarwBalconyDlg::~CDarwBalconyDlg() {
    // Without a window there are no controls to read, and the starting values are scaled back.
    // With one, they must be read before DestroyWindow.
    if (IsInitialized()) UpdateData();
    g_balconyValues = Scaled(values_, 1 / DocGetUnitFactor());
    DestroyWindow();
}

void CDarwBalconyDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Enable(kGirderHeight, values_.girder);
    preview_.PaintSlide(L"Ormak(BalWidth)");
}

void CDarwBalconyDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Text(dx, kProjection, values_.projection);
    DDX_Text(dx, kRailWidth, values_.railWidth);
    DDX_Text(dx, kRailHeight, values_.railHeight);
    DDX_Text(dx, kElevation, values_.elevation);
    DDX_Text(dx, kSlabThickness, values_.slabThickness);
    DDX_Text(dx, kGirderHeight, values_.girderHeight);
    DDX_Check(dx, kGirder, values_.girder);
    // The mode buttons are only shown from g_nBalconyMode; saving does not read them, as
    // ChooseMode sets the mode.
    if (!dx.IsSaving())
        for (int mode = kBalconyRecessed; mode <= kBalconyFromPath; ++mode)
            SetCheck(kModeTools[mode], mode == g_nBalconyMode);
    // A free outline or a picked curve brings its own depth, so the projection serves only the
    // modes before kBalconyFree.
    Enable(kProjection, g_nBalconyMode < kBalconyFree);
}

// The reference stays valid while the dialog lives, but what it refers to changes with the next
// call.
const BalconyValues& CDarwBalconyDlg::Values() {
    UpdateData();
    return values_;
}

void CDarwBalconyDlg::RestrictModes(bool restrict) {
    for (int mode = kBalconyRecessed; mode <= kBalconyFromPath; ++mode)
        Enable(kModeTools[mode], !restrict || mode == g_nBalconyMode);
}

void CDarwBalconyDlg::ChooseMode(int mode) {
    if (mode == g_nBalconyMode) return;
    // Typed values are saved first, because the refresh that shows the new mode refills every
    // field.
    UpdateData();
    g_nBalconyMode = mode;
    UpdateData(false);
    // Cleared before the Escape, or the command would take the cancelled prompt for the user's
    // wish to end.
    prompting = false;
    SendCommandToExecute(L"\x1b");
}

void CDarwBalconyDlg::OnClose() {
    // The prompting flag stays set, so the cancelled prompt ends the command, and the dialog goes
    // with it.
    SendCommandToExecute(L"\x1b");
}

CBalconyDlg::CBalconyDlg(CWnd* parent) : CDialog(IDD_BALCONY, parent) {
    OnClick(kGirder, [this] {
        g_balconyEditValues.girder = IsChecked(kGirder);
        Enable(kGirderHeight, g_balconyEditValues.girder);
        preview_.PaintSlide(L"Ormak(BalGirder)");
    });
    ShowSlidesOnFocus(*this, preview_);
}

BalconyEditValues& CBalconyDlg::Values() {
    return g_balconyEditValues;
}

void CBalconyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Keeps the values that the dialog opened with, as OnOK needs them beside the typed ones.
    edited_ = g_balconyEditValues;
    Enable(kGirderHeight, g_balconyEditValues.girder);
    preview_.PaintSlide(L"Ormak(BalWidth)");
}

void CBalconyDlg::DoDataExchange(CDataExchange& dx) {
    BalconyEditValues& v = g_balconyEditValues;
    DDX_Control(dx, kPreview, preview_);
    DDX_Text(dx, kRailWidth, v.railWidth);
    DDX_Text(dx, kRailHeight, v.railHeight);
    DDX_Text(dx, kElevation, v.elevation);
    DDX_Text(dx, kSlabThickness, v.slabThickness);
    DDX_Text(dx, kGirderHeight, v.girderHeight);
    DDX_Check(dx, kGirder, v.girder);
}

void CBalconyDlg::OnOK() {
    if (!UpdateData()) return;
    BalconyEditValues& v = g_balconyEditValues;
    // The elevation is left out, since it may well be negative; the girder's height counts only
    // while the girder is on.
    std::vector<SizeField> sizes = {{kRailWidth, &v.railWidth, edited_.railWidth},
                                    {kRailHeight, &v.railHeight, edited_.railHeight},
                                    {kSlabThickness, &v.slabThickness, edited_.slabThickness}};
    if (v.girder) sizes.push_back({kGirderHeight, &v.girderHeight, edited_.girderHeight});
    if (!TakeSizes(*this, sizes, L"Varnel软件")) return;
    // A slab of 120 with a girder of 100 is refused and the dialog stays open; equal values pass.
    // The drawing dialog raises the girder to the slab's thickness instead.
    if (v.girder && v.slabThickness.ToDouble() > v.girderHeight.ToDouble()) {
        MessageBox(L"梁高不能小于阳台地板厚！请从新输入。", L"Varnel软件");
        return;
    }
    EndDialog(IDOK);
}
