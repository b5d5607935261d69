/*
 * Places new equipment boxes and edits existing ones. For a new box, PickBacking finds what it
 * stands against, BackingOf turns that into world geometry, and DrawEquipmentJig recomputes the
 * box from the panel and the cursor at each update until the user accepts. DragNewBox then adds it
 * to the drawing and, if it is let into a wall, enters it among that wall's openings. The jig
 * keeps references to the panel, box and backing, so all three must outlive the drag. Editing goes
 * through a modal use of the same panel.
 */
#include "host/db/block_reference.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/equipment_dlg.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/jigs.h"
#include "package/services/pick_sets.h"

namespace {

using Panel = CEquipmentOpeningDlg;

// What a box is placed against, in world coordinates.
struct Backing {
    AcGePoint3d picked;
    TGGeCurveSegment edge;          // a line, an arc, a column's side or a wall's centre line
    TGGeCurveSegment pier;          // the stretch from whose ends a pier distance is measured
    std::optional<TWallData> wall;  // also one inside a block
    AcDbObjectId hostWall;          // null for a wall that a box cannot be let into
};

Backing BackingOf(const NestedPick& pick) {
    const TAcDbObjectPtr<AcDbEntity> source(pick.id);
    // The entity may lie inside a block, so its geometry is read from a copy moved to world
    // coordinates; the source stays untouched.
    const auto placed = source->getTransformedCopy(pick.toWorld);
    Backing backing;
    backing.picked = UcsToWcs(pick.point);
    if (const auto* wall = dynamic_cast<const TDbWall*>(placed.get())) {
        backing.wall = *wall;
        backing.edge = wall->OffsetGeomCenter();
        // A wall within a block or external reference still guides the placing through `wall`, but
        // the box is not linked to it.
        if (pick.containers.empty()) backing.hostWall = pick.id;
    } else if (const auto* column = dynamic_cast<const TDbColumn*>(placed.get())) {
        backing.edge = column->GetOutline().Nth(column->GetOutline().NearestSegment(backing.picked));
    } else {
        backing.edge = placed->segments().front();
    }
    backing.pier = backing.edge;
    if (const TAcDbObjectPtr<TDbWall> wall(pick.id); wall) {
        // The pier is looked up on the wall as stored, so the picked point goes back into the
        // wall's own coordinates and the result comes out again. It is then shifted by the
        // eccentricity, to run along the centre line like `edge`; if no parallel can be made, it
        // stays unshifted. `backing.wall` is set here, because the copy of a wall took the first
        // branch above.
        if (auto pier = GetSubSegmentByPierAt(*wall, pick.toWorld.inverse() * backing.picked)) {
            pier->TransformBy(pick.toWorld);
            backing.pier = pier->Parallel(backing.wall->Eccentricity()).value_or(*pier);
        }
    }
    return backing;
}

const wchar_t* NestedPrompt(const AcDbBlockReference& reference) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference.blockTableRecord);
    return block && block->isFromExternalReference()
               ? L"\n外部参照！请继续选择外部参照中的墙线、柱子、直线、弧线<退出>:"
               : L"\n块参照！请继续选择块参照中的墙线、柱子、直线、弧线<退出>:";
}

std::optional<Backing> PickBacking() {
    const TRBList usable = TRBList::Type(L"KYV_WALL,KYV_COLUMN,ARC,LINE");
    for (;;) {
        PickedEntity picked;
        if (SelectEntity(L"\n请拾取需布置设备箱的外部参照、块参照、墙线、柱子、直线、弧线 <退出>:", picked,
                         usable || TRBList::Type(L"INSERT")) != RTNORM)
            return std::nullopt;
        NestedPick pick{picked.id, picked.point, {}, {}};
        const TAcDbObjectPtr<AcDbBlockReference> reference(picked.id);
        // Cancelling the pick inside the reference ends the whole choice, while an entity of the
        // wrong type leads to another round.
        if (reference && acedNEntSelP(NestedPrompt(*reference), pick) != RTNORM) return std::nullopt;
        if (usable.Matches(pick.id)) return BackingOf(pick);
        acutPrintf(L"\n选择无效，请重新选择！");
    }
}

// The quarter in which a direction lies, counted from the box's own.
OpeningSide QuarterOf(double angle) {
    // A turn of 100 degrees holds one whole quarter and gives 1. A turn of exactly 0 belongs to
    // the last quarter, not the first, and the min keeps a quotient rounded up at the full circle
    // within the enum.
    const double turn = WrapAngle(angle);
    constexpr int kLastQuarter = static_cast<int>(OpeningSide::RightAhead);
    return turn == 0 ? OpeningSide::RightAhead
                     : static_cast<OpeningSide>(std::min(kLastQuarter, static_cast<int>(turn / kHalfPi)));
}

class DrawEquipmentJig : public TSymbEdJig {
public:
    DrawEquipmentJig(const Panel& panel, TDbEquipmentBox& box, const Backing& backing)
        : panel_(panel), box_(box), backing_(backing) {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
    }

    AcDbEntity* entity() const override { return &box_; }

    bool update() override {
        // Must come first: the foot and both placings use the box's width, breadth or elevation,
        // which are set here.
        panel_.ApplySizesAndSymbol(box_);
        const AcGePoint3d foot = Foot();
        if (backing_.wall)
            PlaceAtWall(foot);
        else
            PlaceAtEdge(foot);
        // Measured against the direction that the placing has just set, so it has to follow it.
        box_.side = QuarterOf(acutAngle(foot, CurrentPoint()) - box_.direction);
        return true;
    }

private:
    // Where the box's middle stands along the edge.
    AcGePoint3d Foot() const {
        if (panel_.GetMode() == Panel::kCentred) return backing_.edge.MidPoint();
        if (panel_.GetMode() == Panel::kFree) return backing_.edge.ProjectToMe(backing_.picked);
        const TGGeCurveSegment& pier = backing_.pier;
        // The pier distance counts from the end nearer to the pick and runs to the box's near
        // side, hence the added half width. With a pier 1000 long, a pick at 300, a distance of
        // 100 and a box 700 wide, the middle stands 450 from the start.
        const bool fromStart = pier.PathDistance(backing_.picked) < pier.GetLength() / 2;
        return pier.Polar(panel_.Value(Panel::kPierDistance) + box_.GetWidth() / 2, fromStart);
    }

    void PlaceAtEdge(const AcGePoint3d& foot) {
        const TGGeCurveSegment& edge = backing_.edge;
        // A breadth of 200 with no embedding puts the middle 100 off the edge, so the box's back
        // touches it; an embed depth of 50 leaves 50. The cursor decides the side.
        const double distance = box_.GetBreadth() / 2 - panel_.Value(Panel::kEmbedDepth);
        const double toLeft = edge.OnWhichSide(CurrentPoint()) == kLeftSide ? distance : -distance;
        box_.position = (foot + edge.Tangent(foot).Left() * toLeft).WithZ(box_.position.z);
        box_.direction = edge.Direction(foot);
    }

    void PlaceAtWall(const AcGePoint3d& foot) {
        const double embedDepth = panel_.Value(Panel::kEmbedDepth);
        // Here the first pick decides the side, not the cursor; a pick on the centre line itself
        // counts as right.
        const int side = backing_.edge.OnWhichSide(backing_.picked) == kLeftSide ? kLeftSide : kRightSide;
        box_.PlaceAtWall(*backing_.wall, foot, side, embedDepth);
        // A box that only touches the wall is not linked to it, and without a link it cannot break
        // the wall either.
        box_.wallId = std::abs(embedDepth) >= KyvGeLib::_DIST_SNAP ? backing_.hostWall : AcDbObjectId();
        box_.SetBreakWall(box_.wallId && panel_.BreaksWall());
    }

    const Panel& panel_;
    TDbEquipmentBox& box_;
    const Backing& backing_;
};

void DragNewBox(const Panel& panel, const Backing& backing) {
    auto box = std::make_unique<TDbEquipmentBox>();
    box->setLayer(panel.GetLayer());
    if (DrawEquipmentJig(panel, *box, backing).DoIt(L"\n请指定设备箱的插入方向:") != RTNORM) return;
    // Opened while `box` still owns the entity, since the next line moves it away. The wall can
    // only be told afterwards, when the box has an id.
    const TAcDbObjectPtr<TDbWall> wall(box->wallId, AcDb::kForWriteOnLockedLayer);
    const AcDbObjectId id = AddToMSpace(std::move(box));
    if (wall) wall->AddOpeningId(id);
}

}  // namespace

void PlaceEquipmentBoxes() {
    Panel panel;
    if (!panel.Create()) return acutPrintf(L"\n创建设备布置箱对话框失败！");
    while (const auto backing = PickBacking())
        DragNewBox(panel, *backing);
    // Saves the layer and the break-wall tick for the next use.
    panel.UpdateData();
}

int EditEquipmentBoxDblClick(AcDbObjectId id) {
    TAcDbObjectPtr<TDbEquipmentBox> box(id);
    if (!box) return RTERROR;
    Panel panel;
    // Must precede DoModal, whose controls are filled from these values. The box stays open for
    // read meanwhile and is upgraded only after OK.
    panel.SetEquipmentDlgFromBox(*box);
    if (panel.DoModal() != IDOK) return RTCAN;
    if (box.upgradeOpen()) panel.ApplyEquipmentDlgToBox(*box);
    return RTNORM;
}
