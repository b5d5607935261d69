/*
 * Keeps a wall as its own data (base line, widths, heights) and its links to openings and patches,
 * and works out how it looks among its neighbours only when asked. Joints() comes first: Plan(),
 * PlanRegions() and the outline getters go through it, so a changed wall drops its old results
 * before new ones are built. Draw() picks between the solid body, the plan and simple fallbacks.
 * The edits at the end change the base line or widths and must keep both sides of a link in step,
 * because an opening or a patch also records its walls.
 */
#include "package/entities/walls/wall.h"

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/links.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall_body.h"
#include "package/entities/walls/wall_joints.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"

namespace {

// The index box reaches this many thicknesses beyond the faces, to hold the longest mitre.
constexpr double kJointAllowance = 2;
// Multiplied by GetPScale() when a virtual wall is drawn, so the dashes in the drawing follow its
// scale.
constexpr double kDashOnPaper = 2;

// From the base line to the further face.
double Reach(const TWallData& wall) {
    // A width can be negative when both faces lie on one side of the base line, hence the absolute
    // values: with 300 to the left and -60 to the right the reach is 300.
    return std::max(std::abs(wall.GetWidth(kLeftSide)), std::abs(wall.GetWidth(kRightSide)));
}

AcDbExtents JointsExtents(const WallJoints& joints) {
    AcDbExtents box = joints.body.GetExtend();
    for (const TGGeCurveSegment& side : joints.sides)
        box.addExt(side.GetExtend());
    return box;
}

// Compares bounding boxes only, so a patch near a slanted or curved wall can count as touching
// though its outline misses the faces.
bool Touches(const TDbWallPatch& patch, const TDbWall& wall) {
    const AcDbExtents box = wall.GetBaseCurve().GetExtend().Grown(Reach(wall) + KyvGeLib::_DIST_SNAP);
    return patch.GetOutlinePoly().GetExtend().Intersects2d(box);
}

// The number of steps is odd and only the even ones are drawn, so the line begins and ends with a
// dash. A length of 10 with dashes of 2 gives 5 steps, drawn at 0-2, 4-6 and 8-10. The clamp keeps
// at least two dashes, and on a very long line stretches them instead of drawing ever more.
void DrawDashed(DrawSink& sink, const TGGeCurveSegment& curve, double dash) {
    constexpr double kMostDashes = 500;
    const double length = curve.GetLength();
    const int steps = 2 * static_cast<int>(std::clamp(length / (2 * dash), 1.0, kMostDashes)) + 1;
    for (int i = 0; i < steps; i += 2)
        sink.Curve(curve.SubCurve(length * i / steps, length * (i + 1) / steps));
}

}  // namespace

void ToggleWallBase() {
    SetCurDwgConfigFlag(!DwgConfig().showWallBase);
}

// Assignment drops the cached results instead of copying them, since they were worked out for
// another wall; the next call to Joints() or Plan() builds them afresh.
TDbWall::Derived& TDbWall::Derived::operator=(const Derived&) {
    joints.reset();
    plan.reset();
    regions.reset();
    move.reset();
    return *this;
}

// The default sizes are scaled by the unit factor here, so the constructor that takes a base line
// must delegate first and set its curve afterwards, or the curve would be scaled too.
TDbWall::TDbWall() {
    TransformData(AcGeMatrix3d::scaling(DocGetUnitFactor()));
}

TDbWall::TDbWall(const TGGeCurveSegment& base) : TDbWall() {
    SetBaseCurve(base);
}

bool TDbWall::IsValid() const {
    const TGGeCurveSegment& base = GetBaseCurve();
    // Written as negated comparisons so that a NaN length or height also counts as invalid.
    if (!(base.GetLength() > KyvGeLib::_DIST_SNAP) || !(GetHeight() > 0)) return false;
    // A virtual wall is drawn as its base line alone, so it needs no thickness.
    if (GetUsageFlag() == kUsageVirtual) return true;
    return GetWidth() > KyvGeLib::_DIST_SNAP && base.Parallel(GetWidth(kLeftSide)) &&
           base.Parallel(-GetWidth(kRightSide));
}

CString TDbWall::GetDefaultLayer() const {
    return LAY_WALL;
}

void TDbWall::Fields(FieldVisitor& fields) {
    TDbCurveEntity::Fields(fields);
    DataFields(fields);
    fields("material", material_);
    fields("catalog", catalog_, int{kCatalogExterior}, int{kCatalogVirtual});
    fields("hatchLayer", hatchLayer_);
    fields("hatchInWallColor", unifyColor_);
    fields("surfaceLayer", surfaceLayer_);
    fields("shape", shape_);
    LinkFields<TDbWallInsert>(fields, "openings", openings_);
    LinkFields<TDbWallPatch>(fields, "patches", patches_);
    // What was cached before loading belongs to the values just overwritten.
    if (fields.IsLoading()) ForgetDerived();
}

void TDbWall::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    TransformData(matrix);
    // The shape is measured along the wall, as KeepStretch() shows, so moving or turning the wall
    // leaves it alone and only the scale applies.
    shape_.TransformBy(AcGeMatrix3d::scaling(matrix.scale()));
    // Successive moves are gathered into one matrix, the latest on the left so that it applies
    // last.
    if (database()) derived_.move = matrix * derived_.move.value_or(AcGeMatrix3d());
}

double TDbWall::Thickness() const {
    return std::abs(GetWidth(kLeftSide)) + std::abs(GetWidth(kRightSide)) + InsulationOn(kLeftSide) +
           InsulationOn(kRightSide);
}

AcDbExtents TDbWall::OwnReach() const {
    const double insulation = InsulationOn(kLeftSide) + InsulationOn(kRightSide);
    // A wall of 120 to each side without insulation grows its base line's box by 120 + 2 * 240 =
    // 600.
    AcDbExtents box = GetBaseCurve().GetExtend().Grown(Reach(*this) + insulation + kJointAllowance * Thickness());
    box.addPoint(box.maxPoint().WithZ(GetTop()));
    return box;
}

bool TDbWall::Outreaches(const WallJoints& joints) const {
    const AcDbExtents joined = JointsExtents(joints);
    return !joined.IsEmpty() && !OwnReach().Contains2d(joined);
}

// Measuring asks no neighbours, as the index may be half built; joints that are known widen the box.
AcDbExtents TDbWall::geomExtents() const {
    AcDbExtents box = OwnReach();
    // Stale joints are passed over here, not worked out again as Joints() would do.
    if (derived_.joints && HasSameBody(derived_.joints->basis)) box.addExt(JointsExtents(*derived_.joints));
    return box;
}

// The copy gets no links, because the openings and patches do not name it as their wall. The shape
// is dropped as well; a caller that wants it, like BreakAt(), puts it back.
std::unique_ptr<TDbWall> TDbWall::CopyOnto(const TGGeCurveSegment& base) const {
    std::unique_ptr<TDbWall> copy = clone();
    copy->SetBaseCurve(base);
    copy->openings_.clear();
    copy->patches_.clear();
    copy->shape_ = {};
    return copy;
}

std::unique_ptr<AcDbEntity> TDbWall::offsetCopy(double distance, const AcGePoint3d& side) const {
    const bool left = OffsetGeomCenter().OnWhichSide(side) == kLeftSide;
    const auto base = GetBaseCurve().Parallel(left ? distance : -distance);
    if (!base) return nullptr;
    std::unique_ptr<TDbWall> copy = CopyOnto(*base);
    if (!copy->IsValid()) return nullptr;
    return copy;
}

AcDbObjectIdArray TDbWall::dependents() const {
    AcDbObjectIdArray hosted;
    // An insert that sits in further walls is not listed, as it does not depend on this one alone.
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(GetOpeningIdList()))
        if (insert->HostWalls() == AcDbObjectIdArray{objectId()}) hosted.push_back(insert->objectId());
    return hosted;
}

void TDbWall::afterDeepCopy(const AcDbIdMapping& copies) {
    assertWriteEnabled();
    KeepCopiedLinks(openings_, copies);
    KeepCopiedLinks(patches_, copies);
}

// ---- As joined

const WallJoints& TDbWall::Joints() const {
    // Forgetting drops the plan and the regions along with the joints, since they are tested for
    // being present and would otherwise outlive the change.
    if (derived_.joints && !HasSameBody(derived_.joints->basis)) ForgetDerived();
    if (!derived_.joints) {
        derived_.joints = std::make_shared<WallJoints>(JoinWall(*this));
        // A mitre against a much thicker wall reaches out of the wall's own reach: the index must learn of it.
        if (database() && Outreaches(*derived_.joints)) database()->graphicsChanged(objectId());
    }
    return *derived_.joints;
}

const WallPlan& TDbWall::Plan() const {
    // Called for its side effect: it clears a plan whose basis has changed before the test below
    // looks at it.
    Joints();
    // Nothing tells a wall that is being changed, or is in no drawing, when its plan has grown stale.
    if (!derived_.plan || !database() || isWriteEnabled()) derived_.plan = std::make_shared<WallPlan>(PlanWall(*this));
    // While the wall is open for writing or outside a database each call replaces the plan, so do
    // not hold this reference across another call to Plan().
    return *derived_.plan;
}

// Errs towards true: a neighbour that is not a wall counts as able to lengthen the joint, and so
// does any thicker wall. An equal or thinner one does not.
bool TDbWall::MayOutreachAfter(const AcDbEntity& neighbour) const {
    if (derived_.joints && Outreaches(*derived_.joints)) return true;
    if (&neighbour == this) return false;
    const TDbWall* wall = TDbWall::cast(&neighbour);
    return !wall || wall->Thickness() > Thickness();
}

const std::vector<TGGeRegion2D>& TDbWall::PlanRegions() const {
    Joints();
    if (!derived_.regions || !database() || isWriteEnabled())
        derived_.regions = std::make_shared<const std::vector<TGGeRegion2D>>(SolidRegions(*this));
    return *derived_.regions;
}

// Leaves the gathered move alone, and tells the caller whether there was anything to forget.
bool TDbWall::ForgetDerived() const {
    const bool known = derived_.joints || derived_.plan || derived_.regions;
    derived_.joints.reset();
    derived_.plan.reset();
    derived_.regions.reset();
    return known;
}

WallSides TDbWall::GetSideCurve() const {
    return Joints().sides;
}

TGGePoly2D TDbWall::GetOutlinePoly(double z) const {
    TGGePoly2D outline = Joints().body;
    outline.SetElevation(z);
    return outline;
}

bool TDbWall::IsTermAt(int end) const {
    return Joints().free[end];
}

AcDbObjectId TDbWall::GetStartColumnId() const {
    return Joints().column[kWallStart];
}

AcDbObjectId TDbWall::GetEndColumnId() const {
    return Joints().column[kWallEnd];
}

// ---- Drawing

void TDbWall::Draw(DrawSink& sink) const {
    if (sink.Is3D()) {
        const TDbConfig& shown = ShownConfig(sink, database());
        // In 3D an invalid wall draws nothing at all; only the plan falls back to its base line.
        if (!IsValid() || (shown.Has(kConfigNoInteriorWalls3D) && IsInterior())) return;
        if (shown.Has(kConfigNoFloorLines3D)) sink.HideLevelEdges(GetElevation(), GetTop());
        return DrawBody(sink);
    }
    // Tested before validity, so a virtual wall stays dashed whatever its values.
    if (GetUsageFlag() == kUsageVirtual) return DrawDashed(sink, GetBaseCurve(), kDashOnPaper * GetPScale());
    // Even a wall with impossible values must be there to be picked and mended.
    if (!IsValid()) return sink.Curve(GetBaseCurve());

    // Zoomed in, the faces alone would leave a click between them picking nothing.
    for (const TGGeRegion2D& region : Plan().regions)
        sink.PickArea(ToLoops(region, GetElevation()));
    DrawPlan(sink);
    DrawThinLines(sink, surfaceLayer_, InsulationLines(*this), GetElevation());
    if (!DwgConfig(database()).showWallBase) return;
    sink.SetColor(g_nWallBaseColor);
    sink.Curve(GetBaseCurve());
}

void TDbWall::DrawPlan(DrawSink& sink) const {
    const WallPlan& plan = Plan();
    if (GetUsageFlag() != kUsageOrdinary) return DrawThinLines(sink, {}, plan.lines, GetElevation());
    const SectionSpan span{OffsetGeomCenter(), GetWidth()};
    DrawSectionFill(sink, *this, GetStyle(), hatchLayer_, plan.regions, GetElevation(), &span);
    DrawSectionLines(sink, *this, GetStyle(), plan.lines, GetElevation());
}

void TDbWall::DrawBody(DrawSink& sink) const {
    DrawWallBody(*this, sink);
}

// ---- Openings and patches

AcDbObjectIdArray TDbWall::GetOpeningIdList() const {
    return LiveLinks<TDbWallInsert>(openings_);
}

void TDbWall::AddOpeningId(AcDbObjectId opening) {
    assertWriteEnabled();
    AddLink(openings_, opening);
}

// A link whose insert cannot be opened is kept; only an insert that opens and does not sit in this
// wall loses its link.
bool TDbWall::dropOneSidedLinks() {
    return std::erase_if(openings_, [this](AcDbObjectId id) {
               const TAcDbObjectPtr<TDbWallInsert> insert(id);
               return insert && !insert->SitsIn(objectId());
           }) > 0;
}

void TDbWall::RemoveReferenceOpening(AcDbObjectId opening) {
    assertWriteEnabled();
    std::erase(openings_, opening);
}

std::vector<WallCut> TDbWall::Cuts() const {
    std::vector<WallCut> cuts;
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(openings_))
        if (std::optional<WallCut> cut = insert->CutIn(*this)) cuts.push_back(std::move(*cut));
    return cuts;
}

void TDbWall::RelocateOpening() {
    // The inserts are read first and opened for writing only if they sit in this wall, so the
    // others are not touched.
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(openings_))
        if (insert->SitsIn(objectId()))
            TAcDbObjectPtr<TDbWallInsert>(insert->objectId(), AcDb::kForWriteOnLockedLayer)->FitToWall(*this);
}

void TDbWall::MoveOpeningTo(TDbWall& other) {
    assertWriteEnabled();
    // The list is emptied before the loop, so a link whose insert cannot be opened ends up in
    // neither wall.
    for (const AcDbObjectId id : std::exchange(openings_, {})) {
        const TAcDbObjectPtr<TDbWallInsert> insert(id, AcDb::kForWriteOnLockedLayer);
        if (!insert) continue;
        insert->ReplaceHostWall(objectId(), other.objectId());
        other.AddOpeningId(id);
    }
}

void TDbWall::MovePatchTo(TDbWall& other) {
    assertWriteEnabled();
    for (const AcDbObjectId id : std::exchange(patches_, {})) {
        const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWriteOnLockedLayer);
        if (!patch) continue;
        patch->RemovePatchId(objectId());
        patch->AddPatchId(other.objectId());
        other.AddPatchId(id);
    }
}

AcDbObjectIdArray TDbWall::GetPatchIdList() const {
    return LiveLinks<TDbWallPatch>(patches_);
}

void TDbWall::AddPatchId(AcDbObjectId patch) {
    assertWriteEnabled();
    AddLink(patches_, patch);
}

void TDbWall::RemovePatchId(AcDbObjectId patch) {
    assertWriteEnabled();
    std::erase(patches_, patch);
}

// ---- Edits

std::vector<TipRow> TDbWall::GetTips() const {
    return {{L"左宽", FormatTipNumber(GetWidth(kLeftSide))},
            {L"右宽", FormatTipNumber(GetWidth(kRightSide))},
            {L"高度", FormatTipNumber(GetHeight())},
            {L"底标高", FormatTipNumber(GetElevation())},
            {L"材料", material_}};
}

void TDbWall::ChangeElevation(double z, bool withOpenings) {
    assertWriteEnabled();
    // Must be taken before SetElevation(), or the difference would be zero. From 0 to 3000 the
    // openings rise by 3000.
    const AcGeMatrix3d rise = AcGeMatrix3d::translation({0, 0, z - GetElevation()});
    SetElevation(z);
    if (!withOpenings) return;
    for (const AcDbObjectId id : GetOpeningIdList()) {
        const TAcDbObjectPtr<TDbWallInsert> insert(id, AcDb::kForWriteOnLockedLayer);
        // One that spans several walls must not rise once for each.
        if (insert && insert->FirstWall() == objectId()) insert->transformBy(rise);
    }
}

// Shifts the shape so that distances count from the new start. When a wall of 5000 breaks at 2000,
// the second piece passes 2000, and what stood at 3000 stands at 1000; the first piece passes 0
// and shifts nothing.
void TDbWall::KeepStretch(double from, double /*to*/, double /*oldLength*/) {
    shape_.TransformBy(AcGeMatrix3d::translation({-from, 0}));
}

// Both walls still have the whole base line's inserts; `rest` is the piece after this one.
void TDbWall::ShareInserts(TDbWall& rest) {
    const double length = GetBaseCurve().GetLength();
    const std::unique_ptr<TDbWall> whole =
        CopyOnto(GetBaseCurve().SubCurve(0, length + rest.GetBaseCurve().GetLength()));
    // The loop runs over a copy of the list, because its body adds to and removes from this wall's
    // own.
    for (const AcDbObjectId id : GetOpeningIdList()) {
        const TAcDbObjectPtr<TDbWallInsert> insert(id, AcDb::kForWriteOnLockedLayer);
        if (!insert) continue;
        const std::optional<WallCut> cut = insert->CutIn(*whole);
        // An insert that cuts nothing is placed by the centre of its extents, as a stretch of no
        // length.
        const double from = cut ? cut->from : whole->GetBaseCurve().PathDistance(insert->geomExtents().Center());
        const double to = cut ? cut->to : from;
        // The middle decides the host. With a break at 2000, an opening from 1500 to 2700 has its
        // middle at 2100 and goes to `rest`; the step below then links it to this wall again,
        // because it spans the break.
        if ((from + to) / 2 > length) {
            insert->ReplaceHostWall(objectId(), rest.objectId());
            rest.AddOpeningId(id);
            RemoveReferenceOpening(id);
        }
        // One that the break runs through goes on cutting both pieces.
        if (from < length - KyvGeLib::_DIST_SNAP && to > length + KyvGeLib::_DIST_SNAP) {
            AddOpeningId(id);
            rest.AddOpeningId(id);
        }
    }
    for (const AcDbObjectId id : GetPatchIdList()) {
        const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWriteOnLockedLayer);
        // A patch that touches neither piece stays with this one, so it is never left without a
        // wall.
        if (!patch || !Touches(*patch, rest)) continue;
        patch->AddPatchId(rest.objectId());
        rest.AddPatchId(id);
        if (Touches(*patch, *this)) continue;
        patch->RemovePatchId(objectId());
        RemovePatchId(id);
    }
}

// This wall keeps the part from its start to the break, and the new wall takes the rest. A null id
// means that nothing was changed.
AcDbObjectId TDbWall::BreakAt(const AcGePoint3d& point, const TGGePoly2D* column) {
    const TGGeCurveSegment base = GetBaseCurve();
    const AcGePoint3d foot = base.ProjectToMe(point);
    // With a column the point may lie further off than the faces, as long as its foot on the base
    // line is inside the column.
    const bool onWall =
        foot.Distance2d(point) <= Reach(*this) + KyvGeLib::_DIST_SNAP || (column && column->Encloses(foot));
    if (!database() || !onWall) return {};

    const double length = base.GetLength();
    // One break cannot part a full circle, so it is rebuilt about its centre and cut into two
    // halves: a length of 6000 gives 0 to 3000 and 3000 to 6000.
    const TGGeCurveSegment whole =
        base.IsCircle() ? TGGeCurveSegment::Around(base.GetCenterPt(), foot, base.GetBulge()) : base;
    const double at = base.IsCircle() ? length / 2 : base.PathDistance(foot);
    // Keeps either piece from being too short to be a valid wall.
    if (at <= KyvGeLib::_DIST_SNAP || at >= length - KyvGeLib::_DIST_SNAP) return {};
    // A wall that already ends in the column needs no further piece inside it.
    if (column && !base.IsCircle() && (column->Encloses(base.StartPoint()) || column->Encloses(base.EndPoint())))
        return {};

    assertWriteEnabled();
    // The new piece is copied, shape included, before this wall is shortened and its own shape
    // adjusted. KeepStretch() is handed the old length because the base curve no longer tells it.
    std::unique_ptr<TDbWall> piece = CopyOnto(whole.SubCurve(at, length));
    piece->shape_ = shape_;
    piece->KeepStretch(at, length, length);
    SetBaseCurve(whole.SubCurve(0, at));
    KeepStretch(0, at, length);

    // The piece needs its object id before inserts can be linked to it, so it joins the database
    // first.
    const AcDbObjectId id = database()->append(std::move(piece), ownerId());
    ShareInserts(*TAcDbObjectPtr<TDbWall>(id, AcDb::kForWriteOnLockedLayer));
    return id;
}

WallRelation TDbWall::PosRelationWith(const TGGeCurveSegment& segment) const {
    const TGGeCurveSegment& base = GetBaseCurve();
    if (base.SharesCarrier(segment)) {
        // Cuts the base line at the segment's ends and tests the middle of each piece: a base from
        // 0 to 1000 and a segment from 400 to 700 overlap at 550. Lines that merely meet end to
        // end fall through to the intersection test.
        TSortedVertexList stops(base);
        stops.Insert(segment.StartPoint());
        stops.Insert(segment.EndPoint());
        for (const TGGeCurveSegment& piece : stops.Pieces())
            if (segment.Contains(piece.MidPoint())) return WallRelation::RunsAlong;
    }
    const std::vector<AcGePoint3d> points = base.Intersection(segment);
    if (points.empty()) return WallRelation::Apart;
    for (const WallCut& cut : Cuts())
        for (const AcGePoint3d& point : points) {
            // One point strictly inside an opening is enough; a point at a jamb, within the snap
            // distance, still counts as crossing the wall.
            const double along = base.PathDistance(point);
            if (along > cut.from + KyvGeLib::_DIST_SNAP && along < cut.to - KyvGeLib::_DIST_SNAP)
                return WallRelation::ThroughOpening;
        }
    return WallRelation::Crosses;
}

std::vector<AcGePoint3d> TDbWall::Divide(const TGGeCurveSegment& segment) {
    // Found before the first break, which shortens this base line.
    const std::vector<AcGePoint3d> points = GetBaseCurve().Intersection(segment);
    AcDbObjectIdArray pieces{objectId()};
    for (const AcGePoint3d& point : points)
        for (const AcDbObjectId id : AcDbObjectIdArray(pieces)) {
            // The loop above walks a copy of `pieces`, since each break may add to the list.
            const TAcDbObjectPtr<TDbWall> piece(id, AcDb::kForWriteOnLockedLayer);
            if (piece && piece->GetBaseCurve().Contains(point)) AddLink(pieces, piece->BreakAt(point));
        }
    return points;
}

void TDbWall::AlignTo(const AcGePoint3d& picked, const AcGePoint3d& through) {
    assertWriteEnabled();
    const int side = OffsetGeomCenter().OnWhichSide(picked) == kRightSide ? kRightSide : kLeftSide;
    const double toLeft = GetBaseCurve().SignedDistance(through);
    const double width = side == kLeftSide ? toLeft : -toLeft;
    // The total width is kept and only its split about the base line changes, so the other side
    // must be set first, while GetWidth() still gives the old total. With 120 on each side and a
    // point 200 to the left, the left becomes 200 and the right 40; with a point at 300 the right
    // becomes -60.
    SetWidth(1 - side, GetWidth() - width);
    SetWidth(side, width);
}
