// The code of a room, by which the building figures tell outlines from rooms.
#pragma once

#include "package/entities/rooms/space.h"

// The code of a room that stands for a whole building's outline.
inline constexpr const wchar_t* kOutlineRoomCode = L"0";

inline CString GetSpaceCode(const TSpaceData& room) {
    return room.code;
}
