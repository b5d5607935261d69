#include "module/app/preview_dlg.h"

#include "host/db/entity.h"
#include "host/editor/view.h"
#include "package/entities/entity_base.h"

void CObjPreviewDlg::OnInitDialog() {
    preview_.SubclassDlgItem(kPreview, this);
    WGroupDlg::OnInitDialog();
}

void CObjPreviewDlg::OnOK() {
    if (!UpdateData()) return;
    if (CheckByEntity())
        WGroupDlg::OnOK();
    else
        AfxMessageBox(L"对话窗输入的数据不合适,请检查!");
}

void CObjPreviewDlg::UpdatePreview() {
    UpdateData();
    const auto entity = BuildEntity();
    if (IsValidEntity(*entity))
        preview_.ShowEntity(*entity, PreviewKind());
    else
        preview_.ShowError();
}

bool CObjPreviewDlg::CheckByEntity() {
    return IsValidEntity(*BuildEntity());
}

bool CObjPreviewDlg::IsValidEntity(const AcDbEntity& entity) const {
    const TEntityBase* object = TEntityBase::Cast(&entity);
    return !object || object->IsValid();
}

ViewKind CObjPreviewDlg::PreviewKind() const {
    return CurrentView().IsPlan() ? ViewKind::Plan : ViewKind::Model3D;
}

std::unique_ptr<AcDbEntity> CObjPreviewDlg::BuildEntity() {
    auto entity = CreateEntity();
    SetEntityData(*entity);
    return entity;
}
