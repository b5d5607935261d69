// CKyvInitSet2Dlg, the page 加粗填充 of the options: whether walls and columns of the current drawing are thickened and
// filled, from which scale the detail fills apply, and each material's patterns, colours and line widths.
#pragma once

#include <array>
#include <functional>

#include "module/settings/settings_page.h"
#include "package/services/config.h"
#include "package/widgets/grid.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_FILL_SETTINGS = 5157;

// The grid of the eight materials, a row each.
class TMaterialGrid : public WDGrid {
public:
    enum Column {
        kName,
        kStandardHatch,
        kStandardColor,
        kDetailHatch,
        kDetailKind,
        kDetailColor,
        kStandardWidth,
        kDetailWidth
    };

    void Setup(const CWnd* dialog, int slotId);
    void Fill(const std::array<MaterialFill, TDbConfig::kMaterialCount>& materials);
    std::array<MaterialFill, TDbConfig::kMaterialCount> Read() const;
    // Told when the current row or a cell changes.
    std::function<void()> onChanged;

protected:
    void OnDataChanged() override;
    void OnCurChanged() override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    void OnCellButton(WDGridCell& cell) override;
    CString OnCellButtonTip(const WDGridCell& cell) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnBeforeRefresh(WDGridCell& cell) override;

private:
    // A detail pattern cell of a row whose detail fill is of line patterns, which take their names from the
    // line-pattern library and not from the hatch patterns.
    bool DetailIsLinePattern(const WDGridCell& cell) const;
};

// What the page shows.
struct FillSettings {
    bool thicken = false;
    bool fill = false;
    CString threshold;
    std::array<MaterialFill, TDbConfig::kMaterialCount> materials;
};

// Writes them into the current drawing and draws its walls, columns and wall patches anew; a material's detail
// pattern of the kind not chosen stays as it was.
void ApplyFillSettings(const FillSettings& settings);

class CKyvInitSet2Dlg : public CSettingsPage {
public:
    enum Control {
        kDetailThreshold = 1004,
        kGrid = 1059,
        kThicken = 1112,
        kFill = 1113,
        kStandardSample = 1155,
        kDetailSample = 1156
    };

    CKyvInitSet2Dlg();

    void LoadFromDrawing();
    // Shows what the drawing holds now, which needs no apply.
    void Reload();
    // Writes the drawing's settings, and draws the walls and columns anew when something changed.
    bool ApplySettings();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    using Values = FillSettings;
    static bool Same(const Values& a, const Values& b);

    // A wall of the current row's material, or a column of steel, as the settings shown draw it in each mode.
    void ShowSamples();

    Values values_;
    Values snapshot_;
    TMaterialGrid grid_;
    CGsPreviewCtrl standardSample_;
    CGsPreviewCtrl detailSample_;
};
