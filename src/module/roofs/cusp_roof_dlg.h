// The parameters of a pyramid roof, beside the drawing while one is dragged, or modal for a double click.
#pragma once

#include "package/entities/roofs/cusp_roof.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_CUSP_ROOF = 5107;

// The base elevation of pyramid roofs, shared by both commands and the editor, in drawing units.
extern double g_dCuspRoofBaseElev;

class CCuspRoofDlg : public CModelessDialog {
public:
    enum Control { kSides = 5186, kSidesSpin = 5175, kHeight = 5070, kElevation = 5438, kRadius = 5187, kEaves = 5189 };

    // Each accepted field goes at once into the roof, which may be null.
    CCuspRoofDlg(TDbCuspRoof* roof, int sides, double radius, double height, double eaves, bool editing);

    int sides_;
    double radius_;
    double height_;
    double eaves_;

    // Shows the radius that the drag has set.
    void ShowRadius(double radius);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

private:
    // Refuses the field's text with its message, or takes it into the dialog and the roof.
    void CheckField(int id);

    TDbCuspRoof* roof_;
    bool editing_;
    // Set by the close box: the field being left is not checked any more.
    bool closing_ = false;
};
