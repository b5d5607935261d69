/*
 * Lists fire compartments by number in a tree and a grid, checks the pieces that share a number
 * against each other, and places the grid's texts in the drawing as a summary table. RefreshData
 * reads the records into table_, BuildTree groups them, and selecting a node makes ShowNode fill
 * the grid. CheckGroup supplies the reference values and fault bits behind the group rows, their
 * colours and the status box. Floor nodes and object rows point into table_, so the tree and the
 * grid must be cleared or rebuilt whenever the table is replaced. TFireZoneCheck owns the window
 * and runs the first refresh.
 */
#include "module/fire/zone_check_window.h"

#include <algorithm>
#include <unordered_map>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/number_fields.h"
#include "module/fire/check_settings.h"
#include "module/fire/commands.h"
#include "module/rooms/statistics/area_sheets.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/floors/floor_data.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"

namespace NFireZoneCheck {

namespace {

// Areas and limits that differ by no more than this count as equal, and a limit below it counts as
// not set.
const double kTolerance = KyvGeLib::_DIST_SNAP;
constexpr int kColumnCount = 6;
// The order is that of the columns in ShowNode and of the texts in GroupRowTexts. OnBeforeRefresh
// also relies on it: columns from kColSystem on are compared with the drawing's object.
enum Column : int { kColNumber, kColFloor, kColSystem, kColSpray, kColArea, kColLimit };

constexpr COLORREF kGroupBack = RGB(51, 102, 205);
constexpr COLORREF kGroupText = RGB(255, 255, 255);
constexpr COLORREF kConflictText = RGB(255, 0, 0);
constexpr COLORREF kFloorBack = RGB(139, 137, 137);
constexpr COLORREF kChangedText = RGB(255, 0, 255);
constexpr COLORREF kMissingBack = RGB(232, 232, 224);
constexpr COLORREF kMissingText = RGB(128, 128, 128);
constexpr COLORREF kOtherDrawingBack = RGB(205, 201, 201);
constexpr COLORREF kNoNumberText = RGB(102, 204, 102);

// The view is this many times the compartment's extents with 放大显示.
constexpr double kZoomMargin = 4;

CString Area(double squareMeters) {
    return Format(L"%.2f", squareMeters);
}

// Goes through GetPropText so that a group row words the system just as the object rows do.
CString SystemText(int extinguishing) {
    SFireZoneProp prop;
    prop.nExtinguishing = extinguishing;
    return GetPropText(prop, eShowExtinguishing);
}

// The pointers are borrowed: the group keeps ownership, and they end with its table.
std::vector<CItem*> ItemsOf(const CGroup& group) {
    std::vector<CItem*> items;
    for (const auto& item : group.items)
        items.push_back(item.get());
    return items;
}

// Sorted by name in any letter case, ties by the sub-zone flag.
void SortGroups(WidItems& groups) {
    // Groups equal in both name and flag keep the order they came in, because the sort is stable.
    std::ranges::stable_sort(groups, [](const auto& a, const auto& b) {
        const int order = a->strName.CompareNoCase(b->strName);
        return order != 0 ? order < 0 : a->bHasSub < b->bHasSub;
    });
}

bool HasIds(const CWidItem& group) {
    return group.GetZoneCount() > 0;
}

// What the tree's root stands for.
enum class Root { Project, CurrentFloor, CurrentDrawing };

// The root's text, and what it stands for.
std::pair<CString, std::unique_ptr<TreeItemData>> RootNode(Root scope) {
    // The node keeps the byFloor choice of the moment it is built, so ShowNode fills the grid to
    // match the tree even if g_bAccordFloor has changed since.
    const CString project = GetProjectTitle();
    if (scope == Root::Project) {
        auto root = std::make_unique<TreeItemProj>();
        root->byFloor = g_bAccordFloor;
        return {Format(L"%s全部防火分区", project), std::move(root)};
    }
    auto root = std::make_unique<TreeItemDWG>();
    root->byFloor = g_bAccordFloor;
    root->inProject = scope == Root::CurrentFloor;
    return {scope == Root::CurrentFloor ? Format(L"%s本DWG防火分区", project) : CString(L"本DWG全部防火分区"),
            std::move(root)};
}

// Without a project there is just the current drawing. With one, the restriction to the current
// drawing gives CurrentFloor if a floor group belongs to that drawing, and otherwise falls back to
// CurrentDrawing, which lists the loose records too.
Root RootOf(const CDataTable& table) {
    if (IsNoProject()) return Root::CurrentDrawing;
    if (!g_bCheckCurrentDwg) return Root::Project;
    const bool isFloor = std::ranges::any_of(table.groups, [](const auto& group) { return group->bCurrentDwg; });
    return isFloor ? Root::CurrentFloor : Root::CurrentDrawing;
}

// Groups by number in any letter case, in the order in which the numbers first come. A map keeps a large drawing's
// grouping from growing with the square of its compartments.
void GroupByNumber(const std::vector<CItem*>& items, WidItems& groups) {
    // The upper-cased key puts a1 and A1 into one group. The map may hold plain pointers while
    // groups grows, since each group lives in its own allocation. Groups already in the list on
    // entry are not joined.
    std::unordered_map<CString, CWidItem*> byNumber;
    for (CItem* item : items) {
        CWidItem*& group = byNumber[item->strName.Upper()];
        if (!group) group = groups.emplace_back(std::make_unique<CWidItem>()).get();
        group->AddItem(item);
        group->bHasSub = item->bHasSub;
    }
}

// The records of the floors, only those of the current drawing or all, and of the current drawing's loose ones.
std::vector<CItem*> RecordsOf(const CDataTable& table, bool currentOnly, bool withLoose) {
    std::vector<CItem*> items;
    for (const auto& group : table.groups)
        if (!currentOnly || group->bCurrentDwg)
            for (const auto& item : group->items)
                items.push_back(item.get());
    if (withLoose)
        for (const auto& item : table.looseGroup.items)
            items.push_back(item.get());
    return items;
}

void AllGroupsAndLoose(const CDataTable& table, WidItems& groups) {
    GroupByNumber(RecordsOf(table, false, true), groups);
}

}  // namespace

// ---- The check of one number

// A row of the floor table such as 2-5 stands for several floors, and the total-area update counts its pieces once
// for each of them.
NumberAreas SumAreasByNumber(const CDataTable& table) {
    // With 2-5 read as four floors, a piece of 100 m² adds 400 to its number. The sum covers the
    // whole table, loose records included, whatever the tree shows.
    NumberAreas areas;
    for (const CItem* item : RecordsOf(table, false, true)) {
        if (item->strName.IsEmpty()) continue;
        // A loose record has no floor group and counts once. The lower bound of 1 below does the
        // same for a floor name that yields no numbers, which would otherwise wipe out the area.
        const std::size_t floors = item->pGroup ? StrToIntList(item->pGroup->strName).size() : 1;
        for (const SFireZoneProp& prop : item->props)
            if (!prop.strNumber.IsEmpty())
                areas[item->strName.Upper()] += prop.dSubArea * static_cast<double>(std::max<std::size_t>(floors, 1));
    }
    return areas;
}

// Compares the pieces with a reference that starts as the first piece and is completed on the way.
// wholeAreas may be null; the sum then covers the group's own pieces. A group without pieces
// returns the default GroupCheck.
GroupCheck CheckGroup(const CWidItem& group, const NumberAreas* wholeAreas) {
    GroupCheck check;
    std::vector<const SFireZoneProp*> props;
    for (const CItem* item : group.items)
        for (const SFireZoneProp& prop : item->props)
            props.push_back(&prop);
    if (props.empty()) return check;

    // The reference is a copy, so merging systems and limits into it below leaves the table's
    // record as it was read.
    SFireZoneProp& reference = check.reference = *props.front();
    bool numberMissing = false, systemConflict = false, totalsDiffer = false, limitConflict = false;
    bool limitMissing = false;
    check.subSum = reference.dSubArea;
    check.spraySum = reference.nExtinguishing == kExtinguishingLocal ? reference.dLocalSprayArea : 0;
    for (std::size_t k = 0; k < props.size(); ++k) {
        const SFireZoneProp& prop = *props[k];
        if (prop.dLimit < kTolerance) limitMissing = true;
        if (prop.bHasSub && prop.strSubNumber.IsEmpty()) numberMissing = true;
        // The first piece is already in subSum and spraySum and is itself the reference, so just
        // the two tests for missing values above apply to it.
        if (k == 0) continue;
        if (std::abs(prop.dSumArea - props.front()->dSumArea) > kTolerance) totalsDiffer = true;
        check.subSum += prop.dSubArea;
        // The merged value counts for the pieces that follow: after 无 and 局部 the reference is 局部,
        // so another 无 passes while a 有 is a conflict.
        if (prop.nExtinguishing != reference.nExtinguishing) {
            // 无 beside 局部 makes the whole 局部; any other pair is a fault.
            if (prop.nExtinguishing + reference.nExtinguishing == kExtinguishingLocal) {
                reference.nExtinguishing = kExtinguishingLocal;
            } else {
                systemConflict = true;
            }
        }
        // Tests the piece and not the reference, so a 无 piece in a compartment merged to 局部 adds
        // no sprinkler area.
        if (prop.nExtinguishing == kExtinguishingLocal) check.spraySum += prop.dLocalSprayArea;
        // The first limit that is set becomes the reference. Limits of 0, 2500 and 2500 give 2500
        // and a missing limit but no conflict; 0, 2500 and 5000 give a conflict.
        if (prop.dLimit > kTolerance && reference.dLimit > kTolerance) {
            if (std::abs(prop.dLimit - reference.dLimit) > kTolerance) limitConflict = true;
        } else if (!limitConflict && reference.dLimit < kTolerance) {
            reference.dLimit = prop.dLimit;
        }
    }
    // The pieces without a number are listed as 未编号, which is no number of theirs.
    const bool numbered = !group.GetName().IsEmpty() && !props.front()->strNumber.IsEmpty();
    // A group may hold just one floor's share of a number. With 300 on one floor and 200 on
    // another, both showing a total of 500, the floor's own 300 would look wrong; the sum over the
    // whole table, 500, replaces it.
    if (wholeAreas && numbered)
        if (const auto whole = wholeAreas->find(group.GetName().Upper()); whole != wholeAreas->end()) {
            check.subSum = whole->second;
            check.wholeNumber = true;
        }
    // A total that is not the sum of the sub-zones is wrong; so is one below the sum of the listed pieces, sub-zones
    // or not, or one above the sum of all of the number's pieces: a total never brought up to date must not pass for
    // the compartment's area. Pieces without a number take part in no total, and keep the one they show.
    const double excess = reference.dSumArea - check.subSum;
    // A total of 500 against pieces of 450 has an excess of 50: a fault for sub-zones or when the
    // whole number was summed, but not for a partial list, whose other pieces may make up the
    // rest. Against 550 the excess is -50, a fault for any numbered group. When the totals already
    // disagree there is no single total to test, so that fault stands alone.
    const bool sumDiffers =
        !totalsDiffer && ((reference.bHasSub && std::abs(excess) > kTolerance) ||
                          (numbered && (excess < -kTolerance || (check.wholeNumber && excess > kTolerance))));
    const auto bit = [](bool on, CheckBit which) { return on ? unsigned{which} : 0u; };
    // A limit conflict hides the missing limit, so the status box shows one line about limits at
    // most.
    check.bits = bit(numberMissing, kNumberMissing) | bit(systemConflict, kSystemConflict) |
                 bit(totalsDiffer, kTotalsDiffer) | bit(sumDiffers, kSumDiffers) | bit(limitConflict, kLimitConflict) |
                 bit(limitMissing && !limitConflict, kLimitMissing);
    return check;
}

// Gives one text per grid column, in the order of Column. Floors are listed once in the order met,
// so pieces on 1, 1 and 3 give 1,3. A faulty value is replaced by kConflict, the text that
// OnBeforeRefresh looks for to colour the cell.
std::vector<CString> GroupRowTexts(const CWidItem& group, const GroupCheck& check) {
    const SFireZoneProp& reference = check.reference;
    std::vector<CString> floors;
    for (const CItem* item : group.items)
        for (const SFireZoneProp& prop : item->props)
            if (!prop.strFloor.IsEmpty() && std::ranges::find(floors, prop.strFloor) == floors.end())
                floors.push_back(prop.strFloor);
    // Every 冲突 has its line in the status box.
    const bool areaFault = (check.bits & (kTotalsDiffer | kSumDiffers)) != 0;
    return {group.GetName(),
            Join(floors, L","),
            check.bits & kSystemConflict ? CString(kConflict) : SystemText(reference.nExtinguishing),
            check.spraySum > kTolerance ? Area(check.spraySum) : CString(),
            areaFault ? CString(kConflict) : Area(reference.dSumArea),
            check.bits & kLimitConflict     ? CString(kConflict)
            : reference.dLimit > kTolerance ? Area(reference.dLimit)
                                            : CString(kNoCodeLimit)};
}

CString ObjectCellText(const SFireZoneProp& prop, int column) {
    EFShowItem item = GetShowItemOfColumn(column);
    // A sub-zone shows its own area here, while the group row above shows the compartment's total.
    // OnBeforeRefresh makes the same switch when it compares, so both must change together.
    if (item == eShowSumArea && prop.bHasSub) item = eShowSubArea;
    const CString text = GetPropText(prop, item);
    return item == eShowLimit && text.IsEmpty() ? CString(kNoCodeLimit) : text;
}

// Lines come in the order of this list, one for each bit set; without bits the text is empty,
// which clears the box. A new CheckBit needs its line here.
CString StatusText(const CString& name, unsigned bits) {
    const std::pair<CheckBit, const wchar_t*> lines[] = {
        {kNumberMissing, L"%s有编号缺失，请补充！"},
        {kSystemConflict, L"%s自动灭火系统设置有误，请更正！"},
        {kTotalsDiffer, L"%s各子分区标注在图上的总面积不一致，请更正！"},
        {kSumDiffers, L"%s标注在图上的总面积不等于各子分区面积之和，请更正！"},
        {kLimitMissing, L"%s未设置规范限值，请补充！"},
        {kLimitConflict, L"%s规范限值设置有误，请更正！"},
    };
    std::vector<CString> shown;
    for (const auto& [bit, line] : lines)
        if (bits & bit) shown.push_back(Format(line, name));
    return Join(shown, L"\r\n");
}

// ---- The grid

bool CPropGrid::OnBeforeEdit(WDGridCell& cell) {
    // Besides the number column, everything is locked while the table belongs to another drawing
    // or project, or before ShowNode has made the columns.
    return frame_.IsCheckDataCurrent() && GetColNum() >= 2 && cell.GetColIndex() != kColNumber;
}

void CPropGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    const auto* data = cell.GetRow().GetExtendData<TreeItemData>();
    if (GetColNum() >= 2 && data && (data->GetType() == kNodeSameName || data->GetType() == kNodeOneItem))
        choices = {L"无", L"有", L"局部"};
}

// The areas and the limit are square metres of the summary table: a number, at least 0; an empty sprinkler area
// or limit is none.
bool CPropGrid::OnModified(WDGridCell& cell, CString& text) {
    const int column = cell.GetColIndex();
    if (column != kColSpray && column != kColArea && column != kColLimit) return true;
    const CString typed = text.Trimmed();
    // kNoCodeLimit is not a number, but it is what the cell itself shows when there is no limit,
    // so it must be accepted back. An empty area is not let through here and goes on to
    // NumberFault.
    if (column != kColArea && (typed.IsEmpty() || (column == kColLimit && typed == kNoCodeLimit))) return true;
    const CString fault = NumberFault(typed, NumberRange::NotNegative);
    if (fault.IsEmpty()) return true;
    MessageBox(fault, L"Varnel软件");
    return false;
}

void CPropGrid::OnDataChanged() {
    WDGrid::OnDataChanged();
    frame_.RewriteStatus();
}

void CPropGrid::OnCurChanged() {
    WDGrid::OnCurChanged();
    // Only object rows carry a GridItemOneItem, so moving onto a group or floor row leaves the
    // view where it is.
    if (IsValidRow(GetCurRowIndex()))
        if (const auto* row = GetRow(GetCurRowIndex()).GetExtendData<GridItemOneItem>()) frame_.ZoomTo(row->Id());
    frame_.RewriteStatus();
}

void CPropGrid::OnBeforeRefresh(WDGridCell& cell) {
    // The object ids belong to the drawing the table was read for, so nothing is opened or
    // compared once another one is current.
    if (!frame_.IsCheckDataCurrent()) return;
    const auto* data = cell.GetRow().GetExtendData<TreeItemData>();
    if (!data) return;
    const int column = cell.GetColIndex();
    switch (data->GetType()) {
        case kNodeSameName:
            cell.SetColors(cell.GetText() == kConflict ? kConflictText : kGroupText, kGroupBack);
            return;
        case kNodeFloor:
            cell.SetColors(std::nullopt, kFloorBack);
            return;
        case kNodeOneItem: {
            const auto* row = static_cast<const GridItemOneItem*>(data);
            const bool numbered = !row->Prop().strNumber.IsEmpty();
            if (!row->item->pGroup->bCurrentDwg) {
                cell.SetColors(column == kColNumber && !numbered ? std::optional(kNoNumberText) : std::nullopt,
                               kOtherDrawingBack);
                return;
            }
            // Pieces of other drawings have returned above, so this opens objects of the current
            // drawing. One that no longer opens, for instance because it was erased, greys its
            // whole row.
            if (!TAcDbObjectPtr<AcDbEntity>(row->Id())) {
                cell.SetColors(kMissingText, kMissingBack);
                return;
            }
            if (column == kColNumber && !numbered) return cell.SetColors(kNoNumberText, std::nullopt);
            if (column >= kColSystem) {
                // The text standing for no limit is turned back into an empty one before the
                // comparison, the form that GetPropText gives for it, so that a limit unset on
                // both sides is not coloured as changed.
                CString text = cell.GetText();
                if (text == kNoCodeLimit) text.Empty();
                const bool changed = ZoneFieldDiffers(row->Id(),
                                                      GetShowItemOfColumn(column) == eShowSumArea && row->Prop().bHasSub
                                                          ? eShowSubArea
                                                          : GetShowItemOfColumn(column),
                                                      text);
                cell.SetColors(changed ? std::optional(kChangedText) : std::nullopt, std::nullopt);
            }
            return;
        }
        default:
            return;
    }
}

// ---- The window

CFireZoneFrame::CFireZoneFrame()
    : CCheckWindow(IDD_FIRE_ZONE_CHECK, kTree), table_(std::make_unique<CDataTable>()), grid_(*this) {
    OnSelect(kTree, [this] { OnTreeSelected(); });
    OnClick(kSettings, [this] { RunSettings(); });
    // The order matters: RedrawListed sets redrawn_, which makes the following read rebuild the
    // tree even if the records come back equal.
    OnClick(kExtract, [this] {
        RedrawListed();
        ReadAgain();
    });
    OnClick(kAnnotate, [this] { PlaceSummaryTable(); });
}

CFireZoneFrame::~CFireZoneFrame() {
    // Runs before the members are destroyed, while the table that the nodes point into still
    // exists.
    ClearTree();
}

// TFireZoneCheck calls this for a new window and again once there is something to show. On false
// it discards the frame.
bool CFireZoneFrame::CreateFrame() {
    constexpr int kWidth = 780;
    constexpr int kHeight = 600;
    if (ShowCheckWindow(kWidth, kHeight)) return true;
    AfxMessageBox(L"窗口创建失败");
    return false;
}

void CFireZoneFrame::OnInitDialog() {
    CCheckWindow::OnInitDialog();
    Item(kStatus).SetTextColor(kConflictText);
    grid_.Create(this, kGrid);
    grid_.SetReadOnly(false);
    grid_.SetRowFixLength();
    grid_.SetAppendLine(false);
    grid_.SetNoDefaultMenu();
}

// Guards painting, editing and selection against a table read for another drawing or project.
// Without an open document nothing is current.
bool CFireZoneFrame::IsCheckDataCurrent() const {
    if (!curDoc() || !acdbCurDwg()) return false;
    return !table_ || (!table_->IsProjectChanged() && !table_->IsBuiltForOtherDrawing());
}

void CFireZoneFrame::UpdateStatus() {
    noneInScope_ = !table_->HasRows(g_bCheckCurrentDwg != 0, g_bCheckProject && !IsNoProject());
}

void CFireZoneFrame::RewriteStatus() {
    SetText(kStatus, StatusText(groupName_, groupBits_));
}

// A blank table is loaded in place. Otherwise a second table is read and compared: if equal, the
// old one stays with its tree and selection, and just the grid rows are made again.
void CFireZoneFrame::RefreshData() {
    if (table_->IsBlank()) {
        table_->Load();
        RebuildTree();
    } else {
        auto fresh = std::make_unique<CDataTable>();
        fresh->Load();
        if (!redrawn_ && table_->Compare(*fresh) == 0) {
            RefreshTexts();
        } else {
            // This frees the records that the old nodes and rows still point to, so RebuildTree
            // must follow before anything reads them.
            table_ = std::move(fresh);
            redrawn_ = false;
            RebuildTree();
        }
    }
    UpdateStatus();
    RewriteStatus();
}

void CFireZoneFrame::ReadAgain() {
    RefreshData();
}

void CFireZoneFrame::RebuildTree() {
    ClearTree();
    grid_.Clear();
    BuildTree();
    SelectRoot();
}

// The nodes take copies because the groups are local to BuildTree and end with it. areas_ must
// already be summed, as CheckGroup measures the totals against it.
void CFireZoneFrame::AddGroupNodes(WidItems& groups, HTREEITEM parent) {
    SortGroups(groups);
    for (const auto& group : groups) {
        if (!HasIds(*group)) continue;
        auto node = std::make_unique<TreeItemSameName>();
        node->group.CopyFrom(*group);
        node->bits = CheckGroup(*group, &areas_).bits;
        AddNode(group->GetName(), parent, std::move(node));
    }
}

void CFireZoneFrame::BuildTree() {
    table_->MarkConflicts();
    const Root scope = RootOf(*table_);
    // Remembers the scope and the floor choice that the tree shows; RunSettings compares them with
    // the present ones to decide on a rebuild.
    builtFor_ = {static_cast<int>(scope), g_bAccordFloor != 0};
    auto [title, data] = RootNode(scope);
    const HTREEITEM root = AddNode(title, 0, std::move(data));

    areas_ = SumAreasByNumber(*table_);
    // The floor level exists only for the project and for a drawing that is one of its floors. A
    // drawing on its own is listed by number even when g_bAccordFloor is set.
    if (scope == Root::CurrentDrawing || !g_bAccordFloor) {
        WidItems groups;
        if (scope == Root::CurrentDrawing)
            AllGroupsAndLoose(*table_, groups);
        else if (scope == Root::Project)
            GroupByNumber(RecordsOf(*table_, false, false), groups);
        else
            GroupByNumber(RecordsOf(*table_, true, false), groups);
        AddGroupNodes(groups, root);
    } else {
        std::vector<CGroup*> floors;
        if (scope == Root::Project)
            table_->AppendAllGroups(floors);
        else
            table_->CollectCurrentGroups(floors);
        for (CGroup* floor : floors) {
            auto node = std::make_unique<TreeItemFloor>();
            node->floor = floor;
            const HTREEITEM item = AddNode(CDataTable::GetGroupTitle(*floor), root, std::move(node));
            // Every compartment of the floor, one group for each number.
            WidItems groups;
            MakeWidItems(ItemsOf(*floor), groups);
            AddGroupNodes(groups, item);
        }
    }
    Tree().Expand(root);
}

void CFireZoneFrame::SelectRoot() {
    const std::vector<HTREEITEM> roots = Tree().GetChildren();
    if (roots.empty()) return;
    Tree().SelectItem(roots.front());
    // Called directly so that the grid is filled whether or not SelectItem brings a notice.
    OnTreeSelected();
}

// FillGroup leaves groupBits_ at the last group it listed, so the name and the bits are set only
// after ShowNode. They stay empty unless a single number is selected, and the status box then
// shows no faults.
void CFireZoneFrame::OnTreeSelected() {
    const HTREEITEM item = Tree().GetSelectedItem();
    const auto* node = dynamic_cast<const TreeItemData*>(NodeData(item));
    if (!IsCheckDataCurrent() || !node) return;
    ShowNode(node);
    groupName_.Empty();
    groupBits_ = 0;
    if (const auto* group = dynamic_cast<const TreeItemSameName*>(node)) {
        if (grid_.GetRowNum() > 0) grid_.SelectRow(0);
        groupName_ = group->group.GetName();
        groupBits_ = group->bits;
    }
    UpdateStatus();
    RewriteStatus();
}

void CFireZoneFrame::ShowNode(const TreeItemData* node) {
    grid_.Clear();
    // The columns are made when there are none yet and kept afterwards; Clear above is there for
    // the rows.
    if (grid_.GetColNum() == 0) {
        const std::pair<const wchar_t*, int> columns[] = {{L"编号", 100},        {L"楼层", 50},
                                                          {L"自动灭火系统", 80}, {L"局部喷淋面积(m²)", 100},
                                                          {L"面积(m²)", 60},     {L"限值(m²)", 60}};
        // The widths are the least: a heading that the font makes wider widens its column.
        for (const auto& [title, width] : columns)
            grid_.AppendCol(title, width).SetFitName();
        grid_.GetCol(kColNumber).SetReadOnly();
        grid_.GetCol(kColSystem).SetComboEdit({L"无", L"有", L"局部"});
        grid_.FitLastCol();
    }

    WidItems groups;
    switch (node->GetType()) {
        case kNodeProject:
            if (static_cast<const TreeItemProj*>(node)->byFloor) {
                for (const auto& floor : table_->groups)
                    MakeWidItems(ItemsOf(*floor), groups);
            } else {
                GroupByNumber(RecordsOf(*table_, false, false), groups);
            }
            break;
        case kNodeDwg: {
            const auto* root = static_cast<const TreeItemDWG*>(node);
            if (!root->inProject) {
                AllGroupsAndLoose(*table_, groups);
            } else if (!root->byFloor) {
                GroupByNumber(RecordsOf(*table_, true, false), groups);
            } else {
                // These rows are added directly, floor by floor. groups stays empty, so FillGroups
                // below adds nothing more.
                std::vector<CGroup*> floors;
                table_->CollectCurrentGroups(floors);
                for (const CGroup* floor : floors)
                    AddFloorRow(*floor);
            }
            break;
        }
        case kNodeFloor:
            MakeWidItems(ItemsOf(*static_cast<const TreeItemFloor*>(node)->floor), groups);
            break;
        case kNodeSameName: {
            auto group = std::make_unique<CWidItem>();
            // A copy, since FillGroups works on groups it owns and the tree node must keep its
            // own.
            group->CopyFrom(static_cast<const TreeItemSameName*>(node)->group);
            groups.push_back(std::move(group));
            break;
        }
        default:
            break;
    }
    FillGroups(groups);
    grid_.Refresh();
}

void CFireZoneFrame::FillGroups(WidItems& groups, bool /*top*/) {
    SortGroups(groups);
    for (const auto& group : groups)
        FillGroup(*group);
}

void CFireZoneFrame::FillGroup(const CWidItem& group) {
    if (!HasIds(group)) return;
    const GroupCheck check = CheckGroup(group, &areas_);
    WDGridRow& row = grid_.AppendRow(GroupRowTexts(group, check));
    auto data = std::make_unique<TreeItemSameName>();
    data->group.CopyFrom(group);
    data->bits = check.bits;
    row.SetExtendData(std::move(data));
    for (CItem* item : group.items) {
        // Relies on props having one entry for each id: k picks the texts and is stored as the
        // row's index, by which the row later finds its object.
        for (int k = 0; k < item->GetIdCount(); ++k) {
            std::vector<CString> texts;
            for (int column = 0; column < kColumnCount; ++column)
                texts.push_back(ObjectCellText(item->props[k], column));
            WDGridRow& child = row.AppendChild(texts);
            auto one = std::make_unique<GridItemOneItem>();
            // Points into table_, so the row must be cleared before or together with a change of
            // the table.
            one->item = item;
            one->index = k;
            child.SetExtendData(std::move(one));
        }
    }
    groupBits_ = check.bits;
}

// A floor of the current drawing with its compartments beneath.
void CFireZoneFrame::AddFloorRow(const CGroup& floor) {
    // The row has just its title cell. The group rows that follow are appended to the grid and not
    // to this row, and PlaceSummaryTable passes over it because its data is no TreeItemSameName.
    WDGridRow& row = grid_.AppendRow({CDataTable::GetGroupTitle(floor)});
    auto data = std::make_unique<TreeItemFloor>();
    data->floor = const_cast<CGroup*>(&floor);
    row.SetExtendData(std::move(data));
    WidItems groups;
    MakeWidItems(ItemsOf(floor), groups);
    FillGroups(groups, false);
}

void CFireZoneFrame::RefreshTexts() {
    // The rows are made again from the table by the same rule as when they were filled; edits are dropped.
    const int current = grid_.GetCurRowIndex();
    const HTREEITEM item = Tree().GetSelectedItem();
    if (const auto* node = dynamic_cast<const TreeItemData*>(NodeData(item)); node && IsCheckDataCurrent())
        ShowNode(node);
    // The index is tested first, since the refilled grid may have fewer rows than before.
    if (grid_.IsValidRow(current)) grid_.SelectRow(current);
}

void CFireZoneFrame::RedrawListed() {
    std::vector<AcDbObjectId> listed;
    for (int row = 0; row < grid_.GetRowNum(); ++row)
        if (const auto* one = grid_.GetRow(row).GetExtendData<GridItemOneItem>()) {
            // Opening for write and asserting it marks the entity as modified although no value
            // changes. It is closed again at the end of this block, before RedrawZones gets the
            // ids; entities that cannot be opened are left out.
            if (TAcDbObjectPtr<AcDbEntity> entity(one->Id(), AcDb::kForWrite); entity) {
                entity->assertWriteEnabled();
                listed.push_back(one->Id());
            }
        }
    // Makes the next RefreshData replace the table and rebuild the tree instead of trusting an
    // equal comparison.
    if (grid_.GetRowNum() > 0) redrawn_ = true;
    RedrawZones(listed);
}

// Reads no drawing again: a changed scope or floor choice just regroups the records the table
// already holds.
void CFireZoneFrame::RunSettings() {
    CFireZoneSetDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    // A choice clicked before an earlier 取消 holds without a rebuild: the tree is rebuilt once it no longer shows
    // the choices, even when this run left them as they were.
    const std::pair<int, bool> shown{static_cast<int>(RootOf(*table_)), g_bAccordFloor != 0};
    if (dialog.TreeChanged() || shown != builtFor_) RebuildTree();
    UpdateStatus();
    RewriteStatus();
}

void CFireZoneFrame::ZoomTo(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return;
    const AcDbExtents box = entity->geomExtents();
    const AcGePoint3d middle = box.Center().WithZ(0);
    // Half the view's size: a compartment 10 wide gives 10 * 4 / 2 = 20 to each side of its
    // middle, so the view is 40 wide.
    AcGeVector3d half = (box.maxPoint() - box.minPoint()) * (kZoomMargin / 2);
    // Without 放大显示 the half size is that of the present viewport in drawing units, so the view
    // moves to the compartment and keeps its scale.
    if (!g_bZoomFireZone) half = ViewportPixels().asVector() * (PixelSize() / 2);
    KyvExport::ArxZoom(AcDbExtents(middle - half, middle + half));
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    // A red rectangle around the extents marks the compartment. It goes to DrawTemporary, which
    // takes it over, and not into the database.
    auto frame = std::make_unique<AcDbPolyline>(
        TGGePoly2D(std::vector<AcGePoint3d>{{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}));
    constexpr int kRed = 1;
    frame->setColorIndex(kRed);
    DrawTemporary(std::move(frame));
}

void CFireZoneFrame::OnFocusRegained() {
    if (!IsCheckDataCurrent()) {
        // Nodes and rows go first because they point into the table replaced below. The new blank
        // table sends RefreshData down its first-load branch; without a document the window stays
        // empty.
        ClearTree();
        grid_.Clear();
        table_ = std::make_unique<CDataTable>();
        noneInScope_ = false;
        groupName_.Empty();
        groupBits_ = 0;
        RewriteStatus();
        if (curDoc()) RefreshData();
    }
    RefreshTexts();
}

namespace {

// The summary table's columns, and its sizes in millimetres of paper.
enum SheetColumn : int {
    kSheetBuilding,
    kSheetFloor,
    kSheetName,
    kSheetNumber,
    kSheetFunction,
    kSheetSystem,
    kSheetArea,
    kSheetLimit,
    kSheetColumnCount
};
// Also the index of the first row that PlaceSummaryTable inserts, directly under the heading.
constexpr int kSheetHeadingRows = 2;
constexpr int kSheetSpareRows = 2;  // stay empty at the end, for the user's own lines
constexpr double kSheetRowHeight = 7;
constexpr double kSheetColumnWidth = 28;
constexpr double kSheetAreaWidth = 30;
constexpr double kSheetLimitWidth = 35;
constexpr double kSheetTextHeight = 3.5;
constexpr double kSheetTitleHeight = 7;

// Two heading rows: 栋号/子项 over two rows beside 防火分区 over the titles of the other columns.
TDbSheet SummarySheetHeading() {
    TDbSheet sheet;
    sheet.InitSheet(kSheetHeadingRows + kSheetSpareRows, kSheetColumnCount, kSheetRowHeight, kSheetColumnWidth);
    sheet.SetColumnWidth(kSheetArea, kSheetAreaWidth);
    sheet.SetColumnWidth(kSheetLimit, kSheetLimitWidth);
    TSheetGridStyle style;
    style.textHeight = kSheetTextHeight;
    style.textStyle = InitTextStyle(kTextStyleSheet);
    sheet.SetGridStyle(style);
    // No title shows; one that the user gives it later is lettered that high.
    sheet.SetTitle({.textHeight = kSheetTitleHeight});
    // The first title stays empty because 栋号/子项 is written in row 0 and merged down over row 1;
    // the loop below starts at kSheetFloor for the same reason.
    const wchar_t* titles[kSheetColumnCount] = {L"",
                                                L"楼层",
                                                L"防火分区名称",
                                                L"防火分区编号",
                                                L"主要功能或房间名称",
                                                L"有无自动灭火系统",
                                                L"防火分区设计面积(m²)",
                                                L"防火分区最大允许面积(m²)"};
    sheet.SetCellText(0, kSheetBuilding, L"栋号/子项");
    sheet.SetCellText(0, kSheetFloor, L"防火分区");
    for (int column = kSheetFloor; column < kSheetColumnCount; ++column)
        sheet.SetCellText(1, column, titles[column]);
    // The four numbers are first row, first column, last row and last column.
    sheet.Merge({0, kSheetBuilding, 1, kSheetBuilding});
    sheet.Merge({0, kSheetFloor, 0, kSheetLimit});
    return sheet;
}

}  // namespace

// 标注结果: a row of the table for each compartment object of the grid, with the grid's texts, edits included.
void CFireZoneFrame::PlaceSummaryTable() {
    // The window gives way so that the insertion point can be picked in the drawing.
    HideCheckWindow();
    TDbSheet sheet = SummarySheetHeading();
    // Each piece is inserted here and pushes the spare rows down: two pieces take rows 2 and 3,
    // and the spare rows move from 2 and 3 to 4 and 5.
    int next = kSheetHeadingRows;
    for (int row = 0; row < grid_.GetRowNum(); ++row) {
        if (!grid_.GetRow(row).GetExtendData<TreeItemSameName>()) continue;
        const CString name = grid_.GetCell(row, kColNumber).GetText();
        // The pieces of a group are the rows after it, up to the next row of level 0. The
        // compartment's name comes from the group row, the number from the piece.
        for (int child = row + 1; child < grid_.GetRowNum() && grid_.GetRow(child).GetLevel() > 0; ++child) {
            const WDGridRow& piece = grid_.GetRow(child);
            sheet.AddRowAt(next);
            const CString texts[kSheetColumnCount] = {L"",
                                                      piece[kColFloor].GetText(),
                                                      name,
                                                      piece[kColNumber].GetText(),
                                                      L"",
                                                      piece[kColSystem].GetText(),
                                                      piece[kColArea].GetText(),
                                                      piece[kColLimit].GetText()};
            for (int column = 0; column < kSheetColumnCount; ++column)
                sheet.SetCellText(next, column, texts[column]);
            ++next;
        }
    }
    // Starts at the origin of the user's coordinate system and along its axes, turned into world
    // coordinates, before DragAnnotation takes over the placing.
    sheet.SetLocation(UcsToWcs(AcGePoint3d::kOrigin));
    sheet.SetRotation(UcsAngleToWcs(0));
    DragAnnotation(sheet, L"\n请点取表格插入位置位置<退出>: ");
}

}  // namespace NFireZoneCheck

void TFireZoneCheck() {
    using NFireZoneCheck::CFireZoneFrame;
    // Owns the window from one command to the next, while g_pFireZoneFrame is the plain pointer
    // that tells whether one exists. The two are reset together, so the pointer is not left on a
    // destroyed window.
    static std::unique_ptr<CFireZoneFrame> frame;
    if (!g_pFireZoneFrame) {
        frame = std::make_unique<CFireZoneFrame>();
        g_pFireZoneFrame = frame.get();
        if (!frame->CreateFrame()) {
            frame.reset();
            g_pFireZoneFrame = nullptr;
            return;
        }
    }
    // The settings come before the refresh because the scope and grouping of the tree follow from
    // them.
    LoadCheckSettings();
    frame->RefreshData();
    if (frame->HasFireZones()) {
        // Shows the window again, which may have been hidden since by PlaceSummaryTable.
        frame->CreateFrame();
        return;
    }
    frame.reset();
    g_pFireZoneFrame = nullptr;
    acutPrintf(L"\n未发现防火分区!");
}
