// The dormer's type, sizes, layers, window and label, for adding dormers and for editing one.
#pragma once

#include "module/accessories/num_edit.h"
#include "module/openings/insert/auto_labels.h"
#include "package/entities/roofs/dormer.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_DORMER = 5054;

class CDormerDlg : public ZudCAcUiDialog {
public:
    enum Control {
        kType = 200,
        kGrade = 201,
        kSlopeHeight = 202,
        kBoardThickness = 203,
        kEaves = 204,
        kGableOverhang = 205,
        kWallWidth = 206,
        kWallHeight = 207,
        kWallThickness = 208,
        kWindowWidth = 209,
        kWindowHeight = 210,
        kRoofLayer = 211,
        kFloorLayer = 212,
        kEavesLayer = 213,
        kWallLayer = 214,
        kGlassLayer = 215,
        kWindowLayer = 216,
        kShowWindow = 223,
        kLabel = 1118,
        kPreview = 1020,
    };
    static constexpr const wchar_t* kAutoLabel = L"自动编号";

    CDormerDlg(const CString& caption, CWnd* parent = nullptr);

    void SetFromPar(const TDormerPar& par);
    void SetFromLayer(const TDormerLayer& layers);
    void GetPar(TDormerPar& par) const;
    void GetLayer(TDormerLayer& layers) const;
    void SetShowWindow(int show) { showWindow_ = show != 0; }
    int GetShowWindow() const { return showWindow_ ? 1 : 0; }
    void SetGivenLabel(bool given, const CString& label);
    // The label for this dormer: the chosen one, or the automatic one of its window's size.
    CString GetLabel(TDbDormer& dormer) const;
    // Remembers the label for the next time.
    void SaveLabel() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ApplyType();
    void UpdateHeights();
    void TakeChosenLabel();
    void ShowPreview();
    // False, with a message and the size as the dialog opened with it, when a size is no number or too large.
    bool TakesSizes();

    CString caption_;
    int type_ = kDormerGable;
    CString values_[10];  // grade, slope height, board, eaves, gable overhang, wall width, wall height, wall
                          // thickness, window width, window height
    CString opened_[10];
    CNumEdit valueEdits_[10];
    CString layers_[6];  // roof, floor, eaves, wall, glass, window
    bool showWindow_ = true;
    CString label_ = kAutoLabel;
    bool labelGiven_ = false;
    CGsPreviewCtrl preview_;
};

// The dormers of the project's other floor drawings, which stay open as long as `floors` lives, then the current
// drawing's.
AcDbObjectIdArray ProjectDormers(SideDatabases& floors);
