// TUnitSet: the units in which the current drawing is drawn and annotated, and its scale.
#pragma once

#include "host/ui/dialog.h"

inline constexpr int IDD_UNIT_SET = 40211;

// The three choices of units, in the order of the list.
enum UnitChoice : int { kUnitsMillimetres, kUnitsMetreAnnotation, kUnitsMetres };

class CUnitSetDlg : public CDialog {
public:
    enum Control { kScale = 40212, kUnits = 40213 };

    CUnitSetDlg();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnUnitChange();
    void Apply() const;

    int units_ = kUnitsMillimetres;
    CString scale_;
};

// The choice that the current drawing's flags give.
int CurrentUnitChoice();

// The scale counts drawing units to a paper millimetre, so it follows a change between millimetres and metres.
double ScaleForUnits(double scale, bool wasMetres, bool metres);
