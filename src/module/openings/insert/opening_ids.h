// The templates, controls and toolbar buttons of the opening dialogs.
#pragma once

#include <array>

inline constexpr int IDD_DOOR_OR_WINDOW = 177;
inline constexpr int IDD_BAY_WINDOW = 178;
inline constexpr int IDD_RECT_HOLE = 5000;
inline constexpr int IDD_ARC_WINDOW = 5002;
inline constexpr int IDD_DOOR_WINDOW = 5006;
inline constexpr int IDD_TWO_DOOR = 5020;
inline constexpr int IDD_GROUP_OPENING = 5104;

// A mode's id is that of its button.
enum InsertMode : int {
    kModeFree = 32817,
    kModeFillSegment = 32818,
    kModeEqualDivision = 32821,
    kModeUpper = 32822,
    kModeBetweenAxes = 32823,
    kModeReplace = 32824,
    kModePierDistance = 32825,
    kModeAxisDistance = 32826,
    kModeArcAngle = 32827,
    kModeCentred = 32828,
    kModeAlongWall = 32829,
    kModePickParams = 32922,  // an action between two passes, never the selected mode
    kModeInHole = 40189,
    kModeDelete = 40230,
};

// In the toolbar's order, which g_nInsertModeIndex counts.
inline constexpr std::array kInsertModes{kModeFree,         kModeAlongWall,    kModeBetweenAxes, kModeEqualDivision,
                                         kModePierDistance, kModeAxisDistance, kModeArcAngle,    kModeCentred,
                                         kModeFillSegment,  kModeUpper,        kModeInHole,      kModeReplace,
                                         kModePickParams,   kModeDelete};

// In the order of the toolbar's kind buttons. It is not the entity's OpeningKind.
enum OpeningDlgKind : int {
    kDlgGroup = -1,
    kDlgDoor,
    kDlgWindow,
    kDlgDoorWindow,
    kDlgTwoDoor,
    kDlgArcWindow,
    kDlgBayWindow,
    kDlgHole,
};

// The dialogs derive from this to use the names unqualified; templates write `using enum OpeningControls::Id`.
struct OpeningControls {
    enum Id : int {
        kHeight = 1065,
        kDistance = 1066,
        kWidth = 1090,
        kPlanStyle = 1095,
        kSolidStyle = 1096,
        kLabelCaption = 1108,
        kSill = 1110,
        kLabel = 1118,
        kOneSide = 5004,
        kWidthCaption = 5005,
        kHeightCaption = 5006,
        kDistanceCaption = 5007,
        kParamList = 5008,
        kSillCaption = 5009,
        kHigh = 5049,
        kLabelTable = 5059,
        kSubKind = 5370,
        kCount = 5524,
        kCountCaption = 5525,
        kFavourites = 20001,
        kToolbar = 20100,
        kEditorButtons = 20101,
        kFirstKindTool = 32842,  // plus an OpeningDlgKind
        kLibraryTool = 32887,
        kLabelRules = 40231,
        kArcLabelRules = 40232,
    };
};
