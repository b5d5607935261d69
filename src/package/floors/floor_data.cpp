/*
 * Turns the rows of a floor table into one entry for each floor, and checks the result.
 * GetFloorData reads the rows and completes the paths, and ExpandFloorRows splits the number
 * texts, copies the shared data and sorts. CheckFloorData depends on that order, as it compares
 * each floor only with the one before it. Problems are shown to the user at once, and callers just
 * pass the error code on.
 */
#include "package/floors/floor_data.h"

#include <algorithm>
#include <set>

#include "host/base/path.h"
#include "host/base/status.h"
#include "host/editor/prompts.h"
#include "package/dbf/dbf_table.h"

namespace {

constexpr int kHighestFloor = 999;
// No storey is a kilometre high, in millimetres or in metres: a greater height comes from a damaged table.
constexpr double kHighestStorey = 1e6;

// The limits also bound the loop in AddRange, which cannot run more than 1999 times whatever the
// text says.
std::optional<int> ParseFloor(const CString& text) {
    const auto number = text.ParseInt();
    return number && *number >= -kHighestFloor && *number <= kHighestFloor ? number : std::nullopt;
}

// Looks for '~' first, so "-2~-1" is never split at a minus sign. In "-2--1" the search from the
// second character finds the middle '-', which leaves -2 and -1.
bool AddRange(const CString& range, std::set<int>& numbers) {
    // A '-' at the very start is a sign.
    const int mark = range.Find(L'~') >= 0 ? range.Find(L'~') : range.Find(L'-', 1);
    const auto first = ParseFloor(mark < 0 ? range : range.Left(mark));
    const auto last = mark < 0 ? first : ParseFloor(range.Mid(mark + 1));
    if (!first || !last) return false;
    // A range may be written backwards: "3~1" is the same as "1~3".
    const auto [low, high] = std::minmax(*first, *last);
    // "-1~2" gives -1, 1 and 2. Zero is kept only when it is itself an end of the range, as in
    // "0~2".
    for (int number = low; number <= high; ++number)
        if (number != 0 || low == 0 || high == 0) numbers.insert(number);
    return true;
}

CString FaultOf(const XFloorData& floor, const XFloorData* below) {
    // Tested before the gap, because a repeated number would fail that test as well and be
    // reported wrongly. The first floor has none below it and may have any number.
    if (below && floor.number == below->number) return Format(L"楼层表中第 %d 层重复!", floor.number);
    const bool skipsZero = below && below->number == -1 && floor.number == 1;
    if (below && floor.number != below->number + 1 && !skipsZero)
        return Format(L"楼层表中第 %d 层与第 %d 层之间缺少楼层!", below->number, floor.number);
    // Written as a negation so that a height that is not a number is refused too.
    if (!(floor.height > 0)) return Format(L"第 %d 层的层高必须大于 0!", floor.number);
    if (!(floor.height <= kHighestStorey)) return Format(L"第 %d 层的层高太大!", floor.number);
    if (floor.drawing.IsEmpty()) return Format(L"第 %d 层没有指定图形文件!", floor.number);
    if (!FileExists(floor.drawing)) return Format(L"找不到第 %d 层的图形文件: %s", floor.number, floor.drawing);
    return {};
}

int Refuse(const CString& message) {
    acedAlert(message);
    return RTERROR;
}

}  // namespace

// Full-width commas and tildes are accepted. Blank pieces are passed over, but one bad piece
// empties the whole result, so a caller cannot take part of a text for all of it.
std::vector<int> StrToIntList(const CString& text) {
    std::set<int> numbers;
    for (CString range : text.Tokens(L",，、")) {
        range.Replace(L'～', L'~');
        if (!range.Trim().IsEmpty() && !AddRange(range, numbers)) return {};
    }
    return {numbers.begin(), numbers.end()};
}

int ExpandFloorRows(const std::vector<std::pair<CString, XFloorData>>& rows, TDPtrList<XFloorData>& floors) {
    floors.Reset();
    // Built apart from `floors`, which stays empty if a later row is refused.
    TDPtrList<XFloorData> expanded;
    for (const auto& [text, shared] : rows) {
        const std::vector<int> numbers = StrToIntList(text);
        // An empty result has two causes: a blank text, which is skipped, and one without a usable
        // number, such as "," or "1~x", which is an error.
        if (numbers.empty() && !text.Trimmed().IsEmpty()) return Refuse(Format(L"楼层表中的层号 \"%s\" 无效!", text));
        for (const int number : numbers) {
            expanded.Append(std::make_unique<XFloorData>(shared));
            expanded.Tail()->number = number;
        }
    }
    // The subtraction cannot overflow, as the numbers stay within 999 of zero. Numbers repeated in
    // different rows survive here; CheckFloorData reports them.
    expanded.QuickSort([](const XFloorData* a, const XFloorData* b) { return a->number - b->number; });
    floors = std::move(expanded);
    return RTNORM;
}

int GetFloorData(const CString& folder, DbfTable& table, TDPtrList<XFloorData>& floors) {
    floors.Reset();
    for (const wchar_t* field : {L"Floor", L"DwgFile", L"Height"})
        if (table.FindField(field) < 0) return Refuse(Format(L"楼层表缺少字段 %s!", field));
    std::vector<std::pair<CString, XFloorData>> rows;
    for (table.MoveFirst(true); !table.IsEOF(); table.MoveNext(true)) {
        auto& [numbers, floor] = rows.emplace_back();
        table.GetFieldValue(L"Floor", numbers);
        table.GetFieldValue(L"DwgFile", floor.drawing);
        table.GetFieldValue(L"Height", floor.height);
        // A blank name stays blank. Joined with the folder it would become a path, and
        // CheckFloorData could not tell that no drawing was given.
        if (!floor.drawing.Trim().IsEmpty()) floor.drawing = AbsolutePath(JoinPath(folder, floor.drawing));
    }
    return ExpandFloorRows(rows, floors);
}

// Stops at the first fault, so the user sees one message at a time.
int CheckFloorData(const TDPtrList<XFloorData>& floors) {
    if (floors.Length() == 0) return Refuse(L"楼层表中没有楼层!");
    const XFloorData* below = nullptr;
    for (const XFloorData* floor : floors) {
        const CString fault = FaultOf(*floor, below);
        if (!fault.IsEmpty()) return Refuse(fault);
        below = floor;
    }
    return RTNORM;
}

bool HasFloorInFrame(const TDPtrList<XFloorData>& floors) {
    return std::any_of(floors.begin(), floors.end(), [](const XFloorData* floor) { return floor->inFrame; });
}
