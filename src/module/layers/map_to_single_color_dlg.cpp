/*
 * Lets the user tick layers in a tree and shows the ticked ones in one colour. TMONO keeps a
 * single dialog object and shows it again after a pick in the drawing, so the picked names survive
 * in that object while the tree and its ticks are built anew. The tree holds what the search
 * leaves, whereas remembered_ holds a tick for each layer of the drawing; code that changes ticks
 * has to keep both in step. On OK the original colours are saved before anything is mapped, and
 * the colour and the window's place go to the settings file.
 */
#include "module/layers/map_to_single_color_dlg.h"

#include <algorithm>

#include "host/base/ini_file.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/xrefs.h"
#include "host/editor/prompts.h"
#include "host/ui/controls.h"
#include "module/layers/commands.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

constexpr const wchar_t* kColorSection = L"PICTOSINGLECOLOR";
constexpr const wchar_t* kPlaceSection = L"MAPTOSINGLECOLORDLG";
constexpr int kDefaultColor = 8;
constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 500;
constexpr std::intptr_t kGroupItem = 1;

// The reference that a layer comes from: "plan" of "plan|WALL" and of the bound "plan$0$WALL".
CString GroupOf(const CString& name) {
    // The dollar sign is looked for first, so "plan|sub$0$WALL" belongs to "plan|sub" and not to
    // "plan". A name with neither separator gives an empty group and goes to the top level of the
    // tree.
    for (const wchar_t separator : {L'$', L'|'})
        if (const int at = name.Find(separator); at >= 0) return name.Left(at);
    return {};
}

wchar_t Folded(wchar_t letter) {
    return letter >= L'a' && letter <= L'z' ? wchar_t(letter - L'a' + L'A') : letter;
}

// * for any run, ? for any one letter; A to Z match either case.
bool WildMatch(const wchar_t* pattern, const wchar_t* text) {
    if (*pattern == 0) return *text == 0;
    if (*pattern == L'*') {
        while (pattern[1] == L'*')
            ++pattern;
        // The star takes nothing at first, then one more letter each round. "W*L" on "WALL" tries
        // "ALL" and "LL" in vain before the last "L" fits. The end of the text is tried too,
        // before the loop gives up, so a closing star also matches nothing.
        for (const wchar_t* rest = text;; ++rest) {
            if (WildMatch(pattern + 1, rest)) return true;
            if (*rest == 0) return false;
        }
    }
    if (*text == 0) return false;
    if (*pattern != L'?' && Folded(*pattern) != Folded(*text)) return false;
    return WildMatch(pattern + 1, text + 1);
}

// The layers of everything inside a reference, nested references and their contents included, as this drawing names
// them; `containers` runs from the innermost reference out.
void AppendContentLayers(const AcDbBlockReference& reference, AcDbObjectIdArray containers, TWCStringList& names) {
    // The list is passed by value, so each level puts its own reference in front without changing
    // the list that its caller goes on using for the next object.
    containers.insert(containers.begin(), reference.objectId());
    for (const AcDbObjectId id : reference.contents()) {
        names.Append(LayerNameHere(id, containers));
        if (const TAcDbObjectPtr<AcDbBlockReference> nested(id); nested)
            AppendContentLayers(*nested, containers, names);
    }
}

}  // namespace

bool MatchesLayerSearch(const CString& name, const CString& text) {
    if (name.GetLength() < text.GetLength()) return false;
    if (name.Upper().StartsWith(text.Upper())) return true;
    // With "A?L" the name "WALL" does not begin with the text, but "*A?L*" finds it: the first
    // star takes W and the question mark the first L.
    for (const CString& pattern : {text, text + L"*", L"*" + text, L"*" + text + L"*"})
        if (WildMatch(pattern.GetString(), name.GetString())) return true;
    return false;
}

CMapToSingleColorDlg::CMapToSingleColorDlg() : CDialog(IDD_MAP_TO_SINGLE_COLOR) {
    OnClick(kOk, [this] { OnOK(); });
    OnClick(kCancel, [this] { EndDialog(kLeft); });
    // Ends with the same result as Cancel; leftToPick is what tells TMONO to ask for objects, and
    // pickFlag stays set so that the next showing takes its ticks from pickedNames.
    OnClick(kPick, [this] {
        pickFlag = leftToPick = true;
        EndDialog(kLeft);
    });
    OnClick(kAll, [this] { TickAll(IsChecked(kAll)); });
    OnClick(kClearSearch, [this] { SetText(kSearch, {}); });
    OnChange(kSearch, [this] { Search(); });
    On(kLayers, ui::Event::Click, [this](ui::EventArgs& click) {
        if (click.item) TickClicked(click.item);
    });
}

void CMapToSingleColorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kColor, color_);
}

void CMapToSingleColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Cleared at each showing, or a later OK or Cancel would still send TMONO to the pick prompt.
    leftToPick = false;
    layers_ = DrawingLayers();
    remembered_.clear();
    for (const CString& name : layers_)
        remembered_[name] = true;

    const IniFile settings(GetDlgDefaultDataPath());
    const int color = settings.GetInt(kColorSection, L"PointLayerColor", kDefaultColor);
    color_.SetCurrentColorIndex(color > 0 && color <= 255 ? color : kDefaultColor);
    MoveWindow({double(settings.GetInt(kPlaceSection, L"XValue")), double(settings.GetInt(kPlaceSection, L"YValue"))});
    int width = settings.GetInt(kPlaceSection, L"DlgWidth");
    int height = settings.GetInt(kPlaceSection, L"DlgHeight");
    // One missing or non-positive size replaces both: 420 by 0 becomes 300 by 500.
    if (width <= 0 || height <= 0) std::tie(width, height) = std::pair{kDefaultWidth, kDefaultHeight};
    ResizeWindow(width, height);

    SetCheck(kAll);
    Item<CTreeCtrl>(kLayers).SetCheckBoxes();
    BuildTree();
    if (pickFlag) TickPicked();
}

std::vector<CString> CMapToSingleColorDlg::DrawingLayers() {
    std::vector<CString> names = TSymbolStringList(SymbolTable::Layer);
    std::ranges::sort(names, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return names;
}

void CMapToSingleColorDlg::BuildTree() {
    auto tree = Item<CTreeCtrl>(kLayers);
    tree.DeleteAllItems();
    groups_.clear();
    for (const CString& name : layers_) {
        const bool ticked = remembered_[name];
        const CString group = GroupOf(name);
        HTREEITEM parent = 0;
        if (!group.IsEmpty()) {
            auto [found, added] = groups_.try_emplace(group, 0);
            if (added) {
                found->second = tree.InsertItem(group);
                tree.SetItemData(found->second, kGroupItem);
                // The heading takes the tick of the layer that creates it; the later layers of the
                // group do not change it.
                tree.SetCheck(found->second, ticked);
                tree.Expand(found->second);
            }
            parent = found->second;
        }
        tree.SetCheck(tree.InsertItem(name, parent), ticked);
    }
    for (const auto& [name, group] : groups_)
        tree.Expand(group);
}

void CMapToSingleColorDlg::TickAll(bool ticked) {
    auto tree = Item<CTreeCtrl>(kLayers);
    for (const HTREEITEM top : tree.GetChildren()) {
        tree.SetCheck(top, ticked);
        for (const HTREEITEM layer : tree.GetChildren(top))
            tree.SetCheck(layer, ticked);
    }
    // Layers that the search has taken out of the tree get the tick as well and show it when the
    // tree is rebuilt.
    for (auto& [name, tick] : remembered_)
        tick = ticked;
}

void CMapToSingleColorDlg::TickClicked(HTREEITEM item) {
    auto tree = Item<CTreeCtrl>(kLayers);
    const bool ticked = tree.GetCheck(item);
    if (tree.GetItemData(item) == kGroupItem) {
        // Only the layers still in the tree follow the heading; those the search took out keep
        // their remembered tick.
        for (const HTREEITEM layer : tree.GetChildren(item)) {
            tree.SetCheck(layer, ticked);
            remembered_[tree.GetItemText(layer)] = ticked;
        }
    } else {
        remembered_[tree.GetItemText(item)] = ticked;
        if (const HTREEITEM group = tree.GetParentItem(item)) tree.SetCheck(group, ticked);
    }
    // Looks at the remembered ticks and not at the tree, so one unticked layer that the search
    // hides keeps the box clear.
    SetCheck(kAll, EveryTickSet());
}

bool CMapToSingleColorDlg::EveryTickSet() const {
    return std::ranges::all_of(remembered_, [](const auto& entry) { return entry.second; });
}

void CMapToSingleColorDlg::Search() {
    // From here on the list collects the layers that match the search, and names picked before are
    // given up.
    pickedNames.Reset();
    const CString text = GetText(kSearch);
    // The button shows a magnifier while there is nothing to clear.
    Item<CWnd>(kClearSearch).SetIcon(text.IsEmpty() ? "block_search" : "search_clear");
    if (text.IsEmpty()) {
        // An empty text brings back the rows that earlier searches deleted, with their remembered
        // ticks.
        BuildTree();
        if (EveryTickSet() && !IsChecked(kAll)) SetCheck(kAll);
        return;
    }
    auto tree = Item<CTreeCtrl>(kLayers);
    const auto keepsLayer = [&](HTREEITEM layer) {
        const CString name = tree.GetItemText(layer);
        if (!MatchesLayerSearch(name, text)) return false;
        pickedNames.Append(name);
        return true;
    };
    for (const HTREEITEM top : tree.GetChildren()) {
        if (tree.GetItemData(top) != kGroupItem) {
            if (!keepsLayer(top)) tree.DeleteItem(top);
            continue;
        }
        for (const HTREEITEM layer : tree.GetChildren(top))
            if (!keepsLayer(layer)) tree.DeleteItem(layer);
        if (tree.GetChildren(top).empty()) {
            // The heading's text is the key in groups_, so the entry goes before the item does; a
            // kept entry would hold the handle of a deleted item.
            groups_.erase(tree.GetItemText(top));
            tree.DeleteItem(top);
        }
    }
}

void CMapToSingleColorDlg::TickPicked() {
    auto tree = Item<CTreeCtrl>(kLayers);
    bool every = true;
    const auto tick = [&](HTREEITEM item) {
        const bool picked = pickedNames.Index(tree.GetItemText(item), true) >= 0;
        tree.SetCheck(item, picked);
        if (tree.GetItemData(item) != kGroupItem) every = every && picked;
    };
    for (const HTREEITEM top : tree.GetChildren()) {
        tick(top);
        for (const HTREEITEM layer : tree.GetChildren(top))
            tick(layer);
    }
    // OnInitDialog has already ticked the box and every remembered layer, so there is nothing to
    // correct when all layers were picked.
    if (every) return;
    SetCheck(kAll, false);
    for (auto& [name, ticked] : remembered_)
        ticked = pickedNames.Index(name, true) >= 0;
}

TWCStringList CMapToSingleColorDlg::TickedLayers() const {
    const auto tree = Item<CTreeCtrl>(kLayers);
    TWCStringList ticked;
    for (const HTREEITEM top : tree.GetChildren()) {
        if (tree.GetItemData(top) != kGroupItem) {
            if (tree.GetCheck(top)) ticked.Append(tree.GetItemText(top));
            continue;
        }
        for (const HTREEITEM layer : tree.GetChildren(top))
            if (tree.GetCheck(layer)) ticked.Append(tree.GetItemText(layer));
    }
    return ticked;
}

void CMapToSingleColorDlg::OnOK() {
    const TWCStringList layers = TickedLayers();
    // The colours have to be saved before the mapping replaces them. When that fails the dialog
    // stays open and the mapping is not started.
    if (!SaveOriginalColors(layers)) return;
    // With nothing ticked nothing is kept for a restore, so the attributes and the reference variables, which only the
    // restore of mapped layers gives back, stay as they are too.
    if (!layers.empty()) {
        MapAttributesAndReferences();
        ApplyMapToSingleColor(layers, color_.GetCurrentColorIndex());
    }
    WriteSettings();
    EndDialog(kMapped);
}

void CMapToSingleColorDlg::OnClose() {
    WriteSettings();
    CDialog::OnClose();
}

void CMapToSingleColorDlg::WriteSettings() const {
    IniFile settings(GetDlgDefaultDataPath());
    settings.Set(kColorSection, L"PointLayerColor", color_.GetCurrentColorIndex());
    const CRect place = GetWindowRect();
    settings.Set(kPlaceSection, L"XValue", int(place.left));
    settings.Set(kPlaceSection, L"YValue", int(place.top));
    settings.Set(kPlaceSection, L"DlgWidth", int(place.Width()));
    settings.Set(kPlaceSection, L"DlgHeight", int(place.Height()));
    if (!settings.Save()) acutPrintf(L"\n无法保存图变单色的设置!");
}

void TMONO() {
    CMapToSingleColorDlg dialog;
    while (true) {
        dialog.DoModal();
        if (!dialog.leftToPick) return;
        dialog.pickedNames.Reset();
        TPickEntSet picked;
        // A cancelled or failed selection ends the command without showing the dialog again.
        if (SelectEntities(L"\n请选择对象:", picked) != RTNORM) return;
        for (const AcDbObjectId id : picked) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) continue;
            // The contents of a picked reference count as picked too, with no container yet round
            // the reference itself; its own layer is added after them.
            if (const auto* reference = AcDbBlockReference::cast(entity.get()))
                AppendContentLayers(*reference, {}, dialog.pickedNames);
            dialog.pickedNames.Append(entity->layer());
        }
    }
}
