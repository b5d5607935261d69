/*
 * Counts room codes on and numbers rooms by position, with numbers kept as digit strings so that
 * their length is not limited by an integer type. ParseRoomCode splits a code into number and
 * affix, CountOn raises the number, and Text joins them again. Successor and IsBelow work on
 * digits alone and rely on NumberOf to have removed leading zeros.
 */
#include "module/rooms/room_codes.h"

#include <algorithm>

#include "module/app/coordinates.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"

namespace {

constexpr const wchar_t* kDigits = L"0123456789";

// "007" gives "7", and "000" or no digits at all give "0".
CString NumberOf(CString digits) {
    digits.TrimLeft(L"0");
    return digits.IsEmpty() ? CString(L"0") : digits;
}

// Trailing nines turn to zeros and the digit before them goes up: "199" gives "200". When nothing
// but nines was there, a 1 goes in front: "99" gives "100".
CString Successor(CString number) {
    int digit = number.GetLength() - 1;
    for (; digit >= 0 && number[digit] == L'9'; --digit)
        number.SetAt(digit, L'0');
    if (digit < 0) return L"1" + number;
    number.SetAt(digit, static_cast<wchar_t>(number[digit] + 1));
    return number;
}

// Without leading zeros the longer number is the greater, so "999" is below "1000". Comparing as
// text alone would say the opposite.
bool IsBelow(const CString& a, const CString& b) {
    return a.GetLength() != b.GetLength() ? a.GetLength() < b.GetLength() : a < b;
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
        // A row is measured from its lowest room, not from neighbour to neighbour. With a
        // tolerance of 0.1, heights 0, 0.06 and 0.12 make two rows, the last room starting the
        // second.
        const double top = row->position.y + sameRow;
        const auto end =
            std::find_if(row + 1, rooms.end(), [&](const TSpaceCode& room) { return room.position.y >= top; });
        std::ranges::stable_sort(row, end, {}, [](const TSpaceCode& room) { return room.position.x; });
        row = end;
    }
}

}  // namespace

CString NextWholeNumber(const CString& digits) {
    return Successor(NumberOf(digits));
}

// "A-09B" is cut after its last digit into "A-", "09" and "B", and gives "A-10B".
CString IncreaseCodeString(const CString& code) {
    const size_t lastDigit = code.Str().find_last_of(kDigits);
    const int end = lastDigit == std::wstring::npos ? 0 : static_cast<int>(lastDigit) + 1;
    const CString prefix = code.Left(end).TrimRight(kDigits);
    return prefix + NextWholeNumber(code.Left(end).Mid(prefix.GetLength())) + code.Mid(end);
}

CString RoomCodeParts::Text() const {
    constexpr int kMostZeros = 3;
    if (numberLeads) return number + affix;
    // The width is held while counting: "A007" has two leading zeros, so its width is 3 and "A009"
    // is followed by "A010". With more than three leading zeros, no padding is written.
    const int width = leadingZeros <= kMostZeros ? leadingZeros + 1 : 1;
    return affix + CString(std::wstring(std::max(width - number.GetLength(), 0), L'0')) + number;
}

void RoomCodeParts::CountOn() {
    number = Successor(number);
}

RoomCodeParts ParseRoomCode(const CString& code) {
    RoomCodeParts parts{.affix = code};
    // Trimming digits from the end changes nothing when the code ends otherwise, so the number is
    // then sought in front: "12号" gives 12 and "号". "1001" counts as a number at the end, with an
    // empty affix.
    parts.numberLeads = !code.IsEmpty() && parts.affix.TrimRight(kDigits) == code;
    if (parts.numberLeads) parts.affix.TrimLeft(kDigits);
    const int count = code.GetLength() - parts.affix.GetLength();
    CString digits = parts.numberLeads ? code.Left(count) : code.Right(count);
    // NumberOf trims a copy, so the zeros are still there to be counted in the next step.
    parts.number = NumberOf(digits);
    if (!parts.numberLeads) parts.leadingZeros = count - digits.TrimLeft(L"0").GetLength();
    return parts;
}

// Affixes are disregarded: "A1500" as the highest code gives 1501.
CString GetNextRoomNumber() {
    CString highest = L"1000";  // so that the first room is 1001
    for (const TSpaceData& room : TSpaceData::GetAllSpaces())
        if (CString number = ParseRoomCode(room.code).number; IsBelow(highest, number)) highest = std::move(number);
    return Successor(highest);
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
        // Counts on even when a room could not be opened for writing, so that room's code is left
        // out of the sequence.
        next.CountOn();
    }
    code = next.Text();
}
