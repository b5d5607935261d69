// The options that the room commands share while the program runs.
#pragma once

#include "host/base/wide_string.h"

// What a new room shows.
inline bool g_bDimName = true;
inline bool g_bDimCode = false;
inline bool g_bDimArea = true;
inline bool g_bDimUnit = true;
inline bool g_bFloor3D = true;
inline bool g_bMask = true;
inline bool g_bShowSpaceOutline = false;
inline double g_dSlabThick = 120;         // millimetres
inline CString g_strSpaceCode = L"1001";  // of the next room

// What the room search does besides making rooms.
inline bool g_bMakeExtSpace = true;  // a room for the whole building
inline bool g_bIgnoreColumn = true;  // whose outline does not go round columns
inline bool g_bIdentifyInOut = true;
inline bool g_bCreateBalconyArea = true;
inline bool g_bMinusColArea = false;
inline bool g_bSpaceAreaLess = false;  // a room below g_strLimitHoleArea square metres is a hole
inline CString g_strLimitHoleArea = L"0.5";

// The size limits of a room, in square metres, read from this file of the system folder.
inline constexpr wchar_t kSpaceLimitsFile[] = L"kyvspace.ini";
inline double g_dMinSpace = 0;
inline bool g_bMaxSpaceLimit = false;
inline double g_dMaxSpace = 0;

// Sets the drawing's room display flags (kSpaceShowArea...) and has every room of it show its label so.
void ShowAllRoomsWith(int displayFlags);

// Reads the size limits from kyvspace.ini; one that is missing there stays as it is.
void LoadSpaceLimits();

// Checks an area in square metres: false when it is too small. One that is too large passes, after a message box.
bool AcceptSpaceSize(double area);
