// The dialog that stands beside the drawing during TSWALL.
#pragma once

#include "module/app/input_controls.h"
#include "module/app/wall_kinds.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_LINE_WALL = 248;

// The settings live in the source file's globals, not in the object, so they outlast the dialog
// and the next one opens with them.
class CLineWallDlg : public CModelessDialog {
public:
    enum class Mode { AxisGrid, SingleLine, MultiAxis };
    enum Control {
        kInnerSide = 1118,
        kOuterSide = 1119,
        kKeepLines = 1120,
        kMultiAxis = 2115,
        kHeight = 5370,
        kBaseHeight = 5485,
        kAxisGrid = 5489,
        kSingleLine = 5490,
        kThickness = 5491,
        kMaterial = 5492,
        kThicknessLabel = 5639,
        kOuterGroup = 5640,
        kInnerSpin = 5641,
        kOuterSpin = 5642,
    };

    explicit CLineWallDlg(CWnd* parent = nullptr);
    // Reads the controls a last time and then writes the widths and the material to the registry.
    ~CLineWallDlg() override;

    Mode GetMode() const;
    // Each reads the controls first, which also sets the package's widths of generated walls.
    bool KeepsLines();
    // A typed text that gives no height above 0 leaves the previous height in force.
    double GetWallHeight();
    double GetBaseElevation();
    const WallMaterial& GetMaterialStyle();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Changing to another mode cancels the waiting pick, which is how the command's loop notices
    // it.
    void SwitchTo(Mode mode);
    void ShowMode();
    void EnableOuterWidths(bool enable);

    CColorGroupBox outerGroup_;
};
