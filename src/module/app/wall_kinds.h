// The materials and usages that every wall dialog offers, in the order of their lists.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

class TDbWall;

struct WallMaterial {
    const wchar_t* name;
    int style;             // WallStyle
    const wchar_t* group;  // under which the wall editor finds its width pairs
};

struct WallPurpose {
    const wchar_t* name;
    int usage;    // WallUsage
    int catalog;  // WallCatalog
};

// An index outside the list gives brick, or an inner wall.
const WallMaterial& WallMaterialAt(int index);
const WallPurpose& WallPurposeAt(int index);
std::vector<CString> WallMaterialNames();
std::vector<CString> WallPurposeNames();

// The wall's place in the list, or `otherwise` when the list has nothing like it.
int MaterialIndexOf(const TDbWall& wall, int otherwise = 0);
int PurposeIndexOf(const TDbWall& wall, int otherwise = 0);

// The entries of the height and base-height combos.
inline constexpr wchar_t kFloorHeightText[] = L"当前层高";
std::vector<CString> HeightChoices();
std::vector<CString> BaseHeightChoices();
// The floor height for kFloorHeightText, else the text's number.
double HeightFromText(const CString& text);

// Notes in a wall that is open for write the hatch of its material, if the hatch list has one.
void StoreMaterialHatch(TDbWall& wall);
