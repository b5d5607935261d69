/*
 * Describes the dialogs for standard, corner and structural columns, and builds the number lists
 * their combo boxes offer. The number helper feeds both the rotation list and the leg lengths of
 * the corner column, while other choices come from functions shared with the rest of the program.
 * The registration object at the end collects the three template functions.
 */
#include "host/ui/template.h"
#include "module/app/wall_kinds.h"
#include "module/columns/column_dlg.h"
#include "module/columns/corner_column_dlg.h"
#include "module/columns/fortify_column_dlg.h"

using namespace ui;

namespace {

// Lists the numbers from first to last, both included, as text. The step may be negative but not
// zero, and last must lie a whole number of steps from first, because the loop ends only on
// hitting last + step exactly. For 45, -45, -5 it stops at -50 after 19 entries.
std::vector<CString> Numbers(int first, int last, int step) {
    std::vector<CString> numbers;
    for (int number = first; number != last + step; number += step)
        numbers.push_back(Format(L"%d", number));
    return numbers;
}

// Adds the coarse angles around the even run, giving 23 entries in falling order: 90, 60, 45, 40
// and so on to -45, -60, -90.
std::vector<CString> Rotations() {
    std::vector<CString> rotations = Numbers(45, -45, -5);
    rotations.insert(rotations.begin(), {L"90", L"60"});
    rotations.insert(rotations.end(), {L"-60", L"-90"});
    return rotations;
}

Template ColumnTemplate() {
    using Dlg = CColumnDlg;
    // The dialog puts the lists in the drawing's units.
    const Form sizes{{Label{Dlg::kWidthLabel, L"横向"}, Combo{Dlg::kWidth, ColumnSizeChoices()}},
                     {Label{Dlg::kDepthLabel, L"纵向"}, Combo{Dlg::kDepth, ColumnSizeChoices()}},
                     {L"柱高", Combo{Dlg::kHeight, HeightChoices()}}};
    const Form placing{{Label{Dlg::kOffsetXLabel, L"横轴"}, Edit{Dlg::kOffsetX}},
                       {Label{Dlg::kOffsetYLabel, L"纵轴"}, Edit{Dlg::kOffsetY}},
                       {Label{Dlg::kRotationLabel, L"转角"}, Combo{Dlg::kRotation, Rotations()}}};
    // The ids here are the insertion modes themselves, not constants of the dialog class, so a
    // chosen button's id is already the mode.
    const Toolbar modes{ToolRadio{kColumnsAtPoints, "column_point", L"点选插入柱子"},
                        ToolRadio{kColumnsAlongAxis, "column_axis", L"沿着一根轴线布置柱子"},
                        ToolRadio{kColumnsInWindow, "column_window", L"指定的矩形区域内的轴线交点插入柱子"},
                        ToolRadio{kColumnsReplaced, "column_replace", L"替换图中已插入的柱子"},
                        ToolRadio{kColumnsFromPolylines, "column_polyline", L"选择PLine线创建异形柱"},
                        ToolRadio{kColumnShapeFromDrawing, "pick", L"在图中拾取柱子形状或已有柱子"}};
    return {IDD_COLUMN, L"标准柱",
            Column{Row{Column{Form{{L"材料：", DropList{Dlg::kMaterial, ColumnMaterialNames()}},
                                   {L"形状：", DropList{Dlg::kShape, ColumnShapeNames()}}},
                              Button{Dlg::kLibrary, L"标准构件库..."}},
                       Canvas{Dlg::kPreview, 120, 100}},
                   Row{Group{L"柱子尺寸", sizes}, Group{Dlg::kPlacingGroup, L"偏心转角", placing}},
                   modes.Id(Dlg::kToolbar), Buttons{Button{IDOK, L"确  定"}, Button{IDCANCEL, L"取  消"}}}};
}

Template CornerColumnTemplate() {
    using Dlg = CCornColumnDlg;
    // The row number becomes a letter by counting on from A: row 0 reads A and row 4 reads E. The
    // caption therefore follows from the row and can't drift from the ids.
    const auto label = [](int id, const wchar_t* format, int row) { return Label{id, Format(format, L'A' + row)}; };
    const auto lengthLabel = [&](int row) { return label(Dlg::kRows[row].lengthLabel, L"长度%c：", row); };
    // Offers nine lengths, 400 to 1200 in steps of 100.
    const auto length = [](int row) { return Combo{Dlg::kRows[row].length, Numbers(400, 1200, 100)}; };
    const auto pick = [](int row) { return Button{Dlg::kRows[row].pick, Format(L"取点%c<", L'A' + row)}; };
    const auto widthLabel = [&](int row) { return label(Dlg::kRows[row].widthLabel, L"宽度%c：", row); };
    const auto width = [](int row) { return Edit{Dlg::kRows[row].width}; };
    // The last row mixes two sources: its length label and list come from the shared row, without
    // a letter, while its pick button and width use row 4 and so carry the letter E.
    const Dlg::LegRow& shared = Dlg::kRows[Dlg::kSharedRow];
    const Form legs{{L"材料：", DropList{Dlg::kMaterial, ColumnMaterialNames()}},
                    {lengthLabel(0), length(0), pick(0), widthLabel(0), width(0)},
                    {lengthLabel(1), length(1), pick(1), widthLabel(1), width(1)},
                    {lengthLabel(2), length(2), pick(2), widthLabel(2), width(2)},
                    {lengthLabel(3), length(3), pick(3), widthLabel(3), width(3)},
                    {Label{shared.lengthLabel, L"长度："}, DropList{shared.length}, pick(4), widthLabel(4), width(4)}};
    return {IDD_CORNER_COLUMN, L"转角柱参数",
            Column{Row{legs, Canvas{Dlg::kPreview, 190, 170}},
                   Buttons{Button{IDOK, L"确  定"}, Button{IDCANCEL, L"取  消"}}}};
}

Template FortifyColumnTemplate() {
    using Dlg = CFortifyColumnDlg;
    // The D radio comes before B and starts the second group, so the A/C and B/D choices are
    // independent. If the two were swapped, the group mark would have to move to whichever comes
    // first.
    const Form sizes{
        {L"A-C 尺寸", Combo{Dlg::kSizeAC}, Radio{Dlg::kSideA, L"A"}, Radio{Dlg::kSideC, L"C"}},
        {L"B-D 尺寸", Combo{Dlg::kSizeBD}, Radio{Dlg::kSideD, L"D"}.StartsGroup(), Radio{Dlg::kSideB, L"B"}},
        {L"", L"", Check{Dlg::kCentred, L"M"}}};
    return {IDD_FORTIFY_COLUMN, L"构造柱参数",
            Column{Row{Column{sizes, Stretch{}}, Canvas{Dlg::kPreview, 170, 150}}, OkCancel{}}};
}

const Registration kTemplates{ColumnTemplate, CornerColumnTemplate, FortifyColumnTemplate};

}  // namespace
