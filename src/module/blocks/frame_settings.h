// The values of the last title frame placed, and up to ten custom sheet sizes, kept in DataStore.dbf as rows of
// type 20; the chosen institute set in the settings store.
#pragma once

#include <vector>

#include "module/blocks/frame_geometry.h"

struct FrameSettings {
    TitleFrameChoice choice;
    int pageIndex = 0;    // in the lengthened list of the size
    int customIndex = 0;  // in the custom list; -1 when the last frame had a standard size
    CString modelScale = L"100";
    CString paperScale = L"1";
    std::vector<CString> customSizes;  // "length*width", the newest first
};

inline constexpr int kMostCustomSizes = 10;

// Values without a row keep what they hold. False, having told the user, when the table cannot be had.
bool LoadFrameSettings(FrameSettings& settings);
// Rewrites the rows that exist; a custom size goes to the top of the list, which keeps ten.
bool SaveFrameSettings(FrameSettings& settings);

int LoadOfficeChoice();
void SaveOfficeChoice(int index);
