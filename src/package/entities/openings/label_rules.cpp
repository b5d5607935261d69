/*
 * Builds opening labels such as M1521 from rules kept in the settings, and loads and saves those
 * rules as a table for editing. MakeLabel and GetSubType read the settings afresh on each call, so
 * they follow the last Write and not a table still being edited. One index ties the parts
 * together: a class has the same place in g_aOpeningLabelClass, in DefaultGroups and in a table's
 * groups, and that place is also its LabelClass value. A class whose stored list is damaged falls
 * back to its defaults without affecting the others.
 */
#include "package/entities/openings/label_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/base/settings.h"

const std::array<OpeningLabelClass, kLabelClassCount> g_aOpeningLabelClass{{
    {L"Door", L"门", true},
    {L"DoorWin", L"门连窗", false},
    {L"TwoDoor", L"子母门", false},
    {L"GroupOpening", L"组合门窗", false},
    {L"Window", L"窗", true},
    {L"ArcWin", L"弧窗", true},
    {L"BayWin", L"凸窗", false},
    {L"CornerWin", L"转角窗", false},
    {L"BandWin", L"带形窗", false},
    {L"Dormer", L"老虎窗", false},
    {L"Hole", L"洞口", false},
}};

namespace {

using Pairs = std::vector<SOpeningLabelPair>;

constexpr const wchar_t* kRulesKey = L"Varnel\\Settings\\OpeningLabel";

// Each class has at least one pair here. MakeLabel depends on that when it falls back to the
// first.
const std::array<Pairs, kLabelClassCount>& DefaultGroups() {
    static const std::array<Pairs, kLabelClassCount> groups{
        Pairs{{L"普通门", L"M"},
              {L"甲级防火门", L"FM甲"},
              {L"乙级防火门", L"FM乙"},
              {L"丙级防火门", L"FM丙"},
              {L"防火卷帘", L"FJM"},
              {L"人防门", L"RFM"}},
        Pairs{{L"门连窗", L"MLC"}},
        Pairs{{L"子母门", L"ZM"}},
        Pairs{{L"组合门窗", L"ZM"}},
        Pairs{{L"普通窗", L"C"}, {L"防火窗", L"FC"}},
        Pairs{{L"弧窗", L"HC"}},
        Pairs{{L"凸窗", L"TC"}},
        Pairs{{L"转角窗", L"ZJC"}},
        Pairs{{L"带形窗", L"DC"}},
        Pairs{{L"老虎窗", L"LHC"}},
        Pairs{{L"洞口", L"DK"}},
    };
    return groups;
}

// The class key becomes part of the settings path, so index 4 reads and writes under a subkey
// "Window". Renaming a key in the table would cut a class off from the rules already stored for
// it.
CString ClassKey(int index) {
    return Format(L"%s\\%s", kRulesKey, g_aOpeningLabelClass[index].key);
}

// Starts from 0, so a setting that is not filled in counts as off, or as the first choice where it
// has several values, as WidthRule does.
int ReadSwitch(const wchar_t* name) {
    int value = 0;
    ReadSetting(kRulesKey, name, value);
    return value;
}

// The defaults when nothing is stored; none when what is stored is incomplete.
std::optional<Pairs> ReadGroup(int index) {
    const CString key = ClassKey(index);
    int count = 0;
    if (!ReadSetting(key, L"Count", count)) return DefaultGroups()[index];
    // A stored count below 1 is treated as damage, because an empty list would leave MakeLabel
    // without a prefix to fall back on.
    if (count < 1) return std::nullopt;
    Pairs pairs;
    for (int i = 0; i < count; ++i) {
        SOpeningLabelPair pair;
        if (!ReadSetting(key, Format(L"Type%d", i), pair.subType)) return std::nullopt;
        // The result is not checked: a pair without a stored prefix is kept with an empty one,
        // whereas a missing sub-type name rejects the whole list.
        ReadSetting(key, Format(L"Prefix%d", i), pair.prefix);
        pairs.push_back(pair);
    }
    return pairs;
}

Pairs SoundGroup(int index) {
    return ReadGroup(index).value_or(DefaultGroups()[index]);
}

CString SizeCode(double size) {
    // A size that arithmetic has left a hair below 1500 still counts as 1500.
    constexpr double kSlack = 0.01;
    // Millimetres a step of the code: three digits count centimetres, two decimetres.
    constexpr double kFineStep = 10;
    constexpr double kCoarseStep = 100;
    const bool sixDigits = ReadSwitch(L"SixDigits") != 0;
    // With 1500, the coarse step gives 15.0001 and the code "15"; the fine step gives 150.001 and
    // "150". A negative size counts as 0.
    const double steps = (std::max(size, 0.0) + kSlack) / (sixDigits ? kFineStep : kCoarseStep);
    // The fraction is settled before formatting, since "%.0f" would round by itself: 1580 must
    // give "15" unless Rounding is on, and then "16". The field width is only a minimum, so 900
    // gives "09" but 10000 gives "100".
    return Format(sixDigits ? L"%03.0f" : L"%02.0f", ReadSwitch(L"Rounding") ? std::round(steps) : std::floor(steps));
}

}  // namespace

TLabelSetDataTable::TLabelSetDataTable() : groups_(DefaultGroups()) {}

std::vector<SOpeningLabelPair> TLabelSetDataTable::GetLabelData(const CString& key) const {
    const int index = TOpeningLabelData::GetLabelIndex(key);
    return index < 0 ? Pairs() : groups_[index];
}

void TLabelSetDataTable::CoverLabelData(const CString& key, std::vector<SOpeningLabelPair> pairs) {
    const int index = TOpeningLabelData::GetLabelIndex(key);
    if (index >= 0 && !pairs.empty()) groups_[index] = std::move(pairs);
}

bool TOpeningLabelData::Read(TLabelSetDataTable& table) {
    message_.Empty();
    // The reset puts the defaults in every group first, so a damaged class, which is skipped
    // below, still has a usable list.
    table = {};
    table.bySequence = ReadSwitch(L"Rule") == 1;
    table.hyphen = ReadSwitch(L"Hyphen") != 0;
    table.rounding = ReadSwitch(L"Rounding") != 0;
    table.sixDigits = ReadSwitch(L"SixDigits") != 0;
    table.widthRule = GetCalWidthRule();
    for (int i = 0; i < kLabelClassCount; ++i) {
        if (const auto pairs = ReadGroup(i))
            table.CoverLabelData(g_aOpeningLabelClass[i].key, *pairs);
        else
            message_ = Format(L"“%s”的编号设置已损坏，现使用默认设置。", g_aOpeningLabelClass[i].name);
    }
    return message_.IsEmpty();
}

void TOpeningLabelData::Write(const TLabelSetDataTable& table) {
    WriteSetting(kRulesKey, L"Rule", int{table.bySequence});
    WriteSetting(kRulesKey, L"Hyphen", int{table.hyphen});
    WriteSetting(kRulesKey, L"Rounding", int{table.rounding});
    WriteSetting(kRulesKey, L"SixDigits", int{table.sixDigits});
    WriteSetting(kRulesKey, L"WidthRule", static_cast<int>(table.widthRule));
    for (int index = 0; index < kLabelClassCount; ++index) {
        const CString key = ClassKey(index);
        int count = 0;
        // A list that shrinks from four pairs to two leaves the old Type2 and Type3 entries
        // stored. They do no harm because ReadGroup stops at Count.
        for (const SOpeningLabelPair& pair : table.GetLabelData(g_aOpeningLabelClass[index].key)) {
            WriteSetting(key, Format(L"Type%d", count), pair.subType);
            WriteSetting(key, Format(L"Prefix%d", count), pair.prefix);
            ++count;
        }
        // Written after the pairs: on a first save, ReadGroup takes the class as stored only once
        // its entries are there.
        WriteSetting(key, L"Count", count);
    }
}

std::vector<CString> TOpeningLabelData::GetSubType(const CString& key) const {
    std::vector<CString> names;
    const int index = GetLabelIndex(key);
    if (index < 0) return names;
    for (const SOpeningLabelPair& pair : SoundGroup(index))
        names.push_back(pair.subType);
    return names;
}

WidthRule TOpeningLabelData::GetCalWidthRule() const {
    const auto rule = static_cast<WidthRule>(ReadSwitch(L"WidthRule"));
    // A stored number outside the enum, such as 7, ends up as InnerFace.
    return rule == WidthRule::CenterLine || rule == WidthRule::OuterFace ? rule : WidthRule::InnerFace;
}

// A 普通门 of 1500 by 2100 gives "M1521", or "M-1521" with the hyphen. By sequence it gives "M" or
// "M-" with needsNumber set, and the size plays no part.
AutoLabel TOpeningLabelData::MakeLabel(LabelClass labelClass, const CString& subType, double width,
                                       double height) const {
    if (IsUnlabelledSubKind(subType)) return {};
    const Pairs pairs = SoundGroup(static_cast<int>(labelClass));
    const auto found = std::ranges::find(pairs, subType, &SOpeningLabelPair::subType);
    CString text = (found == pairs.end() ? pairs.front() : *found).prefix;
    if (ReadSwitch(L"Hyphen")) text += L'-';
    if (ReadSwitch(L"Rule") == 1) return {text, true};
    return {text + SizeCode(width) + SizeCode(height), false};
}

CString TOpeningLabelData::TypeToLabel(const CString& className) {
    for (const OpeningLabelClass& labelClass : g_aOpeningLabelClass)
        if (className == labelClass.name) return labelClass.key;
    return {};
}

int TOpeningLabelData::GetLabelIndex(const CString& key) {
    for (int i = 0; i < kLabelClassCount; ++i)
        if (key == g_aOpeningLabelClass[i].key) return i;
    return -1;
}

// The whole name must match; a longer name that merely contains one of these is still labelled.
bool IsUnlabelledSubKind(const CString& subKind) {
    return subKind == L"隔断门" || subKind == L"电梯门";
}
