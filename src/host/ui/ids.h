// The control ids and dialog results that every dialog shares.
#pragma once

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 9;

namespace ui {
inline constexpr int kNoId = -1;
}
