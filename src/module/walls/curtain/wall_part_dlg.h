// The values that TPartWall gives a stretch of a wall. They are millimetres in any drawing, and are remembered.
#pragma once

#include "package/widgets/dialog_bases.h"

class TDbWall;
struct WallMaterial;

class CWallPartDlg : public WGroupDlg {
public:
    CWallPartDlg();

    // Sets the insulation, and the sizes and the usage whose boxes are on. Call UpdateData first.
    void ApplyTo(TDbWall& wall) const;
    // Null when the wall is to keep its own.
    const WallMaterial* ChosenMaterial() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableFields();
    void StepWidth(int field, int delta);
};
