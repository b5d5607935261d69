// The editor of a slope roof: its edges' slopes as angles or grades in a table, and its base elevation.
#pragma once

#include <functional>

#include "module/app/number_fields.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_SLOPE_ROOF = 151;

class TSlopeRoofGrid : public WDGrid {
public:
    enum Column { kNumber, kAngle, kGrade, kLength };

    TSlopeRoofGrid();
    void Show(const TSlopeRoof& roof);
    // The row whose edge the dialog is to mark; set before an edit and when the current row moves.
    void OnWantsHighlight(std::function<void(int row)> handler) { wantsHighlight_ = std::move(handler); }
    // Every row's angle becomes this text, and its grade follows.
    void SetAllAngles(const CString& angleText);

protected:
    bool OnBeforeEdit(WDGridCell& cell) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    void OnCurChanged() override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;

private:
    std::function<void(int)> wantsHighlight_;
    int editedRow_ = -1;
    int editedColumn_ = -1;
};

class CSlopeRoofDlg : public ZudCAcUiDialog {
public:
    enum Control { kGrid = 5142, kElevation = 5244, kAllEqual = 1057, kApply = 5176 };

    CSlopeRoofDlg(const TSlopeRoof& roof, AcDbObjectId entity, CWnd* parent = nullptr);
    const TSlopeRoof& Roof() const { return roof_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void HighlightEdge(int row);
    void AllEqualSlope();
    // Writes the table and the elevation into the roof entity.
    bool Apply();

    TSlopeRoofGrid grid_;
    TSlopeRoof roof_;
    AcDbObjectId entity_;
    double elevation_ = 0;
    int highlighted_ = -1;
    TNumberFields fields_{*this, {{kElevation, NumberRange::Any}}};
};

// The grade shown for an angle in degrees: "无" for an upright face, else a percentage.
CString SlopeGradeText(double degrees);
