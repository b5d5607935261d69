// The panel of equipment boxes: modeless beside TEquipment, or modal as the editor of one box.
#pragma once

#include "package/entities/openings/equipment_box.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_EQUIPMENT_BOX = 5216;

// Its values are kept from one use to the next.
class CEquipmentOpeningDlg : public CModelessDialog {
public:
    enum Control {
        kLength = 5370,
        kHeight = 5554,
        kBreadth = 5565,
        kLayer = 5566,
        kPierDistance = 5567,
        kEmbedDepth = 5568,
        kElevation = 5569,
        kBreakWall = 5570,
        kPreview = 5571,
        kFlipLeftRight = 5573,
        kFlipInsideOutside = 5574,
        kLayerLabel = 20001,
        kPierLabel = 20002,
        kEmbedLabel = 20003,
        kToolbar = 20100,
        kEditorButtons = 20101,
    };
    // The ids of their buttons.
    enum Mode { kFree = 32923, kCentred = 32924, kByPier = 32926 };

    CEquipmentOpeningDlg();

    // As the controls stand, in drawing units; the controls show millimetres. A number that is not valid counts as the
    // last one that was.
    double Value(Control combo) const;
    Mode GetMode() const;
    CString GetLayer() const { return GetText(kLayer); }
    bool BreaksWall() const { return IsChecked(kBreakWall); }
    void ApplySizesAndSymbol(TDbEquipmentBox& box) const;

    // Before and after DoModal.
    void SetEquipmentDlgFromBox(const TDbEquipmentBox& box);
    void ApplyEquipmentDlgToBox(TDbEquipmentBox& box) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void SelectMode(Mode mode);
    bool CheckNumber(int combo);
    void PickSymbol();
    void LoadSymbol();

    CGsPreviewCtrl preview_;
    AcDbObjectId symbol_;
    bool inWall_ = false;
    bool flipLeftRight_ = false;
    bool flipInsideOutside_ = false;
};
