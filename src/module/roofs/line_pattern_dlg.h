// The line pattern dialog beside the drawing during TLinePattern: the unit from the library, its width, alignment
// and base line. A change re-applies to the patterns of the run through an action that the command runs.
#pragma once

#include "package/entities/roofs/path_array.h"
#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_LINE_PATTERN = 5032;

// Remembered while the module is loaded.
inline CString g_strLinePatternWidth = L"120";  // millimetres
inline int g_nLinePatternAlign = 0;             // 0 "单元自调", 1 "两边对齐", 2 "中间对齐"
inline int g_nLinePatternBase = 0;              // 0 "中间", 1 "左边", 2 "右边"
inline bool g_bLinePatternFill = false;
inline double g_dLinePatternFillPercent = 80.0;
inline int g_nLinePatternDrawMode = 1;  // 1 draw freely, 0 along an existing curve

class CGraphicDlg : public CModelessDialog {
public:
    enum Control {
        kWidth = 1090,
        kPickWidth = 5086,
        kPreview = 5087,
        kSelfAdjust = 5104,
        kBothEnds = 5107,
        kMiddle = 5103,
        kBaseMiddle = 5071,
        kBaseLeft = 5072,
        kBaseRight = 5073,
        kFill = 5171,
        kFillPercent = 5172,
        kToolDraw = 32934,
        kToolCurve = 32935,
        kToolPick = 32936,
        kToolbar = 5279,
    };
    enum Action { kNoAction = 0, kWidthInput = 1, kReapply = 2, kTakeParameters = 3 };

    CGraphicDlg();
    ~CGraphicDlg() override;

    // The block of the current unit, loaded when needed; null when it cannot be.
    AcDbObjectId LoadUnit() const;
    // Writes the dialog's values into a pattern; false when the unit does not load.
    bool ApplyTo(TDbPolyPathArray& pattern);
    void ApplyToObjects();
    void PromptWidth();
    void PickParameters();
    // A pattern along m_path, added to the drawing and to m_objects.
    void CreateOnPath();
    void RunAction();

    TGGePoly2D m_path;
    TPickEntSet m_objects;
    bool m_bCreated = false;
    bool m_bClosed = true;
    int m_nAction = kNoAction;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    void Signal(int action);
    void WritePatternName();

    CString pattern_;
    CGsPreviewCtrl preview_;
};
