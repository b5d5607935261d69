// The base of the dialogs that preview the entity which their fields describe.
#pragma once

#include <memory>

#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

class AcDbEntity;

// Its template holds a ui::Canvas with the id kPreview.
class CObjPreviewDlg : public WGroupDlg {
public:
    static constexpr int kPreview = 5036;

    using WGroupDlg::WGroupDlg;

    // Reads the controls and shows their entity, or the error picture when it is not valid.
    virtual void UpdatePreview();
    // Whether the values last read make a valid entity.
    virtual bool CheckByEntity();

    virtual std::unique_ptr<AcDbEntity> CreateEntity() = 0;
    // From the dialog's values into the entity, and back.
    virtual void SetEntityData(AcDbEntity& entity) = 0;
    virtual void GetEntityData(const AcDbEntity& entity) = 0;
    // A building object's own validity test; any other entity is valid.
    virtual bool IsValidEntity(const AcDbEntity& entity) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // Plan or 3D; the base follows the drawing's current view.
    virtual ViewKind PreviewKind() const;

    CGsPreviewCtrl preview_;

private:
    std::unique_ptr<AcDbEntity> BuildEntity();
};
