// The dialog of THatchArea: the picked hatches' areas by pattern or by layer, each with a reduction factor.
#pragma once

#include "module/rooms/statistics/area_sheets.h"
#include "package/services/pick_sets.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_HATCH_AREA = 40224;

struct THatchAreaRec {
    CString name;
    double area = 0;  // square metres
    CString factor = L"1.0";
    AcDbObjectId sample;  // the last hatch of the group
};
using HatchGroups = std::vector<THatchAreaRec>;

// With the decimals chosen in the dialog.
CString FormatHatchArea(double area);

class THatchAreaEditGrid : public WDGrid {
public:
    THatchAreaEditGrid();

    void Show(const HatchGroups& groups);
    // As the user has edited, moved and deleted them.
    HatchGroups Groups() const;

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    bool OnBeforeDeleteRow() override;
    void OnBeforeRefresh(WDGridCell& cell) override;
};

class CHatchAreaDlg : public CInterruptingDlg {
public:
    enum Control {
        kLegend = 5651,
        kSelect = 40225,
        kMakeTable = 40226,
        kGrid = 40227,
        kByPattern = 40228,
        kByLayer = 40229,
        kPrecision = 40233,
    };

    explicit CHatchAreaDlg(CWnd* parent = nullptr);
    ~CHatchAreaDlg() override;

    bool GroupsByLayer() const;
    bool WantsTable() const { return wantsTable_; }
    bool WantsLegend() const { return legend_ && !GroupsByLayer(); }
    HatchGroups Groups() const { return grid_.Groups(); }

    // Asks for hatches until Enter, and shows their groups. RTNORM, RTNONE with nothing picked, or RTCAN.
    int SelectHatches();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnGroupingChanged();
    void ShowGrouping();

    THatchAreaEditGrid grid_;
    HatchGroups otherGroups_;  // of the grouping that is not shown
    bool legend_ = false;
    bool wantsTable_ = false;
};
