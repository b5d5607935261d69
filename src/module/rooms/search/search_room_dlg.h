// The options that stand beside the drawing while the walls for a room search are picked. It edits "room_options.h".
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_SEARCH_ROOM = 5099;
inline constexpr int IDD_UPDATE_ROOM = 5103;

class CSearchRoomDlg : public CModelessDialog {
public:
    enum Control {
        kSlabThickness = 5069,
        kBuildingArea = 5154,
        kShowArea = 5166,
        kFloor3D = 5167,
        kMask = 5168,
        kShowUnit = 5169,
        kNameOnly = 5170,
        kCodeOnly = 5171,
        kIgnoreColumns = 5172,
        kStartCode = 5173,
        kIdentifyInOut = 5174,
        kShowName = 5426,
        kShowCode = 5427,
        kBalconyArea = 56442,
        kDeductColumns = 56443,
        kSmallAsHole = 56444,
        kHoleLimit = 56445,
        kShowOutline = 56446,
    };

    // These two read and write the options that last from one start of the program to the next.
    explicit CSearchRoomDlg(int templateId);
    ~CSearchRoomDlg() override;

    // Takes the controls' values and removes the window.
    void Finish();
    // The choice of IDD_UPDATE_ROOM between name and code.
    bool ShowsCodeOnly() const { return displayChoice_ == kCodeOnly - kNameOnly; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableControls();
    void TakeSlabThickness();
    void TakeHoleLimit();

    int displayChoice_;
};
