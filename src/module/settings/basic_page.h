// CKyvInitSet1Dlg, the page 基本设定 of the options: the current drawing's scale, floor height, display mode, units,
// labels, rooms and symbol sizes.
#pragma once

#include <array>

#include "module/settings/settings_page.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_BASIC_SETTINGS = 106;

// What room labels show, in the order of the page's list; the settings file names them the same.
inline constexpr std::array<const wchar_t*, 4> kRoomLabelModes{L"仅显示编号", L"仅显示名称", L"显示编号和名称",
                                                               L"不显示编号和名称"};
// The mode of the label bits of the room display flags; a combination that no mode names is the first.
int RoomLabelMode(int flags);
// The flags with the label bits of the mode; a mode past the list shows codes and names.
int WithRoomLabelMode(int flags, int mode);

// The circled-text style of an entry of BasicSettings::CircleStyle; an entry past the list is stored as it is.
int CircleStyleCode(int entry);

// What the page shows, as its controls hold it. The numbers that the user types stay texts, so that an untouched
// field is never stored rounded. The entries of its lists come in the order that the settings file gives them too.
struct BasicSettings {
    enum DisplayMode { k2D, k3D, kAutomatic, kShowAll };  // 完全二维, 完全三维, 自动确定, 显示全部
    enum StairBreak { kDoubleBreak, kSingleBreak };
    enum ArcLength { kOldArcLength, kNewArcLength };            // 旧标准, 新标准
    enum CircleStyle { kInCircle, kOldCircles, kOutOfCircle };  // 标注在圈内, 旧圆圈样式, 标注可出圈

    CString scale;
    CString floorHeight;
    int displayMode = kAutomatic;
    bool insulation = true;
    bool upperCase = false;
    int stairBreak = kDoubleBreak;
    CString labelMode;
    bool showArea = true;
    bool showUnit = false;
    int precision = 2;
    // The units of drawing and annotation, as the unit list orders them.
    enum Units { kMillimetres, kMetreAnnotation, kMetres };
    int units = kMillimetres;
    CString textToBase;
    CString leaderDistance;
    CString dotDiameter;
    CString triangleHeight;
    CString crossLength;
    CString indexTextRatio;
    int axisStyle = kInCircle;
    int circleStyle = kInCircle;
    int arcLength = kNewArcLength;

    bool operator==(const BasicSettings&) const = default;
};

class CKyvInitSet1Dlg : public CSettingsPage {
public:
    enum Control {
        kScale = 1008,
        kFloorHeight = 1009,
        kUnits = 1010,
        kPrecision = 1011,
        kDoubleBreak = 1165,
        kSingleBreak = 1166,
        kUpperCase = 1167,
        kOldArcLength = 1168,
        kNewArcLength = 1169,
        kOldCircleStyle = 1171,
        kTextToBase = 5443,
        kIndexTextRatio = 5444,
        kTriangleHeight = 5445,
        kDotDiameter = 5446,
        kLeaderDistance = 5447,
        kTextToBaseLabel = 5459,
        kHalfBalconyArea = 5479,
        kInsulation = 5532,
        kCrossLength = 6283,
        kAxisStyle = 56395,
        kCircleStyle = 56396,
        kAxisPreview = 56399,
        kCirclePreview = 5538,
        kAreaPrecisionLabel = 5606,
        kLabelMode = 56405,
        kShowArea = 56406,
        kShowUnit = 56407,
        kDisplayMode = 56436,
    };

    CKyvInitSet1Dlg();

    void LoadFromDrawing();
    // Shows what the drawing holds now; the next apply still regenerates when the display mode differs from the last.
    void Reload();
    // False, with nothing applied, when a field holds no number; the field then has the focus.
    bool ApplySettings();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnUnitChange();
    void ShowPreviews();
    // The ratio of index texts means nothing to the old circle style.
    void EnableIndexTextRatio();
    // The room label controls from and into the drawing's room display flags.
    void LoadSpaceLabelFlags(int flags);
    int GetSpaceLabelFlags() const;

    BasicSettings values_;
    BasicSettings loaded_;    // as last read from the drawing or applied: an untouched text is not stored
    BasicSettings snapshot_;  // as last applied
    CGsPreviewCtrl axisPreview_;
    CGsPreviewCtrl circlePreview_;
};
