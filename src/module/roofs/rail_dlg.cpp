/*
 * Turns chosen objects into an anonymous block and arrays it along a path as one rail, which can
 * be previewed before it is accepted. SelectUnitObjects makes the block with its origin at the
 * middle of the objects' base, and a change of base point moves the block's contents instead of
 * the rail. Preview and OK both check the fields, bring the base point up to date and then call
 * CreateOrUpdate, which makes the rail once and afterwards changes that same one. The objects the
 * rail replaces are erased only on OK, while Cancel erases the rail.
 */
#include "module/roofs/rail_dlg.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"

namespace {

double Number(const CString& text) {
    return text.ToDouble();
}

void WaitToReturn() {
    CString ignored;
    acedGetString(false, L"\n按右键或回车返回对话框。", ignored);
}

}  // namespace

CRailDlg::CRailDlg(AcDbObjectId path, bool bound) : CDialog(IDD_RAIL), path_(path), bound_(bound) {
    initDist_ = FormatLengthByLuprec(0);
    OnClick(kChooseUnit, [this] {
        // Stores the typed texts first, since the refresh after the selection writes every member
        // back into its field and would lose them.
        UpdateData();
        XPushAutoHide hidden(this);
        SelectUnitObjects();
        UpdateData(false);
    });
    OnClick(kPickWidth, [this] { PickLength(width_); });
    OnClick(kPickInitDist, [this] { PickLength(initDist_); });
    OnClick(kPickBase, [this] { PickBasePoint(); });
    OnClick(kPreview, [this] {
        if (!fields_.TakeAll()) return;
        UpdateData();
        {
            // The inner block keeps the dialog hidden while the rail is drawn and looked at;
            // WaitToReturn holds it there until the user answers.
            XPushAutoHide hidden(this);
            BaseFromTexts();
            CreateOrUpdate();
            WaitToReturn();
        }
        UpdateData(false);
    });
}

void CRailDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    fields_.Remember();
}

void CRailDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kWidth, width_);
    DDX_Text(dx, kInitDist, initDist_);
    DDX_Text(dx, kBaseX, baseX_);
    DDX_Text(dx, kBaseY, baseY_);
    DDX_Text(dx, kBaseZ, baseZ_);
    DDX_Radio(dx, kCentred, align_);
    DDX_Check(dx, kAutoWidth, autoWidth_);
    DDX_Check(dx, kDeletePath, deletePath);
    DDX_Radio(dx, kView2D, g_nRailView);
}

bool CRailDlg::SelectUnitObjects() {
    SelectOptions options;
    options.prompt = L"选择作为排列单元的对象:";
    options.removePrompt = L"移除已选择的对象:";
    TPickEntSet chosen;
    if (acedSSGet(options, TRBList::Type(L"KYV_*,3DFACE,LWPOLYLINE,POLYLINE,3DSOLID,REGION,LINE,ARC,CIRCLE,INSERT"),
                  chosen) != RTNORM)
        return false;
    const AcDbExtents box = GetExtend(chosen);
    width_ = FormatLengthByLuprec(box.maxPoint().x - box.minPoint().x);
    baseX_ = baseY_ = baseZ_ = L"0";
    // The middle of the box in plan, at its lowest height. A box from (0, 0, 0) to (400, 200, 900)
    // gives (200, 100, 0), and a width of 400.
    center_ = {(box.minPoint().x + box.maxPoint().x) / 2, (box.minPoint().y + box.maxPoint().y) / 2, box.minPoint().z};
    // Both base points start equal, so MoveUnitToBase has nothing to move in a new block.
    base_ = previousBase_ = center_;

    // A single block reference gives its pieces; it stays in the drawing until OK takes it.
    EntityList pieces;
    consumed_ = {};
    if (chosen.size() == 1)
        if (const TAcDbObjectPtr<AcDbBlockReference> reference(chosen[0]); reference) {
            pieces = reference->explode();
            consumed_ = chosen[0];
        }
    // Otherwise copies go into the block and the chosen objects stay as they are.
    if (consumed_.isNull())
        for (const AcDbObjectId id : chosen)
            if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) pieces.push_back(entity->getTransformedCopy({}));
    const AcGeMatrix3d toOrigin = center_.GetMoveMatrix(AcGePoint3d::kOrigin);
    for (auto& piece : pieces)
        piece->transformBy(toOrigin);
    // With no pieces there is no unit to replace the block reference, so OK must not erase it.
    if (pieces.empty()) {
        consumed_ = {};
        return false;
    }
    unit_ = acdbCurDwg()->addBlock(L"*U", std::move(pieces));
    // A rail already made by a preview changes to the new unit at once.
    if (TAcDbObjectPtr<TDbRail> rail(rail_, AcDb::kForWrite); rail) rail->SetUnitId(unit_);
    acedUpdateDisplay();
    return !unit_.isNull();
}

void CRailDlg::PickLength(CString& text) {
    UpdateData();
    {
        XPushAutoHide hidden(this);
        double length = Number(text);
        acutPrintf(L"\n单元间距<" + FormatLengthByLuprec(length) + L">:");
        if (GetDistWithin(nullptr, L"", length, RSG_NOZERO | RSG_NONEG) == RTNORM) text = FormatLengthByLuprec(length);
    }
    UpdateData(false);
}

void CRailDlg::PickBasePoint() {
    UpdateData();
    {
        XPushAutoHide hidden(this);
        previousBase_ = base_;
        const AcGePoint3d from = WcsToUcs(center_);
        AcGePoint3d picked;
        // A pick that is broken off puts the base back to the centre. The height comes from the Z
        // field in either case, not from the picked point.
        base_ = KyvExport::GetPickPoint(&from, L"\n单元基点", picked) == RTNORM ? UcsToWcs(picked) : center_;
        base_.z = center_.z + Number(baseZ_);
        baseX_ = FormatLengthByLuprec(base_.x - center_.x);
        baseY_ = FormatLengthByLuprec(base_.y - center_.y);
        MoveUnitToBase();
    }
    UpdateData(false);
}

void CRailDlg::BaseFromTexts() {
    previousBase_ = base_;
    // The offsets count from the centre, not from the last base, so a second preview with the same
    // texts moves nothing.
    base_ = center_ + AcGeVector3d(Number(baseX_), Number(baseY_), Number(baseZ_));
    MoveUnitToBase();
}

// The block's origin becomes the base point: its entities move the other way.
void CRailDlg::MoveUnitToBase() {
    if (unit_.isNull() || base_.isEqualTo(previousBase_, 1e-9)) return;
    // If the base goes from x = 200 to x = 0, the entities move by +200, which brings the new base
    // point to the block's origin.
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(previousBase_ - base_);
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(unit_);
    if (!block) return;
    for (const AcDbObjectId id : block->entities())
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) entity->transformBy(shift);
}

void CRailDlg::CreateOrUpdate() {
    if (unit_.isNull()) return;
    const auto apply = [this](TDbRail& rail) {
        rail.SetUnitId(unit_);
        rail.SetInitDist(Number(initDist_));
        rail.SetUnitWidth(Number(width_));
        // The radio index counts from kCentred, so 1 is kLeft.
        rail.SetLeftAlign(align_ == 1);
        rail.SetAutoExpand(autoWidth_);
        rail.SetHas2D(g_nRailView == 0 || g_nRailView == 2);
        rail.SetHas3D(g_nRailView == 1 || g_nRailView == 2);
    };
    // After a preview the same rail is updated, so OK does not add a second one. Its path is left
    // alone, as path_ stays the same while the dialog lives.
    if (TAcDbObjectPtr<TDbRail> rail(rail_, AcDb::kForWrite); rail) {
        apply(*rail);
        return;
    }
    auto rail = std::make_unique<TDbRail>();
    apply(*rail);
    if (bound_) {
        // Leaving here drops the new rail, and rail_ stays null, which keeps OnOK from erasing
        // anything.
        if (!rail->SetBindObject(path_)) return;
    } else {
        TGGePoly2D path = PathOfCurve(path_);
        if (path.TotalSegments() < 1) return;
        rail->SetPath(path);
    }
    rail_ = AddToMSpace(std::move(rail));
}

void CRailDlg::OnOK() {
    if (!fields_.TakeAll() || !UpdateData()) return;
    BaseFromTexts();
    CreateOrUpdate();
    if (!rail_.isNull()) {
        // A bound object is kept whatever the check box says, because the rail refers to it.
        if (deletePath && !bound_) acdbEntDel(path_);
        if (!consumed_.isNull()) acdbEntDel(consumed_);
    }
    EndDialog(IDOK);
}

void CRailDlg::OnCancel() {
    // Without a preview there is no rail to open, and nothing is erased.
    if (TAcDbObjectPtr<AcDbEntity> rail(rail_, AcDb::kForWrite); rail) rail->erase();
    EndDialog(IDCANCEL);
}
