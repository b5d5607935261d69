/*
 * Edits one wall in a modal dialog with a preview, and touches the wall itself only after OK.
 * LoadFromWall takes the wall's values into members, DoDataExchange moves them to and from the
 * controls, and ApplyToWall writes them to a wall. That same ApplyToWall serves both the preview
 * entity and the real wall, so the two cannot drift apart. EditWallDblClick runs the whole
 * sequence, and replaces the wall by another object when a curtain wall is chosen.
 */
#include "module/walls/wall_dlg.h"
#include "module/walls/commands.h"

#include "host/editor/graphics.h"
#include "module/app/input.h"
#include "module/app/wall_kinds.h"
#include "module/walls/wall_jigs.h"
#include "module/walls/wall_replace.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

// Kept outside the dialog, so the insulation group opens next time in the state it was left in.
int g_nWallInsulateGroupState = 0;

// The arc keeps its ends, its side, and whether it is more than half a circle.
void SetRadius(TDbWall& wall, double radius) {
    TGGeCurveSegment base = wall.GetBaseCurve();
    // A straight wall comes here as well, since its radius text is empty and differs from any
    // formatted number. A radius whose double does not exceed the chord is ignored: for ends 4000
    // apart, 2000 changes nothing and 2500 is taken.
    if (!base.IsArc() || 2 * radius - KyvGeLib::g_fZero <= base.StartPoint().Distance2d(base.EndPoint())) return;
    // The test above has ruled out each case in which ArcOfRadius returns nothing, so the result
    // can be used unchecked.
    const double minor = ArcOfRadius(base.StartPoint(), base.EndPoint(), radius)->GetBulge();
    // The bulge is the swept angle, with the side as its sign. Ends 4000 apart and a radius of
    // 2500 give a minor angle of 1.85, so an arc of -4.0, being more than half a circle, becomes
    // -4.43.
    base.SetBulge(std::copysign(std::abs(base.GetBulge()) > kPi ? kTwoPi - minor : minor, base.GetBulge()));
    wall.SetBaseCurve(base);
}

// The colours are those of the width panel, so the user can tell which of its two widths belongs
// to which face.
void ShowFaces(const TDbWall& wall) {
    for (const int side : {kLeftSide, kRightSide}) {
        std::unique_ptr<AcDbCurve> face = AsAcDbCurve(wall.GetSideCurve()[side]);
        face->setColorIndex(side == kLeftSide ? WallWidthPanel::kLeftColor : WallWidthPanel::kRightColor);
        DrawTemporary(std::move(face));
    }
    acedUpdateDisplay();
}

}  // namespace

CWallDlg::CWallDlg(const TDbWall& wall, CWnd* parent) : CObjPreviewDlg(IDD_EDIT_WALL, parent), wall_(wall.clone()) {
    wall_->ResetOpeningId();
    panel_.listUnit = DocGetUnitFactor();
    // The members are filled before the window exists; the first exchange then carries them to the
    // controls.
    LoadFromWall(*wall_);
    OnSelect(kMaterial, [this] { FillWidthList(); });
    // Reading the controls is enough here, because each exchange ends by enabling the controls
    // that suit the new usage.
    OnSelect(kUsage, [this] { UpdateData(); });
    OnClick({kLeftInsulated, kRightInsulated, kEndsInsulated}, [this] { UpdatePreview(); });
    OnChange({kLeftWidth, kRightWidth, kRadius, kLeftInsulation, kRightInsulation}, [this] { UpdatePreview(); });
}

CWallDlg::~CWallDlg() = default;

void CWallDlg::OnInitDialog() {
    CObjPreviewDlg::OnInitDialog();
    Enable(kRadius, wall_->GetBaseCurve().IsArc());
    FillWidthList();
    UpdatePreview();
}

void CWallDlg::DoDataExchange(CDataExchange& dx) {
    panel_.Exchange(dx);
    DDX_Check(dx, kLeftInsulated, insulated_[kLeftSide]);
    DDX_Check(dx, kRightInsulated, insulated_[kRightSide]);
    DDX_Check(dx, kEndsInsulated, endsInsulated_);
    DDX_LenientNumber(dx, kLeftInsulation, insulation_[kLeftSide]);
    DDX_LenientNumber(dx, kRightInsulation, insulation_[kRightSide]);
    DDX_GroupStatus(dx, kInsulationGroup, g_nWallInsulateGroupState);
    DDX_Text(dx, kBaseHeight, baseHeight_);
    DDX_Text(dx, kHeight, height_);
    // Only a negative height is turned down, with a little tolerance, and only on the way from the
    // controls. Zero passes, and the base height may be negative.
    if (dx.IsSaving() && height_.ToDouble() < -KyvGeLib::_DIST_SNAP) dx.Fail();
    DDX_Text(dx, kRadius, radius_);
    DDX_Index(dx, kMaterial, material_);
    DDX_Index(dx, kUsage, usage_);
    EnableControls();
}

// Relies on usage_ and insulated_ being current, and so runs at the end of the exchange. A virtual
// wall has no body, which turns off all but the usage and the radius. The ends can be insulated
// only when at least one side is.
void CWallDlg::EnableControls() {
    const int usage = WallPurposeAt(usage_).usage;
    const bool hasBody = usage != kUsageVirtual;
    panel_.Enable(hasBody);
    Enable({kHeight, kBaseHeight, kLeftInsulated, kRightInsulated, kByStretch}, hasBody);
    Enable(kMaterial, hasBody && usage != kUsageLow);
    Enable(kLeftInsulation, hasBody && insulated_[kLeftSide]);
    Enable(kRightInsulation, hasBody && insulated_[kRightSide]);
    Enable(kEndsInsulated, hasBody && (insulated_[kLeftSide] || insulated_[kRightSide]));
}

void CWallDlg::FillWidthList() {
    WallMemory memory(WallMemory::WhenUnopenable::KeepQuiet);
    // The material is read from the control, since material_ does not hold a new choice until the
    // next exchange.
    panel_.SetPairs(memory.PairsOfGroup(WallMaterialAt(GetCurSel(kMaterial)).group));
}

bool CWallDlg::WantsCurtainWall() const {
    return WallMaterialAt(material_).style == kStyleCurtain;
}

void CWallDlg::LoadFromWall(const TDbWall& wall) {
    baseHeight_ = FormatNumberByLuprec(wall.GetElevation());
    height_ = FormatNumberByLuprec(wall.GetHeight());
    radius_ = wall.GetBaseCurve().IsArc() ? FormatNumberByLuprec(wall.GetBaseCurve().GetRadius()) : CString();
    panel_.widths = {wall.GetWidth(kLeftSide), wall.GetWidth(kRightSide)};
    material_ = MaterialIndexOf(wall);
    usage_ = PurposeIndexOf(wall);
    for (const int side : {kLeftSide, kRightSide}) {
        insulated_[side] = wall.IsInsulateOnSide(side);
        insulation_[side] = wall.GetInsulateThick(side);
    }
    endsInsulated_ = wall.IsInsulateEnd();
}

void CWallDlg::ApplyToWall(TDbWall& wall) const {
    if (!wall.GetLayerSurf2d().isValid()) wall.SetLayerSurf2d(InitLayer(LAY_SURFACE));
    // The shown numbers are rounded, and must not change a value that the user left alone.
    if (radius_ != FormatNumberByLuprec(wall.GetBaseCurve().GetRadius())) SetRadius(wall, radius_.ToDouble());
    // The text is compared with that of the wall being written. An elevation of 1234.5678 shown as
    // 1234.57 yields the same text again, so the exact value stays.
    if (baseHeight_ != FormatNumberByLuprec(wall.GetElevation())) wall.ChangeElevation(baseHeight_.ToDouble());
    if (height_ != FormatNumberByLuprec(wall.GetHeight())) wall.SetHeight(HeightFromText(height_));
    wall.SetWidth(kLeftSide, panel_.widths.left);
    wall.SetWidth(kRightSide, panel_.widths.right);
    for (const int side : {kLeftSide, kRightSide}) {
        wall.SetInsulateOnSide(side, insulated_[side]);
        wall.SetInsulateThick(insulation_[side], side);
    }
    wall.SetInsulateEnd(endsInsulated_);
    wall.SetStyle(WallMaterialAt(material_).style);
    wall.SetZ73WallMat(WallMaterialAt(material_).name);
    wall.SetUsageFlag(WallPurposeAt(usage_).usage);
    wall.SetCatalog(WallPurposeAt(usage_).catalog);
}

// Each call gives a new copy that the caller owns, while wall_ itself stays as the constructor
// made it.
std::unique_ptr<TDbWall> CWallDlg::CreatePreviewWall() const {
    return wall_->clone();
}

std::unique_ptr<AcDbEntity> CWallDlg::CreateEntity() {
    return CreatePreviewWall();
}

// The cast holds because CreateEntity makes nothing but TDbWall objects.
void CWallDlg::SetEntityData(AcDbEntity& entity) {
    ApplyToWall(static_cast<TDbWall&>(entity));
}

void CWallDlg::GetEntityData(const AcDbEntity& entity) {
    LoadFromWall(static_cast<const TDbWall&>(entity));
}

int EditWallDblClick(AcDbObjectId id) {
    // Open for read while the dialog is up; write access is asked for only after OK. A wall on a
    // locked layer counts as handled, without a dialog.
    TAcDbObjectPtr<TDbWall> wall(id);
    if (!wall) return RTERROR;
    if (wall->isOnLockedLayer()) return RTNORM;

    ShowFaces(*wall);
    CWallDlg dialog(*wall);
    const ScopedWallBaseDisplay baseLines;
    if (dialog.DoModal() == IDOK) {
        // A curtain wall is a class of its own, so the object has to be replaced instead of
        // changed. A wall on its default layer hands over no layer name, any other wall hands over
        // its own.
        if (dialog.WantsCurtainWall())
            ReplaceWallByClass(id, wall->layer() == wall->GetDefaultLayer() ? CString() : wall->layer());
        else if (wall.upgradeOpen())
            dialog.ApplyToWall(*wall);
    }
    acedRedraw();
    return RTNORM;
}
