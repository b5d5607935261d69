// The grid of the check window: the openings of the chosen tree node, with their values, what differs and what was
// edited, and the write-back of the edits.
#include <algorithm>
#include <cmath>
#include <optional>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/view.h"
#include "host/ui/message_box.h"
#include "module/app/number_fields.h"
#include "module/doorwin_check/check_frame.h"
#include "module/doorwin_check/check_settings.h"
#include "module/doorwin_check/gather.h"
#include "module/doorwin_check/grouping.h"
#include "module/doorwin_check/write_back.h"
#include "module/openings/edit/opening_selection.h"
#include "package/entities/openings/label_rules.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace NDoorWinCheck {

namespace {

// MergeIntoGroup puts this text into a group's cell when its openings differ, and OnBeforeRefresh
// recognises the cell by the same text to paint it red. Both must go on using this one constant.
const CString kConflict = L"冲突";
const COLORREF kGroupBack = RGB(51, 102, 205);
const COLORREF kConflictText = RGB(255, 0, 0);
const COLORREF kHeaderBack = RGB(139, 137, 137);
const COLORREF kFixedBack = RGB(205, 201, 201);
const COLORREF kMissingBack = RGB(232, 232, 224);
const COLORREF kMissingText = RGB(128, 128, 128);
const COLORREF kUnlabelledText = RGB(102, 204, 102);
const COLORREF kChangedText = RGB(255, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// The property that a column shows for a kind: a bay window's 类型 column shows its 型式.
EShowItem ShownAs(int kind, EShowItem item) {
    // SetUpColumns folds the 型式 bit into the 类型 column, so the grid never has a column for kShape
    // itself. Whatever reads or writes a value through that column has to map it back here first.
    return kind == kBayWin && item == kSubKind ? kShape : item;
}

// The range test must come before the lookup, because callers may pass a kind that stands for
// none. The properties are bits, so one AND with the kind's mask answers the question.
bool KindHas(int kind, EShowItem item) {
    return kind >= 0 && kind < kKindCount && (g_kinds[kind].allowed & ShownAs(kind, item)) != 0;
}

struct CellValue {
    CString text;
    bool applicable = true;  // the kind has the property, and the row shows it
    bool readOnly = false;
};

// FillOpeningRow, HasPendingEdits, WriteBackRows and OnBeforeRefresh all take the text of a record
// from here. An edit is found by comparing a cell with this text, so a second way of formatting a
// value elsewhere would make untouched cells look edited.
CellValue OpeningCell(int kind, const SOpeningProp& prop, EShowItem item) {
    const bool textColumn = item == kLabel || item == kNewLabel || item == kWidth || item == kHeight;
    // An opening that is only a text has no more than its labels, width and height to show. Its
    // other cells come back as not applicable, which also keeps them out of the search for edits
    // and out of the write-back.
    if (!KindHas(kind, item) || (prop.isText && !textColumn)) return {{}, false, true};
    CellValue value{GetItemText(prop, ShownAs(kind, item))};
    // The width of a corner window is never typed here, and its projection can be typed only when
    // the record says that it projects.
    if (kind == kCornerWin && (item == kWidth || (item == kProjection && !prop.projects))) value.readOnly = true;
    // A dormer's width is not written back, so the label must not claim another.
    if ((kind == kBandWin || kind == kDormer) && item == kWidth) value.readOnly = true;
    // The cell is blank and locked for other shapes but stays applicable. So when 类型 is changed to
    // 梯形 and a width is typed, that width differs from the blank and counts as an edit.
    if (kind == kBayWin && item == kTrapezoidWidth && prop.shape != int(1)) {
        value.text.Empty();
        value.readOnly = true;
    }
    return value;
}

TreeItemData* DataOf(const WDGridRow& row) {
    return row.GetExtendData<TreeItemData>();
}

// The code tells the rows apart by this result: it is null for group, kind and floor rows, which
// carry other data, and callers test it before they treat a row as an opening.
GridItemOneItem* OpeningOf(const WDGridRow& row) {
    return row.GetExtendData<GridItemOneItem>();
}

int TypeOf(const WDGridRow& row) {
    const TreeItemData* data = DataOf(row);
    return data ? data->GetType() : -1;
}

// Descendants follow their parent directly in the grid, so the walk covers that stretch and keeps
// the rows exactly one level deeper. Openings below a group are thus not returned as children of
// the kind header above it.
std::vector<WDGridRow*> ChildrenOf(WDGrid& grid, const WDGridRow& row) {
    std::vector<WDGridRow*> children;
    const int count = row.GetDescendantCount();
    for (int i = row.GetIndex() + 1; i <= row.GetIndex() + count; ++i)
        if (grid.GetRow(i).GetLevel() == row.GetLevel() + 1) children.push_back(&grid.GetRow(i));
    return children;
}

// The nearest earlier row with a smaller level is the parent; siblings and their descendants are
// passed over. A top-level row gives null.
WDGridRow* ParentOf(WDGrid& grid, const WDGridRow& row) {
    for (int i = row.GetIndex() - 1; i >= 0; --i)
        if (grid.GetRow(i).GetLevel() < row.GetLevel()) return &grid.GetRow(i);
    return nullptr;
}

// Sizes are typed as whole numbers: the leading digits count, however many there are.
double LeadingNumber(const CString& text) {
    // The fraction is cut off, not rounded: 900.7 reads as 900 and 0.9 as 0, which RefusalOf then
    // refuses as a width.
    return std::trunc(text.ToDouble());
}

// Why a typed value is refused, or nothing. An empty or zero 底高 is written as 0.
std::optional<CString> RefusalOf(EShowItem item, CString& text) {
    // 类型 is chosen from a list and is no number, so none of the tests below may see it.
    if (item == kSubKind) return std::nullopt;
    if (item == kSill) {
        // The text is changed in place, and OnModified passes it on, so a blank 底高 reaches the
        // openings as 0. The same happens to -0.5: it truncates to zero, passes the test for
        // negatives and is replaced by 0.
        if (text.Trim().IsEmpty()) text = L"0";
        if (LeadingNumber(text) < 0) return CString(L"请输入大于等于0的数！");
        if (LeadingNumber(text) == 0) text = L"0";
    } else if (LeadingNumber(text) < 1) {
        return CString(L"请输入大于0的数！");
    }
    // No opening is a kilometre wide, nor is a text that reads as no number a size.
    if (!(std::abs(LeadingNumber(text)) <= kLargestFieldNumber)) return CString(L"数值太大！");
    return std::nullopt;
}

// The prefix that a sub-kind gives a label; empty for one that gives none.
CString SubKindPrefix(const CString& subKind) {
    // The whole text must match; there is no partial match. A size such as 900 or a bay window
    // form such as 梯形 finds nothing, and NewLabel then keeps the prefix that the label already
    // has.
    static const std::vector<std::pair<CString, CString>> kPrefixes{
        {L"甲级防火门", L"FM甲"}, {L"乙级防火门", L"FM乙"}, {L"丙级防火门", L"FM丙"}, {L"防火卷帘", L"FJM"},
        {L"人防门", L"RFM"},      {L"防火窗", L"FC"},       {L"普通门", L"M"},        {L"普通窗", L"C"}};
    for (const auto& [kind, prefix] : kPrefixes)
        if (subKind == kind) return prefix;
    return {};
}

bool RelabelledBy(EShowItem edited) {
    return edited == kSubKind || edited == kWidth || edited == kHeight;
}

// The label that an edit of 类型, 宽度 or 高度 gives; nothing when the label does not split by the rule.
std::optional<CString> NewLabel(const CString& label, EShowItem edited, const CString& text) {
    // The label is split into three parts, the edited part is replaced, and the parts are joined
    // again as prefix, width, height. C1515 with a 宽度 of 900 becomes C0915, and with the 类型 甲级防火门
    // it becomes FM甲1515.
    CString prefix;
    CString heightCode;
    CString widthCode;
    if (!SplitNumber(label, prefix, heightCode, widthCode)) return std::nullopt;
    // A typed size gives the first two digits of its text, padded to four: 900 gives 09, and 12000 gives 12. The
    // sub-kind is looked up as typed.
    CString padded = text;
    while (padded.GetLength() < 4)
        padded = L"0" + padded;
    if (edited == kWidth) widthCode = padded.Left(2);
    if (edited == kHeight) heightCode = padded.Left(2);
    if (const CString subKindPrefix = SubKindPrefix(text); !subKindPrefix.IsEmpty()) prefix = subKindPrefix;
    return prefix + widthCode + heightCode;
}

// "(3)" of "(3)C1515".
CString RunningNumber(const CString& text) {
    const int close = text.Find(L')');
    return close >= 0 ? text.Left(close + 1) : CString();
}

struct Reference {
    AcDbObjectId first;
    int count = 0;
};

// The references in model space that show an object inside a block or an external reference.
Reference ReferencesOf(const AcDbEntity& entity) {
    Reference found;
    const AcDbDatabase* database = acdbCurDwg();
    if (!database) return found;
    // An opening inside a block is owned by the block's definition. It appears in the drawing only
    // where a reference shows that definition, so the owner is what the references are matched
    // against.
    const AcDbObjectId owner = entity.ownerId();
    for (const AcDbObjectId id : SelectAll(TRBList::Type(L"INSERT"))) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(id);
        if (!reference) continue;
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->blockTableRecord);
        // There are two ways to match: the reference shows the very block that owns the object, or
        // it shows an external reference whose database holds the object in its model space. In
        // the second case the owner's id belongs to the other database and never equals the id of
        // the local block.
        const bool shows = reference->blockTableRecord == owner ||
                           (block && block->xrefDatabase && block->xrefDatabase.get() == entity.database() &&
                            owner == entity.database()->modelSpaceId());
        if (!shows) continue;
        // The count is tested before it is raised, so the first match alone is kept. ZoomTo places
        // the opening by that reference, and OnCurChanged uses the count to tell whether the block
        // is shared.
        if (!found.count++) found.first = id;
    }
    return found;
}

}  // namespace

int CPropGrid::ColumnOf(EShowItem item) const {
    const auto found = std::ranges::find(columns_, item);
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

// The positions in columns_ are the column numbers of the grid, and SetUpColumns only appends to
// the list. Entries left over from an earlier fill would shift every lookup, so the list is
// emptied together with the grid.
void CPropGrid::ClearGrid() {
    ClearAll();
    columns_.clear();
    mask_ = 0;
    Refresh();
}

// Expects a cleared grid. The columns are the union of what the settings show for the given kinds,
// so a cell may belong to a property that the kind of its row lacks; OpeningCell marks such cells
// as not applicable.
void CPropGrid::SetUpColumns(const std::vector<int>& kinds) {
    LoadCheckSettings();
    mask_ = 0;
    for (const int kind : kinds)
        mask_ |= Settings().shown[kind];
    // 类型 and 型式 share one column. If only 型式 is switched on, its bit is exchanged for that of 类型,
    // and ShownAs finds the right property again for a bay window.
    if (mask_ & kShape) mask_ = (mask_ | kSubKind) & ~kShape;
    // The order comes from kColumnOrder, not from the kinds or the settings, and each column is
    // appended to both lists in the same step so that their indices agree.
    for (const EShowItem item : kColumnOrder) {
        if (!(mask_ & item)) continue;
        columns_.push_back(item);
        constexpr int kLabelWidth = 100;
        constexpr int kOtherWidth = 50;
        WDGridCol& column = AppendCol(GetColumnTitle(item), item == kLabel ? kLabelWidth : kOtherWidth);
        if (item == kSubKind) column.SetComboSel();
    }
    // The first column holds the captions, such as (1)C1515 or a group with its count. They are
    // rewritten by Relabel and are not typed.
    if (GetColNum() > 0) GetCol(0).SetReadOnly();
}

// Starts at column 1 and leaves the caption as it is. It overwrites the texts of the row, typed
// ones too, and sets each cell's lock anew from the record, which undoes what SetTrapezoidEditable
// did.
void CPropGrid::FillOpeningRow(WDGridRow& row, const GridItemOneItem& item) {
    const SOpeningProp& prop = item.Prop();
    if (prop.inXref) row.SetReadOnly();
    for (int column = 1; column < GetColNum(); ++column) {
        const CellValue value = OpeningCell(item.kind, prop, columns_[column]);
        row[column].SetText(value.text);
        row[column].SetReadOnly(!value.applicable || value.readOnly);
    }
}

// Each cell shows the value that its openings share: 1500 and 1500 give 1500, while 1500 and 1800
// give 冲突. A blank cell counts as a value, so a blank beside 900 is a conflict too. Upper and
// lower case are not told apart.
void CPropGrid::MergeIntoGroup(WDGridRow& group) {
    const std::vector<WDGridRow*> children = ChildrenOf(*this, group);
    for (int column = 1; column < GetColNum(); ++column) {
        std::optional<CString> merged;
        for (const WDGridRow* child : children) {
            const CString& text = (*child)[column].GetText();
            if (!merged)
                merged = text;
            else if (!merged->EqualsNoCase(text))
                merged = kConflict;
        }
        group[column].SetText(merged.value_or(CString()));
    }
}

// The openings are added first and the group's own cells are filled after them, because both the
// merged texts and the locks of the group are taken from its finished child rows.
void CPropGrid::AddGroup(const CWidItem& group, WDGridRow* parent) {
    if (!CollectionShows(group)) return;
    WDGridRow& row = parent ? parent->AppendChild() : AppendRow();
    row.SetExtendData(std::make_unique<TreeItemSameName>(group));
    row[0].SetText(Format(L"%s[%d]", group.key, RecordListSummary(group)));
    int number = 0;
    for (CItem* item : group.items)
        for (int index = 0; index < int(item->props.size()); ++index) {
            // The running number is raised only for openings that pass the filter, so the numbers
            // shown have no gaps. The index given to the row's data still counts all records of
            // the item.
            if (!Passes(item->props[index], Settings().texts, Settings().blocks)) continue;
            WDGridRow& opening = row.AppendChild();
            auto data = std::make_unique<GridItemOneItem>(item->kind, item, index);
            opening[0].SetText(Format(L"(%d)%s", ++number, item->key));
            FillOpeningRow(opening, *data);
            opening.SetExtendData(std::move(data));
        }
    MergeIntoGroup(row);
    // The first item speaks for the whole group, so a group that gets this far must hold at least
    // one item.
    const int kind = group.items.front()->kind;
    const std::vector<WDGridRow*> children = ChildrenOf(*this, row);
    for (int column = 1; column < GetColNum(); ++column) {
        // What no opening of the group may take, the group may not either.
        const bool noneEditable =
            std::ranges::all_of(children, [column](const WDGridRow* child) { return (*child)[column].IsReadOnly(); });
        // The test by kind leaves out columns 1 and 2, but the second test covers every column. A
        // group without any child row ends up locked throughout, since the test over no children
        // is true.
        if ((column >= 3 && !KindHas(kind, columns_[column])) || noneEditable) row[column].SetReadOnly();
    }
    row.Expand(false);
}

void CPropGrid::AddKindLists(const Collections& collections, WDGridRow* parent, bool headers) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        std::vector<const CWidItem*> list;
        for (const auto& collection : collections[kind])
            list.push_back(collection.get());
        if (std::ranges::none_of(list, [](const CWidItem* group) { return CollectionShows(*group); })) continue;
        // Only the pointers are sorted, so the collections keep their order. Labels that differ in
        // case alone count as equal and stay in the order in which they were collected.
        std::ranges::stable_sort(list,
                                 [](const CWidItem* a, const CWidItem* b) { return a->key.CompareNoCase(b->key) < 0; });
        WDGridRow* under = parent;
        if (headers) {
            WDGridRow& header = parent ? parent->AppendChild() : AppendRow();
            header.SetExtendData(std::make_unique<TreeItemSameStyle>());
            header[0].SetText(GetKindName(kind));
            header.SetReadOnly();
            under = &header;
        }
        for (const CWidItem* group : list)
            AddGroup(*group, under);
    }
}

// Edits that are not yet written back live only in the cells, so refilling the grid drops them.
// The two flags cleared here describe the current row and would otherwise outlast it.
void CPropGrid::FillGrid(TreeItemData* item) {
    ClearGrid();
    frame_.ClearPreviews();
    frame_.SetStatusFlag(CDoorWinFrame::kOtherDrawingRow, false);
    frame_.SetStatusFlag(CDoorWinFrame::kSharedBlock, false);
    frame_.ShowStatusText();
    if (!item) return;
    const int type = item->GetType();
    if (type == kKindItem || type == kLabelItem) {
        std::vector<CWidItem> groups;
        if (type == kKindItem) groups = static_cast<TreeItemSameStyle*>(item)->groups;
        if (type == kLabelItem) groups.push_back(static_cast<TreeItemSameName*>(item)->group);
        std::vector<int> kinds;
        for (const CWidItem& group : groups)
            for (const CItem* one : group.items)
                if (std::ranges::find(kinds, one->kind) == kinds.end()) kinds.push_back(one->kind);
        // A kind or label node is shown with the columns of a single kind. If its groups hold no
        // openings, or openings of several kinds, the grid stays empty.
        if (kinds.size() != 1) return Refresh();
        SetUpColumns(kinds);
        for (const CWidItem& group : groups)
            AddGroup(group, nullptr);
        if (type == kLabelItem && GetRowNum() > 0) GetRow(0).Expand();
        return Refresh();
    }
    const Collections collections = CollectionsOf(*item);
    SetUpColumns(UsedKinds(collections));
    const bool byFloor =
        (type == kProjectRoot && static_cast<TreeItemProj*>(item)->byFloor) ||
        (type == kDrawingRoot && static_cast<TreeItemDWG*>(item)->asFloor && static_cast<TreeItemDWG*>(item)->byFloor);
    if (byFloor) {
        for (const auto& floor : frame_.Table()->floors) {
            // Places in the floor list can be null and are skipped. Under the root of the drawing,
            // floors that belong to other drawings are left out as well.
            if (!floor || (type == kDrawingRoot && !floor->inCurrentDrawing)) continue;
            WDGridRow& row = AppendRow({FloorCaption(*floor)});
            // The row keeps a plain pointer to a floor that the table owns, so the grid must be
            // cleared or refilled before that table is destroyed.
            row.SetExtendData(std::make_unique<TreeItemFloor>(floor.get()));
            row.SetReadOnly();
            AddKindLists(CollectSingly(*floor), &row, true);
        }
    } else {
        AddKindLists(collections, nullptr, true);
    }
    Refresh();
}

void CPropGrid::RefreshRows() {
    for (int i = 0; i < GetRowNum(); ++i)
        if (const GridItemOneItem* item = OpeningOf(GetRow(i))) FillOpeningRow(GetRow(i), *item);
    // This needs a second pass, because a group is merged from the texts of its children and these
    // must all have been refreshed before.
    for (int i = GetRowNum() - 1; i >= 0; --i)
        if (TypeOf(GetRow(i)) == kLabelItem) MergeIntoGroup(GetRow(i));
    Refresh();
}

// Compares the cells with the records as read, not with the drawing, so typing the old value back
// ends the pending state. Group rows need no look, because OnModified copies an edit of a group to
// its openings at once. A change of case alone does not count.
bool CPropGrid::HasPendingEdits() const {
    for (int i = 0; i < GetRowNum(); ++i) {
        const GridItemOneItem* item = OpeningOf(GetRow(i));
        if (!item) continue;
        for (int column = 1; column < GetColNum(); ++column) {
            const CellValue value = OpeningCell(item->kind, item->Prop(), columns_[column]);
            if (value.applicable && !GetCell(i, column).GetText().EqualsNoCase(value.text)) return true;
        }
    }
    return false;
}

// Only what differs from the record as read is written, so the sizes that the grid shows rounded and the values that
// it shows of one side only stay as they are in the drawing.
void CPropGrid::WriteBackRows() {
    AcApDocument* document = curDoc();
    if (!document) return;
    // The drawing must be locked before a window outside any command changes it. Rows that cannot
    // be written are left with continue, never return, so that the unlock at the end is reached.
    acDocManagerPtr()->lockDocument(document);
    AcDbObjectIdArray written;
    for (int i = 0; i < GetRowNum(); ++i) {
        frame_.Table()->modifiedByWindow = true;
        GridItemOneItem* item = OpeningOf(GetRow(i));
        if (!item) continue;
        const AcDbObjectId id = item->Id();
        // Erased openings, those of another drawing and those in an external reference are passed
        // over. Their cells keep what was typed.
        if (!id.isValid() || id.isErased() || id.database() != acdbCurDwg() || item->Prop().inXref) continue;
        SOpeningProp& prop = item->Prop();
        std::vector<EShowItem> items;
        std::vector<CString> values;
        // All differences are collected before the record is touched. Setting values in this loop
        // would change the very record that the next columns are compared with.
        for (int column = 1; column < GetColNum(); ++column) {
            const EShowItem shown = columns_[column];
            const CellValue value = OpeningCell(item->kind, prop, shown);
            const CString& text = GetCell(i, column).GetText();
            if (!value.applicable || text.EqualsNoCase(value.text)) continue;
            items.push_back(shown);
            values.push_back(text);
        }
        SOpeningProp now;
        int kind = kNoKind;
        // The styles have no cell to compare, so the record is compared with what the drawing
        // holds now. If the drawing cannot be read, no style is loaded, but edited cells are still
        // tried.
        const bool read = ReadOpeningRecord(id, now, kind);
        const bool style2d = read && now.style2d != prop.style2d;
        const bool style3d = read && now.style3d != prop.style3d;
        if (items.empty() && !style2d && !style3d) continue;
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity) continue;
        if (style2d) LoadOpeningBlock(entity.get(), item->kind, prop.style2d, true);
        if (style3d) LoadOpeningBlock(entity.get(), item->kind, prop.style3d, false);
        for (std::size_t n = 0; n < items.size(); ++n)
            SetItemFromText(prop, ShownAs(item->kind, items[n]), values[n]);
        ModifyOpening(entity.get(), item->kind, items, values);
        // The object is closed before its id goes into the list, so that it is not still open for
        // writing when UpdateOpeningGraphics runs over all written openings after the loop.
        entity.close();
        written.push_back(id);
        // The record now holds the new values, so the refilled cells equal it and the row no
        // longer counts as edited.
        FillOpeningRow(GetRow(i), *item);
    }
    UpdateOpeningGraphics(written);
    acDocManagerPtr()->unlockDocument(document);
    acedUpdateDisplay();
    Refresh();
}

bool CPropGrid::IsOpeningRowEditable(const GridItemOneItem& item) const {
    const AcDbObjectId id = item.Id();
    // Opening the object for reading is the last test: an id can be valid and not erased and yet
    // not open.
    return id.isValid() && !id.isErased() && TAcDbObjectPtr<AcDbEntity>(id);
}

// A cell can be edited only while the table is current, and only in opening rows and group rows;
// kind and floor headers are refused. The four kinds allowed for 类型 are those for which
// OnCellComboString has a list.
bool CPropGrid::OnBeforeEdit(WDGridCell& cell) {
    if (!frame_.IsTableCurrent() || GetColNum() < 2) return false;
    WDGridRow& row = cell.GetRow();
    const EShowItem item = columns_[cell.GetColIndex()];
    if (const GridItemOneItem* opening = OpeningOf(row)) {
        if (!IsOpeningRowEditable(*opening)) return false;
        if (item == kSubKind)
            return opening->kind == kDoor || opening->kind == kWindow || opening->kind == kArcWin ||
                   opening->kind == kBayWin;
        return true;
    }
    const TreeItemData* data = DataOf(row);
    if (data && item == kWidth && data->GetKind() == kCornerWin) return false;
    return data && data->GetType() == kLabelItem;
}

void CPropGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (GetColNum() < 2 || columns_[cell.GetColIndex()] != kSubKind) return;
    const TreeItemData* data = DataOf(cell.GetRow());
    if (!data || (data->GetType() != kLabelItem && data->GetType() != kOpeningItem)) return;
    const TOpeningLabelData rules;
    switch (data->GetKind()) {
        case kBayWin:
            // For a bay window the shared column holds the form, so these names are offered in
            // place of sub-kinds. OnModified compares the choice with 梯形 to unlock the trapezoid
            // width.
            choices = {L"梯形", L"三角形", L"弧形", L"矩形"};
            break;
        case kDoor:
            choices = rules.GetSubType(L"Door");
            break;
        case kWindow:
            choices = rules.GetSubType(L"Window");
            break;
        case kArcWin:
            choices = rules.GetSubType(L"ArcWin");
            break;
        default:
            choices.clear();
    }
}

void CPropGrid::SetTrapezoidEditable(WDGridRow& row, bool editable, bool empty) {
    const int column = ColumnOf(kTrapezoidWidth);
    // This also covers a hidden column, for which ColumnOf gives -1.
    if (column < 3) return;
    row[column].SetReadOnly(!editable);
    if (empty) row[column].SetText({});
}

void CPropGrid::Relabel(WDGridRow& row, EShowItem edited, const CString& text, bool isGroup) {
    const int labelColumn = ColumnOf(kNewLabel);
    if (labelColumn < 0 || !RelabelledBy(edited)) return;
    const std::optional<CString> label = NewLabel(row[labelColumn].GetText(), edited, text);
    if (!label) return;
    row[labelColumn].SetText(*label);
    const CString& old = row[0].GetText();
    // Only the label inside the caption changes. For an opening (3)C1515 becomes (3)C0915, and for
    // a group C1515[3] becomes C0915[3].
    row[0].SetText(isGroup ? *label + old.Mid(std::max(0, old.Find(L'['))) : RunningNumber(old) + *label);
}

bool CPropGrid::OnModified(WDGridCell& cell, CString& text) {
    if (GetColNum() < 2) return true;
    const int column = cell.GetColIndex();
    const EShowItem item = columns_[column];
    // A refused text returns false before any other cell is touched, so the group, its openings
    // and the labels stay in step.
    if (column != 1)
        if (const std::optional<CString> refusal = RefusalOf(item, text)) {
            MessageBox(*refusal, L"Varnel软件", MB_ICONEXCLAMATION);
            return false;
        }

    WDGridRow& row = cell.GetRow();
    if (OpeningOf(row)) {
        Relabel(row, item, text, false);
        if (item == kSubKind) SetTrapezoidEditable(row, text == L"梯形", false);
        WDGridRow* group = ParentOf(*this, row);
        // A group of one opening has to show just what that opening shows, so the edit, the new
        // label and the caption are copied up. This must follow Relabel, which sets the label that
        // is copied.
        if (group && TypeOf(*group) == kLabelItem && ChildrenOf(*this, *group).size() == 1) {
            (*group)[column].SetText(text);
            if (const int labelColumn = ColumnOf(kNewLabel); labelColumn >= 0 && labelColumn != column)
                (*group)[labelColumn].SetText(row[labelColumn].GetText());
            // The group of one opening keeps its count, "[1]", behind the new label.
            const CString& old = (*group)[0].GetText();
            const int count = old.ReverseFind(L'[');
            const int countLength = count < 0 ? 0 : old.GetLength() - count;
            (*group)[0].SetText(row[ColumnOf(kNewLabel) >= 0 ? ColumnOf(kNewLabel) : 0].GetText() +
                                old.Right(countLength));
        }
    } else if (TypeOf(row) == kLabelItem) {
        const bool trapezoid = text == L"梯形";
        for (WDGridRow* child : ChildrenOf(*this, row)) {
            if ((*child)[column].IsReadOnly()) continue;
            (*child)[column].SetText(text);
            // Only an edit of 类型, 宽度 or 高度 gives the children the group's label: a 新编号 typed here is theirs as
            // typed, where the group's cell still holds the label before the edit.
            const CString groupLabel = ColumnOf(kNewLabel) >= 0 ? row[ColumnOf(kNewLabel)].GetText() : CString();
            // Each opening first takes the label of the group and is then relabelled by the same
            // edit, so they all end alike. With C1515 on the group and a 宽度 of 900, a child
            // labelled C1518 becomes C1515 and then C0915.
            if (RelabelledBy(item) && NewLabel(groupLabel, item, text) && ColumnOf(kNewLabel) >= 0) {
                (*child)[ColumnOf(kNewLabel)].SetText(groupLabel);
                Relabel(*child, item, text, false);
            }
            if (item == kSubKind) {
                // Unlike an edit of one opening, an edit of the group also blanks the trapezoid
                // width of its openings when the new form is not 梯形. For 梯形 they take the width
                // shown on the group.
                SetTrapezoidEditable(*child, trapezoid, !trapezoid);
                if (trapezoid && ColumnOf(kTrapezoidWidth) >= 0)
                    (*child)[ColumnOf(kTrapezoidWidth)].SetText(row[ColumnOf(kTrapezoidWidth)].GetText());
            }
        }
        Relabel(row, item, text, true);
        if (item == kSubKind) SetTrapezoidEditable(row, trapezoid, false);
    }
    return true;
}

void CPropGrid::OnDataChanged() {
    WDGrid::OnDataChanged();
    // The flag is worked out from the whole grid after each change, not just switched on, so it
    // goes out again once the last edit is typed back.
    frame_.SetStatusFlag(CDoorWinFrame::kPendingEdits, HasPendingEdits());
    frame_.ShowStatusText();
}

void CPropGrid::ZoomTo(const GridItemOneItem& item) {
    const TAcDbObjectPtr<AcDbEntity> entity(item.Id());
    if (!entity || !acdbCurDwg()) return;
    AcDbExtents box = entity->geomExtents();
    if (box.IsEmpty()) return;
    // The extents of an object inside a block are in the coordinates of that block. They are moved
    // by the first reference found; without a reference there is no place to show and nothing is
    // drawn.
    if (entity->ownerId() != acdbCurDwg()->modelSpaceId()) {
        const Reference reference = ReferencesOf(*entity);
        const TAcDbObjectPtr<AcDbBlockReference> first(reference.first);
        if (!first) return;
        box.transformBy(first->blockTransform());
    }
    const AcGePoint3d centre(box.Center().x, box.Center().y, 0);
    if (Settings().zoom) {
        // The view reaches twice the size of the box to each side of its centre: an opening 1000
        // wide is shown in a window 4000 wide.
        const AcGeVector3d half(box.Width() * 2, box.Height() * 2, 0);
        KyvExport::ArxZoom(AcDbExtents(centre - half, centre + half));
    } else {
        CentreInUncoveredArea(CurrentView().WorldToDisplay() * centre);
        acedRedraw();
    }
    const AcGePoint3d a = box.minPoint();
    const AcGePoint3d c = box.maxPoint();
    const std::array<AcGePoint3d, 4> corners{AcGePoint3d(a.x, a.y, 0), AcGePoint3d(c.x, a.y, 0),
                                             AcGePoint3d(c.x, c.y, 0), AcGePoint3d(a.x, c.y, 0)};
    constexpr int kRed = 1;
    constexpr bool kHighlighted = true;
    // These lines are temporary and the next redraw wipes them, so the frame is drawn only after
    // the view has moved.
    for (int i = 0; i < 4; ++i)
        acedGrDraw(corners[i], corners[(i + 1) % 4], kRed, kHighlighted);  // the overlay takes world points
}

void CPropGrid::OnCurChanged() {
    WDGrid::OnCurChanged();
    const int current = GetCurRowIndex();
    if (!IsValidRow(current)) {
        frame_.SetStatusFlag(CDoorWinFrame::kOtherDrawingRow, false);
        frame_.SetStatusFlag(CDoorWinFrame::kSharedBlock, false);
        frame_.ShowStatusText();
        frame_.ClearPreviews();
        return;
    }
    WDGridRow& row = GetRow(current);
    TreeItemData* data = DataOf(row);
    if (Settings().previews) {
        frame_.currentRowItem = data;
        const int kind = data ? data->GetKind() : kNoKind;
        const GridItemOneItem* opening = OpeningOf(row);
        const auto* group = dynamic_cast<const TreeItemSameName*>(data);
        // A group shows the style that CommonStyleText gives for its items. Headers, and kinds
        // without styles, empty both previews so that no picture of the row before remains.
        if (HasStyles(kind) && (opening || group)) {
            frame_.SetPreview2D(opening ? opening->Prop().style2d : CommonStyleText(group->group.items, true));
            frame_.SetPreview3D(opening ? opening->Prop().style3d : CommonStyleText(group->group.items, false));
        } else {
            frame_.SetPreview2D({});
            frame_.SetPreview3D({});
        }
    }
    bool otherDrawing = false;
    bool shared = false;
    if (const GridItemOneItem* opening = OpeningOf(row)) {
        const AcDbObjectId id = opening->Id();
        otherDrawing = !opening->item->owner->inCurrentDrawing;
        if (id.isValid() && !id.isErased()) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) return;
            // An opening outside model space belongs to a block definition, so an edit shows at
            // every reference to it. The status is raised when more than one reference is found.
            if (acdbCurDwg() && entity->ownerId() != acdbCurDwg()->modelSpaceId())
                shared = ReferencesOf(*entity).count > 1;
            ZoomTo(*opening);
        }
    }
    frame_.SetStatusFlag(CDoorWinFrame::kOtherDrawingRow, otherDrawing);
    frame_.SetStatusFlag(CDoorWinFrame::kSharedBlock, shared);
    frame_.ShowStatusText();
}

void CPropGrid::OnBeforeRefresh(WDGridCell& cell) {
    // The colours of the last painting are dropped first, because several of the paths below
    // return without setting any.
    cell.SetColors(std::nullopt, std::nullopt);
    if (!frame_.IsTableCurrent() || GetColNum() < 2) return;
    const WDGridRow& row = cell.GetRow();
    const int column = cell.GetColIndex();
    const int type = TypeOf(row);
    if (type == kLabelItem) {
        cell.SetColors(cell.GetText().EqualsNoCase(kConflict) ? std::optional(kConflictText) : std::nullopt,
                       kGroupBack);
        return;
    }
    if (type == kKindItem || type == kFloorItem) {
        cell.SetColors(std::nullopt, kHeaderBack);
        return;
    }
    const GridItemOneItem* item = OpeningOf(row);
    if (!item) return;
    const SOpeningProp& prop = item->Prop();
    const bool unlabelled = prop.label.IsEmpty();
    // A locked cell in a row that is not locked as a whole. Column 0 is left out, since it is
    // locked in every row and would otherwise always be grey.
    const bool fixed = column > 0 && cell.IsReadOnly() && !row.IsReadOnly();
    if (prop.inXref || !item->item->owner->inCurrentDrawing || fixed) {
        cell.SetColors(column == 0 && unlabelled ? std::optional(kUnlabelledText) : std::nullopt, kFixedBack);
        return;
    }
    SOpeningProp now;
    int kind = kNoKind;
    // The drawing is read at each painting, not the stored record. So a cell is marked both when
    // it was edited here and when the opening was changed in the drawing after the table was read,
    // and a record that cannot be read turns the row grey.
    if (!ReadOpeningRecord(item->Id(), now, kind)) {
        cell.SetColors(kMissingText, kMissingBack);
        return;
    }
    if (column == 0) {
        if (unlabelled) cell.SetColors(kUnlabelledText, kWhite);
        return;
    }
    const CellValue actual = OpeningCell(item->kind, now, columns_[column]);
    if (!actual.applicable)
        cell.SetColors(std::nullopt, kFixedBack);
    else if (!cell.GetText().EqualsNoCase(actual.text))
        cell.SetColors(kChangedText, kWhite);
    else
        cell.SetColors(kBlack, kWhite);
}

}  // namespace NDoorWinCheck
