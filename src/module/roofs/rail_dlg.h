// The path array dialog of TRail: the unit, its width and initial distance, its base point, alignment and views.
#pragma once

#include "module/app/number_fields.h"
#include "package/entities/roofs/rail.h"
#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_RAIL = 5028;

// Remembered while the module is loaded.
inline bool g_bRailDelPath = true;
inline int g_nRailView = 1;  // 0 plan only, 1 3D only, 2 both

class CRailDlg : public CDialog {
public:
    enum Control {
        kChooseUnit = 5088,
        kPickWidth = 5083,
        kWidth = 5075,
        kPickInitDist = 5084,
        kInitDist = 5076,
        kPickBase = 5081,
        kBaseX = 5086,
        kBaseY = 5087,
        kBaseZ = 5082,
        kCentred = 5071,
        kLeft = 5072,
        kAutoWidth = 5079,
        kDeletePath = 5101,
        kView2D = 5102,
        kView3D = 5103,
        kViewBoth = 5104,
        kPreview = 5080,
    };

    // The path is a plain curve, or the object that the rail is bound to.
    CRailDlg(AcDbObjectId path, bool bound);

    // Asks for the unit's objects and makes its block; false when nothing was chosen.
    bool SelectUnitObjects();

    bool deletePath = true;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void PickLength(CString& text);
    void PickBasePoint();
    void BaseFromTexts();
    void MoveUnitToBase();
    void CreateOrUpdate();

    AcDbObjectId path_;
    bool bound_;
    AcDbObjectId unit_;
    AcDbObjectId rail_;
    AcDbObjectId consumed_;  // a block reference exploded into the unit, erased by OK
    AcGePoint3d center_, base_, previousBase_;
    CString width_, initDist_, baseX_ = L"0", baseY_ = L"0", baseZ_ = L"0.0";
    TNumberFields fields_{*this,
                          {{kWidth},
                           {kInitDist, NumberRange::NotNegative},
                           {kBaseX, NumberRange::Any},
                           {kBaseY, NumberRange::Any},
                           {kBaseZ, NumberRange::Any}}};
    int align_ = 0;
    bool autoWidth_ = false;
};
