/*
 * Runs a picker in which a category tree, a name list and a page of pictures all follow one
 * current entry. Choosing a category fills listed_ with indices into entries_; a position counts
 * along listed_, and Select turns a position into current_ and brings the controls into line. The
 * page is not stored but derived from where current_ stands in listed_. A picture is made when its
 * cell is first painted and then kept by entry index.
 */
#include "package/library/gallery.h"

#include <algorithm>

#include "host/ui/template.h"

using namespace ui;

namespace {

constexpr int IDD_GALLERY = 31000;
enum ControlId {
    kCategories = 31001,
    kNames,
    kNewName,
    kRename,
    kPreviousPage,
    kNextPage,
    kPageNumber,
    // Cell n has the picture 31020 + n and the caption 31040 + n, so a page can grow to 20 cells
    // before the two ranges meet.
    kFirstPicture = 31020,
    kFirstCaption = 31040,
};
constexpr int kPageSize = 12;
constexpr int kCaptionLength = 10;
constexpr double kSelectionWidth = 5;

Node Cell(int cell) {
    return Column{Canvas{kFirstPicture + cell, 132, 104}, Label{kFirstCaption + cell}};
}

Template GalleryTemplate() {
    const Node pictures = Form{{Cell(0), Cell(1), Cell(2), Cell(3)},
                               {Cell(4), Cell(5), Cell(6), Cell(7)},
                               {Cell(8), Cell(9), Cell(10), Cell(11)}};
    const Node paging =
        Row{Button{kPreviousPage, L"上一页"}, Label{kPageNumber}, Button{kNextPage, L"下一页"}, Stretch{}};
    return {IDD_GALLERY, L"图库",
            Column{Row{Column{Tree{kCategories}.Width(26).Lines(8), List{kNames}.Lines(10)}, Column{pictures, paging}},
                   OkCancel{{Edit{kNewName}.Width(24), Button{kRename, L"重命名"}}}}};
}

const Registration kTemplates{GalleryTemplate};

// The result has at most kCaptionLength characters: a name of 10 stays whole, one of 12 becomes
// its first 9 and the ellipsis.
CString Shortened(const CString& name) {
    return name.GetLength() > kCaptionLength ? name.Left(kCaptionLength - 1) + L'…' : name;
}

}  // namespace

CGalleryDlg::CGalleryDlg(const CString& caption, const CString& okText, std::vector<GalleryEntry> entries, int current)
    : CDialog(IDD_GALLERY), caption_(caption), okText_(okText), entries_(std::move(entries)), current_(current) {
    OnSelect(kCategories, [this] { ShowCategory(); });
    OnSelect(kNames, [this] { Select(GetCurSel(kNames)); });
    OnDoubleClick(kNames, [this] { OnOK(); });
    // On the first page this asks for position -12, which Select ignores.
    OnClick(kPreviousPage, [this] { Select(FirstOnPage() - kPageSize); });
    OnClick(kNextPage, [this] { Select(FirstOnPage() + kPageSize); });
    OnClick(kRename, [this] { Rename(); });
    for (int cell = 0; cell < kPageSize; ++cell) {
        OnDraw(kFirstPicture + cell, [this, cell](CDC& dc) { PaintCell(dc, cell); });
        OnClick(kFirstPicture + cell, [this, cell] { SelectCell(cell); });
        // A blank cell leaves the selection where it was. Without the comparison, a double click
        // there would close the dialog with the entry selected before.
        OnDoubleClick(kFirstPicture + cell, [this, cell] {
            SelectCell(cell);
            if (Position() == FirstOnPage() + cell) OnOK();
        });
    }
}

void CGalleryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(caption_);
    SetText(IDOK, okText_);
    // Decided once, for the entry selected at first, and not again when the selection moves.
    Show({kNewName, kRename}, entries_[current_].rename != nullptr);
    FillTree();
}

// Enter in the name box stores the name; elsewhere it does what the base dialog does.
void CGalleryDlg::OnEnter() {
    if (Item(kNewName).HasFocus())
        Rename();
    else
        CDialog::OnEnter();
}

// Each entry is listed under every node on its way down: one in the category A, B is a member of
// the root, of A and of B. Levels already in the tree are reused, so entries of one category share
// a node.
void CGalleryDlg::FillTree() {
    auto tree = Item<CTreeCtrl>(kCategories);
    const HTREEITEM all = tree.InsertItem(L"全部");
    for (int index = 0; index < std::ssize(entries_); ++index) {
        HTREEITEM node = all;
        members_[node].push_back(index);
        for (const CString& level : entries_[index].category) {
            const HTREEITEM known = tree.FindChild(node, level);
            node = known ? known : tree.InsertItem(level, node);
            members_[node].push_back(index);
        }
    }
    for (const auto& [node, members] : members_)
        tree.Expand(node);
    // ShowCategory asks the tree for its selected item, so the root must be selected first.
    tree.SelectItem(all);
    ShowCategory();
}

void CGalleryDlg::ShowCategory() {
    const auto category = members_.find(Item<CTreeCtrl>(kCategories).GetSelectedItem());
    if (category == members_.end()) return;
    listed_ = category->second;
    std::vector<CString> names;
    for (const int index : listed_)
        names.push_back(entries_[index].name);
    ListBox(kNames).SetItems(names);
    // Keeps the current entry if the new category has it, else moves to the category's first.
    // There is a first one, because a node enters members_ only together with an entry.
    Select(Position());
}

// Of the current entry among the listed ones; 0 when it is not among them.
int CGalleryDlg::Position() const {
    const auto found = std::ranges::find(listed_, current_);
    return found == listed_.end() ? 0 : static_cast<int>(found - listed_.begin());
}

int CGalleryDlg::FirstOnPage() const {
    // Integer division drops the remainder: position 17 gives 12, the start of the second page.
    return Position() / kPageSize * kPageSize;
}

void CGalleryDlg::Select(int position) {
    const int count = static_cast<int>(listed_.size());
    // Paging past either end and clicks on blank cells arrive here as positions out of range and
    // change nothing.
    if (position < 0 || position >= count) return;
    // Must come before FirstOnPage below, which derives the page from current_.
    current_ = listed_[position];
    SetCurSel(kNames, position);
    SetText(kNewName, entries_[current_].name);

    const int first = FirstOnPage();
    for (int cell = 0; cell < kPageSize; ++cell) {
        SetText(kFirstCaption + cell, first + cell < count ? Shortened(entries_[listed_[first + cell]].name) : L" ");
        Item(kFirstPicture + cell).Invalidate();
    }
    // With 24 entries there are 23 / 12 + 1 = 2 pages, with 25 there are 3.
    SetText(kPageNumber, Format(L"%d / %d", first / kPageSize + 1, (count - 1) / kPageSize + 1));
    Enable(kPreviousPage, first > 0);
    Enable(kNextPage, first + kPageSize < count);
}

void CGalleryDlg::SelectCell(int cell) {
    Select(FirstOnPage() + cell);
}

void CGalleryDlg::PaintCell(CDC& dc, int cell) {
    const int position = FirstOnPage() + cell;
    if (position >= std::ssize(listed_)) return;
    const int index = listed_[position];
    // An entry without a picture is remembered too, as an empty optional, so that it is not asked
    // again at every repaint.
    if (!pictures_.contains(index)) pictures_[index] = entries_[index].picture();
    if (pictures_[index]) PaintSlide(dc, *pictures_[index]);
    if (index != current_) return;
    dc.SetPen(kSelectionColor, kSelectionWidth);
    // Without a brush the frame leaves the picture inside it visible.
    dc.SetBrush(std::nullopt);
    dc.Rectangle(dc.Bounds());
}

// The name in the dialog changes only after the entry has stored it; on failure the typed text
// stays for another try. ShowCategory then refills the list and captions, with the same entry
// still current.
void CGalleryDlg::Rename() {
    GalleryEntry& entry = entries_[current_];
    const CString name = GetText(kNewName).Trimmed();
    if (const FileResult result = entry.rename(name); !result) {
        AfxMessageBox(result.error, MB_ICONWARNING);
        return;
    }
    entry.name = name;
    ShowCategory();
}
