#include "module/blocks/sheet_list_dlg.h"

#include <array>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/editor/progress_meter.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/openings/insert/style_libraries.h"
#include "module/rooms/statistics/area_sheets.h"
#include "package/entities/annotation/sheet.h"
#include "package/floors/project.h"
#include "package/library/library.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"
#include "package/widgets/select_files.h"

namespace {

constexpr wchar_t kCaption[] = L"Varnel软件";
constexpr wchar_t kDefaultTemplate[] = L"Sheet(00000029)";
constexpr wchar_t kTemplateLibrary[] = L"sheet.MBQ";

enum Field { kSerial, kNumber, kName, kSize, kFieldCount };

struct FieldMarkers {
    std::array<const wchar_t*, 2> markers;
    std::vector<const wchar_t*> words;
};

const std::array<FieldMarkers, kFieldCount> kMarkers{{
    {{L"(序号)", L"（序号）"}, {L"序", L"号"}},
    {{L"(图号)", L"（图号）"}, {L"图", L"号"}},
    {{L"(图纸名称)", L"（图纸名称）"}, {L"图", L"纸", L"名", L"称"}},
    {{L"(图幅)", L"（图幅）"}, {L"图", L"幅"}},
}};

// The field that a header cell names: markers first, for all fields, then words.
std::optional<Field> FieldOf(const CString& text) {
    for (int field = 0; field < kFieldCount; ++field)
        for (const wchar_t* marker : kMarkers[field].markers)
            if (text.Contains(marker)) return Field(field);
    for (int field = 0; field < kFieldCount; ++field)
        if (std::ranges::all_of(kMarkers[field].words, [&](const wchar_t* word) { return text.Contains(word); }))
            return Field(field);
    return std::nullopt;
}

// A marker stands at the end of its cell, as in 序号(序号).
CString WithoutMarker(const CString& text) {
    for (const FieldMarkers& field : kMarkers)
        for (const CString marker : field.markers)
            if (text.Contains(marker)) return text.Left(text.GetLength() - marker.GetLength());
    return text;
}

CString SheetField(const TDrawing& sheet, Field field, int serial) {
    switch (field) {
        case kSerial:
            return Format(L"%d", serial);
        case kNumber:
            return sheet.number;
        case kName:
            return sheet.name;
        case kSize:
            return sheet.size;
        default:
            return {};
    }
}

CString TemplateKey() {
    return GetRegLocation() + L"\\Settings";
}

CString LoadTemplateChoice() {
    CString item = kDefaultTemplate;
    TRegProperty(TemplateKey(), L"Sheet").GetValue(L"TitleList", item);
    return item;
}

void SaveTemplateChoice(const CString& item) {
    TRegProperty(TemplateKey(), L"Sheet").SetValue(L"TitleList", item);
}

// The library browser; a pick that yields nothing keeps the item.
bool PickTableTemplate(const CString& library, bool pickOnly, CString& item) {
    return PickLibraryItem(library, pickOnly, item);
}

}  // namespace

CString FillSheetTable(TDbSheet& table, const SheetRecords& sheets) {
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    if (rows < 2) return L"表格错误!";
    std::array<int, kFieldCount> columnOf;
    columnOf.fill(-1);
    int found = 0;
    for (int column = 0; column < columns; ++column)
        if (const auto field = FieldOf(table.GetCellText(rows - 2, column)); field && columnOf[*field] < 0) {
            columnOf[*field] = column;
            ++found;
        }
    if (columns < 1 || found < 2) return L"表格错误,至少匹配两个字段!";
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table.SetCellText(row, column, WithoutMarker(table.GetCellText(row, column)));

    const int n = static_cast<int>(sheets.size());
    for (int k = 0; k < n; ++k) {
        table.AddRowAt(rows + k);
        table.CopyRow(rows - 1 + k, rows + k);
        for (int field = 0; field < kFieldCount; ++field)
            if (columnOf[field] >= 0)
                table.SetCellText(rows - 1 + k, columnOf[field], SheetField(sheets[k], Field(field), k + 1));
    }
    table.RemoveRow(rows - 1 + n);
    return {};
}

CString DisplayName(const CString& path, const CString& startFolder) {
    const bool inFolder = !startFolder.IsEmpty() && PathFolder(path) == startFolder;
    CString name = inFolder ? PathFileName(path) : path;
    // A drawing keeps its ".dxf", as the project's rows show their drawings.
    if (name.EndsWith(L".dwg")) name = name.Left(name.GetLength() - 4);
    return name;
}

CDrawingList::CDrawingList() : ZudCAcUiDialog(IDD) {
    OnClick({kPickTemplate, kPreview}, [this] { PickTemplate(); });
    OnClick(kAddFiles, [this] { AddChosenFiles(); });
    OnClick(kRemoveFiles, [this] { RemoveFiles(); });
    OnClick(kModelSpace, [this] { ToggleSpace(true); });
    OnClick(kPaperSpace, [this] { ToggleSpace(false); });
}

void CDrawingList::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kModelSpace, model_);
    DDX_Check(dx, kPaperSpace, paper_);
    DDX_Control(dx, kPreview, preview_);
}

void CDrawingList::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    files_.Create(this, kFiles);
    files_.AppendCol(L"文件名", 240).SetReadOnly();
    files_.AppendCol(L"图纸数", 60).SetReadOnly();
    files_.SetColFixLength();
    files_.SetRowFixLength();
    files_.SetRowPosFix();
    files_.SetAppendLine(false);
    files_.SetNoDefaultMenu();
    files_.FitLastCol();
    if (const TProjectGroupItem* drawings = g_project.GetGroup(kDrawingGroup)) AddProjectDrawings(*drawings);
    files_.Refresh();
    template_ = LoadTemplateChoice();
    // A click on the picture picks another template.
    preview_.SetHandCursor();
    PaintTemplatePreview();
}

void CDrawingList::PaintTemplatePreview() {
    preview_.PaintSlide(LibraryDir() + template_);
}

void CDrawingList::AddProjectDrawings(const TProjectItem& item) {
    if (const auto* group = dynamic_cast<const TProjectGroupItem*>(&item)) {
        for (const auto& child : *group)
            AddProjectDrawings(*child);
        return;
    }
    if (!dynamic_cast<const TProjectFile*>(&item) || item.GetName().IsEmpty()) return;
    std::unique_ptr<TRowXData> data = LoadFileSheets(g_project.GetDwgFullName(item.GetName()));
    if (data->modelSheets.empty() && data->paperSheets.empty()) return;
    WDGridRow& row = files_.AppendRow({item.GetName(), FormatSheetCount(*data)});
    row.SetExtendData(std::move(data));
}

void CDrawingList::AddChosenFiles() {
    const CString folder = SysVarText(L"DWGPREFIX");
    std::vector<CString> paths;
    if (!SelectDwgFiles(paths, this, folder, L"选择文件")) return;
    for (int i = static_cast<int>(paths.size()) - 1; i >= 0; --i)
        for (int row = 0; row < files_.GetRowNum(); ++row) {
            const TRowXData* data = files_.GetRow(row).GetExtendData<TRowXData>();
            if (data && data->path.CompareNoCase(paths[i]) == 0) {
                acutPrintf(Format(L"\n文件'%s'已经存在！\n", paths[i]));
                paths.erase(paths.begin() + i);
                break;
            }
        }
    const int count = static_cast<int>(paths.size());
    int at = files_.IsValidRow(files_.GetCurRowIndex()) ? files_.GetCurRowIndex() : files_.GetRowNum();
    acedSetStatusBarProgressMeter(L"搜索文件中...", 0, count);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TRowXData> data = LoadFileSheets(paths[i]);
        WDGridRow& row = files_.InsertRow(at++, {DisplayName(paths[i], folder), FormatSheetCount(*data)});
        row.SetExtendData(std::move(data));
        acedSetStatusBarProgressMeterPos(i + 1);
    }
    acedRestoreStatusBar();
    files_.Refresh();
}

void CDrawingList::RemoveFiles() {
    const std::vector<int> selected = files_.GetSelectedRows();
    if (selected.empty()) MessageBox(L"请先选定行!", kCaption);
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        files_.DelRowEx(*row);
    files_.Refresh();
}

// One space is always searched.
void CDrawingList::ToggleSpace(bool model) {
    bool& clicked = model ? model_ : paper_;
    bool& other = model ? paper_ : model_;
    clicked = IsChecked(model ? kModelSpace : kPaperSpace);
    if (!clicked) {
        other = true;
        SetCheck(model ? kPaperSpace : kModelSpace, true);
    }
    RefreshCounts();
}

void CDrawingList::RefreshCounts() {
    for (int row = 0; row < files_.GetRowNum(); ++row)
        if (const TRowXData* data = files_.GetRow(row).GetExtendData<TRowXData>())
            files_.GetCell(row, 1).SetText(FormatSheetCount(*data));
    files_.Refresh();
}

CString CDrawingList::FormatSheetCount(const TRowXData& row) const {
    const bool paperCounts = paper_ && row.paperCount >= 1;
    if (model_) return paperCounts ? Format(L"%d+%d", row.modelCount, row.paperCount) : Format(L"%d", row.modelCount);
    return paperCounts ? Format(L"%d", row.paperCount) : CString(L"0");
}

void CDrawingList::PickTemplate() {
    BeginEditorCommand();
    const bool picked = PickTableTemplate(LibraryDir() + kTemplateLibrary, true, template_);
    CompleteEditorCommand();
    if (!picked) UpdateData(false);
    PaintTemplatePreview();
}

SheetRecords CDrawingList::CollectChosenSheets() {
    SheetRecords all;
    for (int row = 0; row < files_.GetRowNum(); ++row) {
        TRowXData* data = files_.GetRow(row).GetExtendData<TRowXData>();
        if (!data) continue;
        if (model_) std::ranges::move(data->modelSheets, std::back_inserter(data->chosen));
        if (paper_) std::ranges::move(data->paperSheets, std::back_inserter(data->chosen));
        if (model_) data->modelSheets.clear();
        if (paper_) data->paperSheets.clear();
        all.insert(all.end(), data->chosen.begin(), data->chosen.end());
    }
    return OrderSheets(std::move(all));
}

void CDrawingList::OnOK() {
    if (!UpdateData()) return;
    BeginEditorCommand();
    if (BuildSheetTable()) SaveTemplateChoice(template_);
    EndDialog(IDOK);
}

bool CDrawingList::BuildSheetTable() {
    const SheetRecords sheets = CollectChosenSheets();
    std::unique_ptr<TDbSheet> table = CastOwned<TDbSheet>(LoadDwbEntityScaled(template_));
    if (!table) {
        MessageBox(L"表格块错误!", kCaption);
        return false;
    }
    if (const CString failure = FillSheetTable(*table, sheets); !failure.IsEmpty()) {
        MessageBox(failure, kCaption);
        return false;
    }
    if (!table->IsValid()) return false;
    // The table follows the pointer alone, and joins the drawing once it is placed.
    if (PlaceAnnotation(*table, L"\n请点取图纸目录插入位置<返回>: ") == RTNORM)
        KyvExport::AddToCurrentSpace(std::move(table));
    return true;
}

void TTitleList() {
    CDrawingList dialog;
    dialog.DoModal();
}
