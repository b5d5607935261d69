// TFireZoneShow: a schematic of a floor plan's compartments, with its axis grid, labels and hatches as chosen, dragged
// to a free place of the drawing from the lowest crossing of its axes.
#include "host/db/deep_copy.h"
#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/app/wall_picks.h"
#include "module/fire/commands.h"
#include "module/fire/zone_schematic_dlg.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// One list serves the pick filter and the later split of the picked plan, so what is picked as an
// axis is also found again as one.
constexpr wchar_t kAxisCurves[] = L"LINE,ARC,CIRCLE";
// Without axis crossings and compartments, in millimetres.
constexpr double kDefaultBase = 1000;  // both coordinates

TRBList OnLayer(const StandardLayer& layer) {
    return LiteralLayerFilter(TWCStringList{layer.Name()});
}

// Axis curves and compartments pass whatever the options say, because the base point of the drag
// is computed from them. With axisNet off the curves are still picked and are taken out only
// before the copying.
TRBList BuildSchematicFilter(const FireZoneSchematicOptions& options) {
    TRBList filter = (TRBList::Type(kAxisCurves) && OnLayer(LAY_AXIS)) || TRBList::Type(TDbFireZone::kDxfName);
    if (options.axisNet)
        filter = filter || TRBList::Type(L"KYV_AXIS_LABEL") ||
                 (TRBList::Type(L"KYV_DIMENSION2,DIMENSION") && OnLayer(LAY_DIMAX));
    if (options.hatch) filter = filter || (TRBList::Type(L"HATCH") && OnLayer(LAY_FIREZONE_HATCH));
    if (options.labels) filter = filter || (TRBList::Type(L"KYV_MTEXT,KYV_TEXT,TEXT,MTEXT") && OnLayer(LAY_FIREZONE));
    return filter;
}

// Lower first, then more to the left.
bool IsLowerLeft(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Heights within the snap distance count as equal, so a rounding difference in a computed
    // crossing does not outweigh a position clearly further left.
    if (b.y - a.y > KyvGeLib::_DIST_SNAP) return true;
    return std::abs(a.y - b.y) < KyvGeLib::_DIST_SNAP && b.x - a.x > KyvGeLib::_DIST_SNAP;
}

// Tests each pair of segments once, as j starts behind i; 200 segments make 19900 pairs. The
// result is empty when there are fewer than two segments or none of them cross, and the caller
// then turns to the compartments.
std::optional<AcGePoint3d> LowestAxisIntersection(const TPickEntSet& curves) {
    std::vector<TGGeCurveSegment> axes;
    for (const AcDbObjectId id : curves.Ids())
        if (const TAcDbObjectPtr<AcDbEntity> curve(id); curve)
            for (const TGGeCurveSegment& segment : curve->segments())
                axes.push_back(segment);
    std::optional<AcGePoint3d> lowest;
    for (std::size_t i = 0; i < axes.size(); ++i)
        for (std::size_t j = i + 1; j < axes.size(); ++j)
            for (const AcGePoint3d& crossing : axes[i].Intersection(axes[j]))
                if (!lowest || IsLowerLeft(crossing, *lowest)) lowest = crossing;
    return lowest;
}

// The lowest of the compartments' leftmost vertices.
std::optional<AcGePoint3d> LowestZoneVertex(const TPickEntSet& zones) {
    // Here left comes before low, the reverse of IsLowerLeft. With a snap distance well below
    // these gaps, the vertices (0, 500), (0, 0) and (300, -200) give (0, 0), although the last one
    // lies lower.
    const auto isLeftLower = [](const AcGePoint3d& a, const AcGePoint3d& b) {
        if (b.x - a.x > KyvGeLib::_DIST_SNAP) return true;
        return std::abs(a.x - b.x) < KyvGeLib::_DIST_SNAP && b.y - a.y > KyvGeLib::_DIST_SNAP;
    };
    std::optional<AcGePoint3d> lowest;
    for (const AcDbObjectId id : zones.Ids()) {
        const TAcDbObjectPtr<TDbFireZone> zone(id);
        // An empty outline has no vertex 0 to start from.
        if (!zone || zone->GetPathPoly().IsEmpty()) continue;
        const TGGePoly2D outline = zone->GetPathPoly();
        AcGePoint3d leftmost = outline[0];
        for (int i = 1; i < outline.Length(); ++i)
            if (isLeftLower(outline[i], leftmost)) leftmost = outline[i];
        // Between compartments height decides first again: one whose leftmost vertex is (900, 0)
        // wins over one with (0, 400).
        if (!lowest || IsLowerLeft(leftmost, *lowest)) lowest = leftmost;
    }
    return lowest;
}

// The copies show only what the options keep.
void StripSchematicZones(const TPickEntSet& copies, const FireZoneSchematicOptions& options) {
    if (options.labels && options.hatch) return;
    for (const AcDbObjectId id : copies.Ids()) {
        // The set holds the copies, so the compartments of the plan keep their own display
        // settings.
        TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite);
        if (!zone) continue;
        if (!options.hatch) {
            zone->Set(kSpaceShowHatch, false);
            // The copies of its sprinkler regions' hatches came along with it.
            for (const AcDbObjectId hatchId : zone->GetSprayHatchIds())
                if (TAcDbObjectPtr<AcDbEntity> hatch(hatchId, AcDb::kForWrite); hatch) hatch->erase();
        }
        if (options.labels) continue;
        zone->SetDimFireZoneName(false);
        zone->SetDimSumArea(false);
        zone->SetDimSubNameAndArea(false);
        zone->SetDimFunction(false);
        zone->SetDimAutoExtinguishingSys(false);
        zone->SetDimTextFrame(false);
        zone->SetDimFireZoneMask(false);
        zone->SetDimFireZoneUint(false);
    }
}

}  // namespace

void TFireZoneShow() {
    {
        // The block ends the dialog before the picking starts, and its destructor stores the
        // options there. The options themselves are global, so the reference taken below stays
        // valid.
        CFireZoneSchematicDlg dialog;
        if (dialog.DoModal() != IDOK) return;
    }
    const FireZoneSchematicOptions& options = CFireZoneSchematicDlg::Options();
    TPickEntSet plan;
    if (SelectEntitiesRepeated(L"\n请选择需要生成防火分区示意的建筑平面<退出>:",
                               L"\n请选择需要生成防火分区示意的建筑平面", plan,
                               BuildSchematicFilter(options)) != RTNONE ||
        plan.empty())
        return;
    // Both sets come from the whole pick, before axes and locked entities are left out, so the
    // base point does not depend on the options or on locks.
    const TPickEntSet axes = BaseFilter(plan, TRBList::Type(kAxisCurves));
    const TPickEntSet zones = BaseFilter(plan, TRBList::Type(TDbFireZone::kDxfName));
    // The first point found counts: an axis crossing, then a compartment vertex, then the default.
    // A unit factor of 1 gives (1000, 1000) as the default, a factor of 0.001 gives (1, 1). Both
    // fallbacks are computed even when a crossing exists, since they are plain arguments.
    const AcGePoint3d base = LowestAxisIntersection(axes).value_or(LowestZoneVertex(zones).value_or(
        AcGePoint3d(kDefaultBase * DocGetUnitFactor(), kDefaultBase * DocGetUnitFactor())));
    // A separate set, because the full plan is still needed to take its highlight off again.
    TPickEntSet copied = plan;
    if (!options.axisNet) copied.Remove(axes);
    // What lies on a locked layer is neither copied nor deleted: its copy could not be dragged away from it.
    if (!LeaveOutLocked(copied)) return Highlight(plan, false);

    const AcDbIdMapping copies = DeepCopy(copied.Ids(), acdbCurDwg()->modelSpaceId());
    TPickEntSet schematic;
    // Only the copies of the picked entities themselves are dragged; a picked id that the mapping
    // does not hold is passed over.
    for (const AcDbObjectId id : copied.Ids())
        if (const auto copy = copies.find(id); copy != copies.end()) schematic.Add(copy->second);
    // Done before the drag, so that the user places the schematic as it will look.
    StripSchematicZones(schematic, options);
    Highlight(plan, false);
    // A cancelled drag leaves the plan as it was.
    if (KyvExport::DragPickSet(schematic, base) != RTNORM) return EraseEntities(schematic);
    // Taken from the copied set rather than the plan, so a compartment left out for its locked
    // layer is not erased either. Axes, labels and hatches picked with the plan are not in this
    // filter.
    if (options.deleteSource) EraseEntities(BaseFilter(copied, TRBList::Type(TDbFireZone::kDxfName)));
}
