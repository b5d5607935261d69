#include "module/doorwin_check/check_data.h"

#include <algorithm>
#include <unordered_set>

#include "module/openings/edit/opening_selection.h"
#include "package/entities/openings/label_rules.h"

namespace NDoorWinCheck {

namespace {

// Masks of the columns, by EShowItem bits.
constexpr int kLabels = kLabel | kNewLabel;
constexpr int kSizes = kLabels | kWidth | kHeight;
constexpr int kSizesAndSill = kSizes | kSill;
constexpr int kAllButSubKind = kSizesAndSill | kShape | kProjection | kTrapezoidWidth;

}  // namespace

const std::array<KindInfo, kKindCount> g_kinds{{
    {L"Door", L"门", kSizesAndSill | kSubKind, kSizes},
    {L"DoorWin", L"门连窗", kSizesAndSill, kSizes},
    {L"TwoDoor", L"子母门", kSizesAndSill, kSizes},
    {L"GroupOpening", L"组合门窗", kSizesAndSill, kSizes},
    {L"Window", L"窗", kSizesAndSill | kSubKind, kSizes},
    {L"ArcWin", L"弧窗", kSizesAndSill | kSubKind, kSizes},
    {L"BayWin", L"凸窗", kAllButSubKind, kAllButSubKind & ~kSill},
    {L"CornerWin", L"转角窗", kSizesAndSill | kProjection, kSizes | kProjection},
    {L"BandWin", L"带形窗", kSizesAndSill, kSizes},
    {L"Dormer", L"老虎窗", kSizes, kSizes},
    {L"Hole", L"洞口", kSizesAndSill, kSizes},
}};

namespace {

constexpr std::array<const wchar_t*, kColumnCount> kColumnTitles{L"编号", L"新编号", L"类型",   L"宽度",  L"高度",
                                                                 L"底高", L"型式",   L"出挑长", L"梯形宽"};
constexpr std::array<const wchar_t*, 4> kShapeNames{L"梯形", L"三角形", L"弧形", L"矩形"};

}  // namespace

CString SizeCode(int millimetres) {
    CString code = Format(L"%d", millimetres / kDecimetre);
    while (code.GetLength() < kSizeCodeDigits)
        code = L"0" + code;
    return code;
}

bool HasStyles(int kind) {
    return kind == kDoor || kind == kDoorWin || kind == kTwoDoor || kind == kWindow;
}

CString GetKindName(int kind) {
    return kind >= 0 && kind < kKindCount ? CString(g_kinds[kind].name) : CString();
}

CString GetColumnTitle(EShowItem item) {
    const auto found = std::ranges::find(kColumnOrder, item);
    return kColumnTitles[found == kColumnOrder.end() ? 0 : found - kColumnOrder.begin()];
}

EShowItem GetColumnAt(int index) {
    return kColumnOrder.at(index);
}

CString GetShapeName(int code) {
    return code >= 1 && code <= int(kShapeNames.size()) ? CString(kShapeNames[code - 1]) : CString();
}

int GetShapeCode(const CString& name) {
    for (int code = 1; code <= int(kShapeNames.size()); ++code)
        if (name.EqualsNoCase(kShapeNames[code - 1])) return code;
    return 0;
}

LabelRules::LabelRules() {
    TLabelSetDataTable rules;
    TOpeningLabelData().Read(rules);
    for (int kind = 0; kind < kKindCount; ++kind)
        for (const SOpeningLabelPair& pair : rules.GetLabelData(g_kinds[kind].key))
            prefixes_[kind].push_back(pair.prefix);
    hyphen_ = rules.hyphen;
}

int LabelRules::KindOfPrefix(const CString& prefix) const {
    const CString bare = prefix.GetLength() > 1 && prefix.EndsWith(L"-") ? prefix.Left(prefix.GetLength() - 1) : prefix;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (const CString& known : prefixes_[kind])
            if (known.EqualsNoCase(bare)) return kind;
    return kNoKind;
}

bool ParseLabelSizes(const CString& label, CString& prefix, double& height, double& width) {
    CString heightCode;
    CString widthCode;
    if (!SplitNumber(label, prefix, heightCode, widthCode)) return false;
    height = heightCode.ToInt() * kDecimetre;
    width = widthCode.ToInt() * kDecimetre;
    return true;
}

int GetKindOfPrefix(const CString& prefix) {
    return LabelRules().KindOfPrefix(prefix);
}

CString MakeAutoLabel(const LabelRules& rules, int kind, const SOpeningProp& prop) {
    CString prefix;
    if (kind >= 0 && kind < kKindCount) {
        const std::vector<CString>& prefixes = rules.Prefixes(kind);
        if (prefixes.size() == 1) prefix = prefixes.front();
        if (prefixes.size() > 1) {
            const auto bySubKind = std::ranges::find_if(
                prefixes, [&](const CString& candidate) { return candidate.EqualsNoCase(prop.subKind); });
            prefix = bySubKind != prefixes.end() ? *bySubKind : prefixes.front();
        }
    }
    return prefix + (rules.HasHyphen() ? L"-" : L"") + SizeCode(prop.width) + SizeCode(prop.height);
}

CString GetItemText(const SOpeningProp& prop, EShowItem item) {
    switch (item) {
        case kLabel:
            if (!prop.label.IsEmpty()) return prop.label;
            return prop.item ? prop.item->key : CString(L"empty");
        case kNewLabel:
            return prop.label;
        case kSubKind:
            return prop.subKind;
        case kWidth:
            return Format(L"%d", prop.width);
        case kHeight:
            return Format(L"%d", prop.height);
        case kSill:
            return Format(L"%d", prop.sillHeight);
        case kShape:
            return GetShapeName(prop.shape);
        case kProjection:
            return Format(L"%d", prop.projection);
        case kTrapezoidWidth:
            return Format(L"%d", prop.trapezoidWidth);
    }
    return {};
}

void SetItemFromText(SOpeningProp& prop, EShowItem item, CString text) {
    text.Trim();
    const int number = text.ToInt();
    switch (item) {
        case kSubKind:
            prop.subKind = text;
            break;
        case kWidth:
            prop.width = number;
            break;
        case kHeight:
            prop.height = number;
            break;
        case kSill:
            prop.sillHeight = number;
            break;
        case kProjection:
            prop.projection = number;
            break;
        case kTrapezoidWidth:
            prop.trapezoidWidth = number;
            break;
        case kShape:
            prop.shape = GetShapeCode(text);
            break;
        case kNewLabel:
            prop.label = text;
            break;
        case kLabel:
            break;
    }
}

int FindIdIndex(const AcDbObjectIdArray& ids, const AcDbObjectId& id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? -1 : int(found - ids.begin());
}

void CWidItem::Add(CItem* item) {
    if (std::ranges::find(items, item) != items.end()) return;
    if (items.empty()) key = item->key;
    items.push_back(item);
}

CDataTable::CDataTable() : rules_(std::make_unique<LabelRules>()) {
    current.table = this;
}

void CDataTable::Clear() {
    floors.clear();
    for (auto& list : current.items)
        list.clear();
    current.inCurrentDrawing = false;
    project = {};
    drawingName.Empty();
    pickedSelection = false;
}

void CDataTable::SetFloorCount(int count) {
    if (count < 1) return;
    floors.clear();
    floors.resize(count);
}

void CDataTable::RemoveEmptyFloors() {
    std::erase(floors, nullptr);
}

CGroup& CDataTable::MakeFloorGroup(int index) {
    auto& slot = floors.at(index);
    slot = std::make_unique<CGroup>();
    slot->table = this;
    return *slot;
}

CItem* CDataTable::AddRecord(CGroup& group, AcDbObjectId id, const SOpeningProp& prop, EEntType kind) {
    const CString key = prop.label.IsEmpty() ? MakeAutoLabel(Rules(), kind, prop) : prop.label;
    auto& list = group.items.at(kind);
    auto found = std::ranges::find_if(list, [&](const auto& item) { return item->key.EqualsNoCase(key); });
    CItem* item = nullptr;
    if (found == list.end()) {
        auto made = std::make_unique<CItem>();
        made->key = key;
        made->kind = kind;
        made->owner = &group;
        item = list.emplace_back(std::move(made)).get();
    } else {
        item = found->get();
    }
    item->ids.push_back(id);
    item->props.push_back(prop);
    item->props.back().item = item;
    return item;
}

void CDataTable::AddFloorInfo(const CString& floorNumber, const CString& drawingFile, bool byFrame, AcGePoint3d min,
                              AcGePoint3d max) {
    SFloorInfo info{floorNumber, drawingFile, {}, {}, byFrame};
    if (byFrame) {
        info.rangeMin = min;
        info.rangeMax = max;
    }
    project.floors.push_back(info);
}

bool Passes(const SOpeningProp& prop, bool withTexts, bool withNested) {
    return (!prop.isText || withTexts) && (!prop.nested || withNested);
}

CString FloorCaption(const CGroup& floor) {
    return floor.name + L"层";
}

CString ItemCaption(const CItem& item, bool withTexts, bool withNested) {
    std::unordered_set<AcDbObjectId> distinct;
    for (std::size_t i = 0; i < item.props.size(); ++i)
        if (Passes(item.props[i], withTexts, withNested)) distinct.insert(item.ids[i]);
    return Format(L"%s[%d]", item.key.IsEmpty() ? CString(L"未命名") : item.key, int(distinct.size()));
}

CString CollectionCaption(const CWidItem& collection, bool withTexts, bool withNested) {
    if (collection.items.empty()) return {};
    int count = 0;
    for (const CItem* item : collection.items)
        count += int(std::ranges::count_if(
            item->props, [&](const SOpeningProp& prop) { return Passes(prop, withTexts, withNested); }));
    return Format(L"%s[%d]", collection.key, count);
}

}  // namespace NDoorWinCheck
