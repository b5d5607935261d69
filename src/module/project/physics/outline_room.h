// TExtSpace: the room "外墙轮廓" of code "0" that marks a building's outer outline on a floor drawing, found from the
// walls, curtain walls and columns that enclose it. The building figures take such rooms as a floor's outline.
#pragma once

#include "host/base/wide_string.h"

struct TSpaceData;

inline constexpr wchar_t kOutlineRoomCode[] = L"0";

// The room's code, as it stands.
CString GetSpaceCode(const TSpaceData& room);

void CreateOutlineRoom();
