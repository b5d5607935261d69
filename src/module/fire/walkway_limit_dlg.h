// 规范限值选择 of the walkway dialog: the largest walking distances of the fire codes for the chosen position of the
// walkway's door, with or without an automatic extinguishing system. A double click on a row takes its distance.
#pragma once

#include <map>

#include "module/fire/limit_pickers.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_WALKWAY_STANDARD_RANGE = 40274;

// The door positions that the table's TypeOfEvacuationWalkway names, in the order offered.
inline const std::vector<CString> kWalkwayDoorPositions = {
    L"两个安全出口之间",   L"两个安全出口之间（敞开式外廊）",   L"两个安全出口之间（敞开楼梯间）",
    L"袋形走道两侧或尽端", L"袋形走道两侧或尽端（敞开式外廊）", L"袋形走道两侧或尽端（敞开楼梯间）"};

struct SWalkwayLimitRecord {
    CString function, resistance, distance;
};
// By FireCodeGroupKey of the code the rows come from; rows of one code in the table's order.
using WalkwayLimits = std::multimap<CString, SWalkwayLimitRecord>;

// The rows of the door position, with the distance for a system or without; false when the database cannot be read or
// has no table.
bool ReadEvacuationDistances(WalkwayLimits& limits, bool withoutSystem, const CString& doorPosition);

class CWalkwayStandardRangeDlg : public CModelessDialog {
public:
    enum Control {
        kDoorPosition = 40291,
        kWithSystem = 40282,
        kWithoutSystem = 40284,
        kGrid = 40235,
    };

    explicit CWalkwayStandardRangeDlg(CWnd* parent = nullptr);

    // In metres; kNothingPicked when nothing was picked.
    double GetDistance() const { return distance_; }

protected:
    void OnInitDialog() override;
    void OnClose() override;

private:
    void LoadRows();
    void TakeRow();

    WDGrid grid_;
    double distance_ = kNothingPicked;
    int withoutSystem_ = 1;
    int doorPosition_ = 0;
};
