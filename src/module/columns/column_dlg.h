// The standard-column dialog: beside the drawing during TInsColu, and modal as a column's editor.
// It shows and changes g_columnValues.
#pragma once

#include "module/columns/column_values.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_COLUMN = 139;

// Also the ids of the toolbar's buttons.
enum ColumnMode : int {
    kColumnsAtPoints = 32830,
    kColumnsAlongAxis = 32831,
    kColumnsInWindow = 32832,
    kColumnsReplaced = 32833,
    kColumnsFromPolylines = 32123,
    kColumnShapeFromDrawing = 32124,
};

class CColumnDlg : public CModelessDialog {
public:
    enum Control {
        kPreview = 1009,
        kMaterial = 1022,
        kRotation = 1039,
        kHeight = 1065,
        kOffsetX = 1082,
        kOffsetY = 1083,
        kWidthLabel = 5070,
        kWidth = 5071,
        kDepth = 5072,
        kDepthLabel = 5073,
        kShape = 5074,
        kLibrary = 5174,
        kToolbar = 135,
        kPlacingGroup = 5245,
        kOffsetXLabel = 5246,
        kOffsetYLabel = 5247,
        kRotationLabel = 5248,
    };

    explicit CColumnDlg(CWnd* parent = nullptr);

    int GetMode() const;
    // From code: no prompt is ended.
    void SetMode(int mode);

    // The values as they stand in the controls.
    ColumnValues& Values();
    // Shows the values after code has changed them.
    void ShowValues();

    // Takes all values from the column, and returns the angle of the axes that it stands on.
    double LoadFromColumn(const TDbColumn& column);
    // Takes the shape, the material and the outline about the column's location.
    void TakeShapeOf(const TDbColumn& column);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void SwitchMode(int mode);
    void OnShapeChanged();
    void OnRotationChanged();
    bool PickLibraryColumn();
    void ShowSizeControls();
    void UpdatePreview();

    CGsPreviewCtrl preview_;
    bool onCrossing_ = false;
    int shownShape_ = 0;
    double shownRotation_ = 0;  // the one that the offsets belong to
};
