/*
 * Turns what an entity's Draw describes into world-space primitives, handed one by one to a
 * handler. Entity opens a DrawScope, sets the traits and runs Draw, which calls back into the
 * shape methods; these pass through Begin for the traits and the layer test, place their points
 * and end in Emit. Block and Member repeat this for nested contents, with the enclosing
 * reference's traits as `inherited`. All of them share one State, which a DrawScope restores, and
 * one Primitive, which is refilled each time.
 */
#include "host/db/draw.h"

#include <algorithm>

#include "host/db/hatch_pattern.h"
#include "host/db/objects.h"
#include "host/db/plane.h"
#include "host/db/store.h"
#include "host/db/text.h"
#include "host/db/xrefs.h"
#include "host/geometry/poly2d.h"

namespace {

using Kind = Primitive::Kind;

constexpr std::size_t kDeepestNesting = 64;
// Widths closer than this share, relative to their size, are drawn as one.
constexpr double kSameWidth = 1e-9;

const AcDbLayerTableRecord* Layer(AcDbObjectId id) {
    return DatabaseStore::Peek<AcDbLayerTableRecord>(id);
}

// An id that belongs to no store counts as layer "0", so inside a block it takes the reference's
// layer.
bool IsLayerZero(AcDbObjectId layer) {
    const DatabaseStore* store = DatabaseStore::Of(layer);
    return !store || store->layerZero == layer;
}

bool IsByBlock(AcDbObjectId linetype) {
    const DatabaseStore* store = DatabaseStore::Of(linetype);
    return store && store->byBlockLinetype == linetype;
}

// The layer is asked first; whatever is still by layer or by block after that has nothing left to
// refer to and gets a fixed default, so that the result holds neither.
DrawTraits Resolved(DrawTraits traits, const AcDbLayerTableRecord* layer) {
    if (layer && traits.color.isByLayer()) traits.color = layer->color;
    if (traits.color.isByLayer() || traits.color.isByBlock()) traits.color = AcCmColor(AcCmColor::kForeground);
    // Layers have no transparency of their own yet.
    if (!traits.transparency.isByAlpha()) traits.transparency = AcCmTransparency::fromAlpha(AcCmTransparency::kOpaque);
    if (layer && traits.linetype.isNull()) traits.linetype = layer->linetype;
    // A null linetype means continuous once resolved, which is why this comes after the layer's
    // linetype was filled in: before it, the null would be read as by layer.
    if (IsByBlock(traits.linetype)) traits.linetype = {};
    if (layer && traits.lineWeight == AcDb::kLnWtByLayer) traits.lineWeight = layer->lineWeight;
    if (traits.lineWeight < 0) traits.lineWeight = AcDb::kLnWtByLwDefault;
    return traits;
}

AcGeVector3d Upward(const TextRun& run) {
    return AcGeVector3d::FromAngle(run.rotation).Left() * (run.mirrored ? -run.height : run.height);
}

AcGePoint3d AlignedOrigin(const TextRun& run, TextAlignX alignX, TextAlignY alignY) {
    constexpr double kAlong[] = {0, 0.5, 1};
    constexpr double kAbove[] = {0, -0.2, 0.5, 1};
    return run.origin.Polar(run.rotation, -run.width() * kAlong[int(alignX)]) - Upward(run) * kAbove[int(alignY)];
}

// How wide a line shows in plan that runs along `along` once placed: a block stretched across the line widens it by
// that stretch. Negative when the line is seen end on.
double PlacedWidth(double width, const AcGeMatrix3d& placement, const AcGeVector3d& along) {
    // `along` is already placed, so each cross product, divided by the length, is the part of an
    // axis that lies across the line. With an X axis of length 3 and a Y axis of length 1, a line
    // up the page becomes three times as wide and a level one keeps its width.
    const double length = along.Length2d();
    if (!(length > 0)) return -1;
    return width * std::hypot(placement.XAxis().Cross2d(along), placement.YAxis().Cross2d(along)) / length;
}

// One a segment of the placed path; one seen end on takes that of the segment before it.
std::vector<double> SegmentWidths(const Path& placed, bool closed, double width, const AcGeMatrix3d& placement) {
    // An open path has one segment fewer than it has points; a closed one also has the segment
    // back to the start.
    const std::size_t count = placed.size() - (closed ? 0 : 1);
    std::vector<double> widths;
    for (std::size_t i = 0; i < count; ++i)
        widths.push_back(PlacedWidth(width, placement, placed[(i + 1) % placed.size()].point - placed[i].point));
    // Segments seen end on before the first visible one take that one's width. When none is
    // visible, the geometric mean of the two axes serves: stretches of 2 and 8 give 4 times the
    // width.
    const auto seen = std::ranges::find_if(widths, [](double w) { return w >= 0; });
    const double fallback =
        seen != widths.end() ? *seen : width * std::sqrt(placement.XAxis().length() * placement.YAxis().length());
    double last = fallback;
    for (double& w : widths)
        last = w = w >= 0 ? w : last;
    return widths;
}

bool SameWidth(double a, double b) {
    return std::abs(a - b) <= kSameWidth * std::max(a, b);
}

// The outer corner where a wide line turns from one width to another, as a mitred line would fill it; empty when it
// goes straight on. The two lines end square at `corner`.
Path Joint(const AcGePoint3d& corner, AcGeVector3d in, double inWidth, AcGeVector3d out, double outWidth) {
    in = AcGeVector3d(in.x, in.y).normal();
    out = AcGeVector3d(out.x, out.y).normal();
    // The sine of the turn, as both directions have length 1. Near 0 the line goes straight on or
    // doubles back, and the two edges have no crossing to divide for below.
    const double turn = in.Cross2d(out);
    if (std::abs(turn) <= kSameWidth) return {};
    // The outer side is the right one for an anticlockwise turn. A line of width 2 going east to
    // (0,0) and on north with width 4 gives `inner` (0,-1), `outer` (2,0) and, with `along` 2, the
    // mitre (2,-1).
    const double outward = turn > 0 ? -0.5 : 0.5;
    const AcGePoint3d inner = corner + in.Left() * (outward * inWidth);
    const AcGePoint3d outer = corner + out.Left() * (outward * outWidth);
    Path joint{{corner}, {inner}, {outer}};
    // A sharp turn would reach far: it is cut off at the two lines' ends.
    const double along = (outer - inner).Cross2d(out) / turn;
    const AcGePoint3d mitre = inner + in * along;
    if (along >= 0 && mitre.Distance2d(corner) <= std::max(inWidth, outWidth)) joint.insert(joint.begin() + 2, {mitre});
    return joint;
}

}  // namespace

DrawSink::DrawSink(const DrawOptions& options, PrimitiveHandler handler)
    : options_(options), handler_(std::move(handler)) {
    state_.toWorld = options.transform;
    state_.transformed = !(options.transform == AcGeMatrix3d::kIdentity);
}

DrawSink::~DrawSink() = default;

void DrawSink::Emit() {
    ++emitted_;
    handler_(primitive_);
}

void DrawSink::SetLayer(AcDbObjectId layer) {
    state_.traits.layer = layer ? layer : state_.entityLayer;
}

void DrawSink::Transform(const AcGeMatrix3d& matrix) {
    // The new matrix is multiplied on the right, so it acts on points before the outer ones do.
    // `placement` follows the same steps but starts without the options' transform, so that widths
    // are not measured through a projection.
    state_.toWorld = state_.transformed ? state_.toWorld * matrix : matrix;
    state_.placement = state_.placement * matrix;
    state_.transformed = true;
}

AcDbObjectId DrawSink::EffectiveLayer() const {
    const AcDbObjectId layer = state_.traits.layer;
    // The inherited layer was settled when the reference was entered, so it is taken as it stands
    // and not looked up by name again.
    if (state_.inBlock && IsLayerZero(layer)) return state_.inherited.layer;
    if (state_.xref.isNull()) return layer;
    // A layer of a nested reference is named by its own reference, as the drawing that holds the outermost one has it.
    const CString name = SymbolName(layer);
    // Layer "Walls" in the reference "Site" is looked up as "Site|Walls". When the host has no
    // such layer, the reference's own one decides.
    const CString dependent = name.Find(L'|') >= 0 ? name : SymbolName(state_.xref) + L'|' + name;
    const AcDbObjectId ours = state_.xrefHost->layerId(dependent);
    return ours ? ours : layer;
}

DrawTraits DrawSink::Declared() const {
    DrawTraits traits = state_.traits;
    traits.layer = EffectiveLayer();
    // An object that lists this layer shows the layer's colour there in place of its own.
    if (!options_.ownColours && state_.inLayerColor &&
        std::ranges::find(*state_.inLayerColor, traits.layer) != state_.inLayerColor->end())
        traits.color = AcCmColor(AcCmColor::kByLayer);
    // This has to come before by block is replaced: with the override on, a by-block colour has
    // become by layer here and no longer takes the reference's.
    if (!state_.xref.isNull() && XrefPropertiesOverridden()) {
        traits.color = AcCmColor(AcCmColor::kByLayer);
        traits.linetype = {};
        traits.lineWeight = AcDb::kLnWtByLayer;
    }
    // Outside a block, by block stays as it is, and Resolved gives it a default.
    if (!state_.inBlock) return traits;
    if (traits.color.isByBlock()) traits.color = state_.inherited.color;
    if (IsByBlock(traits.linetype)) traits.linetype = state_.inherited.linetype;
    if (traits.lineWeight == AcDb::kLnWtByBlock) traits.lineWeight = state_.inherited.lineWeight;
    if (traits.transparency.isByBlock()) traits.transparency = state_.inherited.transparency;
    return traits;
}

bool DrawSink::IsShown() const {
    const auto* layer = options_.obeyLayers ? Layer(EffectiveLayer()) : nullptr;
    return !layer || layer->isShown();
}

// Prepares the one primitive that is used over and over; false when it would not be shown.
bool DrawSink::Begin(Kind kind, bool closed) {
    // `path` is not cleared here, so each caller fills it itself. After a false return the
    // primitive is half prepared and must not be emitted.
    primitive_.declared = Declared();
    const auto* layer = Layer(primitive_.declared.layer);
    if (options_.obeyLayers && layer && !layer->isShown()) return false;
    primitive_.traits = Resolved(primitive_.declared, layer);
    primitive_.kind = kind;
    primitive_.closed = closed;
    primitive_.source = state_.source;
    primitive_.body = state_.body;
    primitive_.width = 0;
    primitive_.hiddenEdges = 0;
    primitive_.solidHatch = false;
    primitive_.loops.clear();
    primitive_.text.text.Empty();
    primitive_.pattern.reset();
    return true;
}

// Reads `closed` from the primitive, so Begin has to run first.
void DrawSink::PlacePath(const Path& path, Path& placed) const {
    if (state_.transformed)
        placed = TransformedPath(path, primitive_.closed, state_.toWorld);
    else
        placed = path;
}

bool DrawSink::BeginRegion(Kind kind, const std::vector<Path>& loops) {
    if (loops.empty() || !Begin(kind, true)) return false;
    primitive_.path.clear();
    // The first loop with at least two vertices becomes `path` and later ones go to `loops`; a
    // single vertex encloses nothing and is passed over. A circle passes, having two vertices.
    for (const Path& loop : loops)
        if (loop.size() > 1)
            PlacePath(loop, primitive_.path.empty() ? primitive_.path : primitive_.loops.emplace_back());
    return !primitive_.path.empty();
}

void DrawSink::Line(const AcGePoint3d& from, const AcGePoint3d& to) {
    if (!Begin(Kind::Path, false)) return;
    primitive_.path.resize(2);
    primitive_.path[0] = {state_.transformed ? state_.toWorld * from : from};
    primitive_.path[1] = {state_.transformed ? state_.toWorld * to : to};
    Emit();
}

void DrawSink::Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
    Polyline(ArcPath(center, radius, startAngle, endAngle));
}

void DrawSink::Circle(const AcGePoint3d& center, double radius) {
    Polyline(CirclePath(center, radius), true);
}

void DrawSink::Curve(const TGGeCurveSegment& curve, double width) {
    Path path = ToPath(curve);
    // The circle goes on as a closed path, which does not repeat its first point at the end.
    if (curve.IsCircle()) path.pop_back();
    Polyline(path, curve.IsCircle(), width);
}

void DrawSink::Polyline(const Path& path, bool closed, double width) {
    if (path.size() < 2 || !Begin(Kind::Path, closed)) return;
    PlacePath(path, primitive_.path);
    // A transform may widen the line differently in each direction. The path is placed before this
    // call because StretchedPolyline takes it from the primitive.
    if (width != 0 && state_.transformed) return StretchedPolyline(path, width);
    primitive_.width = width;
    Emit();
}

// Each run of segments that show equally wide is one path, and a fill mends the corner to the next run.
void DrawSink::StretchedPolyline(const Path& path, double width) {
    // Kept aside because each Begin below overwrites it.
    const bool closed = primitive_.closed;
    const Path inPlan = TransformedPath(path, closed, state_.placement);
    const std::vector<double> widths = SegmentWidths(inPlan, closed, width, state_.placement);
    const auto differs = [&](std::size_t i) { return !SameWidth(widths[i], widths[i - 1]); };
    // Finds the first segment whose width differs from the one before it; reaching the end means
    // that one width does for the whole path.
    std::size_t first = 1;
    while (first < widths.size() && !differs(first))
        ++first;
    // Both paths have chords for arcs when the placement stretches unevenly; were they to differ, one width would do.
    if (first == widths.size() || inPlan.size() != primitive_.path.size()) {
        primitive_.width = widths.front();
        return Emit();
    }

    // Taken out of the primitive, whose path is refilled for every run.
    const Path placed = std::move(primitive_.path);
    const std::size_t count = widths.size();
    const auto vertex = [&](std::size_t i) { return placed[i % placed.size()]; };
    const auto along = [&](std::size_t i) { return vertex(i + 1).point - vertex(i).point; };
    // A closed path starts where a run does, so that no run is cut in two.
    const std::size_t start = closed ? first : 0;
    // Indices may run past the end and wrap round. In a closed path with widths 2, 2, 4, 4,
    // `first` is 2: the runs are segments 2 to 3 and then 4 to 5, which are 0 and 1 again.
    for (std::size_t from = start; from < start + count;) {
        std::size_t to = from + 1;
        while (to < start + count && SameWidth(widths[to % count], widths[from % count]))
            ++to;
        // Polyline has passed Begin with the same state, so the layer is known to be shown and the
        // result is not tested.
        Begin(Kind::Path, false);
        primitive_.path.clear();
        // The vertex at `to` is included, so neighbouring runs share it and a run of two segments
        // has three points.
        for (std::size_t i = from; i <= to; ++i)
            primitive_.path.push_back(vertex(i));
        primitive_.width = widths[from % count];
        Emit();
        // The far end of an open path has no next segment to join.
        if (to < start + count || closed) {
            const Path joint =
                Joint(vertex(to).point, along(to - 1), widths[(to - 1) % count], along(to), widths[to % count]);
            if (!joint.empty() && Begin(Kind::Fill, true)) {
                primitive_.path = joint;
                Emit();
            }
        }
        from = to;
    }
}

void DrawSink::Polyline(const std::vector<AcGePoint3d>& points, bool closed, double width) {
    Polyline(ToPath(points), closed, width);
}

void DrawSink::Outline(const TGGePoly2D& outline, double z, double width) {
    Polyline(ToPath(outline, z), true, width);
}

void DrawSink::Point(const AcGePoint3d& point) {
    if (!Begin(Kind::Point, false)) return;
    primitive_.path = {{ToWorld() * point}};
    Emit();
}

void DrawSink::Fill(const std::vector<Path>& loops) {
    if (BeginRegion(Kind::Fill, loops)) Emit();
}

void DrawSink::Mask(const std::vector<Path>& loops) {
    if (BeginRegion(Kind::Mask, loops)) Emit();
}

void DrawSink::PickArea(const std::vector<Path>& loops) {
    if (options_.forPicking && BeginRegion(Kind::PickArea, loops)) Emit();
}

void DrawSink::Pattern(const std::vector<Path>& loops, const HatchPattern& pattern) {
    if (pattern.lines.empty()) {
        if (!BeginRegion(Kind::Fill, loops)) return;
        primitive_.solidHatch = true;
        return Emit();
    }
    if (!BeginRegion(Kind::Pattern, loops)) return;
    // The primitive gets a pattern of its own, so a recorded copy can outlive the caller's.
    primitive_.pattern = std::make_shared<HatchPattern>(state_.transformed ? pattern.Transformed(ToWorld()) : pattern);
    Emit();
}

void DrawSink::Pattern(const std::vector<Path>& loops, const CString& name, double scale, double angle) {
    const HatchPattern* pattern = FindHatchPattern(name);
    Pattern(loops, (pattern ? pattern : FindHatchPattern(L"ANSI31"))->Placed(scale, angle));
}

void DrawSink::Text(const TextRun& run, TextAlignX alignX, TextAlignY alignY) {
    if (run.text.IsEmpty() || !Begin(Kind::Text, true)) return;
    TextRun& text = primitive_.text = run;
    // The alignment is worked out in the entity's own space, so that the transform then moves,
    // turns and mirrors the offset along with the text.
    text.origin = AlignedOrigin(run, alignX, alignY);
    if (state_.transformed) text = TransformedRun(text, ToWorld());
    // Also stops a height that is not a number, and text that the transform has flattened to
    // nothing.
    if (!(text.height > 0)) return;
    const AcGePoint3d end = text.origin.Polar(text.rotation, text.width());
    primitive_.path = {{text.origin}, {end}, {end + Upward(text)}, {text.origin + Upward(text)}};
    Emit();
}

const AcDbDatabase* DrawSink::ShowingDatabase() const {
    return state_.xrefHost ? state_.xrefHost : options_.showing;
}

// Heights are compared before the corners are transformed. With levels 0 and 3, an upright side
// with corners at z 0, 0, 3, 3 has its edges 0 and 2 hidden, which gives 5.
unsigned DrawSink::LevelEdges(const std::vector<AcGePoint3d>& corners) const {
    if (!state_.hiddenLevels) return 0;
    const auto [bottom, top] = *state_.hiddenLevels;
    const auto at = [](const AcGePoint3d& a, const AcGePoint3d& b, double z) {
        return std::abs(a.z - z) <= KyvGeLib::_DIST_SNAP && std::abs(b.z - z) <= KyvGeLib::_DIST_SNAP;
    };
    unsigned hidden = 0;
    // The mask has 32 bits, so an edge past the 32nd cannot be marked and stays visible.
    for (std::size_t i = 0; i < corners.size() && i < 32; ++i) {
        const AcGePoint3d& a = corners[i];
        const AcGePoint3d& b = corners[(i + 1) % corners.size()];
        if (at(a, b, bottom) || at(a, b, top)) hidden |= 1u << i;
    }
    return hidden;
}

void DrawSink::Face(const std::vector<AcGePoint3d>& corners, unsigned hiddenEdges) {
    if (corners.size() < 3 || !BeginRegion(Kind::Face, {ToPath(corners)})) return;
    primitive_.hiddenEdges = hiddenEdges | LevelEdges(corners);
    Emit();
}

void DrawSink::Face(const std::vector<AcGePoint3d>& corners, const std::vector<std::vector<AcGePoint3d>>& holes) {
    std::vector<Path> loops{ToPath(corners)};
    for (const auto& hole : holes)
        loops.push_back(ToPath(hole));
    if (corners.size() < 3 || !BeginRegion(Kind::Face, loops)) return;
    // The bits count the vertices of the outer loop only; the edges of holes have none.
    primitive_.hiddenEdges = LevelEdges(corners);
    Emit();
}

void DrawSink::Prism(const std::vector<Path>& loops, double bottom, double top) {
    if (loops.empty() || !IsShown()) return;
    // The prism gets its own number and the old one is put back after it, so that faces drawn
    // later still belong to the body that was open before.
    const int outer = state_.body;
    BeginBody();
    std::vector<std::vector<AcGePoint3d>> rings;
    for (Path loop : loops) {
        for (PathVertex& vertex : loop)
            vertex.point.z = bottom;
        if (top != bottom) DrawSides(*this, loop, true, top - bottom);
        // The arcs are cut into chords once, and both end faces are made from the same rings, so
        // that their corners lie exactly above each other.
        rings.push_back(PathPoints(loop, true, kFacetAngle));
    }
    for (const double z : {bottom, top}) {
        for (auto& ring : rings)
            for (AcGePoint3d& point : ring)
                point.z = z;
        Face(rings.front(), {rings.begin() + 1, rings.end()});
    }
    state_.body = outer;
}

void DrawSink::Entity(const AcDbEntity& entity) {
    if (options_.obeyLayers && !entity.isVisible()) return;
    // Restores the caller's traits, transform and body on every way out, whatever the entity's
    // Draw has set.
    const DrawScope scope(*this);
    state_.entityLayer = entity.layerId() ? entity.layerId() : state_.traits.layer;
    state_.traits = {state_.entityLayer,     entity.color(),      entity.linetypeId(),
                     entity.linetypeScale(), entity.lineWeight(), entity.transparency()};
    // An entity in no database leaves the source alone, so its pieces count as drawn by the one
    // that encloses it.
    if (entity.objectId()) state_.source = entity.objectId();
    // Without a list of its own, the entity keeps the one of the entity around it.
    if (const AcDbObjectIdArray* layers = entity.layersInLayerColor()) state_.inLayerColor = layers;
    BeginBody();
    // A frozen layer hides a whole entity; one that is off hides only the pieces that lie on it.
    const auto* layer = options_.obeyLayers ? Layer(EffectiveLayer()) : nullptr;
    if (!layer || !layer->isFrozen) DrawShownForms(entity);
}

void DrawSink::DrawShownForms(const AcDbEntity& entity) {
    // Asked only on screen and only of the outermost entity that makes a choice; 0 draws once in
    // the view's own form.
    const unsigned forms = options_.onScreen && !state_.formChosen ? entity.ShownForms(*this) : 0;
    if (forms == 0) return entity.Draw(*this);
    // What the entity draws inside itself shows in the forms that it chose.
    state_.formChosen = true;
    // The view lies in the options, which a DrawScope does not restore, so it is put back by hand
    // at the end.
    const ViewKind view = options_.view;
    const auto drawAs = [&](ViewKind kind) {
        options_.view = kind;
        entity.Draw(*this);
    };
    if (forms & kShowPlan) drawAs(ViewKind::Plan);
    if (forms & kShow3D) {
        const std::size_t before = emitted_;
        drawAs(ViewKind::Model3D);
        // An object that has no 3D form, such as a text, keeps its plan.
        if (emitted_ == before && !(forms & kShowPlan)) drawAs(ViewKind::Plan);
    }
    options_.view = view;
}

void DrawSink::Member(const AcDbEntity& entity) {
    const DrawScope scope(*this);
    // Has to be read before the state changes below, while it still describes the enclosing
    // reference. As it is fully resolved, by block passes through any depth of nesting.
    const DrawTraits declared = Declared();
    state_.inherited = Resolved(declared, Layer(declared.layer));
    state_.inBlock = true;
    // A member without a layer then ends up with a null one, which counts as layer "0" and gives
    // the reference's layer.
    state_.traits.layer = {};
    Entity(entity);
}

void DrawSink::Block(AcDbObjectId block, const AcGeMatrix3d& placement) {
    const auto* record = DatabaseStore::Peek<AcDbBlockTableRecord>(block);
    if (!record || openBlocks_.size() >= kDeepestNesting) return;
    // A block met again inside itself is left out: when A holds B and B holds A, the inner A draws
    // nothing. Without this the recursion would go on to the nesting limit, multiplying at each
    // level.
    if (std::find(openBlocks_.begin(), openBlocks_.end(), block) != openBlocks_.end()) return;
    DatabaseStore::Of(block)->ContentsOf(block).drawn = true;

    const DrawScope scope(*this);
    Transform(placement);
    if (record->xrefDatabase) {
        state_.traits.layer = EffectiveLayer();
        // Set only for the outermost reference, while `xref` moves on to each nested one.
        if (state_.xref.isNull()) state_.xrefHost = block.database();
        state_.xref = block;
    }
    // The list is not part of the state that DrawScope restores, so the push needs its own pop
    // after the members.
    openBlocks_.push_back(block);
    const AcDbObjectIdArray members = record->xrefDatabase ? EntitiesInDrawOrder(*record->xrefDatabase)
                                                           : EntitiesInDrawOrder(*block.database(), block);
    for (const AcDbObjectId id : members) {
        const auto* entity = DatabaseStore::Peek<AcDbEntity>(id);
        const auto* definition = AcDbAttributeDefinition::cast(entity);
        // A definition that is not constant is only a template: the attribute attached to the
        // reference shows the value.
        if (entity && (!definition || definition->flags & AttributeTag::kConstant)) Member(*entity);
    }
    openBlocks_.pop_back();
}

std::vector<Primitive> RecordPrimitives(const AcDbEntity& entity, const DrawOptions& options) {
    std::vector<Primitive> primitives;
    // The sink reuses its primitive for the next piece, so each one is copied here.
    DrawSink(options, [&](const Primitive& primitive) { primitives.push_back(primitive); }).Entity(entity);
    return primitives;
}
