#include "module/rooms/room_codes.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "module/app/coordinates.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"

namespace {

constexpr const wchar_t* kDigits = L"0123456789";

// Codes can be longer than an int. The cap leaves room for counting on.
long long NumberOf(const CString& digits) {
    return std::min(std::wcstoll(digits.GetString(), nullptr, 10), LLONG_MAX / 2);
}

struct TSpaceCode {
    AcDbObjectId id;
    AcGePoint3d position;
};

// A comparison with a tolerance is no ordering to sort by, so the rows are formed first.
void SortIntoRows(std::vector<TSpaceCode>& rooms) {
    const double sameRow = 0.1 * DocGetUnitFactor();  // a tenth of a millimetre
    std::ranges::stable_sort(rooms, {}, [](const TSpaceCode& room) { return room.position.y; });
    for (auto row = rooms.begin(); row != rooms.end();) {
        const double top = row->position.y + sameRow;
        const auto end =
            std::find_if(row + 1, rooms.end(), [&](const TSpaceCode& room) { return room.position.y >= top; });
        std::ranges::stable_sort(row, end, {}, [](const TSpaceCode& room) { return room.position.x; });
        row = end;
    }
}

}  // namespace

CString IncreaseCodeString(const CString& code) {
    const size_t lastDigit = code.Str().find_last_of(kDigits);
    const int end = lastDigit == std::wstring::npos ? 0 : static_cast<int>(lastDigit) + 1;
    const CString prefix = code.Left(end).TrimRight(kDigits);
    return Format(L"%s%d%s", prefix, NumberOf(code.Left(end).Mid(prefix.GetLength())) + 1, code.Mid(end));
}

CString RoomCodeParts::Text() const {
    constexpr int kMostZeros = 3;
    if (numberLeads) return Format(L"%d%s", number, affix);
    return Format(L"%s%0*d", affix, leadingZeros <= kMostZeros ? leadingZeros + 1 : 1, number);
}

RoomCodeParts ParseRoomCode(const CString& code) {
    RoomCodeParts parts{.affix = code};
    parts.numberLeads = !code.IsEmpty() && parts.affix.TrimRight(kDigits) == code;
    if (parts.numberLeads) parts.affix.TrimLeft(kDigits);
    const int count = code.GetLength() - parts.affix.GetLength();
    CString digits = parts.numberLeads ? code.Left(count) : code.Right(count);
    parts.number = NumberOf(digits);
    if (!parts.numberLeads) parts.leadingZeros = count - digits.TrimLeft(L"0").GetLength();
    return parts;
}

long long GetNextRoomNumber() {
    constexpr long long kBeforeFirst = 1000;  // so that the first room is 1001
    long long highest = kBeforeFirst;
    for (const TSpaceData& room : TSpaceData::GetAllSpaces())
        highest = std::max(highest, ParseRoomCode(room.code).number);
    return highest + 1;
}

void NumberRoomsByPosition(const SelectionSet& rooms, CString& code, double angle) {
    std::vector<TSpaceCode> order;
    for (const AcDbObjectId id : rooms)
        if (const TAcDbObjectPtr<TDbSpace> room(id); room)
            order.push_back({id, WcsToUcs(room->textPosition).Rotated({}, -angle)});
    SortIntoRows(order);

    RoomCodeParts next = ParseRoomCode(code);
    for (const TSpaceCode& entry : order) {
        if (const TAcDbObjectPtr<TDbSpace> room(entry.id, AcDb::kForWrite); room) room->code = next.Text();
        ++next.number;
    }
    code = next.Text();
}
