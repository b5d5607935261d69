// Room codes such as 1001, A101 or 12号: their successors, and numbering rooms by position.
#pragma once

#include "host/base/wide_string.h"
#include "host/editor/selection_set.h"

// The code of a room that stands for a whole building's outline: the building figures tell outlines by it.
inline constexpr const wchar_t* kOutlineRoomCode = L"0";

// One more than the whole number that the digits write, without leading zeros.
CString NextWholeNumber(const CString& digits);

// The code with its last run of digits one higher, without leading zeros. A code without digits gets a 1 in front.
CString IncreaseCodeString(const CString& code);

// Numbers are decimal digits without leading zeros, "0" for none, so that a code of any length counts on exactly.
struct RoomCodeParts {
    CString affix;  // the code without its number
    CString number = L"0";
    bool numberLeads = false;
    int leadingZeros = 0;  // of a number at the end

    CString Text() const;
    void CountOn();
};

// The number is the one that the code ends with, else the one that it starts with.
RoomCodeParts ParseRoomCode(const CString& code);

// One more than the highest number in the codes of the drawing's rooms, and at least 1001.
CString GetNextRoomNumber();

// Gives the rooms consecutive codes, row by row from below and from the left, as seen in the UCS turned by the angle.
// `code` is the first one, and becomes the one that would follow the last.
void NumberRoomsByPosition(const SelectionSet& rooms, CString& code, double angle);
