/*
 * Provides the dialogs that create, edit and delete building records, and the summary lines that
 * the palette shows for a record. The choices come from an XML file that is read each time the
 * record dialog opens. The dialog works on its own copy of the record: OnOK validates it and
 * collects the chosen texts, and the caller then calls SaveToDrawing to write it to the store. The
 * edition selects the dialog template, and the same edition tests decide which fields are
 * exchanged, checked and saved. The deletion dialog only reports what was ticked and leaves the
 * deleting to its caller.
 */
#include "module/project/building_info/building_dialogs.h"

#include <filesystem>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/geometry/point.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"
#include "package/services/edition.h"
#include "package/services/xml.h"

namespace {

constexpr wchar_t kCaption[] = L"Varnel软件";
constexpr wchar_t kListFile[] = L"ArchInfo.xml";
// The use category whose buildings may be crowded.
constexpr wchar_t kPublicBuildings[] = L"公共建筑";
// The flag is stored as text: this value means crowded, and any other, an empty one included,
// reads as not crowded.
constexpr wchar_t kCrowdedFlag[] = L"1";

// The elements of that name among the children, with theirs, to any depth.
void ReadTree(const CXMLDOMNode& parent, const wchar_t* element, std::vector<TreeComboItem>& items) {
    for (const CXMLDOMNode& node : parent.GetChildrenNodes()) {
        // A node of another name is skipped together with its subtree, so an element is found only
        // through an unbroken chain of parents with the same name.
        if (node.GetNodeName() != element) continue;
        // The reference stays valid during the recursion, which appends to this item's own
        // children and not to the list that holds it.
        TreeComboItem& item = items.emplace_back();
        item.name = node.GetAttributeValue(L"name");
        ReadTree(node, element, item.children);
    }
}

int RecordTemplateOf(int edition) {
    switch (edition) {
        case Edition::kCrowding:
            return IDD_BUILDING_RECORD_CROWDING;
        case Edition::kClimate:
            return IDD_BUILDING_RECORD_CLIMATE;
        case Edition::kFootprint:
            return IDD_BUILDING_RECORD_FOOTPRINT;
        default:
            return IDD_BUILDING_RECORD;
    }
}

// Selects the entry of that text, appending it when the list has none.
void SelectOrAppend(CComboBox box, const CString& text) {
    // An empty text leaves the present selection alone, so callers can select a default first and
    // let a stored value override it.
    if (text.IsEmpty()) return;
    int index = box.FindStringExact(text);
    if (index < 0) index = box.AddString(text);
    box.SetCurSel(index);
}

}  // namespace

// Fields without a value produce no line: a height of "24" gives "建筑高度：24m", an empty one gives
// nothing. The crowding line is the exception, since a missing flag still reads as 否.
std::vector<CString> SummaryLines(const TDbBuildingInfo& info) {
    std::vector<CString> lines;
    const auto add = [&](const wchar_t* label, const CString& value, const wchar_t* unit = L"") {
        if (!value.IsEmpty()) lines.push_back(CString(label) + value + unit);
    };
    add(L"建筑用途：", info.GetBuildingUse());
    if (g_nProductId == Edition::kClimate) {
        add(L"所在城市：", info.GetBuildingCity());
        add(L"所属气候区：", info.GetBuildingClimatee());
    }
    add(L"建筑类别：", info.GetBuildingType());
    add(L"耐火等级：", info.GetBuildingFireRating());
    add(L"地上层数：", info.GetBuildingFloorNum());
    add(L"建筑高度：", info.GetBuildingHigh(), L"m");
    add(L"室内外高差：", info.GetBuildingInAndOutHeightDir(), L"m");
    if (g_nProductId == Edition::kCrowding) add(L"占地面积：", info.GetBuildingArea(), L"m2");
    if (g_nProductId == Edition::kCrowding || g_nProductId == Edition::kFootprint)
        lines.push_back(CString(L"是否为人员密集建筑：") + (info.GetBuildingDense() == kCrowdedFlag ? L"是" : L"否"));
    return lines;
}

std::vector<CString> BuildingLists::CategoriesOf(const CString& use) const {
    std::vector<CString> names;
    for (const Category& category : categories)
        if (category.use == use) names.push_back(category.name);
    return names;
}

std::optional<BuildingLists> ReadBuildingLists() {
    const CString path = SystemDir() + kListFile;
    // A missing file and one that cannot be opened get separate messages. Both return no lists,
    // which the dialog must tell apart from lists that are merely empty.
    if (!std::filesystem::exists(NativePath(path))) {
        MessageBox(L"xml文件不存在", kCaption);
        return std::nullopt;
    }
    CXMLDOMFile file;
    if (!file.Open(path)) {
        MessageBox(L"打开XML文档失败！请安装MSXML6.0组件", kCaption);
        return std::nullopt;
    }
    const CXMLDOMNode root = file.GetRoot();
    BuildingLists lists;
    ReadTree(root, L"ArchUse", lists.uses);
    for (const CXMLDOMNode& node : root.GetChildrenNodes()) {
        // Cities are read as a tree of nested elements, climate zones as a flat list, both from
        // children of this node.
        if (node.GetNodeName() == L"MERDO") {
            ReadTree(node, L"City", lists.cities);
            for (const CXMLDOMNode& climate : node.GetChildrenNodes())
                if (climate.GetNodeName() == L"Climate") lists.climates.push_back(climate.GetAttributeValue(L"name"));
        } else if (node.GetNodeName() == L"ArchType")
            lists.categories.push_back({node.GetAttributeValue(L"usename"), node.GetAttributeValue(L"name")});
        else if (node.GetNodeName() == L"ArchFire")
            lists.fireRatings.push_back(node.GetAttributeValue(L"name"));
    }
    return lists;
}

// The template is chosen from the global edition and not from edition_, because the base class is
// constructed before the members. A change of use passes no category to keep, so the first one of
// the new use is selected.
CCreateArchInfo::CCreateArchInfo(CWnd* parent)
    : CDialog(RecordTemplateOf(g_nProductId), parent), edition_(g_nProductId) {
    // The categories, and whether the building may be crowded, follow the use category of the chosen use.
    OnSelect(kUse, [this] { FillCategories({}); });
}

bool CCreateArchInfo::HasClimate() const {
    return edition_ == Edition::kClimate;
}

// The crowding edition shows the area as well as the crowding box; the footprint edition shows
// only the area.
bool CCreateArchInfo::HasFootprint() const {
    return edition_ == Edition::kCrowding || edition_ == Edition::kFootprint;
}

bool CCreateArchInfo::HasCrowding() const {
    return edition_ == Edition::kCrowding;
}

void CCreateArchInfo::LoadFromRecord(const CString& name, const TDbBuildingInfo& info) {
    // The old name is kept beside the editable one, so that SaveToDrawing can tell a rename from a
    // change of the other fields.
    name_ = previousName_ = name;
    info_ = info;
    crowded_ = info.GetBuildingDense() == kCrowdedFlag;
    modify_ = true;
}

void CCreateArchInfo::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kName, name_);
    // The same code serves both directions: the locals start with the record's values, the
    // exchange either shows them or replaces them with the input, and the result is written back.
    CString floors = info_.GetBuildingFloorNum();
    CString height = info_.GetBuildingHigh();
    CString difference = info_.GetBuildingInAndOutHeightDir();
    DDX_Text(dx, kFloors, floors);
    DDX_Text(dx, kHeight, height);
    DDX_Text(dx, kHeightDifference, difference);
    info_.SetBuildingFloorNum(floors);
    info_.SetBuildingHigh(height);
    info_.SetBuildingInAndOutHeightDir(difference);
    // These controls are exchanged only in the editions that use them, matching the tests in
    // OnInitDialog and SaveToDrawing.
    if (HasFootprint()) {
        CString area = info_.GetBuildingArea();
        DDX_Text(dx, kFootprintArea, area);
        info_.SetBuildingArea(area);
    }
    if (HasCrowding()) DDX_Check(dx, kCrowded, crowded_);
}

void CCreateArchInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    lists_ = ReadBuildingLists();
    // Without lists the choice boxes are left unfilled; ReadBuildingLists has already told the
    // user why.
    if (!lists_) return;
    // A stored use or city is the box's entry even when the file no longer lists it.
    const auto fillTree = [this](int id, const std::vector<TreeComboItem>& items, const CString& stored) {
        CTreeCombox box = Item<CTreeCombox>(id);
        box.Fill(items);
        if (stored.IsEmpty()) return;
        box.SetItems({stored});
        box.SetCurSel(0);
        box.SelectByText(stored);
    };
    if (HasClimate()) {
        fillTree(kCity, lists_->cities, info_.GetBuildingCity());
        CComboBox climate = ComboBox(kClimate);
        climate.SetItems(lists_->climates);
        // The first entry is the default for a new building; -1 means no selection when the file
        // lists none. The stored value, if there is one, then takes its place.
        climate.SetCurSel(lists_->climates.empty() ? -1 : 0);
        SelectOrAppend(climate, info_.GetBuildingClimatee());
    }
    // The use has to be selected before FillCategories runs, because the categories are looked up
    // by the root of the selected use.
    fillTree(kUse, lists_->uses, info_.GetBuildingUse());
    FillCategories(info_.GetBuildingType());
    CComboBox rating = ComboBox(kFireRating);
    rating.SetItems(lists_->fireRatings);
    rating.SetCurSel(lists_->fireRatings.empty() ? -1 : 0);
    SelectOrAppend(rating, info_.GetBuildingFireRating());
}

// The categories of the use category of the chosen use.
void CCreateArchInfo::FillCategories(const CString& keep) {
    // The selection handler can also arrive here when the lists could not be read.
    if (!lists_) return;
    // Categories are tied to the top-level use, so choosing any entry below one root offers the
    // same categories.
    const std::vector<CString> names = lists_->CategoriesOf(Item<CTreeCombox>(kUse).GetSelectedRootText());
    CComboBox category = ComboBox(kCategory);
    category.SetItems(names);
    category.SetCurSel(names.empty() ? -1 : 0);
    SelectOrAppend(category, keep);
    Enable(kCategory, category.GetCount() > 0);
    if (HasCrowding()) Enable(kCrowded, Item<CTreeCombox>(kUse).GetSelectedRootText() == kPublicBuildings);
}

bool CCreateArchInfo::Validate() {
    // Brings the input into name_ and info_ first; the tests below look at those and not at the
    // controls.
    UpdateData(true);
    struct Failure {
        CString field;
        CString message;
    };
    std::vector<Failure> failures;
    if (name_.IsEmpty()) {
        failures.push_back({L"建筑名称,", L"建筑名称不能为空,请重新输入!"});
    } else {
        const auto store = GetDwgBuildingManagerGlobal();
        // Only a new building is tested for a taken name, since a building being modified is
        // itself found in the store under its own name.
        if (!modify_ && store && store->HasBuilding(name_))
            failures.push_back({L"建筑名称,", L"建筑名称已存在,请重新输入!"});
    }
    const CString& floors = info_.GetBuildingFloorNum();
    if (!ZudUtility::IsDigital(floors) || (!floors.IsEmpty() && floors.ToInt() < 0))
        failures.push_back({L"建筑层数,", L"地上层数请输入>=0的整数!"});
    const CString& height = info_.GetBuildingHigh();
    // An empty height skips the size test. The limit is the distance tolerance and not zero, so a
    // positive number smaller than that is refused as well.
    if (!ZudUtility::IsDigital(height) || (!height.IsEmpty() && height.ToDouble() < KyvGeLib::_DIST_SNAP))
        failures.push_back({L"建筑高度,", L"建筑高度请输入>0的数!"});
    if (!ZudUtility::IsDigital(info_.GetBuildingInAndOutHeightDir()))
        failures.push_back({L"室内外高度差,", L"室内外高度差请输入数值!"});
    // The footprint area of the other edition that shows one is stored unchecked.
    if (const CString& area = info_.GetBuildingArea();
        HasCrowding() && (!ZudUtility::IsDigital(area) || (!area.IsEmpty() && area.ToDouble() < KyvGeLib::g_fZero)))
        failures.push_back({L"占地面积,", L"占地面积请输入>0的数!"});
    // A single failure shows its own message. With several, the field names, which carry their own
    // commas, are strung together: bad floors and height give "建筑层数,建筑高度,输入不符合要求，请重新输入!".
    if (failures.empty()) return true;
    CString text = failures.front().message;
    if (failures.size() > 1) {
        text.Empty();
        for (const Failure& failure : failures)
            text += failure.field;
        text += L"输入不符合要求，请重新输入!";
    }
    MessageBox(text, kCaption);
    return false;
}

void CCreateArchInfo::OnOK() {
    // Returning without EndDialog keeps the dialog open with the input intact, so the user can
    // correct it.
    if (!Validate()) return;
    if (HasClimate()) {
        info_.SetBuildingCity(GetText(kCity));
        info_.SetBuildingClimatee(GetText(kClimate));
    }
    // The texts of the choice boxes are not part of DoDataExchange and must be fetched here, while
    // the window still exists; SaveToDrawing runs after it has closed.
    info_.SetBuildingUse(GetText(kUse));
    info_.SetBuildingType(GetText(kCategory));
    info_.SetBuildingFireRating(GetText(kFireRating));
    EndDialog(IDOK);
}

bool CCreateArchInfo::SaveToDrawing() const {
    const auto store = GetDwgBuildingManagerGlobal(AcDb::kForWrite);
    if (!store) return false;
    // The rename comes first, so that HasBuilding below finds the record under its new name and
    // updates it: going from "A" to "B", the other order would add "B" and leave "A" in place. A
    // refused rename writes nothing.
    if (modify_ && name_ != previousName_ && !store->ModifyBuildingName(previousName_, name_)) return false;
    // Only what this layout shows: a record of another edition loses its city, climate zone, area and flag.
    TDbBuildingInfo record;
    if (HasClimate()) {
        record.SetBuildingCity(info_.GetBuildingCity());
        record.SetBuildingClimatee(info_.GetBuildingClimatee());
    }
    record.SetBuildingUse(info_.GetBuildingUse());
    record.SetBuildingType(info_.GetBuildingType());
    record.SetBuildingFireRating(info_.GetBuildingFireRating());
    record.SetBuildingFloorNum(info_.GetBuildingFloorNum());
    record.SetBuildingHigh(info_.GetBuildingHigh());
    record.SetBuildingInAndOutHeightDir(info_.GetBuildingInAndOutHeightDir());
    if (HasFootprint()) record.SetBuildingArea(info_.GetBuildingArea());
    // An unticked box is stored as an explicit "0", not left empty.
    if (HasCrowding()) record.SetBuildingDense(crowded_ ? kCrowdedFlag : L"0");
    // Decides by what the store holds now and not by modify_, so an existing record of that name
    // is overwritten and otherwise one is added.
    return store->HasBuilding(name_) ? store->ModifyBuildingInfo(name_, record) : store->AddBuildingInfo(name_, record);
}

CDeleteArchInfo::CDeleteArchInfo(std::vector<CString> names, CString current, CWnd* parent)
    : CDialog(IDD_DELETE_BUILDINGS, parent), names_(std::move(names)), current_(std::move(current)) {}

void CDeleteArchInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    Item<CCheckListBox>(kList).SetItems(names_);
}

void CDeleteArchInfo::OnOK() {
    const CCheckListBox list = Item<CCheckListBox>(kList);
    for (int index = 0; index < list.GetCount(); ++index) {
        if (!list.GetCheck(index)) continue;
        chosen_.push_back(list.GetText(index));
        // Tells the caller whether the palette's selected building is among those ticked, and so
        // whether it can be selected again after the tree is refilled.
        if (list.GetText(index) == current_) currentDeleted_ = true;
    }
    EndDialog(IDOK);
}
