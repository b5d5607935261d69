/*
 * Works out the areas of households from room outlines, first for each floor and then for the
 * whole building. Divide merges the household outlines of a floor, gives the other rooms to the
 * households that hold them and takes what remains of the enclosed area as common. Sharing that
 * common area is a later step, done either floor by floor or with one ratio for the building.
 * FindHouseUp links the parts of a household on different floors, and room counts then follow
 * these links.
 */
#include "module/rooms/households/building.h"

#include <algorithm>
#include <map>

#include "package/entities/rooms/space.h"
#include "package/floors/project.h"
#include "package/floors/project_drawings.h"
#include "package/services/pick_sets.h"

namespace {

using Rooms = std::vector<const TDbSpace*>;

// Shared by all households and empty until LoadNameClasses has run, which must happen before rooms
// are counted by class.
NameClasses g_nameClasses;

Rooms OfType(Rooms rooms, AreaType type) {
    std::erase_if(rooms, [type](const TDbSpace* room) { return room->areaType != type; });
    return rooms;
}

// The first outline that fits wins. The test of the middle against the box is cheap and spares
// most full region tests.
std::optional<size_t> FindHolder(const Rooms& outlines, const TDbSpace& room) {
    const TGGePoly2D path = room.GetPathPoly();
    const AcGePoint3d middle = path.GetExtend().Center();
    for (size_t i = 0; i < outlines.size(); ++i) {
        const TGGePoly2D outline = outlines[i]->GetPathPoly();
        if (outline.GetExtend().Contains2d(middle) && outline.IsRegionInclude(path)) return i;
    }
    return std::nullopt;
}

// An explicit link counts even if the balcony lies outside the household. Without a linked
// household among these, position decides.
std::optional<size_t> FindBalconyOwner(const Rooms& households, const TDbSpace& balcony) {
    const auto linked = std::ranges::find(households, balcony.GetHouseId(), &TDbSpace::objectId);
    if (linked == households.end()) return FindHolder(households, balcony);
    return linked - households.begin();
}

// The building outlines without the openings and balconies in them, and with the shared rooms outside them.
double EnclosedArea(const Rooms& rooms) {
    // A building outline of 200 with a hole of 10 and a balcony of 8 in it, and a shared room
    // outside counted as 15, gives 200 + 15 - 10 - 8 = 197.
    const Rooms outlines = OfType(rooms, kAreaBuilding);
    double area = 0;
    for (const TDbSpace* room : rooms) {
        const int type = room->areaType;
        if (type == kAreaBuilding) area += room->GetArea();
        if (type == kAreaShared && !FindHolder(outlines, *room)) area += room->GetCountedArea();
        if ((type == kAreaHole || type == kAreaBalcony) && FindHolder(outlines, *room)) area -= room->GetArea();
    }
    return area;
}

// Goes by the first number in the list; a floor without numbers sorts as 0.
int LowestFloor(const TBAFloor* floor) {
    const std::vector<int> numbers = StrToIntList(floor->GetLayerNo());
    return numbers.empty() ? 0 : numbers.front();
}

}  // namespace

// The wall area starts as the whole outline, and AddInside takes the rooms off it until the walls
// remain.
TBAHouse::TBAHouse(const TDbSpace& outline) : name_(outline.name), code_(outline.code), wall_(outline.GetArea()) {}

void TBAHouse::LoadNameClasses() {
    for (const NameClass nameClass : {kClassHall, kClassRoom, kClassToilet})
        g_nameClasses[nameClass] = LoadNames(nameClass);
}

// Goes on through the linked parts above, so the lowest part of a duplex answers for all of them.
int TBAHouse::CountRooms(NameClass nameClass) const {
    const auto isOfClass = [&](const CString& name) { return FindClassOfName(g_nameClasses, name) == nameClass; };
    return static_cast<int>(std::ranges::count_if(roomNames_, isOfClass)) + (up_ ? up_->CountRooms(nameClass) : 0);
}

CString TBAHouse::GetHouseType() const {
    return Format(L"%d室%d厅%d卫", CountRooms(kClassRoom), CountRooms(kClassHall), CountRooms(kClassToilet));
}

// Rooms of every type reduce the wall area, which stops at 0 if they overlap. Only ordinary rooms
// count further: one of 20 that is counted as 12 adds 12 to the space and 8 to the uncounted area.
void TBAHouse::AddInside(const TDbSpace& room) {
    wall_ = std::max(0.0, wall_ - room.GetArea());
    if (room.areaType != kAreaRoom) return;
    roomNames_.push_back(room.name);
    space_ += room.GetCountedArea();
    uncounted_ += room.GetArea() - room.GetCountedArea();
}

void TBAHouse::AddBalcony(const TDbSpace& balcony) {
    balcony_ += balcony.GetCountedArea();
    wholeBalcony_ += balcony.GetArea();
}

TBAFloor::TBAFloor(const SelectionSet& picked) {
    Divide(EntitiesOf<TDbSpace>(picked.Ids()));
}

TBAFloor::TBAFloor(const TProjectFloor& row) : layerNo_(row.GetLayerNo()) {
    InspectDrawing(g_project.GetDwgFullName(row.GetName()), [&](const AcDbDatabase& drawing) {
        Rooms rooms = EntitiesOf<TDbSpace>(KyvExport::GetEntByDxf(TDbSpace::kDxfName, &drawing).Ids());
        const TGGeRectAngle frame(row.GetRange().first, row.GetRange().second);
        std::erase_if(rooms, [&](const TDbSpace* room) {
            return row.IsFloorInFrame() && !frame.Contains(room->GetPathPoly().GetExtend().Center());
        });
        // Runs inside the callback because the rooms belong to the drawing being inspected.
        Divide(rooms);
    });
}

void TBAFloor::Divide(const Rooms& rooms) {
    const Rooms households = OfType(rooms, kAreaHousehold);
    outlineCount_ = static_cast<int>(OfType(rooms, kAreaBuilding).size());
    const std::vector<size_t> houseOf = TakeHouseholds(households);

    double commonBalconies = 0;
    for (const TDbSpace* room : rooms) {
        if (room->areaType == kAreaHousehold || room->areaType == kAreaBuilding) continue;
        // A balcony inside a household passes through here too, so that its area doesn't remain as
        // wall, and is then added as a balcony below.
        if (const auto holder = FindHolder(households, *room)) houses_[houseOf[*holder]].AddInside(*room);
        if (room->areaType != kAreaBalcony) continue;
        if (const auto owner = FindBalconyOwner(households, *room))
            houses_[houseOf[*owner]].AddBalcony(*room);
        else
            commonBalconies += room->GetCountedArea();
    }
    // Needs the finished sums of the households, so it follows the loop.
    ShareWithinFloor(EnclosedArea(rooms), commonBalconies);
}

// Answers the position in houses_ for each outline: the codes A, B, A give 0, 1, 0. Outlines
// without a code are never merged.
std::vector<size_t> TBAFloor::TakeHouseholds(const Rooms& outlines) {
    // A household apart in several places has an outline of the same number in each.
    std::vector<size_t> houseOf;
    for (const TDbSpace* outline : outlines) {
        const auto same = std::ranges::find_if(
            houses_, [&](const TBAHouse& house) { return !outline->code.IsEmpty() && house.code_ == outline->code; });
        // Must come before the emplace_back, which can invalidate the iterator. If nothing was
        // found, the difference is the position that the new household is about to take.
        houseOf.push_back(same - houses_.begin());
        if (same == houses_.end())
            houses_.emplace_back(*outline);
        else
            same->wall_ += outline->GetArea();
    }
    return houseOf;
}

void TBAFloor::ShareWithinFloor(double enclosed, double commonBalconies) {
    // With 200 enclosed, households of 80 and 90 and 5 uncounted, 25 remain as indoor common area.
    // The limit at 0 covers households that exceed the building outline.
    double indoorCommon = enclosed;
    for (const TBAHouse& house : houses_)
        indoorCommon -= house.GetBuildArea() + house.uncounted_;
    indoorCommon = std::max(0.0, indoorCommon);
    common_ = indoorCommon + commonBalconies;

    // Spreads the area without balconies by usable space: with 195 in all and 100 usable, a
    // household with a space of 40 gets 78.
    const double usable = GetHouseSpaceArea();
    const double withoutBalconies = Sum(&TBAHouse::GetBuildArea) + indoorCommon;
    for (TBAHouse& house : houses_)
        house.dwelling_ = usable > 0 ? house.space_ * withoutBalconies / usable : 0;
}

double TBAFloor::Sum(double (TBAHouse::*area)() const) const {
    double sum = 0;
    for (const TBAHouse& house : houses_)
        sum += (house.*area)();
    return sum;
}

// Each household bears common area in proportion to its own: 90 out of 300 with 30 in common gives
// 9. Without any inner area the share is 0.
void TBAFloor::SetShareRatio(double common, double inner) {
    for (TBAHouse& house : houses_)
        house.shared_ = inner > 0 ? house.GetBuildAreaEx() * common / inner : 0;
}

// Overwrites the same shares as ShareInBuilding, so whichever ran last counts.
void TBAFloor::Share() {
    SetShareRatio(common_, GetHouseArea());
}

// One drawing can stand for several floors. A name without numbers gives 0, so such a floor adds
// nothing to the totals of the building.
int GetFloorCount(const CString& floorName) {
    return static_cast<int>(StrToIntList(floorName).size());
}

// Takes two passes, as the ratio needs the totals of all floors first. A common area of 20 on a
// drawing that stands for 5 floors weighs 100.
void TBABuilding::ShareInBuilding() {
    double common = 0;
    double inner = 0;
    for (const TBAFloor& floor : floors_) {
        const int count = GetFloorCount(floor.GetLayerNo());
        common += count * floor.GetShareArea();
        inner += count * floor.GetHouseArea();
    }
    for (TBAFloor& floor : floors_)
        floor.SetShareRatio(common, inner);
}

void TBABuilding::FindHouseUp() {
    // Sorts pointers and leaves floors_ in place. The links set below point into the floors'
    // households, so neither list may be rearranged afterwards.
    std::vector<TBAFloor*> upwards;
    for (TBAFloor& floor : floors_)
        upwards.push_back(&floor);
    std::ranges::stable_sort(upwards, {}, LowestFloor);

    // A duplex is counted as often as its lowest part, so its parts must stand for equally many floors.
    using Key = std::pair<CString, int>;
    // Holds the highest part so far for each code and floor count; a part standing for three
    // floors isn't linked to one standing for a single floor.
    std::map<Key, TBAHouse*> tops;
    for (TBAFloor* floor : upwards) {
        // Gathered for the whole floor first, so that two households on one floor are never linked
        // to each other.
        std::map<Key, TBAHouse*> onThisFloor;
        for (TBAHouse& house : floor->houses_)
            if (!house.code_.IsEmpty()) onThisFloor.try_emplace({house.code_, GetFloorCount(floor->layerNo_)}, &house);
        // The exchange makes this part the new top and hands back the one below, null for the
        // first. Parts on floors 1, 2 and 3 thus form a chain from 1 to 2 to 3.
        for (const auto& [key, house] : onThisFloor)
            if (TBAHouse* below = std::exchange(tops[key], house)) {
                below->up_ = house;
                house->isUp_ = true;
            }
    }
}
