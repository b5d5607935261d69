// The editor of one room.
#pragma once

#include "host/ui/choosers.h"
#include "module/app/number_fields.h"
#include "module/rooms/hatch_preview.h"
#include "package/entities/rooms/space.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_SPACE_PROPERTY = 155;

class CSpaceProperty : public ZudCAcUiDialog {
public:
    enum Control {
        kCode = 1060,
        kName = 1061,
        kPickList = 1063,
        kEditNames = 1064,
        kSlabThickness = 1066,
        kStucco = 1067,
        kStuccoLabel = 1068,
        kMask = 5066,
        kFloor3D = 5098,
        kShowArea = 5166,
        kShowUnit = 5169,
        kAngle = 5231,
        kAngleSpin = 5232,
        kCodeLabel = 5359,
        kAreaType = 5370,
        kColor = 5371,
        kShowOutline = 5373,
        kHalfArea = 5374,
        kNameLabel = 5390,
        kShowName = 5426,
        kShowCode = 5427,
        kShowHatch = 5429,
        kScale = 5435,
        kPreview = 5437,
    };

    explicit CSpaceProperty(const TDbSpace& room);

    // After OK.
    void WriteTo(TDbSpace& room) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableControls();
    void OnSelchangeType();
    void SetDisplayCheckTexts(bool household);
    void OfferCodes();
    void OfferNames();
    void EditNames();
    void TakeSlabThickness();
    bool TakeStucco();
    void TakeAngle();
    void RefreshPreview();

    TSpaceData data_;
    CString slabText_;
    double stucco_;
    bool mask_;
    bool floor3D_;
    bool showName_;
    bool showCode_;
    bool showArea_;
    bool showUnit_;
    bool showOutline_;
    bool halfArea_;
    bool showHatch_;
    AcCmColor hatchColor_;
    std::vector<CString> codes_;
    bool listShowsCodes_ = true;
    CHatchPreviewCtrl preview_;
    CAcUiTrueColorComboBox colors_;
    TNumberFields stuccoField_{*this, {{kStucco, NumberRange::NotNegative}}, L"编辑房间"};
};
