#include "module/rooms/households/house_types.h"

#include <algorithm>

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

TBAHouseDataList ListHouseTypes(const TBABuilding& building) {
    const std::vector<TBAFloor>& floors = building.GetFloors();
    TBAHouseDataList types;
    for (size_t i = 0; i < floors.size(); ++i)
        for (const TBAHouse& house : floors[i].GetHouses()) {
            if (house.IsHouseUp()) continue;
            auto type = std::ranges::lower_bound(types, house.GetName(), LessNoCase(), &TBAHouseData::name);
            if (type == types.end() || !type->name.EqualsNoCase(house.GetName()))
                type = types.insert(
                    type, {house.GetName(), house.GetHouseType(), AreasOf(house), std::vector<int>(floors.size())});
            ++type->counts[i];
            type->totalCount += GetFloorCount(floors[i].GetLayerNo());
        }
    return types;
}
