// TGroupFloor: the floors of the open project stacked at their elevations in a new 3D drawing, either as external
// references or inserted with their building objects turned into closed polyface meshes.
#pragma once

#include "host/ui/dialog.h"
#include "package/floors/floor_data.h"

inline constexpr int IDD_GROUP_FLOOR = 173;

class CGroupFloorDlg : public CDialog {
public:
    enum Control {
        kReference = 5067,
        kExcludeInnerWalls = 1022,
        kAsSolids = 1097,
        kAsFaces = 1098,
        kRemoveFloorLines = 5084,
    };
    enum ExplodeMode { kSolids = 0, kFaces = 1 };

    CGroupFloorDlg();

    int explodeMode = kSolids;
    bool excludeInnerWalls = false;
    bool reference = false;
    bool removeFloorLines = false;
    TDPtrList<XFloorData> floors;
    CString modelFile;  // the 3D drawing to make

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
};

// Sets the bit of the current drawing's configuration when `clear` is 0, else clears it. False without a drawing.
bool DocSetConfigFlag1(int clear);
bool DocSetConfigFlag8(int clear);

void GroupFloorCommand();
// Runs in the new drawing with the settings of the dialog that was accepted, which it then forgets.
void AssembleFloorsCommand();
