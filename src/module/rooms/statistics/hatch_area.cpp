// THatchArea: a table of hatched areas, with a legend of their patterns.
#include <algorithm>

#include "host/db/surfaces.h"
#include "module/rooms/statistics/commands.h"
#include "module/rooms/statistics/hatch_area_dlg.h"
#include "package/services/drawing.h"

namespace {

enum HatchTemplate { kByPatternTemplate = 27, kByLayerTemplate = 28, kWithLegendTemplate = 30 };

// None marks a column without a known marker; its cells keep what the template's row holds.
enum class Content { None, Number, Legend, Name, Area, Factor, Reduced };

// A heading ends in one of these, in either kind of brackets.
constexpr std::pair<const wchar_t*, Content> kMarkers[] = {
    {L"编号", Content::Number},     {L"图例", Content::Legend}, {L"图案名", Content::Name},
    {L"图层名", Content::Name},     {L"总计", Content::Area},   {L"折减系数", Content::Factor},
    {L"折后面积", Content::Reduced}};

// Says what goes under a heading, and takes its marker off.
Content ReadHeading(CString& heading) {
    for (const auto& [word, content] : kMarkers)
        for (const CString& marker : {Format(L"(%s)", word), Format(L"（%s）", word)}) {
            if (!heading.Contains(marker)) continue;
            heading.Replace(marker, {});
            // Number and legend columns are headed by the bare word, whatever else stood there.
            // Others only lose the marker, so "面积(总计)" becomes "面积".
            if (content == Content::Number || content == Content::Legend) heading = word;
            return content;
        }
    return Content::None;
}

CString CellText(Content content, const THatchAreaRec& group, int number) {
    switch (content) {
        case Content::Number:
            return Format(L"%d", number);
        case Content::Name:
            return group.name;
        case Content::Area:
            return FormatHatchArea(group.area);
        case Content::Factor:
            return group.factor;
        case Content::Reduced:
            return FormatHatchArea(group.factor.ToDouble() * group.area);
        // Legend cells stay empty here, because DrawLegend draws over them once the table has its
        // place.
        default:
            return {};
    }
}

// The frame is laid out from the cell's point with y running downwards, and the margin is a
// fifteenth of the cell's height on each side. A height of 7.5 gives a margin of 0.5 and a frame
// from y = -0.5 to y = -7.
void DrawLegend(const TDbSheet& sheet, int row, int column, const AcDbHatch& sample) {
    const AcGeVector3d size = sheet.GetCellSize(row, column);
    constexpr double kMarginsPerHeight = 15;
    const double margin = size.y / kMarginsPerHeight;
    TGGePoly2D frame = TGGeRectAngle({margin, -margin}, AcGePoint3d(size.x - margin, margin - size.y)).AsPoly2D();
    // The right-hand factor acts first: the frame turns about its own origin and then moves to the
    // cell. The other order would swing it away from a rotated table.
    frame.TransformBy(AcGeMatrix3d::translation(sheet.GetCellPoint(row, column).asVector()) *
                      AcGeMatrix3d::rotation(sheet.GetRotation()));
    std::unique_ptr<AcDbEntity> outline = KyvExport2::PolyConvert(frame);
    // The outline takes the sample's layer and colour, so it matches the hatch inside it.
    outline->setLayer(sample.layerId());
    outline->setColor(sample.color());
    AddToMSpace(std::move(outline));

    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPropertiesFrom(&sample);
    hatch->pattern = sample.pattern.Placed(1, -sample.patternAngle);
    hatch->patternScale = sample.patternScale;
    hatch->appendLoop(frame);
    hatch->elevation = frame[0].z;
    AddToMSpace(std::move(hatch));
}

void MakeHatchTable(const HatchGroups& groups, int templateNumber) {
    const std::unique_ptr<TDbSheet> sheet = LoadSheetTemplate(templateNumber);
    if (!sheet) return;
    // As the template's last row, this is the blank pattern; the headings stand in the row above
    // it.
    const int firstRow = sheet->RowCount() - 1;
    std::vector<Content> columns;
    for (int column = 0; column < sheet->ColumnCount(); ++column) {
        CString heading = sheet->GetCellText(firstRow - 1, column);
        columns.push_back(ReadHeading(heading));
        sheet->SetCellText(firstRow - 1, column, heading);
    }
    // At least two columns must be recognised, or the user gets a message and no table.
    if (std::ssize(columns) - std::ranges::count(columns, Content::None) < 2) {
        MessageBox(L"表格错误,至少匹配两个字段!", L"Varnel软件", MB_ICONEXCLAMATION);
        return;
    }

    // The blank row is copied downwards before it is filled, so each group starts from a clean
    // pattern and one spare row is left at the end. With firstRow 2 and three groups, rows 2 to 4
    // are filled and row 5 is removed.
    for (int i = 0; i < std::ssize(groups); ++i) {
        sheet->AddRowAt(firstRow + i + 1);
        sheet->CopyRow(firstRow + i, firstRow + i + 1);
        for (int column = 0; column < sheet->ColumnCount(); ++column)
            if (columns[column] != Content::None)
                sheet->SetCellText(firstRow + i, column, CellText(columns[column], groups[i], i + 1));
    }
    sheet->RemoveRow(sheet->RowCount() - 1);
    // The legends are separate entities positioned from the sheet's cells, so they can be drawn
    // only after the sheet has been placed.
    if (DragAnnotation(*sheet, L"\n请点取表格的插入位置<退出>:") != RTNORM) return;

    // Without a legend column the search ends at the column count, and the loop below does not
    // run.
    const int legend = static_cast<int>(std::ranges::find(columns, Content::Legend) - columns.begin());
    for (int i = 0; legend < sheet->ColumnCount() && i < std::ssize(groups); ++i)
        if (const TAcDbObjectPtr<AcDbHatch> sample(groups[i].sample); sample)
            DrawLegend(*sheet, firstRow + i, legend, *sample);
}

}  // namespace

void THatchArea() {
    CHatchAreaDlg dialog;
    dialog.Create();
    // A finished selection leads to the next prompt, so hatches can be picked again until the
    // table is asked for. Enter with nothing picked ends the command, and so does a cancel that
    // did not come from the dialog.
    while (!dialog.WantsTable()) {
        const int status = dialog.SelectHatches();
        if (status == RTNONE || (status == RTCAN && !dialog.TakeInterruption())) return;
    }
    // The dialog is only hidden, not destroyed, because the groups are still read from its grid.
    dialog.ShowWindow(false);
    MakeHatchTable(dialog.Groups(), dialog.GroupsByLayer() ? kByLayerTemplate
                                    : dialog.WantsLegend() ? kWithLegendTemplate
                                                           : kByPatternTemplate);
}
