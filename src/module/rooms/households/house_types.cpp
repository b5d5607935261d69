/*
 * Groups a building's households into types and adds up their areas. A duplex is handled through
 * its lowest part: AreasOf and FloorsOf follow the GetHouseUp chain to its null end, and
 * ListHouseTypes passes over the upper parts. The chain must therefore be built before the
 * listing; without it each part counts as a flat.
 */
#include "module/rooms/households/house_types.h"

#include <algorithm>

// Times stands for repeated floors: an inner area of 80 added with times 4 raises the sum by 320.
void HouseAreas::Add(const HouseAreas& other, int times) {
    for (const auto area :
         {&HouseAreas::space, &HouseAreas::wall, &HouseAreas::balcony, &HouseAreas::inner, &HouseAreas::shared,
          &HouseAreas::building, &HouseAreas::dwelling, &HouseAreas::wholeBalcony})
        this->*area += times * (other.*area);
}

HouseAreas AreasOf(const TBAHouse& house) {
    HouseAreas areas;
    for (const TBAHouse* part = &house; part; part = part->GetHouseUp())
        areas.Add({.space = part->GetSpaceArea(),
                   .wall = part->GetWallArea(),
                   .balcony = part->GetBalconyArea(),
                   .inner = part->GetBuildAreaEx(),
                   .shared = part->GetSharedArea(),
                   .building = part->GetStatisticsBuildArea(),
                   .dwelling = part->GetStatisticsBuildAreaEx(),
                   .wholeBalcony = part->GetBalconyAreaEx()});
    return areas;
}

int FloorsOf(const TBAHouse& house) {
    int floors = 0;
    for (const TBAHouse* part = &house; part; part = part->GetHouseUp())
        ++floors;
    return floors;
}

TBAHouseDataList ListHouseTypes(const TBABuilding& building) {
    const std::vector<TBAFloor>& floors = building.GetFloors();
    TBAHouseDataList types;
    using Key = std::pair<CString, int>;
    const auto keyOf = [](const TBAHouseData& type) { return Key(type.name, type.floors); };
    const auto less = [](const Key& left, const Key& right) {
        return LessNoCase()(left.first, right.first) ||
               (left.first.EqualsNoCase(right.first) && left.second < right.second);
    };
    for (size_t i = 0; i < floors.size(); ++i)
        for (const TBAHouse& house : floors[i].GetHouses()) {
            if (house.IsHouseUp()) continue;
            const Key key(house.GetName(), FloorsOf(house));
            // The list stays sorted through every insertion, which this search relies on. "A" and
            // "a" of one floor each meet in one entry, while an "A" of two floors gets its own
            // right after it.
            auto type = std::ranges::lower_bound(types, key, less, keyOf);
            if (type == types.end() || !type->name.EqualsNoCase(key.first) || type->floors != key.second)
                type = types.insert(type, {house.GetName(), key.second, house.GetHouseType(), AreasOf(house),
                                           std::vector<int>(floors.size())});
            ++type->counts[i];
            // A household on the record "2~5" adds 1 to that record's count but 4 to the total.
            type->totalCount += GetFloorCount(floors[i].GetLayerNo());
        }
    return types;
}
