// The household types of a building: their areas, and how many of each stand on each floor.
#pragma once

#include "module/rooms/households/building.h"

// Square metres, summed over households.
struct HouseAreas {
    double space = 0;  // S1
    double wall = 0;
    double balcony = 0;
    double inner = 0;
    double shared = 0;
    double building = 0;
    double dwelling = 0;  // S1 + S2
    double wholeBalcony = 0;

    double DwellingShare() const { return dwelling - space; }  // S2
    void Add(const HouseAreas& other, int times = 1);
};

// With its upper parts.
HouseAreas AreasOf(const TBAHouse& house);

struct TBAHouseData {
    CString name;
    int floors = 1;  // a duplex is a type of its own beside flats of the same name
    CString type;
    HouseAreas areas;         // of the first household of that name
    std::vector<int> counts;  // by the building's floor records
    int totalCount = 0;       // with each record as often as it has floors
};

// Ascending by name, then by floors; names that differ only in case are one type.
using TBAHouseDataList = std::vector<TBAHouseData>;
TBAHouseDataList ListHouseTypes(const TBABuilding& building);
