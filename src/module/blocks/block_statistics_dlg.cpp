#include "module/blocks/block_statistics_dlg.h"

#include <algorithm>

#include "host/base/ini_file.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/ui/menu.h"
#include "package/services/prompting.h"
#include "package/services/user_settings.h"

CBlkStatisticsDlg* g_blockStatisticsDlg = nullptr;

namespace {

constexpr int kCountWidth = 100;
// The window is never smaller, in pixels.
constexpr int kLeastWidth = 350;
constexpr int kLeastHeight = 500;
constexpr wchar_t kLayoutSection[] = L"Window Info";

CString ColumnWidthKey(int column) {
    return Format(L"TreeColumnWidth%d", column);
}
constexpr wchar_t kEmptyGroup[] = L"<空>";

const char* IconOf(BlockKind kind) {
    switch (kind) {
        case BlockKind::Dynamic:
            return "block_dynamic";
        case BlockKind::WithAttributes:
            return "block_attributes";
        default:
            return "block_plain";
    }
}

CString CountText(const ReferenceList& references) {
    return Format(L"%d", static_cast<int>(references.size()));
}

// The values of the checked keys, joined by "_"; a key that is missing is looked up by its part before the blank.
CString GroupText(const AttributeKeyMap& values, const std::vector<CString>& keys) {
    CString text;
    for (const CString& key : keys) {
        auto found = values.find(key);
        if (found == values.end()) found = values.find(key.Left(key.Find(L' ') < 0 ? key.GetLength() : key.Find(L' ')));
        text += (found == values.end() ? CString() : found->second) + L"_";
    }
    text.Trim(L"_");
    return text.IsEmpty() ? CString(kEmptyGroup) : text;
}

}  // namespace

CBlkStatisticsDlg::CBlkStatisticsDlg(Mode mode) : CModelessDialog(IDD), mode_(mode) {
    SetLeastSize(kLeastWidth, kLeastHeight);
    OnChange(kFilter, [this] { OnFilterChanged(); });
    OnClick(kClearFilter, [this] {
        if (!GetText(kFilter).IsEmpty()) SetText(kFilter, L"");
    });
    OnClick(kPrevious, [this] { Step(-1); });
    OnClick(kNext, [this] { Step(1); });
    OnClick(kTableMode, [this] { SetTableMode(true); });
    OnClick(kBrowseMode, [this] { SetTableMode(false); });
    OnClick(kShowNested, [this] {
        ClearSelectionHighlight();
        FillTree();
    });
    OnClick(kReextract, [this] { ReextractBlocks(); });
    OnClick(kInsertTable, [this] { InsertStatisticsTable(); });
    OnSelect(kTree, [this] { OnSelChanged(); });
    OnSetFocus(kTree, [this] {
        if (!highlighted_) OnSelChanged();
    });
    OnContextMenu(kTree, [this] { ShowGroupMenu(); });
    On(kTree, ui::Event::Click, [this](ui::EventArgs& args) { OnBoxClicked(args.item); });
}

CBlkStatisticsDlg::~CBlkStatisticsDlg() {
    if (g_blockStatisticsDlg == this) g_blockStatisticsDlg = nullptr;
}

void CBlkStatisticsDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    CColumnTreeCtrl tree = Tree();
    tree.SetColumnWidth(1, kCountWidth);
    SetCheck(kShowNested, true);
    ApplyMode();
    LoadLayout();
}

void CBlkStatisticsDlg::ApplyMode() {
    Enable({kShowNested, kReextract}, mode_ == Mode::AllBlocks);
    Show({kShowNested, kReextract});
    Show({kInsertTable, kLegend, kBrowseMode}, false);
    Enable({kPrevious, kNext}, false);
}

CString CBlkStatisticsDlg::KeyOf(HTREEITEM item) const {
    const CColumnTreeCtrl tree = Tree();
    const HTREEITEM parent = tree.GetParentItem(item);
    return parent ? tree.GetItemText(parent) + L":" + tree.GetItemText(item) : tree.GetItemText(item);
}

HTREEITEM CBlkStatisticsDlg::AddRow(const CString& text, const CString& count, HTREEITEM parent, HTREEITEM after) {
    CColumnTreeCtrl tree = Tree();
    const HTREEITEM item = tree.InsertItem(text + L"\t" + count, parent, after);
    const CString block = parent ? tree.GetItemText(parent) : text;
    tree.SetItemIcon(item, IconOf(GetBlockIconKind(block)));
    return item;
}

void CBlkStatisticsDlg::FillTree() {
    CColumnTreeCtrl tree = Tree();
    tree.DeleteAllItems();
    highlighted_ = 0;
    counts_.clear();
    menus_.clear();
    GroupReferencesByName(topLevel_, counts_, &topLevelBlocks_);
    if (IsChecked(kShowNested)) GroupReferencesByName(nested_, counts_, &nestedBlocks_);
    for (const auto& [name, references] : counts_)
        AddRow(name, CountText(references), 0);
}

// ---- Highlight and navigation

void CBlkStatisticsDlg::OnSelChanged() {
    ClearSelectionHighlight();
    const HTREEITEM item = Tree().GetSelectedItem();
    if (!item) return;
    const auto found = counts_.find(KeyOf(item));
    if (found == counts_.end()) return;
    highlighted_ = item;
    ShowHighlight(found->second);
    Enable({kPrevious, kNext});
}

// The row's references, and its occurrences inside other blocks when those are counted.
void CBlkStatisticsDlg::ShowHighlight(const ReferenceList& references) {
    HighlightReferences(references);
    if (IsChecked(kShowNested) && !Tree().GetParentItem(highlighted_))
        HighlightNestedReferences(KeyOf(highlighted_), topLevel_, copies_);
}

void CBlkStatisticsDlg::ClearSelectionHighlight() {
    const auto found = highlighted_ ? counts_.find(KeyOf(highlighted_)) : counts_.end();
    ClearReferenceHighlight(found != counts_.end() ? found->second : ReferenceList(), copies_);
    highlighted_ = 0;
    Enable({kPrevious, kNext}, false);
    navigation_.clear();
    position_ = -1;
}

// Through the occurrences inside other blocks, then the references themselves, round and round.
void CBlkStatisticsDlg::Step(int direction) {
    const HTREEITEM item = Tree().GetSelectedItem();
    if (!item) return;
    const CString key = KeyOf(item);
    const auto found = counts_.find(key);
    if (navigation_.empty() && found != counts_.end()) {
        for (const auto& copy : copies_)
            if (const AcDbExtents box = copy->geomExtents(); !box.IsEmpty()) navigation_.push_back(box);
        for (const AcDbObjectId id : found->second)
            if (std::ranges::find(nested_, id) == nested_.end())
                if (const auto box = GetReferenceZoomWindow(id)) navigation_.push_back(*box);
    }
    if (navigation_.empty()) return;
    const int count = static_cast<int>(navigation_.size());
    position_ = position_ < 0 ? 0 : (position_ + direction + count) % count;
    KyvExport::ArxZoom(navigation_[position_]);
    // The zoom repaints the drawing without any highlight; the chosen row's is shown again.
    if (highlighted_ == item && found != counts_.end()) {
        ClearReferenceHighlight(found->second, copies_);
        ShowHighlight(found->second);
    }
}

// ---- Groups

void CBlkStatisticsDlg::ShowGroupMenu() {
    const HTREEITEM item = Tree().GetSelectedItem();
    if (!item || Tree().GetParentItem(item)) return;
    const CString name = Tree().GetItemText(item);
    if (!counts_.contains(name)) return;
    std::vector<MenuEntry>& entries = menus_[name];
    if (entries.empty())
        for (const CString& tag : GetAttributeTags(name))
            entries.push_back({nextCommand_++, tag});
    if (entries.empty()) return;
    CMenu menu;
    for (const MenuEntry& entry : entries)
        menu.AppendMenu(entry.id, entry.text, true, entry.checked);
    if (const int chosen = menu.TrackPopupMenu()) RegroupItem(item, chosen);
}

void CBlkStatisticsDlg::RegroupItem(HTREEITEM item, std::optional<int> command) {
    CColumnTreeCtrl tree = Tree();
    const CString name = tree.GetItemText(item);
    const auto menu = menus_.find(name);
    if (menu == menus_.end() || menu->second.empty()) return;
    std::vector<CString> keys;
    for (int position = 0; position < static_cast<int>(menu->second.size()); ++position) {
        MenuEntry& entry = menu->second[position];
        if (command && entry.id == *command) entry.checked = !entry.checked;
        if (entry.checked) keys.push_back(Format(L"%s %d", entry.text, position));
    }
    std::map<CString, ReferenceList> groups;
    if (!keys.empty())
        for (const AcDbObjectId id : counts_[name]) {
            AttributeKeyMap values;
            ReadAttributeValues(id, values);
            groups[GroupText(values, keys)].push_back(id);
        }
    if (highlighted_ && tree.GetParentItem(highlighted_) == item) ClearSelectionHighlight();
    for (const HTREEITEM child : tree.GetChildren(item))
        tree.DeleteItem(child);
    for (const auto& [text, references] : groups) {
        const HTREEITEM child = AddRow(text, CountText(references), item);
        if (tree.HasCheckBoxes()) tree.SetCheck(child, tree.GetCheck(item));
        counts_[name + L":" + text] = references;
    }
    tree.Expand(item);
}

// The rows below follow the clicked box; the row above is ticked when all of its rows are.
void CBlkStatisticsDlg::OnBoxClicked(HTREEITEM item) {
    CColumnTreeCtrl tree = Tree();
    const bool checked = tree.GetCheck(item);
    for (const HTREEITEM child : tree.GetChildren(item))
        tree.SetCheck(child, checked);
    if (const HTREEITEM parent = tree.GetParentItem(item)) {
        const auto siblings = tree.GetChildren(parent);
        tree.SetCheck(parent, checked && std::ranges::all_of(siblings, [&](HTREEITEM s) { return tree.GetCheck(s); }));
    }
}

// ---- Modes and the table

void CBlkStatisticsDlg::SetTableMode(bool table) {
    tableMode_ = table;
    CColumnTreeCtrl tree = Tree();
    Show(kTableMode, !table);
    Show(kBrowseMode, table);
    if (table) {
        tree.SetCheckBoxes();
    } else {
        const std::function<void(HTREEITEM)> clear = [&](HTREEITEM parent) {
            for (const HTREEITEM child : tree.GetChildren(parent)) {
                tree.SetCheck(child, false);
                clear(child);
            }
        };
        clear(0);
        tree.SetCheckBoxes(false);
    }
    Show({kShowNested, kReextract}, !table);
    Show({kInsertTable, kLegend}, table);
}

void CBlkStatisticsDlg::ReextractBlocks() {
    ClearSelectionHighlight();
    topLevel_.clear();
    nested_.clear();
    topLevelBlocks_.clear();
    nestedBlocks_.clear();
    if (!CollectVisibleBlockReferences(topLevel_, nested_, &topLevelBlocks_, &nestedBlocks_)) return;
    CountMap counts;
    GroupReferencesByName(topLevel_, counts, &topLevelBlocks_);
    if (IsChecked(kShowNested)) GroupReferencesByName(nested_, counts, &nestedBlocks_);
    for (const auto& [key, references] : counts_)
        if (key.Contains(L":")) counts.try_emplace(key, references);
    counts_ = counts;
    CColumnTreeCtrl tree = Tree();
    HTREEITEM last = CTreeCtrl::kFirst;
    for (const auto& [name, references] : counts) {
        if (name.Contains(L":")) continue;
        if (const HTREEITEM row = tree.FindChild(0, name)) {
            tree.SetColumnText(row, 1, CountText(references));
            RegroupItem(row, std::nullopt);
            last = row;
        } else {
            last = AddRow(name, CountText(references), 0, last);
        }
    }
    for (const HTREEITEM row : tree.GetChildren(0))
        if (!counts.contains(tree.GetItemText(row))) tree.DeleteItem(row);
}

void CBlkStatisticsDlg::InsertStatisticsTable() {
    const CColumnTreeCtrl tree = Tree();
    const auto ticked = [&](HTREEITEM item) { return !tree.HasCheckBoxes() || tree.GetCheck(item); };
    std::vector<StatisticsRow> rows;
    for (const HTREEITEM row : tree.GetChildren(0)) {
        if (ticked(row)) rows.push_back({tree.GetItemText(row), tree.GetColumnText(row, 1)});
        for (const HTREEITEM child : tree.GetChildren(row))
            if (ticked(child)) rows.push_back({KeyOf(child), tree.GetColumnText(child, 1)});
    }
    WriteStatisticsTable(rows, IsChecked(kLegend), counts_, this);
}

// ---- Filter

void CBlkStatisticsDlg::OnFilterChanged() {
    const CString text = GetText(kFilter);
    ClearSelectionHighlight();
    CColumnTreeCtrl tree = Tree();
    if (!snapshotTaken_) {
        snapshot_.clear();
        for (const HTREEITEM row : tree.GetChildren(0)) {
            const auto record = [&](HTREEITEM item) {
                return ItemRecord{tree.GetItemText(item), tree.GetColumnText(item, 1),
                                  tree.HasCheckBoxes() && tree.GetCheck(item)};
            };
            std::vector<ItemRecord> children;
            for (const HTREEITEM child : tree.GetChildren(row))
                children.push_back(record(child));
            snapshot_.emplace_back(record(row), children);
        }
        snapshotTaken_ = true;
        browseBeforeFilter_ = !tableMode_;
    }
    tree.DeleteAllItems();
    if (text.IsEmpty()) return RestoreFromSnapshot();
    for (const auto& [row, children] : snapshot_)
        if (row.text.Find(text) >= 0) {
            const HTREEITEM item = AddRow(row.text, row.count, 0);
            if (tree.HasCheckBoxes()) tree.SetCheck(item, row.checked);
        }
    Item<CWnd>(kClearFilter).SetIcon("search_clear");
}

void CBlkStatisticsDlg::RestoreFromSnapshot() {
    SetTableMode(!browseBeforeFilter_);
    CColumnTreeCtrl tree = Tree();
    tree.DeleteAllItems();
    for (const auto& [row, children] : snapshot_) {
        const HTREEITEM item = AddRow(row.text, row.count, 0);
        if (tree.HasCheckBoxes()) tree.SetCheck(item, row.checked);
        for (const ItemRecord& child : children) {
            const HTREEITEM sub = AddRow(child.text, child.count, item);
            if (tree.HasCheckBoxes()) tree.SetCheck(sub, child.checked);
        }
        if (!children.empty()) tree.Expand(item);
    }
    snapshot_.clear();
    snapshotTaken_ = false;
    Item<CWnd>(kClearFilter).SetIcon("block_search");
}

// ---- Life

void CBlkStatisticsDlg::LoadLayout() {
    const IniFile settings(GetDlgDefaultDataPath());
    const CRect frame(
        settings.GetInt(kLayoutSection, L"MainWinRectL"), settings.GetInt(kLayoutSection, L"MainWinRectT"),
        settings.GetInt(kLayoutSection, L"MainWinRectR"), settings.GetInt(kLayoutSection, L"MainWinRectB"));
    if (frame.Width() > 0 && frame.Height() > 0) {
        MoveWindow(CPoint(frame.left, frame.top));
        ResizeWindow(frame.Width(), frame.Height());
    }
    for (const int column : {0, 1})
        if (const int width = settings.GetInt(kLayoutSection, ColumnWidthKey(column)); width > 0)
            Tree().SetColumnWidth(column, width);
    // -1 leaves the box as the window starts.
    if (const int nested = settings.GetInt(kLayoutSection, L"ChkShowNest", -1); nested != -1)
        SetCheck(kShowNested, nested != 0);
    if (const int legend = settings.GetInt(kLayoutSection, L"ChkOutputLegend", -1); legend != -1)
        SetCheck(kLegend, legend != 0);
}

void CBlkStatisticsDlg::SaveLayout() const {
    IniFile settings(GetDlgDefaultDataPath());
    const CRect frame = GetWindowRect();
    settings.Set(kLayoutSection, L"MainWinRectL", static_cast<int>(frame.left));
    settings.Set(kLayoutSection, L"MainWinRectT", static_cast<int>(frame.top));
    settings.Set(kLayoutSection, L"MainWinRectR", static_cast<int>(frame.right));
    settings.Set(kLayoutSection, L"MainWinRectB", static_cast<int>(frame.bottom));
    for (const int column : {0, 1})
        settings.Set(kLayoutSection, ColumnWidthKey(column), Tree().GetColumnWidth(column));
    settings.Set(kLayoutSection, L"ChkShowNest", IsChecked(kShowNested) ? 1 : 0);
    settings.Set(kLayoutSection, L"ChkOutputLegend", IsChecked(kLegend) ? 1 : 0);
    (void)settings.Save();
}

void CBlkStatisticsDlg::OnClose() {
    SaveLayout();
    ClearSelectionHighlight();
    // Whatever the window started in the drawing (a zoom to a reference) ends with it.
    if (curDoc()) CancelCommand();
    DestroyWindow();
    g_blockStatisticsDlg = nullptr;
    delete this;
}

void TBlkStatistics() {
    if (g_blockStatisticsDlg) return;
    const TRBList filter = ReferenceFilter();
    TPickEntSet samples;
    if (!PickBlockSamples(samples, filter)) return;
    ReferenceList topLevel;
    ReferenceList nested;
    BlockList topLevelBlocks;
    BlockList nestedBlocks;
    CBlkStatisticsDlg::Mode mode = CBlkStatisticsDlg::Mode::AllBlocks;
    if (samples.empty()) {
        if (!CollectVisibleBlockReferences(topLevel, nested, &topLevelBlocks, &nestedBlocks)) return;
    } else {
        mode = CBlkStatisticsDlg::Mode::Samples;
        std::set<AcDbObjectId> blocks;
        for (const AcDbObjectId id : samples)
            if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference)
                blocks.insert(reference->blockTableRecord);
        TPickEntSet range;
        if (!PickStatisticsRange(range, filter, blocks)) return;
        if (!range.empty()) {
            topLevel.assign(range.begin(), range.end());
        } else {
            ReferenceList all;
            BlockList allBlocks;
            if (!CollectVisibleBlockReferences(all, nested, &allBlocks)) return;
            nested.clear();
            auto next = all.begin();
            for (const BlockRun& run : allBlocks) {
                const auto end = next + std::ptrdiff_t(run.length);
                if (blocks.contains(run.block)) {
                    topLevel.insert(topLevel.end(), next, end);
                    AppendBlock(topLevelBlocks, run.block, run.length);
                }
                next = end;
            }
        }
    }
    auto* window = new CBlkStatisticsDlg(mode);
    if (!window->Create()) {
        delete window;
        return;
    }
    g_blockStatisticsDlg = window;
    window->SetTopLevelList(std::move(topLevel), std::move(topLevelBlocks));
    window->SetNestedList(std::move(nested), std::move(nestedBlocks));
    window->FillTree();
}
