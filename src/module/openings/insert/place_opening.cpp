/*
 * Turns a point on a wall into openings filed in that wall. CopyAt makes the candidate for both
 * FitsAt and PlaceOpening, so a trial and a real insertion stand at the same place. PlaceOpening
 * dresses the copy, then either checks it or, for a round hole, lets CutHoleInWall shift and shape
 * it, and files it last. InsertAdjacentOpenings repeats this for the offsets from RowOffsets.
 */
#include "module/openings/insert/place_opening.h"

#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/openings/insert/wall_spans.h"
#include "package/entities/openings/placement.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"

namespace {

// Whether the nearest opening or end of the wall lies behind the point.
bool IsGapAhead(const TDbWall& wall, const AcGePoint3d& point) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double here = base.PathDistance(point);
    // Starts from the nearer end, signed by direction. At 4000 on a wall of 6000 that is 2000
    // ahead; an opening at 3000 is nearer with -1000, so the gap lies ahead.
    double nearest = here > base.GetLength() / 2 ? base.GetLength() - here : -here;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(wall.GetOpeningIdList())) {
        const double offset = base.PathDistance(opening->position) - here;
        // An opening at the point itself lies on neither side and is passed over.
        if (std::abs(offset) > KyvGeLib::_DIST_SNAP && std::abs(offset) < std::abs(nearest)) nearest = offset;
    }
    return nearest <= 0;
}

// In widths from the point: 0, 1, -1, 2... for an odd count and 0.5, -0.5, 1.5... for an even one.
double CentredOffset(int index, int count) {
    // The integer division pairs the indices: of four, 2 and 3 both give 1.5, once with each sign.
    if (count % 2 == 0) return (index / 2 + 0.5) * (index % 2 == 0 ? 1 : -1);
    // Here too the remainder is dropped: indices 3 and 4 both give 2, as +2 and -2.
    return (index + 1) / 2 * (index % 2 == 0 ? -1 : 1);
}

}  // namespace

std::vector<double> RowOffsets(int count, bool centred, const TDbWall& wall, double width) {
    // The row starts on the wall, so a member further out than the wall is long lies wholly beyond its ends, and so
    // do all that follow it.
    const double reach = width > KyvGeLib::_DIST_SNAP ? wall.GetBaseCurve().GetLength() / width + 0.5 : 1;
    std::vector<double> offsets;
    for (int index = 0; index < count; ++index) {
        // On a wall of 3000 with width 900 the reach is about 3.83, so a row running one way stops
        // after offset 3. Distances never shrink as the index grows, so the first one beyond ends
        // the loop.
        const double offset = centred ? CentredOffset(index, count) : index;
        if (std::abs(offset) > reach) break;
        offsets.push_back(offset);
    }
    return offsets;
}

// The tests up to the location change nothing. The outline block has to exist before the last
// check, so a failure there must also remove it.
bool CutHoleInWall(const TDbWall& wall, TDbOpening& opening, double width, double sill) {
    if (!wall.GetBaseCurve().IsLine()) {
        acutPrintf(L"\n弧墙上不能开圆形洞口!");
        return false;
    }
    if (width < KyvGeLib::_DIST_SNAP) {
        acutPrintf(L"\n无效的轮廓线!");
        return false;
    }
    const auto location = GetOpeningLocation(wall, opening.position, OpeningKind::Hole, width);
    if (!location) {
        acutPrintf(L"\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!");
        return false;
    }
    const AcDbObjectId outline = MakeOutlineBlock(*acdbCurDwg(), TGGeCircle({}, width / 2).AsPoly2D());
    // The reference is to the opening's own base part, so writing to data changes the opening, and
    // the copy in before can restore it.
    TOpeningData& data = opening;
    const TOpeningData before = data;
    data.SetKind(OpeningKind::Hole);
    data.wallId = wall.objectId();
    data.style2d = {};
    data.style3d = outline;
    data.SetWidth(width);
    data.SetHeight(width);
    data.position = location->WithZ(wall.GetElevation() + sill);
    // The location settles the place along the wall only for the width; height and sill can still
    // make the hole fail here.
    if (!CanInsertOpening(wall, data)) {
        // The old values go back first, so that the opening no longer refers to the outline when
        // that is erased.
        data = before;
        acdbEntDel(outline);
        return false;
    }
    MarkHoleShape(opening, HoleShape::Round);
    opening.InitHardPointerId();
    return true;
}

void MarkHoleShape(TDbOpening& hole, HoleShape shape) {
    hole.GetSpecialtyData().SetAt(kHoleTypeKey, static_cast<int>(shape));
}

void DressNewOpening(TDbOpening& opening) {
    opening.setLayer(InitLayer(opening.GetDefaultLayer()), false);
    opening.labelLayer = {};
    opening.InitHardPointerId();
    opening.SetLayoutRotation(UcsAngleToWcs(0));
}

bool CheckOpeningFits(const TDbWall& wall, const TDbOpening& opening) {
    if (CanInsertOpening(wall, opening)) return true;
    acutPrintf(kOpeningDoesNotFit);
    return false;
}

namespace {

std::unique_ptr<TDbOpening> CopyAt(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point) {
    std::unique_ptr<TDbOpening> opening = model.clone();
    opening->wallId = wall.objectId();
    // The height comes from the model, whatever the height of the point.
    opening->position = point.WithZ(model.position.z);
    opening->direction = wall.GetBaseCurve().Direction(point);
    opening->UpdateLabelPos();
    return opening;
}

}  // namespace

bool FitsAt(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point) {
    return CanInsertOpening(wall, *CopyAt(wall, model, point));
}

AcDbObjectId PlaceOpening(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point, HoleShape shape) {
    std::unique_ptr<TDbOpening> opening = CopyAt(wall, model, point);
    DressNewOpening(*opening);

    const bool isHole = opening->GetKind() == OpeningKind::Hole;
    if (isHole && shape == HoleShape::Round) {
        if (!CutHoleInWall(wall, *opening, opening->GetWidth(), opening->GetSill())) {
            // Follows the message that CutHoleInWall may have given with the exact cause.
            acutPrintf(L"\n不能插圆洞到该墙上!");
            return {};
        }
    } else if (!CheckOpeningFits(wall, *opening)) {
        return {};
    } else if (isHole) {
        MarkHoleShape(*opening, HoleShape::Rectangular);
    }
    // Ownership passes to the wall's filing here; opening must not be used afterwards.
    const AcDbObjectId id = AddOpeningToWall(wall.objectId(), std::move(opening));
    if (!id) acutPrintf(L"\n不能插到该墙上!");
    return id;
}

void InsertAdjacentOpenings(int count, const TDbOpening& model, const TDbWall& wall, const AcGePoint3d& point,
                            RowLayout layout) {
    // Decided once, before the first copy is filed, since filed copies would themselves count as
    // the nearest opening.
    const bool ahead = layout != RowLayout::IntoTheGap || IsGapAhead(wall, point);
    const std::vector<double> offsets = RowOffsets(count, layout == RowLayout::Centred, wall, model.GetWidth());
    // Every copy is measured from the same point, so a skipped one leaves its space empty and the
    // others where they belong.
    for (const double offset : offsets)
        PlaceOpening(wall, model, ArcPointAtLength(wall.GetBaseCurve(), offset * model.GetWidth(), ahead, point).point);
    if (std::ssize(offsets) < count) acutPrintf(kOpeningDoesNotFit);  // once for all beyond the wall
}
