/*
 * Fills the grids of the four result pages and turns them into drawing tables. The constructors
 * put the figures into grid_ as formatted texts; BuildSheet later has FillSheet copy those texts,
 * so a table shows what its page shows. Grid and sheet differ in shape: the tree levels of a grid
 * become leading columns of the sheet, joined by merged cells. Heading lists and area lists are
 * separate functions whose orders must agree, and so must the column numbers in each FillSheet.
 */
#include "module/rooms/households/result_pages.h"

#include <algorithm>

#include "host/editor/prompts.h"
#include "host/ui/template.h"
#include "module/rooms/statistics/area_text.h"
#include "package/services/text_styles.h"

namespace {

using Texts = std::vector<CString>;

constexpr wchar_t kTotal[] = L"合计";
constexpr wchar_t kBlank[] = L"--";
constexpr wchar_t kSquareMeters[] = L"(m^U2^U)";
// Guards the division in Analysis::Row and gives the 90 square metre limit its margin.
constexpr double kNoArea = 1e-6;

// Millimetres of paper.
constexpr double kRowHeight = 7;
constexpr double kNarrow = 20;
constexpr double kMedium = 30;
constexpr double kWide = 40;

Texts operator+(Texts left, const Texts& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Texts AreaTexts(const std::vector<double>& areas) {
    Texts texts;
    for (const double area : areas)
        texts.push_back(FormatByDwgPrecision(area));
    return texts;
}

// Pixels. A layout's text is longer than its heading.
int ColumnWidthFor(const CString& heading) {
    constexpr int kPadding = 24;
    constexpr int kHalfCharacter = 7;
    constexpr int kLayoutWidth = 90;
    if (heading == L"套型") return kLayoutWidth;
    int width = kPadding;
    // Characters beyond "~" count as double width: "阳台面积" gets 24 + 4 * 14 = 80 pixels, and
    // "套内使用面积 S1" gets 24 + 6 * 14 + 3 * 7 = 129.
    for (const wchar_t character : heading)
        width += character <= L'~' ? kHalfCharacter : 2 * kHalfCharacter;
    return width;
}

Texts SurveyHeadings() {
    return {L"套内使用面积", L"套内墙体面积", L"阳台面积", L"套内建筑面积", L"分摊面积", L"建筑面积(含阳台)"};
}

Texts DwellingHeadings() {
    return {L"套内使用面积 S1", L"分摊面积 S2", L"套型建筑面积 S1+S2", L"阳台面积"};
}

std::vector<double> SurveyAreas(const HouseAreas& areas) {
    return {areas.space, areas.wall, areas.balcony, areas.inner, areas.shared, areas.building};
}

std::vector<double> DwellingAreas(const HouseAreas& areas) {
    return {areas.space, areas.DwellingShare(), areas.dwelling, areas.balcony};
}

Texts TotalRow(const HouseAreas& areas) {
    // The two blanks stand under the type's name and layout, which keeps the sums in the area
    // columns.
    return Texts{kTotal, kBlank, kBlank} + AreaTexts(SurveyAreas(areas));
}

// A row of the analysis: one type's figures, or the sums of several.
struct Analysis {
    HouseAreas areas;
    int count = 0;
    double allHouses = 0;

    // The areas take one household of each type, but allHouses weighs them by count. Three
    // households of 80 and two of 100 give a dwelling area of 180, a count of 5 and an allHouses
    // of 440.
    void Add(const TBAHouseData& type) {
        areas.Add(type.areas);
        count += type.totalCount;
        allHouses += type.totalCount * type.areas.dwelling;
    }

    Texts Row(const CString& name, double allArea) const {
        // For 240 of 960 square metres the row shows 25.0%. Without any area it shows 0.0% instead
        // of dividing by zero.
        const double share = allArea > kNoArea ? allHouses / allArea : 0;
        return Texts{name} + AreaTexts({areas.space, areas.DwellingShare(), areas.dwelling, areas.wholeBalcony}) +
               Texts{Format(L"%d", count), FormatByDwgPrecision(allHouses), Format(L"%.1f%%", share * 100)};
    }
};

Analysis Analyse(const TBAHouseDataList& types) {
    Analysis sum;
    for (const TBAHouseData& type : types)
        sum.Add(type);
    return sum;
}

// Takes the matching types out of the list, in their order.
template <class Predicate>
TBAHouseDataList Extract(TBAHouseDataList& types, Predicate matches) {
    TBAHouseDataList taken;
    // The predicate runs twice over the list, for the copy and for the removal, so it must answer
    // alike both times.
    std::ranges::copy_if(types, std::back_inserter(taken), matches);
    std::erase_if(types, matches);
    return taken;
}

Texts ColumnTitles(const WDGrid& grid, int first) {
    Texts titles;
    for (int column = first; column < grid.GetColNum(); ++column)
        titles.push_back(grid.GetCol(column).GetName());
    return titles;
}

void StartSheet(TDbSheet& sheet, const std::vector<double>& widths) {
    // Starts without rows, because AppendSheetRow adds each one at the end.
    sheet.InitSheet(0, static_cast<int>(widths.size()), kRowHeight, kNarrow);
    for (int column = 0; column < sheet.ColumnCount(); ++column)
        sheet.SetColumnWidth(column, widths[column]);
}

void AppendSheetRow(TDbSheet& sheet, const Texts& texts) {
    const int row = sheet.RowCount();
    sheet.AddRowAt(row);
    sheet.SetRowHeight(row, kRowHeight);
    // A row may have fewer texts than the sheet has columns; the remaining cells get none. An
    // empty list makes a heading row that merged titles fill later.
    for (int column = 0; column < std::ssize(texts); ++column)
        sheet.SetCellText(row, column, texts[column]);
}

void MergeWithText(TDbSheet& sheet, const TSheetRange& range, const CString& text) {
    sheet.Merge(range);
    sheet.SetCellText(range.firstRow, range.firstColumn, text);
}

void MergeEqualNeighbours(TDbSheet& sheet, int column) {
    // Row 0 is the heading. The loop runs one step past the last row to close the final run: with
    // "A" in rows 1 to 3 and "B" in row 4 of five rows, it merges 1 to 3 and leaves row 4 alone.
    for (int first = 1, next = 2; next <= sheet.RowCount(); ++next) {
        if (next < sheet.RowCount() && sheet.GetCellText(next, column).EqualsNoCase(sheet.GetCellText(first, column)))
            continue;
        if (next - first > 1) sheet.Merge({first, column, next - 1, column});
        first = next;
    }
}

}  // namespace

CAreaPageDlg::CAreaPageDlg(int templateId, int gridId, const Texts& headings) : CDialog(templateId), gridId_(gridId) {
    for (const CString& heading : headings)
        grid_.AppendCol(heading, ColumnWidthFor(heading));
    grid_.SetReadOnly();
    grid_.SetRowSel(false);
    grid_.FitLastCol();
}

std::unique_ptr<TDbSheet> CAreaPageDlg::BuildSheet() const {
    const AcDbObjectId style = InitTextStyle(kTextStyleLabel);
    // Checked before any sheet is made; OnPlaceTable takes the null as a reason to stop.
    if (style.isNull()) {
        acutPrintf(L"\n初始化文字样式失败！");
        return nullptr;
    }
    auto sheet = std::make_unique<TDbSheet>();
    FillSheet(*sheet);
    sheet->SetGridStyle({.textStyle = style});
    sheet->SetTitle({.text = GetTemplate().caption + kSquareMeters});
    // Comes last, once the cells have their texts and text style.
    sheet->CalculateRowHeight(0, sheet->RowCount() - 1);
    return sheet;
}

CAreaChildDlg::CAreaChildDlg(const TBABuilding& building)
    : CAreaPageDlg(IDD, kGrid, Texts{L"楼层\\户号", L"编号", L"套型"} + SurveyHeadings()) {
    HouseAreas total;
    // AddFloor answers for one floor of the plan, so a subtotal of 320 on "2~5" adds 1280. The
    // total must remain the last grid row, where FillSheet looks for it.
    for (const TBAFloor& floor : building.GetFloors())
        total.Add(AddFloor(floor), GetFloorCount(floor.GetLayerNo()));
    grid_.AppendRow(TotalRow(total));
}

HouseAreas CAreaChildDlg::AddFloor(const TBAFloor& floor) {
    // Also true of a floor without households. Such a floor gets no row and adds nothing, as the
    // areas of upper parts are counted with their lowest part.
    if (std::ranges::all_of(floor.GetHouses(), &TBAHouse::IsHouseUp)) return {};
    const CString name = floor.GetLayerNo() + L"层";
    WDGridRow& floorRow = grid_.AppendRow({name});
    HouseAreas subtotal;
    for (const TBAHouse& house : floor.GetHouses()) {
        if (house.IsHouseUp()) continue;
        // Gathers the text for the footnote, such as "5层户号501," for a duplex whose lowest part
        // stands on floor 5.
        if (const TBAHouse* up = house.GetHouseUp()) duplexNotes_ += name + L"户号" + up->GetCode() + L",";
        const HouseAreas areas = AreasOf(house);
        floorRow.AppendChild(Texts{house.GetCode(), house.GetName(), house.GetHouseType()} +
                             AreaTexts(SurveyAreas(areas)));
        subtotal.Add(areas);
    }
    floorRow.AppendChild(TotalRow(subtotal));
    return subtotal;
}

CString CAreaChildDlg::GetFootnote() const {
    return duplexNotes_.IsEmpty() ? CString() : duplexNotes_ + L"为跃层套型，技术指标在各户套型的下层标注。";
}

void CAreaChildDlg::FillSheet(TDbSheet& sheet) const {
    constexpr int kFirstAreaColumn = 4;
    StartSheet(sheet, {kNarrow, kNarrow, kNarrow, kWide, kWide, kWide, kWide, kWide, kWide, kWide});
    AppendSheetRow(sheet, {});
    AppendSheetRow(sheet, Texts{L"", L"户号"} + ColumnTitles(grid_, 1));
    MergeWithText(sheet, {0, 0, 1, 0}, L"楼层");
    MergeWithText(sheet, {0, 1, 0, kFirstAreaColumn - 1}, L"分户");
    MergeWithText(sheet, {0, kFirstAreaColumn, 0, sheet.ColumnCount() - 1}, CString(L"面积分类") + kSquareMeters);

    const int totalRow = grid_.GetRowNum() - 1;
    // Here row is at a floor's heading, which gets no sheet row of its own. The inner loop moves
    // it over the floor's descendants, so the outer step lands on the next floor or on the total.
    for (int row = 0; row < totalRow; ++row) {
        const WDGridRow& floor = grid_.GetRow(row);
        const int first = sheet.RowCount();
        for (int left = floor.GetDescendantCount(); left > 0; --left)
            AppendSheetRow(sheet, Texts{L""} + grid_.GetRow(++row).GetTexts());
        // The floor's name fills one cell beside all its households and their subtotal.
        MergeWithText(sheet, {first, 0, sheet.RowCount() - 1, 0}, floor[0].GetText());
    }
    Texts total = grid_.GetRow(totalRow).GetTexts();
    // The grid has floor and household number in one column and the sheet has two, so the nine
    // texts need a tenth.
    total.insert(total.begin() + 1, kBlank);
    AppendSheetRow(sheet, total);
}

void CTypeCountsDlg::FillGrid(const TBABuilding& building, const TBAHouseDataList& types, AreaCells areaCells) {
    constexpr int kCountWidth = 55;
    // One column for each floor record, in the order of the types' counts. Two households on "2~5"
    // show as 2 there and as 8 under the total.
    for (const TBAFloor& floor : building.GetFloors())
        grid_.AppendCol(floor.GetLayerNo() + L"层", kCountWidth);
    grid_.AppendCol(kTotal, kCountWidth);
    for (const TBAHouseData& type : types) {
        Texts row = Texts{type.name, type.type} + AreaTexts(areaCells(type.areas));
        for (const int count : type.counts)
            row.push_back(Format(L"%d", count));
        row.push_back(Format(L"%d", type.totalCount));
        grid_.AppendRow(row);
    }
}

void CTypeCountsDlg::FillSheet(TDbSheet& sheet) const {
    constexpr int kFirstAreaColumn = 2;
    // Narrow at first; the columns between the layout and firstCountColumn_ hold areas and are
    // then widened.
    std::vector<double> widths(grid_.GetColNum(), kNarrow);
    std::fill(widths.begin() + kFirstAreaColumn, widths.begin() + firstCountColumn_, kWide);
    StartSheet(sheet, widths);
    AppendSheetRow(sheet, {});
    // The first two cells stay empty here, since their titles span both heading rows and are set
    // by the merges below.
    AppendSheetRow(sheet, Texts(kFirstAreaColumn) + ColumnTitles(grid_, kFirstAreaColumn));
    for (int column = 0; column < kFirstAreaColumn; ++column)
        MergeWithText(sheet, {0, column, 1, column}, grid_.GetCol(column).GetName());
    MergeWithText(sheet, {0, kFirstAreaColumn, 0, firstCountColumn_ - 1}, CString(L"面积分类") + kSquareMeters);
    MergeWithText(sheet, {0, firstCountColumn_, 0, sheet.ColumnCount() - 1}, L"套数");
    for (int row = 0; row < grid_.GetRowNum(); ++row)
        AppendSheetRow(sheet, grid_.GetRow(row).GetTexts());
}

CPatternStaChildDlg::CPatternStaChildDlg(const TBABuilding& building, const TBAHouseDataList& types)
    : CTypeCountsDlg(IDD, kGrid, Texts{L"编号", L"套型"} + SurveyHeadings()) {
    FillGrid(building, types, SurveyAreas);
}

CHousePtnStaChildDlg::CHousePtnStaChildDlg(const TBABuilding& building, const TBAHouseDataList& types)
    : CTypeCountsDlg(IDD, kGrid, Texts{L"编号", L"套型"} + DwellingHeadings()) {
    FillGrid(building, types, DwellingAreas);
}

CPatternAnaChildDlg::CPatternAnaChildDlg(const TBAHouseDataList& types)
    : CAreaPageDlg(
          IDD, kGrid,
          Texts{L"分类\\套型\\编号"} + DwellingHeadings() + Texts{L"套数 N", L"套型总面积 (S1+S2)*N", L"比例"}) {
    constexpr double kSmallDwelling = 90;
    // Taken over all types before they are divided, so the percentages of both groups refer to the
    // same whole.
    const double allArea = Analyse(types).allHouses;
    TBAHouseDataList small = types;
    // Extract leaves the remainder in small. A dwelling of exactly 90 stays there, while one of
    // 90.01 moves to large.
    const TBAHouseDataList large =
        Extract(small, [](const TBAHouseData& type) { return type.areas.dwelling - kSmallDwelling > kNoArea; });
    AddGroup(L"90平米内", small, allArea);
    AddGroup(L"90平米外", large, allArea);
}

void CPatternAnaChildDlg::AddGroup(const CString& name, TBAHouseDataList types, double allArea) {
    if (types.empty()) return;
    // Summed first, because the loop below empties the list, which is the method's own copy.
    const Analysis groupSum = Analyse(types);
    WDGridRow& groupRow = grid_.AppendRow({name});
    while (!types.empty()) {
        // A copy, as Extract removes the very element it comes from. Layouts thus appear in the
        // order in which their first types stand in the list.
        const CString layout = types.front().type;
        const TBAHouseDataList alike = Extract(types, [&](const TBAHouseData& type) { return type.type == layout; });
        WDGridRow& layoutRow = groupRow.AppendChild({layout});
        for (const TBAHouseData& type : alike)
            layoutRow.AppendChild(Analyse({type}).Row(type.name, allArea));
        layoutRow.AppendChild(Analyse(alike).Row(kTotal, allArea));
    }
    groupRow.AppendChild(groupSum.Row(kTotal, allArea));
}

void CPatternAnaChildDlg::FillSheet(TDbSheet& sheet) const {
    StartSheet(sheet, {kMedium, kMedium, kNarrow, kWide, kWide, kWide, kWide, kMedium, kWide, kNarrow});
    AppendSheetRow(sheet, Texts{L"分类", L"套型", L"编号"} + ColumnTitles(grid_, 1));
    Texts path;  // the names of the row's group and layout
    for (int index = 0; index < grid_.GetRowNum(); ++index) {
        const WDGridRow& row = grid_.GetRow(index);
        // Cuts the path back to the row's ancestors: none for a group, the group for a layout or a
        // group total, and both for a type.
        path.resize(row.GetLevel());
        // A heading row only adds its name to the path; the rows below it repeat that name in the
        // sheet until the merges join the cells.
        if (row.GetDescendantCount() > 0) {
            path.push_back(row[0].GetText());
            continue;
        }
        Texts texts = row.GetTexts();
        // A group total hangs directly under its group and lacks a layout, so a blank follows its
        // name: one path name, eight texts and the blank make ten columns.
        if (const bool groupTotal = row.GetLevel() == 1; groupTotal) texts.insert(texts.begin() + 1, kBlank);
        AppendSheetRow(sheet, path + texts);
    }
    // Equal layouts of two groups stay apart, because the total row of the first group lies
    // between them.
    MergeEqualNeighbours(sheet, 1);
    MergeEqualNeighbours(sheet, 0);
}
