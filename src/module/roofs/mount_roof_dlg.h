// The rectangular roof's type and values, beside the drawing while roofs are placed, or modal for a double click.
#pragma once

#include "package/entities/roofs/mount_roof.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_MOUNT_ROOF = 5161;

enum MountRoofType { kHipAndGable = 0, kHip = 1, kGable = 2, kPyramid = 3 };

// The values that the dialog, the placing and the editor share, in drawing units and degrees.
struct MountRoofValues {
    int type = kHipAndGable;
    double baseElevation = 0;
    double height = 3000;
    double eaves = 600;
    double sideAngle = 45;
    double gabletHeight = 1100;
    double gableOverhang = 0;

    // Writes the type's heights and slopes into a roof; the pyramid's slope follows from its length unless asked.
    void ApplyTypeTo(TDbMountRoof& roof, bool pyramidSlope = true) const;
    void ApplyTo(TDbMountRoof& roof) const;
};
MountRoofValues& CurrentMountRoofValues();

class CMountRoofDlg : public CModelessDialog {
public:
    enum Control {
        kType = 1002,
        kElevation = 5438,
        kHeight = 5390,
        kEaves = 5135,
        kSideAngle = 5360,
        kGablet = 5231,
        kGabletLabel = 5439,
        kOverhang = 5440,
        kOverhangLabel = 5376,
        kSideAngleLabel = 5441,
    };

    // Without a roof it places roofs; with one it edits it.
    explicit CMountRoofDlg(TDbMountRoof* roof = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

private:
    void LayOut();
    void CheckField(ui::EventArgs& args);

    TDbMountRoof* roof_;
    // Set by the close box: the field being left is not checked any more.
    bool closing_ = false;
};

// The type that a roof's values make.
int MountRoofTypeOf(const TDbMountRoof& roof);
