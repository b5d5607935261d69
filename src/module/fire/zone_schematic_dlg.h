// 分区示意: what TFireZoneShow copies into the schematic of the compartments, and whether it deletes the source
// drawing's compartments afterwards. Kept in the record "FireZone\Schematic", which the destructor writes whatever way
// the dialog was closed.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FIRE_ZONE_SCHEMATIC = 40237;

struct FireZoneSchematicOptions {
    int axisNet = 1;
    int labels = 1;
    int hatch = 1;
    int stairs = 1;
    int exits = 1;
    int deleteSource = 0;  // the plan keeps its compartments unless the user asks
};
inline FireZoneSchematicOptions g_fireZoneSchematic;

class CFireZoneSchematicDlg : public CModelessDialog {
public:
    enum Control {
        kAxisNet = 40239,
        kLabels = 40240,
        kHatch = 5217,
        kStairs = 40242,
        kStairsLabel = 40244,
        kExits = 40243,
        kExitsLabel = 40245,
        kDeleteSource = 40238,
    };

    explicit CFireZoneSchematicDlg(CWnd* parent = nullptr);
    ~CFireZoneSchematicDlg() override;

    static const FireZoneSchematicOptions& Options() { return g_fireZoneSchematic; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
