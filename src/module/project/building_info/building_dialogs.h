// The dialogs of the building palette: a building's record, and the choice of buildings to delete.
#pragma once

#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/tree_combo.h"
#include "package/entities/floors/building_store.h"

inline constexpr int IDD_BUILDING_RECORD = 57318;
inline constexpr int IDD_BUILDING_RECORD_CROWDING = 57330;
inline constexpr int IDD_BUILDING_RECORD_CLIMATE = 57331;
inline constexpr int IDD_BUILDING_RECORD_FOOTPRINT = 57332;
inline constexpr int IDD_DELETE_BUILDINGS = 57317;

// The lines of the palette's summary of a record; those of empty values are left out.
std::vector<CString> SummaryLines(const TDbBuildingInfo& info);

// The value lists of the record dialog, read from ArchInfo.xml in the system folder.
struct BuildingLists {
    using Use = TreeComboItem;
    std::vector<Use> uses;  // the top level are the use categories
    struct Category {
        CString use;
        CString name;
    };
    std::vector<Category> categories;
    std::vector<CString> fireRatings;
    std::vector<TreeComboItem> cities;  // under MERDO
    std::vector<CString> climates;

    // The categories of one use category, in file order.
    std::vector<CString> CategoriesOf(const CString& use) const;
};
// None, with a message, when the file is missing or unreadable.
std::optional<BuildingLists> ReadBuildingLists();

// "建筑概况": a new building's record, or an existing one's after LoadFromRecord. The edition, g_nProductId, chooses
// the layout and the fields beyond the common ones.
class CCreateArchInfo : public CDialog {
public:
    enum Control {
        kName = 57326,
        kCity = 57303,
        kClimate = 57304,
        kFootprintArea = 57322,
        kCrowded = 57327,
        kUse = 5162,
        kCategory = 1002,
        kFireRating = 57323,
        kFloors = 57319,
        kHeight = 57320,
        kHeightDifference = 57321,
    };

    explicit CCreateArchInfo(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& name, const TDbBuildingInfo& info);
    // The message, and false, for a record that may not be stored.
    bool Validate();
    // False when the record could not be written.
    bool SaveToDrawing() const;
    const CString& Name() const { return name_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void FillCategories(const CString& keep);
    bool HasClimate() const;
    bool HasFootprint() const;
    bool HasCrowding() const;

    int edition_;
    std::optional<BuildingLists> lists_;
    CString name_;
    CString previousName_;
    TDbBuildingInfo info_;
    bool crowded_ = false;
    bool modify_ = false;
};

// "删除建筑": ticks among the buildings offered.
class CDeleteArchInfo : public CDialog {
public:
    enum Control { kList = 555557 };

    CDeleteArchInfo(std::vector<CString> names, CString current, CWnd* parent = nullptr);

    const std::vector<CString>& Chosen() const { return chosen_; }
    bool CurrentDeleted() const { return currentDeleted_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> names_;
    CString current_;
    std::vector<CString> chosen_;
    bool currentDeleted_ = false;
};
