// The values that all of the package's commands share while the program runs. None is saved in a drawing.
#pragma once

#include "host/base/wide_string.h"

// What the package remembers for each open drawing.
struct OrmakPerDocData {
    double minWallLength = 20;  // millimetres
    double leftWidth = 120;     // of the next wall, in drawing units
    double rightWidth = 120;
};

// Null only when there is no current drawing.
OrmakPerDocData* GetCurDocData();

inline double g_nDistPrec = 20;  // millimetres within which wall ends count as meeting
inline int g_bRevWallFlag = 0;   // the arc wall being drawn runs from the picked end back to the start
inline int g_bModelNumber = 0;   // dragged lengths are rounded to the two steps
inline double g_nWallStep = 100;
inline double g_nWinStep = 50;
inline int g_bAxisWall = 1;
// Set from the settings dictionary by TLoadConfig.
inline int g_nWallBaseColor = 1;          // the colour of the walls' base lines
inline double g_nOpeningLabelHeight = 3;  // millimetres of paper
inline int g_bAutoLTScale = 0;            // LTSCALE follows the space: g_nLtMScale in the model, else g_nLtPScale
inline double g_nLtMScale = 100;
inline double g_nLtPScale = 1;
inline int g_bAutoOpenRecent =
    0;  // the last drawing opens at the start          // walls are being generated from an axis grid
// Openings and curtain walls draw their plan in the simplified style, one glass line and no style block or mullions:
// above the scale limit while the style follows the scale, else when the style set is the simplified one.
inline bool g_bStyleByScale = false;
inline bool g_bSimplifiedPlanStyle = false;
inline double g_dStyleScaleLimit = 100;
// `scale` is the object's: 100 for 1:100.
inline bool IsSimplifiedPlanAt(double scale) {
    return g_bStyleByScale ? scale > g_dStyleScaleLimit : g_bSimplifiedPlanStyle;
}
// With the display mode automatic, every object shows both its plan and its 3D form (显示全部).
inline int g_bShowAll = 0;
inline bool g_bShiftToggle = false;  // each press of Shift during a TEdJig drag flips it

namespace KyvGeLib {
inline bool g_bCtrlToggle = false;  // the same for Ctrl

// The widths of generated walls, in millimetres: the two sides of an outer wall, and a whole inner wall.
inline double g_nExtWidth = 240;
inline double g_nIntWidth = 120;
inline double g_nIntWallWidth = 240;
// The steps of a walk through the model: millimetres (0 until the options set it, which means 500), radians.
inline double g_nWalkDistStep = 0;
inline double g_nWalkAngleStep = 15 * 3.14159265358979323846 / 180;

// adsout << L"\n面积=" << area; prints on the command line.
struct CommandLineStream {
    const CommandLineStream& operator<<(const CString& text) const;
    const CommandLineStream& operator<<(int number) const;
    const CommandLineStream& operator<<(double number) const;
};
inline constexpr CommandLineStream adsout;
}  // namespace KyvGeLib

// Shortcut keys. While g_pKeyMapTable is set, each word typed at the command prompt is offered to it.
class TKeyMaps {
public:
    virtual ~TKeyMaps() = default;
    // Replaces a key by its command; false, and no change, when the text is no key.
    virtual bool GetCommand(CString& text) = 0;
};
inline TKeyMaps* g_pKeyMapTable = nullptr;
