#include "module/settings/import_xml_dlg.h"

#include <deque>

#include "module/settings/settings_sections.h"

namespace {

using CheckState = CTreeCtrl::CheckState;

// Options that the import never takes: the tree leaves them out, with everything below them.
constexpr const wchar_t* kHiddenOptions[] = {L"启用选择预览", L"虚拟漫游距离步长", L"角度步长", L"阳台按一半面积计算",
                                             L"默认字高"};

bool IsHidden(const CString& name) {
    for (const wchar_t* hidden : kHiddenOptions)
        if (name.EqualsNoCase(hidden)) return true;
    return false;
}

// The description's line for an attribute, by the attribute's name; none for the name itself and unknown ones.
CString LabelOfAttribute(const CString& attribute) {
    if (attribute == L"comment") return L"功能";
    if (attribute == L"options") return L"选项";
    if (attribute == L"cmdname") return L"命令名";
    return {};
}

}  // namespace

CImportXMLDocDlg::CImportXMLDocDlg(const CXMLDOMFile& document, CString section, Mode mode)
    : CDialog(IDD_IMPORT_SETTINGS), document_(document), section_(std::move(section)), mode_(mode) {
    On(kTree, ui::Event::Click,
       [this](ui::EventArgs& args) { Tick(args.item, Item<CTreeCtrl>(kTree).GetCheck(args.item)); });
    On(kTree, ui::Event::Select, [this](ui::EventArgs& args) { Describe(args.item); });
}

void CImportXMLDocDlg::OnInitDialog() {
    SetWindowText(mode_ == kDefaults ? L"导入默认设置" : L"导入设置");
    CDialog::OnInitDialog();
    auto tree = Item<CTreeCtrl>(kTree);
    tree.SetCheckBoxes();
    const HTREEITEM section = BuildTree();
    const std::vector<HTREEITEM> top = tree.GetChildren();
    if (!section) {
        if (!top.empty()) tree.Expand(top.front());
        return;
    }
    Tick(section, true);
    for (HTREEITEM above = tree.GetParentItem(section); above; above = tree.GetParentItem(above))
        tree.Expand(above);
    // Every level below the section shows.
    std::vector<HTREEITEM> open{section};
    while (!open.empty()) {
        const HTREEITEM item = open.back();
        open.pop_back();
        tree.Expand(item);
        for (const HTREEITEM child : tree.GetChildren(item))
            open.push_back(child);
    }
    tree.SelectItem(section);
}

HTREEITEM CImportXMLDocDlg::AddItem(const CXMLNodeInfoEx& record, HTREEITEM parent) {
    auto tree = Item<CTreeCtrl>(kTree);
    const HTREEITEM item = tree.InsertItem(record.Name(), parent);
    tree.SetItemIcon(item, record.name == kFolderElement ? "settings_folder" : "settings_option");
    records_.push_back(record);
    tree.SetItemData(item, std::intptr_t(records_.size()));
    return item;
}

const CXMLNodeInfoEx* CImportXMLDocDlg::Record(HTREEITEM item) const {
    const auto index = size_t(Item<CTreeCtrl>(kTree).GetItemData(item));
    return index >= 1 && index <= records_.size() ? &records_[index - 1] : nullptr;
}

HTREEITEM CImportXMLDocDlg::BuildTree() {
    const CXMLDOMNode root = document_.GetRoot();
    if (!root || !root.HasChildNodes() || root.GetAttributeName(0).IsEmpty()) return 0;
    HTREEITEM section = 0;
    std::deque<std::pair<CXMLDOMNode, HTREEITEM>> queue{{root, AddItem(CXMLNodeInfoEx::Read(root, {}), 0)}};
    while (!queue.empty()) {
        const auto [element, item] = queue.front();
        queue.pop_front();
        const CXMLNodeInfoEx* parent = Record(item);
        if (!parent) break;
        const CString path = parent->path;
        for (const CXMLDOMNode& child : element.GetChildrenNodes()) {
            const CXMLNodeInfoEx record = CXMLNodeInfoEx::Read(child, path);
            if (record.attributes.empty() || IsHidden(record.Name())) continue;
            const HTREEITEM added = AddItem(record, item);
            if (record.Name() == section_) section = added;
            queue.emplace_back(child, added);
        }
    }
    return section;
}

void CImportXMLDocDlg::Tick(HTREEITEM item, bool ticked) {
    auto tree = Item<CTreeCtrl>(kTree);
    const CheckState state = ticked ? CheckState::Checked : CheckState::Unchecked;
    std::vector<HTREEITEM> below{item};
    while (!below.empty()) {
        const HTREEITEM next = below.back();
        below.pop_back();
        tree.SetCheckState(next, state);
        for (const HTREEITEM child : tree.GetChildren(next))
            below.push_back(child);
    }
    // Up to the root: all of one state, or partly from the first level whose children differ.
    bool same = true;
    for (HTREEITEM parent = tree.GetParentItem(item); parent; parent = tree.GetParentItem(parent)) {
        for (const HTREEITEM sibling : tree.GetChildren(parent))
            same = same && tree.GetCheckState(sibling) == state;
        tree.SetCheckState(parent, same ? state : CheckState::Partly);
    }
}

void CImportXMLDocDlg::Describe(HTREEITEM item) {
    const CXMLNodeInfoEx* record = Record(item);
    if (!record) return;
    const auto line = [](const CString& label, const CString& value) { return label + L":" + value + L"\r\n"; };
    CString text;
    if (record->attributes.size() == 1 && record->attributes[0].first == L"name") {
        text = line(L"目录", record->Name());
    } else {
        for (const auto& [attribute, value] : record->attributes)
            if (const CString label = LabelOfAttribute(attribute); !label.IsEmpty()) text += line(label, value);
    }
    if (record->name == kOptionElement) text += L"\r\n" + line(L"值", record->text);
    SetText(kDescription, text);
}

void CImportXMLDocDlg::CollectTicked() {
    auto tree = Item<CTreeCtrl>(kTree);
    std::vector<HTREEITEM> items;
    const std::vector<HTREEITEM> top = tree.GetChildren();
    items.assign(top.rbegin(), top.rend());
    while (!items.empty()) {
        const HTREEITEM item = items.back();
        items.pop_back();
        const std::vector<HTREEITEM> children = tree.GetChildren(item);
        items.insert(items.end(), children.rbegin(), children.rend());
        const CXMLNodeInfoEx* record = Record(item);
        if (!record || record->name != kOptionElement || tree.GetCheckState(item) == CheckState::Unchecked) continue;
        if (const CString section = SectionOfPath(record->path); !section.IsEmpty())
            selection_[section].push_back(*record);
    }
}

void CImportXMLDocDlg::OnDestroy() {
    CollectTicked();
}
