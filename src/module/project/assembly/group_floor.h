// TGroupFloor: the floors of the open project stacked at their elevations in a new 3D drawing, either as external
// references or inserted with their building objects turned into polyface meshes: a closed one for each body, or one
// for each layer of an object.
#pragma once

#include "package/floors/floor_data.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_GROUP_FLOOR = 173;

// Modeless: it stays beside the drawing, and outlives its window once accepted, for the new drawing to read.
class CGroupFloorDlg : public CModelessDialog {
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
    void OnCancel() override;
    void OnClose() override;

private:
    void Forget();
};

// Sets the bit of the current drawing's configuration when `clear` is 0, else clears it. False without a drawing.
bool DocSetConfigFlag1(int clear);
bool DocSetConfigFlag8(int clear);

void GroupFloorCommand();
// Runs in the new drawing with the settings of the dialog that was accepted, which it then forgets.
void AssembleFloorsCommand();
