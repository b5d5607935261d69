/*
 * Shows the four tables as tabs and puts the chosen one into the drawing. OnPlaceTable builds a
 * sheet from the current page once, then loops: each point places a copy, with a footnote if the
 * page has one, and the keyword leads to overwriting an existing table instead. Leaving either
 * prompt without a point, a pick or the keyword ends the loop.
 */
#include "module/rooms/households/result_dlg.h"

#include "module/rooms/statistics/area_sheets.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// The tab last shown, kept by OnDestroy for the next opening.
int g_nProjectAreaTab = 0;

// Into the space that takes the input, which is a layout's sheet while it is shown, on the class's own layer.
void AddEntityToCurrentSpace(std::unique_ptr<TDbAnnotation> entity) {
    entity->setLayer(InitLayer(entity->GetDefaultLayer()));
    KyvExport::AddToCurrentSpace(std::move(entity));
}

// Under the table, and as wide as it.
void AddFootnote(const TDbSheet& sheet, const CString& text) {
    constexpr double kLineGap = 0.875;
    // The extents of a turned table would be too wide, so a level copy is measured and its lower
    // left corner turned back about the table's location. For a table 100 wide and 40 high, hung
    // by its top left corner at (0, 0) and turned by 90 degrees, the corner (0, -40) becomes (40,
    // 0).
    const std::unique_ptr<TDbSheet> level = sheet.clone();
    level->SetRotation(0);
    const AcDbExtents box = level->geomExtents();
    AcGePoint3d corner = box.minPoint();
    corner.transformBy(AcGeMatrix3d::rotation(sheet.GetRotation(), AcGeVector3d::kZAxis, sheet.GetLocation()));

    auto note = std::make_unique<TDbMText>();
    note->SetText(text);
    note->SetTextStyle(sheet.GetGridStyle().textStyle);
    note->SetAlignment(kAlignTopLeft);
    note->SetPageWidth(box.maxPoint().x - box.minPoint().x, SizeIn::Drawing);
    note->SetLineSpace(kLineGap);
    note->SetLocation(corner);
    note->SetRotation(sheet.GetRotation());
    AddEntityToCurrentSpace(std::move(note));
}

void UpdateSheet(const TDbSheet& source, AcDbObjectId picked) {
    const TAcDbObjectPtr<TDbSheet> target(picked, AcDb::kForWrite);
    if (!target) return;
    // Cells are matched by index alone, so a table of another size is left as it was.
    if (target->RowCount() != source.RowCount() || target->ColumnCount() != source.ColumnCount()) {
        MessageBox(L"表格行数或列数不匹配！请正确选择Varnel表格。", L"Varnel软件", MB_ICONWARNING);
        return;
    }
    for (int row = 0; row < source.RowCount(); ++row)
        for (int column = 0; column < source.ColumnCount(); ++column) {
            // Old merges are undone so that every cell can take its own text. The source's merges
            // follow after the loop, since a later split would undo them.
            target->Split(row, column);
            target->SetCellText(row, column, source.GetCellText(row, column));
        }
    for (const TSheetRange& range : source.GetMerges())
        target->Merge(range);
}

// False when the user wants to stop.
bool UpdatePickedSheet(const TDbSheet& source) {
    AcDbObjectId picked;
    const int status = SelectEntity(L"\n请选择Varnel表格(注意表格的行列数必须匹配)或[新建表格(Q)]<返回>:", picked,
                                    TRBList::Type(TDbSheet::kDxfName), L"Q");
    if (status == RTNORM) UpdateSheet(source, picked);
    // The keyword asks for a new table, so it also answers true and returns the user to placing.
    return status == RTNORM || status == RTKWORD;
}

}  // namespace

CProjectAreaSheet::CProjectAreaSheet(const TBABuilding& building, const TBAHouseDataList& types)
    : CDialog(IDD),
      pages_{std::make_unique<CAreaChildDlg>(building), std::make_unique<CPatternStaChildDlg>(building, types),
             std::make_unique<CHousePtnStaChildDlg>(building, types), std::make_unique<CPatternAnaChildDlg>(types)} {
    OnClick(kPlaceTable, [this] { OnPlaceTable(); });
}

CProjectAreaSheet::~CProjectAreaSheet() {
    // Members are destroyed only after this body, so the window goes while its pages still exist.
    DestroyWindow();
}

void CProjectAreaSheet::OnInitDialog() {
    CDialog::OnInitDialog();
    CTabCtrl tabs = Item<CTabCtrl>(kTabs);
    for (const auto& page : pages_)
        tabs.AddPage(*page);
    tabs.SetCurSel(g_nProjectAreaTab);
}

void CProjectAreaSheet::OnDestroy() {
    g_nProjectAreaTab = Item<CTabCtrl>(kTabs).GetCurSel();
}

void CProjectAreaSheet::OnPlaceTable() {
    // The tab index serves as the page index, so tabs must be added in the order of pages_.
    const CAreaPageDlg& page = *pages_.at(Item<CTabCtrl>(kTabs).GetCurSel());
    const std::unique_ptr<TDbSheet> sheet = page.BuildSheet();
    // Null when the text style could not be set up, which BuildSheet has already reported.
    if (!sheet) return;
    const CString footnote = page.GetFootnote();
    const XPushAutoHide hidden(this);
    while (true) {
        const int status = PlaceAnnotation(*sheet, L"\n请点取表格位置(左上角点)或[更新表格数据(Q)]<返回>:", L"Q");
        if (status == RTNORM) {
            // The note goes into the drawing before its table.
            if (!footnote.IsEmpty()) AddFootnote(*sheet, footnote);
            AddEntityToCurrentSpace(sheet->clone());
        } else if (status != RTKWORD || !UpdatePickedSheet(*sheet)) {
            return;
        }
    }
}
