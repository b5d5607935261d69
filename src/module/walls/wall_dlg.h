// The wall editor, which a double click on a wall opens.
#pragma once

#include "host/db/object_id.h"
#include "module/app/preview_dlg.h"
#include "module/walls/wall_width_panel.h"

class TDbWall;

// This number and those in Control have to agree with the dialog resource.
inline constexpr int IDD_EDIT_WALL = 136;

class CWallDlg : public CObjPreviewDlg {
public:
    enum Control {
        kLeftWidth = 1016,
        kRightWidth = 1017,
        kMaterial = 1022,
        kRadius = 1028,
        kHeight = 1065,
        kBaseHeight = 5027,
        kByStretch = 5116,
        kPickStretch = 5117,
        kUsage = 5162,
        kInsulationGroup = 5181,
        kRightInsulated = 5352,
        kLeftInsulated = 5353,
        kLeftInsulation = 5354,
        kRightInsulation = 5355,
        kEndsInsulated = 5356,
    };

    explicit CWallDlg(const TDbWall& wall, CWnd* parent = nullptr);
    // Defined in the source file, because destroying wall_ needs the whole of TDbWall, which is
    // only declared here.
    ~CWallDlg() override;

    bool WantsCurtainWall() const;
    void ApplyToWall(TDbWall& wall) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

private:
    std::unique_ptr<TDbWall> CreatePreviewWall() const;
    void LoadFromWall(const TDbWall& wall);
    void FillWidthList();
    void EnableControls();

    // The dialog's own copy, from which the preview walls are cloned.
    std::unique_ptr<TDbWall> wall_;
    WallWidthPanel panel_{*this, kLeftWidth, kRightWidth, [this] { UpdatePreview(); }};
    // Kept as the text shown, because ApplyToWall compares texts to find out what the user
    // changed. The radius is empty for a straight wall.
    CString height_;
    CString baseHeight_;
    CString radius_;
    // Positions in the lists that WallMaterialAt and WallPurposeAt look up.
    int material_ = 0;
    int usage_ = 0;
    // Indexed by kLeftSide and kRightSide, like the thicknesses below.
    bool insulated_[2] = {};
    double insulation_[2] = {};
    bool endsInsulated_ = false;
};
