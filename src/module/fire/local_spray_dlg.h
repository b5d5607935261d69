// 局部喷淋设置: beside the drawing while TLocalSpray runs. It holds the mode (an area alone, a region marked with a
// hatch, or a region deleted), the sprinkler area, typed or measured on a closed polyline or circle, and the hatch of
// a marked region. A mode button ends the waiting prompt with Esc and sets the mode-changed flag, so that the command
// goes on in the new mode; the close box ends the prompt without it, and the command ends.
#pragma once

#include <optional>

#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "module/fire/zone_hatch.h"
#include "module/rooms/hatch_preview.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_LOCAL_SPRAY = 7004;

enum LocalSprayMode : int { kSprayAreaOnly = 0, kSprayMarkRegion = 1, kSprayDeleteRegion = 2 };

// What the dialog shows, kept until the program ends.
struct LocalSprayValues : ZoneHatch {
    int mode = kSprayAreaOnly;
    CString area = L"500.00";  // square metres
    // The area last measured on a curve, in square metres, and the text that showed it rounded.
    std::optional<double> measured;
    CString measuredText;
};
inline LocalSprayValues g_localSpray;

class LocalSprayDlg : public CModelessDialog {
public:
    enum Control {
        kArea = 7008,
        kPickArea = 7005,
        kAreaOnly = 7010,
        kMarkRegion = 7011,
        kDeleteRegion = 7015,
        kScaleLabel = 7012,
        kScale = 5435,
        kPreview = 5145,
        kColorLabel = 7014,
        kColor = 5370,
        kAngleLabel = 7013,
        kAngle = 7006,
        kAngleSpin = 7016,
    };

    explicit LocalSprayDlg(CWnd* parent = nullptr);
    ~LocalSprayDlg() override;

    using CModelessDialog::GetText;
    CString GetText() const { return g_localSpray.area; }
    // In square metres: the measured area unrounded while the field shows it, else the field's number.
    static double Area() {
        const bool shown = g_localSpray.measured && g_localSpray.area == g_localSpray.measuredText;
        return shown ? *g_localSpray.measured : g_localSpray.area.ToDouble();
    }
    CString GetHatchPattern() const { return g_localSpray.pattern; }
    AcCmColor GetColor() const { return g_localSpray.color; }
    double GetHatchScale() const { return g_localSpray.scale; }
    double GetHatchAngle() const { return g_localSpray.angle; }
    static int GetMode() { return g_localSpray.mode; }
    // The decimals of the area, which the command takes from the compartments.
    void SetAreaDecimals(int decimals) { decimals_ = decimals; }
    // Read and cleared by the command after a prompt ended without a result.
    bool TakeModeChanged() { return std::exchange(modeChanged_, false); }

    // Square metres of a drawing area, written with the decimals.
    CString FormatArea(double drawingArea) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void SetMode(int mode);
    void EnableByMode();
    void PickArea();
    void OnAreaLeft();
    void OnScaleLeft();
    void UpdatePreview();
    CString Reformatted(const CString& area) const;

    int decimals_ = 0;
    bool modeChanged_ = false;
    CString shownArea_;
    double shownScale_ = 500;
    CHatchPreviewCtrl preview_;
    CAcUiTrueColorComboBox color_;
};
