#include "host/db/block_reference.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/equipment_dlg.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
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
    const auto placed = source->getTransformedCopy(pick.toWorld);
    Backing backing;
    backing.picked = UcsToWcs(pick.point);
    if (const auto* wall = dynamic_cast<const TDbWall*>(placed.get())) {
        backing.wall = *wall;
        backing.edge = wall->OffsetGeomCenter();
        if (pick.containers.empty()) backing.hostWall = pick.id;
    } else if (const auto* column = dynamic_cast<const TDbColumn*>(placed.get())) {
        backing.edge = column->GetOutline().Nth(column->GetOutline().NearestSegment(backing.picked));
    } else {
        backing.edge = placed->segments().front();
    }
    backing.pier = backing.edge;
    if (const TAcDbObjectPtr<TDbWall> wall(pick.id); wall) {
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
        if (reference && acedNEntSelP(NestedPrompt(*reference), pick) != RTNORM) return std::nullopt;
        if (usable.Matches(pick.id)) return BackingOf(pick);
        acutPrintf(L"\n选择无效，请重新选择！");
    }
}

// The quarter in which a direction lies, counted from the box's own.
OpeningSide QuarterOf(double angle) {
    const double turn = WrapAngle(angle);
    constexpr int kLastQuarter = static_cast<int>(OpeningSide::RightAhead);
    return turn == 0 ? OpeningSide::RightAhead
                     : static_cast<OpeningSide>(std::min(kLastQuarter, static_cast<int>(turn / kHalfPi)));
}

class DrawEquipmentJig : public TSymbEdJig {
public:
    DrawEquipmentJig(const Panel& panel, TDbEquipmentBox& box, const Backing& backing)
        : m_panel(panel), m_box(box), m_backing(backing) {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
    }

    AcDbEntity* entity() const override { return &m_box; }

    bool update() override {
        m_panel.ApplySizesAndSymbol(m_box);
        const AcGePoint3d foot = Foot();
        if (m_backing.wall)
            PlaceAtWall(foot);
        else
            PlaceAtEdge(foot);
        m_box.side = QuarterOf(acutAngle(foot, CurrentPoint()) - m_box.direction);
        return true;
    }

private:
    // Where the box's middle stands along the edge.
    AcGePoint3d Foot() const {
        if (m_panel.GetMode() == Panel::kCentred) return m_backing.edge.MidPoint();
        if (m_panel.GetMode() == Panel::kFree) return m_backing.edge.ProjectToMe(m_backing.picked);
        const TGGeCurveSegment& pier = m_backing.pier;
        const bool fromStart = pier.PathDistance(m_backing.picked) < pier.GetLength() / 2;
        return pier.Polar(m_panel.Value(Panel::kPierDistance) + m_box.GetWidth() / 2, fromStart);
    }

    void PlaceAtEdge(const AcGePoint3d& foot) {
        const TGGeCurveSegment& edge = m_backing.edge;
        const double distance = m_box.GetBreadth() / 2 - m_panel.Value(Panel::kEmbedDepth);
        const double toLeft = edge.OnWhichSide(CurrentPoint()) == kLeftSide ? distance : -distance;
        m_box.position = (foot + edge.Tangent(foot).Left() * toLeft).WithZ(m_box.position.z);
        m_box.direction = edge.Direction(foot);
    }

    void PlaceAtWall(const AcGePoint3d& foot) {
        const double embedDepth = m_panel.Value(Panel::kEmbedDepth);
        const int side = m_backing.edge.OnWhichSide(m_backing.picked) == kLeftSide ? kLeftSide : kRightSide;
        m_box.PlaceAtWall(*m_backing.wall, foot, side, embedDepth);
        m_box.wallId = std::abs(embedDepth) >= KyvGeLib::_DIST_SNAP ? m_backing.hostWall : AcDbObjectId();
        m_box.SetBreakWall(m_box.wallId && m_panel.BreaksWall());
    }

    const Panel& m_panel;
    TDbEquipmentBox& m_box;
    const Backing& m_backing;
};

void DragNewBox(const Panel& panel, const Backing& backing) {
    auto box = std::make_unique<TDbEquipmentBox>();
    box->setLayer(panel.GetLayer());
    if (DrawEquipmentJig(panel, *box, backing).DoIt(L"\n请指定设备箱的插入方向:") != RTNORM) return;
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
    panel.UpdateData();
}

int EditEquipmentBoxDblClick(AcDbObjectId id) {
    TAcDbObjectPtr<TDbEquipmentBox> box(id);
    if (!box) return RTERROR;
    Panel panel;
    panel.SetEquipmentDlgFromBox(*box);
    if (panel.DoModal() != IDOK) return RTCAN;
    if (box.upgradeOpen()) panel.ApplyEquipmentDlgToBox(*box);
    return RTNORM;
}
