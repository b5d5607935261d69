// The buildings recorded in a drawing, each with its towers, in the order they were added. Names are never empty and
// never repeat: a building's among the buildings, a tower's among its building's towers.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_ptr.h"
#include "host/db/objects.h"

// The record of one building. Every value is text as the user typed it; an empty one was not given.
class TDbBuildingInfo {
public:
    const CString& GetBuildingUse() const { return use_; }
    void SetBuildingUse(const CString& value) { use_ = value; }
    const CString& GetBuildingCity() const { return city_; }
    void SetBuildingCity(const CString& value) { city_ = value; }
    const CString& GetBuildingClimatee() const { return climate_; }
    void SetBuildingClimatee(const CString& value) { climate_ = value; }
    const CString& GetBuildingType() const { return type_; }
    void SetBuildingType(const CString& value) { type_ = value; }
    const CString& GetBuildingFireRating() const { return fireRating_; }
    void SetBuildingFireRating(const CString& value) { fireRating_ = value; }
    const CString& GetBuildingFloorNum() const { return floors_; }
    void SetBuildingFloorNum(const CString& value) { floors_ = value; }
    const CString& GetBuildingHigh() const { return height_; }
    void SetBuildingHigh(const CString& value) { height_ = value; }
    const CString& GetBuildingInAndOutHeightDir() const { return heightDifference_; }
    void SetBuildingInAndOutHeightDir(const CString& value) { heightDifference_ = value; }
    const CString& GetBuildingArea() const { return area_; }
    void SetBuildingArea(const CString& value) { area_ = value; }
    // "1" for a crowded building.
    const CString& GetBuildingDense() const { return dense_; }
    void SetBuildingDense(const CString& value) { dense_ = value; }

    void Fields(FieldVisitor& fields);
    bool operator==(const TDbBuildingInfo&) const = default;

private:
    CString use_;
    CString city_;
    CString climate_;
    CString type_;
    CString fireRating_;
    CString floors_;
    CString height_;
    CString heightDifference_;
    CString area_;
    CString dense_;
};

class TDbBuildingManager : public AcDbClass<TDbBuildingManager, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_BUILDINGS";

    struct Building {
        CString name;
        TDbBuildingInfo info;
        std::vector<CString> towers;
        void Fields(FieldVisitor& fields);
    };

    void Fields(FieldVisitor& fields) override;

    void GetAllBuildingName(std::vector<CString>& names) const;
    // False for a building that is not there.
    bool GetBuildingAllTowerName(const CString& building, std::vector<CString>& towers) const;
    bool GetBuildingInfo(const CString& name, TDbBuildingInfo& info) const;
    bool HasBuilding(const CString& name) const { return Find(name) != nullptr; }

    // False for an empty name or one in use.
    bool AddBuildingInfo(const CString& name, const TDbBuildingInfo& info);
    // False for a building that is not there.
    bool ModifyBuildingInfo(const CString& name, const TDbBuildingInfo& info);
    // False when the old one is not there, or the new name is empty or another building's.
    bool ModifyBuildingName(const CString& oldName, const CString& newName);
    bool AddTower(const CString& building, const CString& tower);
    bool ModifyTowerName(const CString& building, const CString& oldName, const CString& newName);
    bool DeleteBuildingInfo(const CString& name);

private:
    const Building* Find(const CString& name) const;
    Building* Find(const CString& name);

    std::vector<Building> buildings_;
};

// The store of that drawing, the current one by default; for read null when the drawing has none, for write made
// when missing.
TAcDbObjectPtr<TDbBuildingManager> GetDwgBuildingManagerGlobal(AcDb::OpenMode mode = AcDb::kForRead,
                                                               AcDbDatabase* database = nullptr);
