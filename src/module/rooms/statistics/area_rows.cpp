#include "module/rooms/statistics/area_rows.h"

#include <algorithm>
#include <map>

#include "host/base/pinyin.h"

namespace {

bool IsNumeric(const CString& code) {
    return code.Trimmed(L"-0123456789").IsEmpty();
}

int Decimals(const CString& number) {
    const int point = number.Find(L'.');
    return point < 0 ? 0 : number.GetLength() - point - 1;
}

}  // namespace

CString MakePinyinKey(const CString& text) {
    constexpr wchar_t kFirstBeyondAscii = 0x80;
    CString key;
    for (const wchar_t character : text)
        if (const wchar_t letter = character < kFirstBeyondAscii ? character : GetPinyinInitial(character))
            key << letter;
    return key;
}

CAreaSheetRow::CAreaSheetRow(const CString& name, const CString& areaText, const CString& roomCode,
                             const CString& secondName)
    : name1(name),
      name2(secondName),
      code(roomCode),
      area(areaText),
      key1(MakePinyinKey(name)),
      key2(MakePinyinKey(secondName)) {}

bool CompareRowsByName(const CAreaSheetRow& a, const CAreaSheetRow& b) {
    if (a.key1.IsEmpty() != b.key1.IsEmpty()) return b.key1.IsEmpty();
    if (a.key1.IsEmpty() && a.key2.IsEmpty() != b.key2.IsEmpty()) return b.key2.IsEmpty();
    return std::tie(a.key1, a.key2, a.code) < std::tie(b.key1, b.key2, b.code);
}

bool CompareRowsByCode(const CAreaSheetRow& a, const CAreaSheetRow& b) {
    if (a.code != b.code && IsNumeric(a.code) && IsNumeric(b.code)) return a.code.ToInt() < b.code.ToInt();
    return std::tie(a.code, a.key1, a.key2) < std::tie(b.code, b.key1, b.key2);
}

// Binary insertion stays within the rows and ends, whatever the comparison answers.
void SortRows(AreaRows& rows, bool (*goesBefore)(const CAreaSheetRow&, const CAreaSheetRow&)) {
    for (auto next = rows.begin(); next != rows.end(); ++next) {
        auto low = rows.begin();
        for (auto high = next; low != high;) {
            const auto middle = low + (high - low) / 2;
            if (goesBefore(*next, *middle))
                high = middle;
            else
                low = middle + 1;
        }
        std::rotate(low, next, next + 1);
    }
}

void MergeSameNameRows(AreaRows& rows) {
    SortRows(rows, CompareRowsByName);
    AreaRows merged;
    std::map<std::pair<CString, CString>, size_t> places;
    for (const CAreaSheetRow& row : rows) {
        const auto [place, isNew] = places.try_emplace({row.name1, row.name2}, merged.size());
        if (isNew) {
            merged.push_back(row);
            continue;
        }
        CString& sum = merged[place->second].area;
        sum = Format(L"%.*f", std::max(Decimals(sum), Decimals(row.area)), sum.ToDouble() + row.area.ToDouble());
    }
    rows = std::move(merged);
}
