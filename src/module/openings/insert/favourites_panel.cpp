/*
 * Shows a panel of library records beside the current opening dialog and carries values between
 * the two. A single Favourites object reacts to dialogs opening and closing, to the button and to
 * the end of the command, and it owns the COpeningCollect window. Values travel through a
 * temporary TDbOpening: adding fills it from g_pOpeningDlg for the library, applying lays a record
 * over the dialog's values and hands the result back. Visibility, place and last category sit in
 * variables of this namespace, so they outlast the window.
 */
#include "module/openings/insert/favourites_panel.h"

#include "host/ui/screen.h"
#include "module/openings/edit/common_library_dlg.h"
#include "module/openings/insert/opening_commands.h"
#include "module/openings/insert/place_opening.h"

namespace {

constexpr int kGapToDialog = 30;
constexpr int kUsualDotsPerInch = 96;
constexpr double kFirstSide = 200;  // of a panel whose size is not remembered, at the usual resolution

bool g_bCollectVisible = false;  // the panel is to be shown with the dialogs
std::optional<CPoint> g_collectPlace;
// Keyed by the address of the kind, so the entries of CommonKinds() must stay where they are.
std::map<const CommonKind*, CString> g_aFavCategory;

// kind_ is null until ShowKind runs, and the button handlers dereference it, so a successful Open
// must be followed by ShowKind.
class COpeningCollect : public CModelessDialog, FavouriteControls {
public:
    COpeningCollect();
    // Destroyed here, while this class's part still exists; from a base destructor the call to
    // OnDestroy would no longer reach the override that stores place and size.
    ~COpeningCollect() override { DestroyWindow(); }

    // Creates the window, and notes the size at which it opened.
    bool Open();
    void ShowKind(const CommonKind& kind);

private:
    void OnInitDialog() override;
    void OnClose() override;
    void OnDestroy() override;

    void RefreshList();
    void AddFavourite();
    void ApplyFavourite();
    void DeleteFavourite();
    static TRegProperty Settings() { return {GetRegLocation() + L"\\DialogPosition", L"CollectDialog"}; }

    const CommonKind* kind_ = nullptr;
    CRect opened_;  // the frame as the panel was shown, to tell whether the user resized it
};

COpeningCollect::COpeningCollect() : CModelessDialog(IDD_OPENING_COLLECT) {
    OnSelect(kCategory, [this] { RefreshList(); });
    OnSelect(kRecords, [this] { Enable(kRemove, GetCurSel(kRecords) >= 0); });
    OnDoubleClick(kRecords, [this] { ApplyFavourite(); });
    OnClick(kAdd, [this] { AddFavourite(); });
    OnClick(kRemove, [this] { DeleteFavourite(); });
    // The library dialog may have changed categories or records, so the lists are filled again for
    // the same kind.
    OnClick(kManage, [this] {
        CCommonOpenningLibDlg(this).DoModal();
        ShowKind(*kind_);
    });
}

void COpeningCollect::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    int width = 0;
    int height = 0;
    Settings().GetValue(L"WndWidth", width);
    Settings().GetValue(L"WndHeight", height);
    // OnDestroy stores 0 for a panel that was not resized, which leads here: at 120 dots per inch
    // the width is 200 * 1.25 = 250.
    if (width <= 0 || height <= 0) {
        const int dotsPerInch = ScreenDotsPerInch();
        width = int(kFirstSide * DpiScale(dotsPerInch));
        height = int(kFirstSide * dotsPerInch / kUsualDotsPerInch);
    }
    ResizeWindow(width, height);
    if (g_collectPlace) MoveWindow(*g_collectPlace);
}

bool COpeningCollect::Open() {
    if (!Create()) return false;
    // Taken after Create, so the size set in OnInitDialog is already in it and does not count as a
    // change by the user.
    opened_ = GetWindowRect();
    return true;
}

// Closing by the user clears the flag, so the next dialog opens without the panel. OnDialogClosed
// leaves the flag alone, and the panel returns with the next dialog.
void COpeningCollect::OnClose() {
    g_bCollectVisible = false;
    DestroyWindow();
}

// The window's size is remembered only when the user changed it; a panel left as it opened opens at the first size.
void COpeningCollect::OnDestroy() {
    const CRect frame = GetWindowRect();
    const CRect client = GetClientRect();
    const bool resized = frame.Width() != opened_.Width() || frame.Height() != opened_.Height();
    g_collectPlace = CPoint{frame.left, frame.top};
    Settings().SetValue(L"DlgWidth", int(client.Width()));
    Settings().SetValue(L"DlgHeight", int(client.Height()));
    Settings().SetValue(L"WndWidth", resized ? int(frame.Width()) : 0);
    Settings().SetValue(L"WndHeight", resized ? int(frame.Height()) : 0);
}

void COpeningCollect::ShowKind(const CommonKind& kind) {
    kind_ = &kind;
    CComboBox categories = ComboBox(kCategory);
    categories.SetItems(GetCommonOpenningLib().GetCategories(kind));
    // A remembered category that is no longer in the library falls back to the first one.
    if (!categories.SelectString(g_aFavCategory[kind_])) categories.SetCurSel(0);
    RefreshList();
}

void COpeningCollect::RefreshList() {
    const CString category = GetText(kCategory);
    g_aFavCategory[kind_] = category;
    std::vector<CString> names;
    // Records are found and removed by the name shown in the list, so one without a name is left
    // out.
    for (const CommonOpeningRec& record : GetCommonOpenningLib().GetCategory(*kind_, category).records)
        if (!record.name.IsEmpty()) names.push_back(record.name);
    ListBox(kRecords).SetItems(names);
    Enable(kRemove, false);
    // Without a category there is nowhere to add a record.
    Enable({kAdd, kCategory}, ComboBox(kCategory).GetCount() > 0);
}

void COpeningCollect::AddFavourite() {
    if (!g_pOpeningDlg) return;
    TDbOpening opening;
    g_pOpeningDlg->ApplyToOpening(opening, true);
    if (opening.GetKind() == OpeningKind::Hole)
        MarkHoleShape(opening, g_pOpeningDlg->IsRectHole() ? HoleShape::Rectangular : HoleShape::Round);
    GetCommonOpenningLib().AddFromOpening(*kind_, GetText(kCategory), opening);
    GetCommonOpenningLib().Save();
    RefreshList();
}

void COpeningCollect::ApplyFavourite() {
    if (!g_pOpeningDlg || GetCurSel(kRecords) < 0) return;
    const auto record = GetCommonOpenningLib().Find(*kind_, GetText(kCategory), GetText(kRecords));
    if (!record) return;
    // The dialog would refuse it at every turn.
    if (HasOversizedValue(*kind_, *record)) return (void)AfxMessageBox(L"数值太大！");
    TDbOpening opening;
    // The dialog's present values go in first and the record over them; the other order would let
    // the dialog overwrite the record.
    g_pOpeningDlg->ApplyToOpening(opening, true);
    ApplyRecordToOpening(*kind_, *record, opening);
    g_pOpeningDlg->PickParamsFromOpening(opening);
}

void COpeningCollect::DeleteFavourite() {
    if (GetCurSel(kRecords) < 0) return;
    GetCommonOpenningLib().Remove(*kind_, GetText(kCategory), GetText(kRecords));
    GetCommonOpenningLib().Save();
    RefreshList();
}

// Opens and closes the panel as the opening dialogs come and go.
class Favourites : public OpeningSidePanel {
public:
    void OnDialogOpened(CInsertOpeningDlg& dialog) override {
        if (g_bCollectVisible) ShowBeside(dialog);
    }
    void OnButton(CInsertOpeningDlg& dialog) override {
        g_bCollectVisible = true;
        ShowBeside(dialog);
    }
    // Destroys the window but keeps the object, so ShowBeside can open it again; the end of the
    // command drops the object too.
    void OnDialogClosed() override {
        if (panel_) panel_->DestroyWindow();
    }
    void OnCommandEnded() override { CloseOpeningCollectDlg(); }

private:
    // Its place is remembered as the window goes.
    void CloseOpeningCollectDlg() { panel_.reset(); }

    void ShowBeside(const CInsertOpeningDlg& dialog) {
        // A kind without a dialog of its own is treated like a combined opening, and the panel
        // closes.
        const OpeningDlgKind kind = DialogKindOf(dialog.GetOpeningKind()).value_or(kDlgGroup);
        if (kind == kDlgGroup) return OnDialogClosed();  // the library holds no combined openings
        const CRect beside = dialog.GetWindowRect();
        // Applies until a place is known: a dialog whose right edge is at 800 puts the panel at
        // 830. It must precede Open, because OnInitDialog reads the place.
        if (!g_collectPlace) g_collectPlace = CPoint{beside.right + kGapToDialog, beside.top};
        if (!panel_) panel_ = std::make_unique<COpeningCollect>();
        // A window that is already open is reused and just shows the new kind. The index relies on
        // CommonKinds() having the order of OpeningDlgKind.
        if (panel_->IsWindow() || panel_->Open()) panel_->ShowKind(CommonKinds()[kind]);
    }

    std::unique_ptr<COpeningCollect> panel_;
};

}  // namespace

OpeningSidePanel& FavouritesPanel() {
    static Favourites favourites;
    return favourites;
}

// The first step not below the resolution wins, so the table must stay ascending: 96 gives 1, 97
// gives 1.25 and 300 runs past the end to 3.5.
double DpiScale(int dotsPerInch) {
    constexpr std::pair<int, double> kSteps[] = {{96, 1},     {120, 1.25}, {144, 1.5}, {192, 2},
                                                 {216, 2.25}, {240, 2.5},  {288, 3}};
    for (const auto& [upTo, scale] : kSteps)
        if (dotsPerInch <= upTo) return scale;
    return 3.5;
}
