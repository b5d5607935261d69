// The dialog that stands beside the drawing during TWALL and holds the values of the next wall.
#pragma once

#include "module/app/wall_kinds.h"
#include "module/walls/wall_width_panel.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_DRAW_WALL = 180;

enum WallDrawMode : int { kDrawStraight = 0, kDrawArc = 1, kDrawRectangle = 2 };
inline int g_nWallDrawMode = kDrawStraight;

class CDrawWallDlg : public CModelessDialog {
public:
    enum Control {
        kMaterial = 1022,
        kUsage = 1023,
        kHeight = 1065,
        kBaseHeight = 5027,
        kLeftWidth = 5109,
        kRightWidth = 5110,
        kStraightTool = 32814,
        kArcTool = 32778,
        kRectangleTool = 32779,
        kSnapTool = 32781,
        kPickTool = 32782,
        kModuleTool = 32910,
    };

    explicit CDrawWallDlg(CWnd* parent = nullptr);
    ~CDrawWallDlg() override;

    // Each reads the controls first, if a person has changed one since. The dialog shows millimetres; these give
    // drawing units.
    double GetLeftWidth();
    double GetRightWidth();
    double GetBaseElevation();
    double GetWallHeight();
    const WallMaterial& GetMaterialStyle();
    const WallPurpose& GetUsageAndCatalog();

    void SetMode(int mode);
    // Takes the values of a wall that the user picks.
    void PickReferenceWall();
    // Cheap when nothing has changed.
    void SaveSettings();

    bool promptActive = false;  // a segment prompt waits, and takes the mode buttons' keywords

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override;

private:
    // A dragged wall asks for its widths at every move of the pointer, and reading every control each time
    // would cost a quarter of the drawing time.
    void ReadChangedControls();
    void OnModeTool(int mode, const CString& keyword);
    void ToggleSnap();
    void LoadMaterial();
    void LoadUsage();
    void LoadBaseHeight();
    void SaveMaterial();
    void SaveUsage();
    void SaveBaseHeight();
    void FillWidthList();
    void SaveWidthPair();
    void DeleteWidthPair();

    WallWidthPanel panel_{*this, kLeftWidth, kRightWidth};
    CString height_ = kFloorHeightText;
    CString baseHeight_ = L"0";
    int material_ = -1;
    int usage_ = 0;
    int savedOsmode_ = 0;
    CString lastSavedPair_;
    bool controlsChanged_ = true;
};
