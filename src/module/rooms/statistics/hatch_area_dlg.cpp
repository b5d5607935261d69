/*
 * Totals picked hatches by pattern or layer and lets the user edit a reduction factor for each
 * group. SelectHatches computes the groups and shows them in the grid, whose rows carry the
 * records themselves; Groups reads them back for the table, for new decimals and for a change of
 * grouping. The dialog's buttons interrupt the command's waiting prompt, and THatchArea then looks
 * at the dialog's state.
 */
#include "module/rooms/statistics/hatch_area_dlg.h"

#include <algorithm>

#include "host/db/surfaces.h"
#include "host/editor/prompts.h"
#include "module/app/number_fields.h"
#include "module/app/selection_helpers.h"
#include "package/entities/rooms/space.h"
#include "package/services/user_settings.h"

namespace {

// The order must match the AppendCol calls in the grid's constructor, since the cells are
// addressed by these numbers.
enum Column { kName, kArea, kFactor, kReduced };
enum Grouping { kPatterns, kLayers };

constexpr int kMostDecimals = 8;
constexpr int kUsualDecimals = 2;
constexpr wchar_t kSettings[] = L"CalHatchArea";

// Outlives the dialog, so the next one opens with the same grouping; unlike the decimals, it is
// not written to the settings.
int g_grouping = kPatterns;
int g_decimals = kUsualDecimals;

// Keeps the full record with its grid row, so it follows the row when that is moved or deleted,
// and the area is not limited to the decimals shown.
struct GroupRow : WRowData {
    explicit GroupRow(THatchAreaRec record) : group(std::move(record)) {}
    THatchAreaRec group;
};

bool IsPositiveNumberText(const CString& text) {
    // Trimming bars characters such as an exponent's "e"; parsing then has to succeed and give
    // more than zero, so "0" is refused.
    return text.Trimmed(L"+.0123456789").IsEmpty() && text.ParseDouble().value_or(0) > 0;
}

HatchGroups ComputeHatchAreas(const TPickEntSet& set, bool byLayer) {
    constexpr double kNoArea = 1e-8;
    HatchGroups groups;
    std::vector<CString> problems;
    for (const AcDbHatch* hatch : EntitiesOf<AcDbHatch>(set.Ids())) {
        const CString name = byLayer ? hatch->layer() : hatch->pattern.name;
        const double area = ToSquareMeters(hatch->getArea());
        // Groups stand in the order in which their names first occur. Two hatches of one name with
        // 12 and 8 square metres give a single group of 20.
        auto group = std::ranges::find(groups, name, &THatchAreaRec::name);
        if (group == groups.end()) group = groups.insert(group, {name});
        group->area += area;
        group->sample = hatch->objectId();
        // A hatch with almost no area still belongs to its group, but its name is reported, once
        // however many hatches share it.
        if (std::abs(area) < kNoArea && !std::ranges::count(problems, name)) problems.push_back(name);
    }
    if (!problems.empty())
        acutPrintf(byLayer ? L"选中填充有部分无法计算面积，有问题的填充位于%s图层，请修正！\n"
                           : L"选中填充有部分无法计算面积，有问题的填充名为%s，请修正！\n",
                   Join(problems, L"、"));
    return groups;
}

}  // namespace

CString FormatHatchArea(double area) {
    return Format(L"%.*f", g_decimals, area);
}

THatchAreaEditGrid::THatchAreaEditGrid() {
    AppendCol(L"图案名", 80).SetReadOnly();
    AppendCol(L"面积", 70).SetReadOnly();
    AppendCol(L"折减系数", 70);
    AppendCol(L"折后面积", 70).SetReadOnly();
    FitLastCol();
    SetRowPosFix(false);
    SetAppendLine(false);
    SetNoDefaultMenu();
}

void THatchAreaEditGrid::Show(const HatchGroups& groups) {
    Clear();
    for (const THatchAreaRec& group : groups)
        AppendRow({group.name, FormatHatchArea(group.area), group.factor,
                   FormatHatchArea(group.factor.ToDouble() * group.area)})
            .SetExtendData(std::make_unique<GroupRow>(group));
}

HatchGroups THatchAreaEditGrid::Groups() const {
    HatchGroups groups;
    for (int row = 0; row < GetRowNum(); ++row)
        if (const GroupRow* data = GetRow(row).GetExtendData<GroupRow>()) groups.push_back(data->group);
    return groups;
}

// Only the factor column can be edited, so the text is taken as a factor without asking for the
// column. Returning false refuses the entry.
bool THatchAreaEditGrid::OnModified(WDGridCell& cell, CString& text) {
    GroupRow* data = cell.GetRow().GetExtendData<GroupRow>();
    if (!data) return false;
    text.TrimLeft();
    CString fault = NumberFault(text);
    if (fault.IsEmpty() && !IsPositiveNumberText(text.Trimmed())) fault = L"请输入>0的数值！";
    if (!fault.IsEmpty()) {
        MessageBox(fault, L"Varnel软件");
        return false;
    }
    // The record must change along with the cells, or the next Show would bring the old factor
    // back. A factor of 0.8 on 50 square metres shows 40.
    data->group.factor = text.Trimmed();
    cell.GetRow()[kReduced].SetText(FormatHatchArea(text.ToDouble() * data->group.area));
    return true;
}

bool THatchAreaEditGrid::OnBeforeDeleteRow() {
    // Refuses to delete when the selection covers the whole grid, so at least one group remains.
    return std::ssize(GetSelectedRows()) < GetRowNum();
}

void THatchAreaEditGrid::OnBeforeRefresh(WDGridCell& cell) {
    if (cell.GetColIndex() == kFactor) cell.SetColors(RGB(255, 0, 0), std::nullopt);
}

CHatchAreaDlg::CHatchAreaDlg(CWnd* parent) : CInterruptingDlg(IDD_HATCH_AREA, parent) {
    DataLoadAndSave(kSettings).GetValue(L"Precision", g_decimals);
    DataLoadAndSave(kSettings).GetValue(L"OutCutline", legend_);
    // The number serves both as a list index and as a printf precision, so a stored value outside
    // 0 to 8 falls back to 2.
    if (g_decimals < 0 || g_decimals > kMostDecimals) g_decimals = kUsualDecimals;

    OnClick({kByPattern, kByLayer}, [this] { OnGroupingChanged(); });
    OnClick(kLegend, [this] { UpdateData(); });
    OnSelect(kPrecision, [this] {
        UpdateData();
        // Groups returns copies before Show clears the grid, so the rows are rebuilt from full
        // areas with the new decimals.
        grid_.Show(grid_.Groups());
    });
    OnClick(kSelect, [this] {
        // Hides the dialog until the handler ends. The Interrupt that follows releases the
        // command's own prompt, which was waiting all the while.
        const XPushAutoHide hidden(this);
        SelectHatches();
        Interrupt();
    });
    OnClick(kMakeTable, [this] {
        // Must be set before the interruption, because THatchArea tests it as soon as its prompt
        // returns.
        wantsTable_ = true;
        Interrupt();
    });
}

CHatchAreaDlg::~CHatchAreaDlg() {
    DataLoadAndSave(kSettings).SetValue(L"Precision", g_decimals);
    DataLoadAndSave(kSettings).SetValue(L"OutCutline", legend_);
}

void CHatchAreaDlg::OnInitDialog() {
    CInterruptingDlg::OnInitDialog();
    // The grouping may come from an earlier dialog, so the heading and the legend box are adjusted
    // once the controls exist.
    ShowGrouping();
}

void CHatchAreaDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kGrid, grid_);
    DDX_Radio(dx, kByPattern, g_grouping);
    DDX_Index(dx, kPrecision, g_decimals);
    DDX_Check(dx, kLegend, legend_);
}

bool CHatchAreaDlg::GroupsByLayer() const {
    return g_grouping == kLayers;
}

void CHatchAreaDlg::OnGroupingChanged() {
    const int before = g_grouping;
    UpdateData();
    // Swaps the shown groups with the stored ones, so edited factors survive a switch there and
    // back. The comparison matters: a click on the button already chosen would otherwise swap them
    // too.
    if (g_grouping != before) grid_.Show(std::exchange(otherGroups_, grid_.Groups()));
    ShowGrouping();
}

void CHatchAreaDlg::ShowGrouping() {
    grid_.GetCol(kName).SetName(GroupsByLayer() ? L"图层名" : L"图案名");
    Enable(kLegend, !GroupsByLayer());
}

int CHatchAreaDlg::SelectHatches() {
    const CString prompt = GroupsByLayer() ? L"\n请选择填充图层" : L"\n请选择填充图案";
    TPickEntSet picked;
    const int status = SelectEntitiesRepeated(prompt + L"<退出>:", prompt + L":", picked);
    // The areas are computed before the pick set is freed.
    const HatchGroups groups = ComputeHatchAreas(picked, GroupsByLayer());
    FreePickSetAndRedraw(picked);
    acedSSSetFirst({});
    // With no groups the grid keeps its rows and the caller sees how the prompt ended. Otherwise
    // RTNORM is returned whatever the status, which keeps the command running.
    if (groups.empty()) return status;
    grid_.Show(groups);
    return RTNORM;
}
