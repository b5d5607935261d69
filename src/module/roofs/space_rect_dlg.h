// The spatial rectangle dialog: beside the drawing while TRect draws, or modal for a double click.
#pragma once

#include "module/app/number_fields.h"
#include "package/entities/roofs/space_rect.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_SPACE_RECT = 5052;

enum RectCreateMode : int { kRectDrag = 0, kRectInsert = 1 };

// Remembered while the module is loaded; lengths in millimetres, which the dialog shows in the drawing's unit.
inline int g_nRectCreateMode = kRectDrag;
inline int g_nRectBasePos = TDbRect::kCenter;
inline int g_nRectDiagonal = TDbRect::kNoDiagonal;
inline bool g_bRect3D = false;
inline bool g_bRectContinuous = true;
// A rectangle before its corners are given is a square of this side in millimetres.
inline constexpr double kNewRectSize = 100;
// A length or width in millimetres below this is no size.
inline constexpr double kLeastRectSize = 1e-6;
// A remembered length in the current drawing's unit, and a length of the drawing in millimetres.
double RectLengthInUnit(double millimetres);
double RectLengthInMillimetres(double length);
inline double g_dRectLength = kNewRectSize;
inline double g_dRectWidth = kNewRectSize;
inline double g_dRectThickness = 0;
inline double g_dRectElevation = 0;

class CCubicSetDlg : public CModelessDialog {
public:
    enum Control { kLength = 5098, kWidth = 1090, kThickness = 1065, kElevation = 5027, kToolbar = 5032 };
    enum Tool {
        kToolDrag = 32852,
        kToolInsert = 32853,
        kTool3D = 32854,
        kToolNoDiagonal = 32849,
        kToolForward = 32850,
        kToolBackward = 32851,
        kToolBoth = 32856,
        kToolUpLeft = 32857,
        kToolUpRight = 32858,
        kToolLowRight = 32869,
        kToolLowLeft = 32860,
        kToolCenter = 32861,
        kToolContinuous = 32855,
    };

    // Drawing beside the drawing, or editing a rectangle modally.
    explicit CCubicSetDlg(bool editing);

    // Reads the four fields into the globals.
    void ReadValues();
    void SetCreateMode(int mode);
    // The dragged size in drawing units, shown and remembered.
    void SetSize(double length, double width);
    // No base-point button is down: the base point was picked.
    void ClearBasePos();
    // Writes the globals into the rectangle; editing keeps the corner of the base position in place. False, after the
    // message, for a size that is too small to edit.
    bool ExchangeRectWrite(TDbRect& rect);
    static void ExchangeRectRead(const TDbRect& rect);

    // An edit lost the focus, which ended the drag with Enter.
    bool valuesEdited = false;
    // A mode button ended the drag with Enter.
    bool modeChanged = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

private:
    void PressButtons();
    void EnableFields();

    bool editing_;
    TNumberFields fields_;
    bool ignoreFocus_ = true;
    bool closing_ = false;
};

// Base-point offsets from the upper-left corner, in the rectangle's own axes: the length along +x, the width along -y.
AcGeVector3d RectBaseOffset(int basePos, double length, double width);
