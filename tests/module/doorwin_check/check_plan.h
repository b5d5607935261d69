// A plan with openings of every kind that the door and window check knows, built in the test's own process.
#pragma once

#include <string>

#include "support/script.h"

// Along the wall y = 0, left to right: door M1021 at 1000, door with window MC1524 at 3000, mother-and-son door
// ZM1521 at 5000, windows C1515 at 7000 and 9000 (the second 1800 high), hole D1020 at 11000, bay window TC1518 at
// 13000, a combined opening ZH2024 at 15000, an elevator door at 17000, a partition door at 19000, an unlabelled door
// of 950 by 2100 at 21000 and one of 1499.6 by 2100 labelled M1521 at 23000. An arc window HC1515 stands alone at
// (0, -5000). A corner window ZJC1215 of two 600 legs at the corner (6000, 5000) of the walls from (0, 5000) and up
// to (6000, 11000), with projections 600 and 500; a band window DC1215 from (5000, -10000) round the corner (6000,
// -10000) to (6000, -9000). A dormer LC0909 at (0, 20000). The texts C1515 on the label layer at (7000, 3000) and on
// layer 0 at (9000, 3000). The block "unit" holds a window C1515 1200 high and is inserted at (0, 30000) and (10000,
// 30000).
void WritePlanOfAllKinds(const std::string& file, double unit = 1);

struct PlannedOpening {
    bool door;
    const wchar_t* label;
    double x;  // along the wall y = 0
    double height;
};
// A wall along y = 0 from -2000 to 30000 with these openings, 1500 wide windows and 1000 wide doors, in millimetres
// times `unit`.
void WriteWallWithOpenings(const std::string& file, const std::vector<PlannedOpening>& openings, double unit = 1);

// A drawing with one window C1515 at the origin, for an external reference.
void WriteReferencedPlan(const std::string& file);

// A window C1515 at the origin whose plan style is a block of this name.
void WriteWindowOfStyle(const std::string& file, const wchar_t* style2dBlock);
