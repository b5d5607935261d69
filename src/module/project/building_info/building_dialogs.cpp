#include "module/project/building_info/building_dialogs.h"

#include <filesystem>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/geometry/point.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"
#include "package/services/xml.h"

namespace {

constexpr wchar_t kCaption[] = L"Varnel软件";
constexpr wchar_t kListFile[] = L"ArchInfo.xml";

void ReadUses(const CXMLDOMNode& parent, std::vector<BuildingLists::Use>& uses) {
    for (const CXMLDOMNode& node : parent.GetChildrenNodes()) {
        if (node.GetNodeName() != L"ArchUse") continue;
        BuildingLists::Use& use = uses.emplace_back();
        use.name = node.GetAttributeValue(L"name");
        ReadUses(node, use.children);
    }
}

// Selects the entry of that text, appending it when the list has none.
void SelectOrAppend(CComboBox box, const CString& text) {
    if (text.IsEmpty()) return;
    int index = box.FindStringExact(text);
    if (index < 0) index = box.AddString(text);
    box.SetCurSel(index);
}

}  // namespace

std::vector<CString> SummaryLines(const TDbBuildingInfo& info) {
    std::vector<CString> lines;
    const auto add = [&](const wchar_t* label, const CString& value, const wchar_t* unit = L"") {
        if (!value.IsEmpty()) lines.push_back(CString(label) + value + unit);
    };
    add(L"建筑用途：", info.GetBuildingUse());
    add(L"建筑类别：", info.GetBuildingType());
    add(L"耐火等级：", info.GetBuildingFireRating());
    add(L"地上层数：", info.GetBuildingFloorNum());
    add(L"建筑高度：", info.GetBuildingHigh(), L"m");
    add(L"室内外高差：", info.GetBuildingInAndOutHeightDir(), L"m");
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
    ReadUses(root, lists.uses);
    for (const CXMLDOMNode& node : root.GetChildrenNodes()) {
        if (node.GetNodeName() == L"ArchType")
            lists.categories.push_back({node.GetAttributeValue(L"usename"), node.GetAttributeValue(L"name")});
        else if (node.GetNodeName() == L"ArchFire")
            lists.fireRatings.push_back(node.GetAttributeValue(L"name"));
    }
    return lists;
}

CCreateArchInfo::CCreateArchInfo(CWnd* parent) : CDialog(IDD_BUILDING_RECORD, parent) {
    // The categories follow the use category of the use chosen in the drop-down tree.
    OnSelect(kUse, [this] { FillCategories({}); });
}

void CCreateArchInfo::LoadFromRecord(const CString& name, const TDbBuildingInfo& info) {
    name_ = previousName_ = name;
    info_ = info;
    modify_ = true;
}

void CCreateArchInfo::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kName, name_);
    CString floors = info_.GetBuildingFloorNum();
    CString height = info_.GetBuildingHigh();
    CString difference = info_.GetBuildingInAndOutHeightDir();
    DDX_Text(dx, kFloors, floors);
    DDX_Text(dx, kHeight, height);
    DDX_Text(dx, kHeightDifference, difference);
    info_.SetBuildingFloorNum(floors);
    info_.SetBuildingHigh(height);
    info_.SetBuildingInAndOutHeightDir(difference);
}

void CCreateArchInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    lists_ = ReadBuildingLists();
    if (!lists_) return;
    CTreeCombox use = Item<CTreeCombox>(kUse);
    use.Fill(lists_->uses);
    // A stored use is the box's entry even when the file no longer lists it.
    if (const CString& stored = info_.GetBuildingUse(); !stored.IsEmpty()) {
        use.SetItems({stored});
        use.SetCurSel(0);
        use.SelectByText(stored);
    }
    FillCategories(info_.GetBuildingType());
    CComboBox rating = ComboBox(kFireRating);
    rating.SetItems(lists_->fireRatings);
    rating.SetCurSel(lists_->fireRatings.empty() ? -1 : 0);
    SelectOrAppend(rating, info_.GetBuildingFireRating());
}

// The categories of the use category of the chosen use.
void CCreateArchInfo::FillCategories(const CString& keep) {
    if (!lists_) return;
    const std::vector<CString> names = lists_->CategoriesOf(Item<CTreeCombox>(kUse).GetSelectedRootText());
    CComboBox category = ComboBox(kCategory);
    category.SetItems(names);
    category.SetCurSel(names.empty() ? -1 : 0);
    SelectOrAppend(category, keep);
    Enable(kCategory, category.GetCount() > 0);
}

bool CCreateArchInfo::Validate() {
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
        if (!modify_ && store && store->HasBuilding(name_))
            failures.push_back({L"建筑名称,", L"建筑名称已存在,请重新输入!"});
    }
    const CString& floors = info_.GetBuildingFloorNum();
    if (!ZudUtility::IsDigital(floors) || (!floors.IsEmpty() && floors.ToInt() < 0))
        failures.push_back({L"建筑层数,", L"地上层数请输入>=0的整数!"});
    const CString& height = info_.GetBuildingHigh();
    if (!ZudUtility::IsDigital(height) || (!height.IsEmpty() && height.ToDouble() < KyvGeLib::_DIST_SNAP))
        failures.push_back({L"建筑高度,", L"建筑高度请输入>0的数!"});
    if (!ZudUtility::IsDigital(info_.GetBuildingInAndOutHeightDir()))
        failures.push_back({L"室内外高度差,", L"室内外高度差请输入数值!"});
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
    if (!Validate()) return;
    info_.SetBuildingUse(GetText(kUse));
    info_.SetBuildingType(GetText(kCategory));
    info_.SetBuildingFireRating(GetText(kFireRating));
    EndDialog(IDOK);
}

bool CCreateArchInfo::SaveToDrawing() const {
    const auto store = GetDwgBuildingManagerGlobal(AcDb::kForWrite);
    if (!store) return false;
    if (modify_ && name_ != previousName_ && !store->ModifyBuildingName(previousName_, name_)) return false;
    // Only what this layout shows: a record of another edition loses its city, climate zone, area and flag.
    TDbBuildingInfo record;
    record.SetBuildingUse(info_.GetBuildingUse());
    record.SetBuildingType(info_.GetBuildingType());
    record.SetBuildingFireRating(info_.GetBuildingFireRating());
    record.SetBuildingFloorNum(info_.GetBuildingFloorNum());
    record.SetBuildingHigh(info_.GetBuildingHigh());
    record.SetBuildingInAndOutHeightDir(info_.GetBuildingInAndOutHeightDir());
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
        if (list.GetText(index) == current_) currentDeleted_ = true;
    }
    EndDialog(IDOK);
}
