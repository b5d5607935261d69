// TDormer: dormers dragged over the faces of the selected roofs, each facing down its face's slope; and their editor.
#include <array>
#include <memory>
#include <optional>

#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/entity_access.h"
#include "module/roofs/commands.h"
#include "module/roofs/dormer_dlg.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/model3d.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"

namespace {

// Whether the face shows only as a line or a point when looked at along the current UCS's Z axis.
bool SeenEdgeOn(const TGGe3DFace& face) {
    // Each corner is taken into the UCS and loses its Z, which leaves the face as it looks in
    // plan. In a UCS whose Z is vertical, a vertical face folds into a line here and counts as
    // degenerate.
    std::array<AcGePoint3d, 4> seen;
    for (int i = 0; i < 4; ++i)
        seen[i] = WcsToUcs(face.GetVertex(i)).WithZ(0);
    return TGGe3DFace(seen[0], seen[1], seen[2], seen[3]).IsDegenerate();
}

// "墙上开窗" at the start of TDormer.
bool g_dormerShowsWindow = true;

// The upward faces of the selected roofs, in the world.
std::vector<TGGe3DFace> RoofFaces(const TPickEntSet& roofs) {
    std::vector<TGGe3DFace> faces;
    for (const AcDbObjectId id : roofs) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        EntityList pieces;
        KyvExport2::InitModel(*entity, TMasterProperties(), nullptr, pieces);
        // Only the pieces that are faces are kept, with their four corners. Which way they look is
        // tested later, in FaceUnder.
        for (const auto& piece : pieces)
            if (const auto* face = AcDbFace::cast(piece.get()))
                faces.emplace_back(face->corners[0], face->corners[1], face->corners[2], face->corners[3]);
    }
    return faces;
}

// Drags one dormer that AddDormers owns: sampler() stores the cursor's point, update() seats the
// dormer there, and entity() offers it for drawing only while it is placed. The dormer, the faces
// and the dialog are held by reference and must outlive the jig.
class TDbDormerJig : public AcEdJig {
public:
    TDbDormerJig(TDbDormer& dormer, const std::vector<TGGe3DFace>& faces, CDormerDlg& dialog)
        : dormer_(dormer), faces_(faces), dialog_(dialog) {}

    // Called before the drag: the label is kept in label_, so that update() can set it again
    // without asking the dialog at every move.
    void SetLabel() {
        label_ = dialog_.GetLabel(dormer_);
        dormer_.SetLabel(label_);
    }
    void SetBase(const AcGePoint3d& base) {
        base_ = base;
        useBase_ = true;
    }
    const AcGePoint3d& LastPoint() const { return last_; }
    bool IsPlaced() const { return placed_; }

    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
        setKeywordList(L"S");
        AcGePoint3d point;
        const DragStatus status = useBase_ ? acquirePoint(point, base_) : acquirePoint(point);
        if (status != kNormal) return status;
        // sampled_ lets the first point through even when it equals the value last_ starts with;
        // without it such a point would never reach update().
        if (point == last_ && sampled_) return kNoChange;
        last_ = point;
        sampled_ = true;
        return status;
    }

    bool update() override {
        // Cleared first, so that each early return below leaves entity() null and the dormer
        // hidden.
        placed_ = false;
        // Off all faces, the plane found last stays in use, so a dormer dragged past a face's edge
        // goes on along that face's slope. Only before the first hit is there no plane.
        if (const std::optional<TGGePlane> found = FaceUnder(last_)) plane_ = *found;
        if (!plane_) return false;
        const auto level = plane_->Intersect(TGGePlane(AcGePoint3d(), AcGeVector3d::kZAxis));
        if (!level) return false;
        // The normal crossed with a level line of the plane runs along the slope, up or down by
        // the line's sense, so it is turned to point up. For a normal of (-0.7, 0, 0.7) and a
        // level line along (0, 1, 0) the product is (-0.7, 0, -0.7), which becomes (0.7, 0, 0.7).
        AcGeVector3d up = plane_->Normal().crossProduct(level->direction);
        if (up.z < 0) up = -up;
        // A level plane has no uphill side and a vertical one has no direction in plan, so neither
        // can seat a dormer.
        if (std::abs(up.z) < 1e-5 || (std::abs(up.x) < 1e-5 && std::abs(up.y) < 1e-5)) return false;
        // The point moves straight up or down onto the plane: on the plane z = x, a cursor at (3,
        // 5, 0) gives the base (3, 5, 3).
        const std::optional<AcGePoint3d> base = plane_->IntersectLine(last_, last_ + AcGeVector3d(0, 0, 100));
        if (!base) return false;
        TDormerPar par;
        dialog_.GetPar(par);
        if (!par.IsValid()) return false;
        TDormerLayer layers;
        dialog_.GetLayer(layers);
        dormer_.SetDormerDir(up.normal());
        dormer_.SetDormerBase(*base);
        dormer_.SetDormerPar(par);
        dormer_.SetDormerLayer(layers);
        dormer_.ShowWindow(dialog_.GetShowWindow());
        dormer_.SetLabelLayer(InitLayer(LAY_OPENING_DIM));
        dormer_.SetLabelStyle(InitTextStyle(kTextStyleOpeningLabel));
        dormer_.setLayer(InitLayer(LAY_ROOF));
        dormer_.SetLabel(label_);
        placed_ = true;
        return true;
    }

    AcDbEntity* entity() const override { return placed_ ? &dormer_ : nullptr; }

private:
    // The plane of the upward face whose plan holds the point strictly inside.
    std::optional<TGGePlane> FaceUnder(const AcGePoint3d& point) const {
        // The first face in the list that holds the point wins, even when another one lies above
        // it.
        for (const TGGe3DFace& face : faces_) {
            const AcGeVector3d normal = face.Normal();
            // Vertical and downward faces fail the test of the normal. The edge-on test depends on
            // the current UCS, unlike the plan below, which is taken in the world.
            if (normal.z < 1e-9 || face.IsDegenerate() || SeenEdgeOn(face)) continue;
            std::vector<AcGePoint3d> plan;
            for (const AcGePoint3d& corner : face.Outline())
                plan.push_back(corner.WithZ(0));
            const TGGePoly2D outline(plan, true);
            // A point right on an edge belongs to no face, so on the line between two slopes
            // update() keeps the plane it had.
            if (!outline.Encloses(point.WithZ(0)) || outline.HitTestOnCurve(point.WithZ(0))) continue;
            return TGGePlane::Through(face.GetVertex(0), face.GetVertex(1), face.GetVertex(2));
        }
        return std::nullopt;
    }

    TDbDormer& dormer_;
    const std::vector<TGGe3DFace>& faces_;
    CDormerDlg& dialog_;
    CString label_;
    AcGePoint3d last_;
    AcGePoint3d base_;
    bool useBase_ = false;
    bool sampled_ = false;
    bool placed_ = false;
    // Survives from one update() to the next, but not from one dormer to the next, as each has its
    // own jig.
    std::optional<TGGePlane> plane_;
};

// The layers that the dormer's pieces are drawn on, made when the drawing lacks them.
void InitDormerLayers(const TDormerLayer& layers) {
    for (const CString* name :
         {&layers.eaves, &layers.floor, &layers.glass, &layers.roof, &layers.wall, &layers.window})
        InitLayer(*name);
}

// The entity's default dormer, its sizes in the drawing's units.
TDormerPar DefaultDormer() {
    TDormerPar par;
    const double unit = DocGetUnitFactor();
    // Every length has to be in this list, or it keeps its unscaled default. With a factor of
    // 0.001, a length of 1500 becomes 1.5.
    for (double* length : {&par.wallHeight, &par.wallWidth, &par.wallThickness, &par.windowWidth, &par.windowHeight,
                           &par.slopeHeight, &par.slopeThickness, &par.extendEaves, &par.extendHill})
        *length *= unit;
    return par;
}

}  // namespace

void AddDormers() {
    const TDormerPar par = DefaultDormer();
    TDormerLayer layers;
    layers.InitDefaults();
    TPickEntSet roofs;
    if (SelectEntities(L"\n请选择屋顶: ", roofs) != RTNORM) return;
    CDormerDlg dialog(L"加老虎窗");
    dialog.SetFromPar(par);
    dialog.SetFromLayer(layers);
    dialog.SetShowWindow(g_dormerShowsWindow);
    if (dialog.DoModal() != IDOK) return;
    // Collected once and shared by all the jigs of this run, which refer to this vector.
    const std::vector<TGGe3DFace> faces = RoofFaces(roofs);
    std::optional<AcGePoint3d> base;
    for (;;) {
        // Each pass has a new dormer and jig. The dormer goes to the drawing only after a valid
        // pick; on any other way out of the pass its unique_ptr deletes it.
        auto dormer = std::make_unique<TDbDormer>();
        TDbDormerJig jig(*dormer, faces, dialog);
        jig.SetLabel();
        if (base) jig.SetBase(*base);
        jig.setDispPrompt(L"\n请点取插入点或 [修改参数(S)]<退出>:");
        KyvExport::InitGetBegin(-1, L"S");
        const AcEdJig::DragStatus status = jig.drag();
        if (status == AcEdJig::kNormal) {
            // Only a dormer that found its roof face and took valid values goes into the drawing.
            if (!jig.IsPlaced()) {
                acutPrintf(L"\n插入点不在屋顶面上或老虎窗参数不对，请重新点取!");
                // Skips the assignment at the loop's end, so the next drag still starts from the
                // earlier base point.
                continue;
            }
            // The layers are read from the dormer before the next line moves it away.
            InitDormerLayers(dormer->GetDormerLayer());
            AddToMSpace(std::move(dormer));
            dialog.SaveLabel();
        } else if (status == AcEdJig::kKW1) {
            // The result is not looked at: however the dialog closes, the loop goes on, and the
            // next jig reads its values from the dialog.
            dialog.DoModal();
        } else {
            return;
        }
        base = jig.LastPoint();
    }
}

int EditDormer(AcDbObjectId id) {
    CDormerDlg dialog(L"编辑老虎窗");
    {
        // The block ends the read access before the dialog runs; the dormer is opened again for
        // writing only after OK.
        const TAcDbObjectPtr<TDbDormer> dormer(id);
        if (!dormer) return RTERROR;
        dialog.SetFromPar(dormer->GetDormerPar());
        dialog.SetFromLayer(dormer->GetDormerLayer());
        dialog.SetShowWindow(dormer->IsShowWindow());
        // An automatic label is not handed over, so the dialog starts from its own label choice
        // instead of this text.
        if (!dormer->IsAutoLabelRule()) dialog.SetGivenLabel(true, dormer->GetLabel());
    }
    if (dialog.DoModal() != IDOK) return RTNORM;
    TDormerPar par;
    dialog.GetPar(par);
    TDormerLayer layers;
    dialog.GetLayer(layers);
    // Tested before the dormer is opened for writing, so wrong sizes leave it untouched.
    if (!par.IsValid()) {
        MessageBox(L"老虎窗参数不对！");
        return RTNORM;
    }
    InitDormerLayers(layers);
    TAcDbObjectPtr<TDbDormer> dormer(id, AcDb::kForWrite);
    if (!dormer) return RTNORM;
    dormer->SetDormerPar(par);
    dormer->SetDormerLayer(layers);
    dormer->ShowWindow(dialog.GetShowWindow());
    // Comes after SetDormerPar, because an automatic label depends on the size of the dormer's
    // window.
    SetDormerLabel(*dormer, dialog.GetLabel(*dormer).GetString());
    dormer.close();
    acedRedraw();
    return RTNORM;
}
