/*
 * Sweeps a section curve along chosen paths, working from a dialog that hides while the user picks
 * in the drawing. The selection handlers fill the path set, the section and its centre and base
 * point. Preview and OK both bring the section to the typed size first and then build the meshes
 * from it. The meshes made by a preview are remembered, so a later preview or OK updates them
 * instead of adding more, while choosing new paths or cancelling erases them.
 */
#include "module/roofs/curve_mesh_dlg.h"

#include <cmath>

#include "host/base/home.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/openings/insert/style_libraries.h"
#include "module/roofs/curve_paths.h"
#include "package/entities/roofs/curve_mesh.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"

namespace {

// In drawing units: a smaller extent is not divided by, and a smaller difference in size is not
// worth a scaling.
constexpr double kSizeTolerance = 0.001;

double Number(const CString& text) {
    return text.ToDouble();
}

// Objects of these types are followed by the mesh itself, while for others the path is copied from
// the curve. OnOK also relies on this to spare followed objects from deletion.
bool IsBindable(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return false;
    const CString type = entity->isA()->dxfName();
    return type == L"KYV_CURVEMESH" || type == L"KYV_HANDRAIL" || type == L"KYV_SLOPEROOF";
}

// Holds the command while the dialog is hidden, so that the preview can be looked at; what is
// typed is ignored.
void WaitToReturn() {
    CString ignored;
    acedGetString(false, L"\n按右键或回车返回对话框。", ignored);
}

}  // namespace

CCurveMeshDlg::CCurveMeshDlg() : CDialog(IDD_CURVE_MESH) {
    OnClick(kSelectPath, [this] { SelectPaths(); });
    OnClick(kSelectSection, [this] { SelectSection(); });
    OnClick(kPickBase, [this] { PickBasePoint(); });
    OnClick({kFromLibrary, kFromDrawing}, [this] {
        // 0 takes the section from the library, and X and Y are its size; 1 takes it from the
        // drawing, and they are the base point's distance from its centre.
        g_nCurveMeshSectionSource = IsChecked(kFromLibrary) ? 0 : 1;
        ShowSource();
    });
    // A section with arcs must scale alike both ways, or its arcs would no longer be circular, so
    // either size drives the other. The test on the product also keeps a zero size out of the
    // division.
    OnChange(kX, [this] {
        if (!hasArc_ || g_nCurveMeshSectionSource != 0 || initialWidth_ * initialHeight_ <= 1e-6) return;
        // With a section first 200 by 100, typing 300 for X gives 300 / 200 * 100 = 150 for Y.
        const CString linked = FormatLengthByLuprec(Number(GetText(kX)) / initialWidth_ * initialHeight_);
        // Writing only a changed text stops the X and Y handlers from setting each other off
        // without end.
        if (GetText(kY) != linked) SetText(kY, linked);
    });
    OnChange(kY, [this] {
        if (!hasArc_ || g_nCurveMeshSectionSource != 0 || initialWidth_ * initialHeight_ <= 1e-6) return;
        const CString linked = FormatLengthByLuprec(Number(GetText(kY)) / initialHeight_ * initialWidth_);
        if (GetText(kX) != linked) SetText(kX, linked);
    });
    OnChange({kX, kY}, [this] { EnableButtons(); });
    OnClick(kPreview, [this] {
        if (!fields_.TakeAll()) return;
        UpdateData();
        {
            // The inner block ends the hiding, so the dialog is back before its controls are
            // filled again.
            XPushAutoHide hidden(this);
            ApplySectionSize();
            CreateOrUpdateMeshes();
            WaitToReturn();
        }
        UpdateData(false);
    });
}

void CCurveMeshDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowSource();
    EnableButtons();
}

void CCurveMeshDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kDeletePath, deletePath);
    DDX_Check(dx, kDeleteSection, deleteSection);
    DDX_Radio(dx, kFromLibrary, g_nCurveMeshSectionSource);
    DDX_Text(dx, kX, x_);
    DDX_Text(dx, kY, y_);
    DDX_Check(dx, kReverse, reversed_);
    if (!dx.IsSaving()) EnableButtons();
}

void CCurveMeshDlg::EnableButtons() {
    // The section is not tested here; without one, ApplySectionSize and CreateOrUpdateMeshes
    // return at once.
    const bool ready = !GetText(kX).Trimmed().IsEmpty() && !GetText(kY).Trimmed().IsEmpty() && !paths_.empty();
    Enable({IDOK, kPreview}, ready);
}

void CCurveMeshDlg::ShowSource() {
    const bool library = g_nCurveMeshSectionSource == 0;
    SetText(kBaseGroup, library ? L"改变截面尺寸" : L"拾取截面基点（距单元中心）");
    SetText(kXLabel, library ? L"X方向尺寸:" : L"X:");
    SetText(kYLabel, library ? L"Y方向尺寸:" : L"Y:");
    Enable(kPickBase, !library);
}

void CCurveMeshDlg::SelectPaths() {
    // Saves the controls first, because the UpdateData(false) at the end writes the members back
    // over whatever was typed.
    UpdateData();
    {
        XPushAutoHide hidden(this);
        SelectOptions options;
        options.prompt = L"\n请选择作为路径的曲线(线/弧/圆/多段线)或可绑定对象(路径曲面/扶手/坡屋顶)<退出>:";
        options.removePrompt = L"移除已选对象:";
        TPickEntSet chosen;
        // A cancelled selection keeps the former paths together with their meshes.
        if (acedSSGet(options, TRBList::Type(L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,KYV_*"), chosen) == RTNORM) {
            paths_ = chosen;
            SetText(kPathStatus, Format(L"已选择%d个对象！", static_cast<int>(paths_.size())));
            Show(kPathNone, false);
            Show(kPathChosen, true);
            // Meshes of a former preview belong to the old paths. With the list empty, the next
            // preview builds new ones.
            EraseMeshes();
        }
    }
    UpdateData(false);
}

// Reads the entity anew on each call, so a section that has been scaled since is seen at its
// present size. The result lies flat in the plane of the current UCS; use it only when this
// returns true.
bool CCurveMeshDlg::SectionPolygon(TGGePoly2D& section) const {
    if (section_.isNull() || CurveToPolygon(section_, section) != RTNORM) return false;
    section.TransformBy(AcGeMatrix3d::worldToPlane(UcsNormal()));
    section.SetElevation(0);
    return true;
}

void CCurveMeshDlg::SelectSection() {
    UpdateData();
    {
        XPushAutoHide hidden(this);
        if (g_nCurveMeshSectionSource == 0) {
            // The comma expression refreshes the controls and leaves in one statement.
            if (!PickLibraryItem(LibraryDir() + L"polyshape.MBQ", true, libraryItem_)) return UpdateData(false), void();
            const AcDbObjectId block = LoadDwbBlock(libraryItem_);
            const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
            if (!record) return UpdateData(false), void();
            // The first curve found in the block is the section and later ones are passed over.
            // Its copy is scaled about the origin first and then moved to the centre of the view;
            // the other way round, the scaling would shift it.
            std::unique_ptr<AcDbEntity> curve;
            for (const AcDbObjectId id : record->entities())
                if (const TAcDbObjectPtr<AcDbCurve> found(id); found && !curve)
                    // The library draws its sections in millimetres.
                    curve = found->getTransformedCopy(AcGeMatrix3d::translation(SysVarPoint(L"VIEWCTR").asVector()) *
                                                      AcGeMatrix3d::scaling(DocGetUnitFactor()));
            if (!curve) return UpdateData(false), void();
            // Only a section that this dialog inserted itself is erased when replaced; a curve
            // picked from the drawing belongs to the user.
            if (sectionInserted_)
                if (TAcDbObjectPtr<AcDbEntity> old(section_, AcDb::kForWrite); old) old->erase();
            section_ = AddToMSpace(std::move(curve));
            sectionInserted_ = true;
        } else {
            AcDbObjectId picked;
            if (SelectEntity(L"\n请选择作为断面形状的曲线(线/弧/圆/多段线):", picked,
                             TRBList::Type(L"POLYLINE,LWPOLYLINE,ARC,CIRCLE,LINE")) != RTNORM)
                return UpdateData(false), void();
            section_ = picked;
            sectionInserted_ = false;
        }
        TGGePoly2D section;
        if (!SectionPolygon(section)) return UpdateData(false), void();
        hasArc_ = section.HasArcSegment();
        SetText(kSectionStatus, L"选择成功！");
        Show(kSectionNone, false);
        Show(kSectionChosen, true);
        const AcDbExtents box = section.GetExtend();
        center_ = section.Center().WithZ(0);
        // The base point starts at the centre, which is why the offsets shown for a drawing
        // section start at 0.
        base_ = center_;
        const double width = box.maxPoint().x - box.minPoint().x, height = box.maxPoint().y - box.minPoint().y;
        if (g_nCurveMeshSectionSource == 1) {
            x_ = y_ = L"0";
        } else {
            // The first size is kept as the ratio that links X and Y for a section with arcs.
            initialWidth_ = width;
            initialHeight_ = height;
            x_ = FormatLengthByLuprec(width);
            y_ = FormatLengthByLuprec(height);
        }
    }
    UpdateData(false);
    fields_.Remember();
}

void CCurveMeshDlg::PickBasePoint() {
    UpdateData();
    {
        XPushAutoHide hidden(this);
        const AcGeVector3d normal = UcsNormal();
        // The centre is kept in the section's plane, but the prompt works in UCS coordinates, so
        // it is converted here and the picked point is converted back.
        const AcGePoint3d from = TransPointEcsToUcs(center_, normal);
        AcGePoint3d picked;
        if (KyvExport::GetPickPoint(&from, L"\n单元基点", picked) == RTNORM) {
            base_ = TransPointUcsToEcs(picked, normal).WithZ(0);
            // With the centre at (100, 50), a pick at (130, 40) shows 30 and -10, which
            // ApplySectionSize adds to the centre again.
            x_ = FormatLengthByLuprec(base_.x - center_.x);
            y_ = FormatLengthByLuprec(base_.y - center_.y);
        }
    }
    UpdateData(false);
    fields_.Remember();
}

void CCurveMeshDlg::ApplySectionSize() {
    TGGePoly2D section;
    if (!SectionPolygon(section)) return;
    if (g_nCurveMeshSectionSource == 1) {
        // The numbers are a shift here and not a size, so the section itself is left unscaled.
        base_ = center_ + AcGeVector3d(Number(x_), Number(y_));
        return;
    }
    // Measures the section as it is now, so a repeat does no harm: 200 wide with 300 typed scales
    // by 1.5, and the next call finds 300 and returns below.
    const AcDbExtents box = section.GetExtend();
    const double width = box.maxPoint().x - box.minPoint().x, height = box.maxPoint().y - box.minPoint().y;
    const double x = Number(x_), y = Number(y_);
    if (width <= kSizeTolerance || height <= kSizeTolerance) return;
    if (std::abs(width - x) <= kSizeTolerance && std::abs(height - y) <= kSizeTolerance) return;
    // With arcs the factor for X serves both ways and the typed Y has no say.
    const double sx = x / width, sy = hasArc_ ? sx : y / height;
    const AcGePoint3d at = AcGeMatrix3d::planeToWorld(UcsNormal()) * base_;
    TPickEntSet scaled;
    scaled.Add(section_);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(UcsNormal());
    // Read from right to left: into the section's plane, scaled there about the base point, and
    // back to the world. X and Y thus follow the section's own axes.
    TransformEntities(scaled, toPlane.inverse() * AcGeMatrix3d::scaling(sx, sy, 1, toPlane * at) * toPlane);
    // The centre scales with it.
    TGGePoly2D after;
    if (SectionPolygon(after)) center_ = base_ = after.Center().WithZ(0);
}

// The two lists are filled in pairs, so they are emptied together.
void CCurveMeshDlg::EraseMeshes() {
    for (const AcDbObjectId id : meshes_)
        if (TAcDbObjectPtr<TDbCurveMesh2> mesh(id, AcDb::kForWrite); mesh) mesh->erase();
    meshes_.clear();
    meshPaths_.clear();
}

void CCurveMeshDlg::CreateOrUpdateMeshes() {
    TGGePoly2D section;
    if (!SectionPolygon(section)) return;
    if (!meshes_.empty()) {
        for (const AcDbObjectId id : meshes_) {
            TAcDbObjectPtr<TDbCurveMesh2> mesh(id, AcDb::kForWrite);
            if (!mesh) continue;
            // The direction is turned only when the box has changed since the last call, because
            // the mesh already holds the turned path. A bound mesh takes its path from its object
            // and is left alone.
            if (reversed_ != reversedBefore_ && !mesh->IsBind()) {
                TGGePoly2D path = mesh->GetFollowedPath();
                path.Reverse();
                mesh->SetPath(path, mesh->GetNormal());
            }
            mesh->SetShapePoly(section);
            mesh->SetShapeBase(base_);
        }
        // Set after the loop, so that all the meshes see the same change.
        reversedBefore_ = reversed_;
        acedUpdateDisplay();
        return;
    }
    const AcGeVector3d normal = UcsNormal();
    for (const AcDbObjectId id : paths_) {
        auto mesh = std::make_unique<TDbCurveMesh2>();
        mesh->SetShapePoly(section);
        mesh->SetShapeBase(base_);
        if (IsBindable(id)) {
            // An object that cannot be bound is skipped, and the unfinished mesh is freed with its
            // unique_ptr.
            if (!mesh->SetBindObject(id)) continue;
        } else {
            if (!(CurveNormal(id) == normal)) {
                acutPrintf(L"\n所选对象的构造平面与当前构造平面不平行!");
                // Ends the whole loop, not just this path; the meshes made before it stay.
                break;
            }
            TGGePoly2D path;
            if (CurveToPolygon(id, path) != RTNORM) continue;
            if (reversed_) path.Reverse();
            mesh->SetPath(path, normal);
        }
        meshes_.push_back(AddToMSpace(std::move(mesh)));
        // Records only paths that gave a mesh, which is the list OnOK deletes from.
        meshPaths_.push_back(id);
    }
    reversedBefore_ = reversed_;
}

CString CCurveMeshDlg::SectionSizeFault(double size) {
    // An empty text means no fault. Zero and negative numbers are refused only as library sizes,
    // since as distances from the centre they are valid.
    return g_nCurveMeshSectionSource == 0 && size <= 0 ? L"请输入>0的数值！" : L"";
}

void CCurveMeshDlg::OnOK() {
    if (!fields_.TakeAll() || !UpdateData()) return;
    // The size comes first, since the meshes copy the section as it stands. After a preview this
    // updates the existing meshes.
    ApplySectionSize();
    CreateOrUpdateMeshes();
    // Only what gave a surface is erased; an object that is followed stays.
    if (deletePath)
        for (const AcDbObjectId id : meshPaths_)
            if (!IsBindable(id)) acdbEntDel(id);
    // The section goes only if at least one mesh was made from it.
    if (deleteSection && !meshes_.empty()) acdbEntDel(section_);
    EndDialog(IDOK);
}

void CCurveMeshDlg::OnCancel() {
    EraseMeshes();
    // A section picked from the drawing stays on cancel, and so do the paths, whatever the delete
    // boxes say.
    if (sectionInserted_ && deleteSection) acdbEntDel(section_);
    EndDialog(IDCANCEL);
}
