// A residential building as floors of households, and the sharing of its common area. The formulas are in
// docs/areas.md. The model copies what it needs from the drawings; all its areas are square metres.
#pragma once

#include <memory>
#include <vector>

#include "host/editor/selection_set.h"
#include "module/rooms/room_names.h"

class TDbSpace;
class TProjectFloor;

// A household on one floor. The areas of a duplex's parts are kept apart.
class TBAHouse {
public:
    explicit TBAHouse(const TDbSpace& outline);

    // Reads the user's name classes, by which GetHouseType counts.
    static void LoadNameClasses();

    const CString& GetName() const { return name_; }  // of its type
    const CString& GetCode() const { return code_; }  // the household number
    // Such as "2室1厅1卫", with the rooms of its upper parts.
    CString GetHouseType() const;

    // By the rules of property surveying.
    double GetSpaceArea() const { return space_; }
    double GetWallArea() const { return wall_; }
    double GetBalconyArea() const { return balcony_; }
    double GetBuildArea() const { return space_ + wall_; }
    double GetBuildAreaEx() const { return GetBuildArea() + balcony_; }
    double GetSharedArea() const { return shared_; }
    double GetStatisticsBuildArea() const { return GetBuildAreaEx() + shared_; }

    // By the dwelling standard: its part of the floor without balconies, and its balconies in full.
    double GetStatisticsBuildAreaEx() const { return dwelling_; }
    double GetBalconyAreaEx() const { return wholeBalcony_; }

    bool IsHouseUp() const { return isUp_; }
    const TBAHouse* GetHouseUp() const { return up_; }

private:
    friend class TBAFloor;
    friend class TBABuilding;

    void AddInside(const TDbSpace& room);
    void AddBalcony(const TDbSpace& balcony);
    int CountRooms(NameClass nameClass) const;

    CString name_;
    CString code_;
    std::vector<CString> roomNames_;
    double space_ = 0;
    double wall_ = 0;
    double uncounted_ = 0;  // the other half of rooms that count half
    double balcony_ = 0;
    double wholeBalcony_ = 0;
    double shared_ = 0;
    double dwelling_ = 0;
    const TBAHouse* up_ = nullptr;
    bool isUp_ = false;
};

// One plan, which may stand for several floors.
class TBAFloor {
public:
    // Floor 1, of the rooms among the picked objects.
    explicit TBAFloor(const SelectionSet& picked);
    // A row of the open project's floor table. It is empty when its drawing cannot be read.
    explicit TBAFloor(const TProjectFloor& row);

    // Shares the common area among this floor's own households.
    void Share();

    const CString& GetLayerNo() const { return layerNo_; }
    const std::vector<TBAHouse>& GetHouses() const { return houses_; }
    int GetOutlineNum() const { return outlineCount_; }

    // Sums over the households; GetHouseArea is that of their inner areas with balconies.
    double GetHouseBalconyArea() const { return Sum(&TBAHouse::GetBalconyArea); }
    double GetHouseSpaceArea() const { return Sum(&TBAHouse::GetSpaceArea); }
    double GetHouseArea() const { return Sum(&TBAHouse::GetBuildAreaEx); }
    double GetShareArea() const { return common_; }
    double GetStatisticsBuildArea() const { return GetHouseArea() + common_; }

private:
    friend class TBABuilding;

    void Divide(const std::vector<const TDbSpace*>& rooms);
    // Answers the household of each outline.
    std::vector<size_t> TakeHouseholds(const std::vector<const TDbSpace*>& outlines);
    // The common area and the households' parts of the floor by the dwelling standard.
    void ShareWithinFloor(double enclosed, double commonBalconies);
    void SetShareRatio(double common, double inner);
    double Sum(double (TBAHouse::*area)() const) const;

    CString layerNo_ = L"1";
    std::vector<TBAHouse> houses_;
    int outlineCount_ = 0;
    double common_ = 0;
};

// How many floors a text such as "2~5" names.
int GetFloorCount(const CString& floorName);

class TBABuilding {
public:
    TBABuilding() = default;
    TBABuilding(const TBABuilding&) = delete;
    TBABuilding& operator=(const TBABuilding&) = delete;

    void Append(TBAFloor floor) { floors_.push_back(std::move(floor)); }
    void Clear() { floors_.clear(); }
    const std::vector<TBAFloor>& GetFloors() const { return floors_; }

    // Shares the common area of all floors among all households.
    void ShareInBuilding();
    // Chains the households of one number from the lowest floor upwards. Call it once, after the last Append.
    void FindHouseUp();

private:
    std::vector<TBAFloor> floors_;
};
