// The dialog that stands beside the drawing during TSpArea, and its settings, which last until the program ends.
#pragma once

#include "module/rooms/query/hatch_panel.h"
#include "module/rooms/statistics/area_sheets.h"

inline constexpr int IDD_SEARCH_AREA = 5100;

enum class AreaQueryMode { Room, Curve, Balcony, Polygon, Hatch, Rectangle, Advanced };

inline constexpr wchar_t kAlongWallFaces[] = L"墙边线";
inline constexpr wchar_t kAlongWallCenters[] = L"墙中线";
inline constexpr wchar_t kAutomaticName[] = L"自动命名";

// The dialog keeps these up to date at every change, so a drag can read them at each step.
struct AreaQuerySettings {
    AreaQueryMode mode = AreaQueryMode::Room;
    bool createRoom = true;
    bool showArea = true;
    bool showUnit = false;
    bool showName = true;
    bool showCode = false;
    bool showOutline = false;
    bool halfForBalconies = true;
    bool halfForOthers = false;
    bool deductColumns = false;
    bool buildingIgnoresColumns = true;
    CString boundary;
    CString name = kAutomaticName;
    RoomHatch hatch;

    bool& HalfArea() { return mode == AreaQueryMode::Balcony ? halfForBalconies : halfForOthers; }
    bool FollowsWallCenters() const { return createRoom && boundary == kAlongWallCenters; }
};

inline AreaQuerySettings g_areaQuery;

class CSearchAreaDlg : public CInterruptingDlg {
public:
    enum Control {
        kSlabThickness = 5069,
        kShowArea = 5166,
        kFloor3D = 5167,
        kMask = 5168,
        kShowUnit = 5169,
        kCreateRoom = 5175,
        kHalfArea = 5176,
        kAngleSpin = 5232,
        kShowName = 5451,
        kShowCode = 5452,
        kAngle = 5453,
        kName = 56420,
        kBoundary = 56421,
        kDeductColumns = 56424,
        kShowOutline = 56425,
        kIgnoreColumns = 56427,
        kRoomTool = 32911,
        kCurveTool = 32912,
        kBalconyTool = 32913,
        kPolygonTool = 32914,
        kRectangleTool = 32937,
        kHatchTool = 56426,
        kAdvancedTool = 57303,
    };

    CSearchAreaDlg();
    ~CSearchAreaDlg() override;

    // Puts a typed room name into the list.
    void AddCurrentSpaceName();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override;

private:
    void OnQueryMode(AreaQueryMode mode);
    void TakeSlabThickness();
    void FillNames();
    void EnableControls();

    RoomHatchPanel hatch_{*this, g_areaQuery.hatch, kAngle, kAngleSpin};
};
