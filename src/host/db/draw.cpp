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

bool IsLayerZero(AcDbObjectId layer) {
    const DatabaseStore* store = DatabaseStore::Of(layer);
    return !store || store->layerZero == layer;
}

bool IsByBlock(AcDbObjectId linetype) {
    const DatabaseStore* store = DatabaseStore::Of(linetype);
    return store && store->byBlockLinetype == linetype;
}

DrawTraits Resolved(DrawTraits traits, const AcDbLayerTableRecord* layer) {
    if (layer && traits.color.isByLayer()) traits.color = layer->color;
    if (traits.color.isByLayer() || traits.color.isByBlock()) traits.color = AcCmColor(AcCmColor::kForeground);
    // Layers have no transparency of their own yet.
    if (!traits.transparency.isByAlpha()) traits.transparency = AcCmTransparency::fromAlpha(AcCmTransparency::kOpaque);
    if (layer && traits.linetype.isNull()) traits.linetype = layer->linetype;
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
    const double length = along.Length2d();
    if (!(length > 0)) return -1;
    return width * std::hypot(placement.XAxis().Cross2d(along), placement.YAxis().Cross2d(along)) / length;
}

// One a segment of the placed path; one seen end on takes that of the segment before it.
std::vector<double> SegmentWidths(const Path& placed, bool closed, double width, const AcGeMatrix3d& placement) {
    const std::size_t count = placed.size() - (closed ? 0 : 1);
    std::vector<double> widths;
    for (std::size_t i = 0; i < count; ++i)
        widths.push_back(PlacedWidth(width, placement, placed[(i + 1) % placed.size()].point - placed[i].point));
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
    const double turn = in.Cross2d(out);
    if (std::abs(turn) <= kSameWidth) return {};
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
    : m_options(options), m_handler(std::move(handler)) {
    m_state.toWorld = options.transform;
    m_state.transformed = !(options.transform == AcGeMatrix3d::kIdentity);
}

DrawSink::~DrawSink() = default;

void DrawSink::Emit() {
    ++m_emitted;
    m_handler(m_primitive);
}

void DrawSink::SetLayer(AcDbObjectId layer) {
    m_state.traits.layer = layer ? layer : m_state.entityLayer;
}

void DrawSink::Transform(const AcGeMatrix3d& matrix) {
    m_state.toWorld = m_state.transformed ? m_state.toWorld * matrix : matrix;
    m_state.placement = m_state.placement * matrix;
    m_state.transformed = true;
}

AcDbObjectId DrawSink::EffectiveLayer() const {
    const AcDbObjectId layer = m_state.traits.layer;
    if (m_state.inBlock && IsLayerZero(layer)) return m_state.inherited.layer;
    if (m_state.xref.isNull()) return layer;
    // A layer of a nested reference is named by its own reference, as the drawing that holds the outermost one has it.
    const CString name = SymbolName(layer);
    const CString dependent = name.Find(L'|') >= 0 ? name : SymbolName(m_state.xref) + L'|' + name;
    const AcDbObjectId ours = m_state.xrefHost->layerId(dependent);
    return ours ? ours : layer;
}

DrawTraits DrawSink::Declared() const {
    DrawTraits traits = m_state.traits;
    traits.layer = EffectiveLayer();
    if (!m_state.xref.isNull() && XrefPropertiesOverridden()) {
        traits.color = AcCmColor(AcCmColor::kByLayer);
        traits.linetype = {};
        traits.lineWeight = AcDb::kLnWtByLayer;
    }
    if (!m_state.inBlock) return traits;
    if (traits.color.isByBlock()) traits.color = m_state.inherited.color;
    if (IsByBlock(traits.linetype)) traits.linetype = m_state.inherited.linetype;
    if (traits.lineWeight == AcDb::kLnWtByBlock) traits.lineWeight = m_state.inherited.lineWeight;
    if (traits.transparency.isByBlock()) traits.transparency = m_state.inherited.transparency;
    return traits;
}

bool DrawSink::IsShown() const {
    const auto* layer = m_options.obeyLayers ? Layer(EffectiveLayer()) : nullptr;
    return !layer || layer->isShown();
}

// Prepares the one primitive that is used over and over; false when it would not be shown.
bool DrawSink::Begin(Kind kind, bool closed) {
    m_primitive.declared = Declared();
    const auto* layer = Layer(m_primitive.declared.layer);
    if (m_options.obeyLayers && layer && !layer->isShown()) return false;
    m_primitive.traits = Resolved(m_primitive.declared, layer);
    m_primitive.kind = kind;
    m_primitive.closed = closed;
    m_primitive.source = m_state.source;
    m_primitive.body = m_state.body;
    m_primitive.width = 0;
    m_primitive.hiddenEdges = 0;
    m_primitive.loops.clear();
    m_primitive.text.text.Empty();
    m_primitive.pattern.reset();
    return true;
}

void DrawSink::PlacePath(const Path& path, Path& placed) const {
    if (m_state.transformed)
        placed = TransformedPath(path, m_primitive.closed, m_state.toWorld);
    else
        placed = path;
}

bool DrawSink::BeginRegion(Kind kind, const std::vector<Path>& loops) {
    if (loops.empty() || !Begin(kind, true)) return false;
    m_primitive.path.clear();
    for (const Path& loop : loops)
        if (loop.size() > 1)
            PlacePath(loop, m_primitive.path.empty() ? m_primitive.path : m_primitive.loops.emplace_back());
    return !m_primitive.path.empty();
}

void DrawSink::Line(const AcGePoint3d& from, const AcGePoint3d& to) {
    if (!Begin(Kind::Path, false)) return;
    m_primitive.path.resize(2);
    m_primitive.path[0] = {m_state.transformed ? m_state.toWorld * from : from};
    m_primitive.path[1] = {m_state.transformed ? m_state.toWorld * to : to};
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
    if (curve.IsCircle()) path.pop_back();
    Polyline(path, curve.IsCircle(), width);
}

void DrawSink::Polyline(const Path& path, bool closed, double width) {
    if (path.size() < 2 || !Begin(Kind::Path, closed)) return;
    PlacePath(path, m_primitive.path);
    if (width != 0 && m_state.transformed) return StretchedPolyline(path, width);
    m_primitive.width = width;
    Emit();
}

// Each run of segments that show equally wide is one path, and a fill mends the corner to the next run.
void DrawSink::StretchedPolyline(const Path& path, double width) {
    const bool closed = m_primitive.closed;
    const Path inPlan = TransformedPath(path, closed, m_state.placement);
    const std::vector<double> widths = SegmentWidths(inPlan, closed, width, m_state.placement);
    const auto differs = [&](std::size_t i) { return !SameWidth(widths[i], widths[i - 1]); };
    std::size_t first = 1;
    while (first < widths.size() && !differs(first))
        ++first;
    // Both paths have chords for arcs when the placement stretches unevenly; were they to differ, one width would do.
    if (first == widths.size() || inPlan.size() != m_primitive.path.size()) {
        m_primitive.width = widths.front();
        return Emit();
    }

    const Path placed = std::move(m_primitive.path);
    const std::size_t count = widths.size();
    const auto vertex = [&](std::size_t i) { return placed[i % placed.size()]; };
    const auto along = [&](std::size_t i) { return vertex(i + 1).point - vertex(i).point; };
    // A closed path starts where a run does, so that no run is cut in two.
    const std::size_t start = closed ? first : 0;
    for (std::size_t from = start; from < start + count;) {
        std::size_t to = from + 1;
        while (to < start + count && SameWidth(widths[to % count], widths[from % count]))
            ++to;
        Begin(Kind::Path, false);
        m_primitive.path.clear();
        for (std::size_t i = from; i <= to; ++i)
            m_primitive.path.push_back(vertex(i));
        m_primitive.width = widths[from % count];
        Emit();
        if (to < start + count || closed) {
            const Path joint =
                Joint(vertex(to).point, along(to - 1), widths[(to - 1) % count], along(to), widths[to % count]);
            if (!joint.empty() && Begin(Kind::Fill, true)) {
                m_primitive.path = joint;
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
    m_primitive.path = {{ToWorld() * point}};
    Emit();
}

void DrawSink::Fill(const std::vector<Path>& loops) {
    if (BeginRegion(Kind::Fill, loops)) Emit();
}

void DrawSink::Mask(const std::vector<Path>& loops) {
    if (BeginRegion(Kind::Mask, loops)) Emit();
}

void DrawSink::PickArea(const std::vector<Path>& loops) {
    if (m_options.forPicking && BeginRegion(Kind::PickArea, loops)) Emit();
}

void DrawSink::Pattern(const std::vector<Path>& loops, const HatchPattern& pattern) {
    if (pattern.lines.empty()) return Fill(loops);
    if (!BeginRegion(Kind::Pattern, loops)) return;
    m_primitive.pattern =
        std::make_shared<HatchPattern>(m_state.transformed ? pattern.Transformed(ToWorld()) : pattern);
    Emit();
}

void DrawSink::Pattern(const std::vector<Path>& loops, const CString& name, double scale, double angle) {
    const HatchPattern* pattern = FindHatchPattern(name);
    Pattern(loops, (pattern ? pattern : FindHatchPattern(L"ANSI31"))->Placed(scale, angle));
}

void DrawSink::Text(const TextRun& run, TextAlignX alignX, TextAlignY alignY) {
    if (run.text.IsEmpty() || !Begin(Kind::Text, true)) return;
    TextRun& text = m_primitive.text = run;
    text.origin = AlignedOrigin(run, alignX, alignY);
    if (m_state.transformed) text = TransformedRun(text, ToWorld());
    if (!(text.height > 0)) return;
    const AcGePoint3d end = text.origin.Polar(text.rotation, text.width());
    m_primitive.path = {{text.origin}, {end}, {end + Upward(text)}, {text.origin + Upward(text)}};
    Emit();
}

const AcDbDatabase* DrawSink::ShowingDatabase() const {
    return m_state.xrefHost ? m_state.xrefHost : m_options.showing;
}

unsigned DrawSink::LevelEdges(const std::vector<AcGePoint3d>& corners) const {
    if (!m_state.hiddenLevels) return 0;
    const auto [bottom, top] = *m_state.hiddenLevels;
    const auto at = [](const AcGePoint3d& a, const AcGePoint3d& b, double z) {
        return std::abs(a.z - z) <= KyvGeLib::_DIST_SNAP && std::abs(b.z - z) <= KyvGeLib::_DIST_SNAP;
    };
    unsigned hidden = 0;
    for (std::size_t i = 0; i < corners.size() && i < 32; ++i) {
        const AcGePoint3d& a = corners[i];
        const AcGePoint3d& b = corners[(i + 1) % corners.size()];
        if (at(a, b, bottom) || at(a, b, top)) hidden |= 1u << i;
    }
    return hidden;
}

void DrawSink::Face(const std::vector<AcGePoint3d>& corners, unsigned hiddenEdges) {
    if (corners.size() < 3 || !BeginRegion(Kind::Face, {ToPath(corners)})) return;
    m_primitive.hiddenEdges = hiddenEdges | LevelEdges(corners);
    Emit();
}

void DrawSink::Face(const std::vector<AcGePoint3d>& corners, const std::vector<std::vector<AcGePoint3d>>& holes) {
    std::vector<Path> loops{ToPath(corners)};
    for (const auto& hole : holes)
        loops.push_back(ToPath(hole));
    if (corners.size() < 3 || !BeginRegion(Kind::Face, loops)) return;
    m_primitive.hiddenEdges = LevelEdges(corners);
    Emit();
}

void DrawSink::Prism(const std::vector<Path>& loops, double bottom, double top) {
    if (loops.empty() || !IsShown()) return;
    const int outer = m_state.body;
    BeginBody();
    std::vector<std::vector<AcGePoint3d>> rings;
    for (Path loop : loops) {
        for (PathVertex& vertex : loop)
            vertex.point.z = bottom;
        if (top != bottom) DrawSides(*this, loop, true, top - bottom);
        rings.push_back(PathPoints(loop, true, kFacetAngle));
    }
    for (const double z : {bottom, top}) {
        for (auto& ring : rings)
            for (AcGePoint3d& point : ring)
                point.z = z;
        Face(rings.front(), {rings.begin() + 1, rings.end()});
    }
    m_state.body = outer;
}

void DrawSink::Entity(const AcDbEntity& entity) {
    if (m_options.obeyLayers && !entity.isVisible()) return;
    const DrawScope scope(*this);
    m_state.entityLayer = entity.layerId() ? entity.layerId() : m_state.traits.layer;
    m_state.traits = {m_state.entityLayer,    entity.color(),      entity.linetypeId(),
                      entity.linetypeScale(), entity.lineWeight(), entity.transparency()};
    if (entity.objectId()) m_state.source = entity.objectId();
    BeginBody();
    // A frozen layer hides a whole entity; one that is off hides only the pieces that lie on it.
    const auto* layer = m_options.obeyLayers ? Layer(EffectiveLayer()) : nullptr;
    if (!layer || !layer->isFrozen) DrawShownForms(entity);
}

void DrawSink::DrawShownForms(const AcDbEntity& entity) {
    const unsigned forms = m_options.onScreen && !m_state.formChosen ? entity.ShownForms(*this) : 0;
    if (forms == 0) return entity.Draw(*this);
    // What the entity draws inside itself shows in the forms that it chose.
    m_state.formChosen = true;
    const ViewKind view = m_options.view;
    const auto drawAs = [&](ViewKind kind) {
        m_options.view = kind;
        entity.Draw(*this);
    };
    if (forms & kShowPlan) drawAs(ViewKind::Plan);
    if (forms & kShow3D) {
        const std::size_t before = m_emitted;
        drawAs(ViewKind::Model3D);
        // An object that has no 3D form, such as a text, keeps its plan.
        if (m_emitted == before && !(forms & kShowPlan)) drawAs(ViewKind::Plan);
    }
    m_options.view = view;
}

void DrawSink::Member(const AcDbEntity& entity) {
    const DrawScope scope(*this);
    const DrawTraits declared = Declared();
    m_state.inherited = Resolved(declared, Layer(declared.layer));
    m_state.inBlock = true;
    m_state.traits.layer = {};
    Entity(entity);
}

void DrawSink::Block(AcDbObjectId block, const AcGeMatrix3d& placement) {
    const auto* record = DatabaseStore::Peek<AcDbBlockTableRecord>(block);
    if (!record || m_openBlocks.size() >= kDeepestNesting) return;
    if (std::find(m_openBlocks.begin(), m_openBlocks.end(), block) != m_openBlocks.end()) return;
    DatabaseStore::Of(block)->ContentsOf(block).drawn = true;

    const DrawScope scope(*this);
    Transform(placement);
    if (record->xrefDatabase) {
        m_state.traits.layer = EffectiveLayer();
        if (m_state.xref.isNull()) m_state.xrefHost = block.database();
        m_state.xref = block;
    }
    m_openBlocks.push_back(block);
    const AcDbObjectIdArray members = record->xrefDatabase ? EntitiesInDrawOrder(*record->xrefDatabase)
                                                           : EntitiesInDrawOrder(*block.database(), block);
    for (const AcDbObjectId id : members) {
        const auto* entity = DatabaseStore::Peek<AcDbEntity>(id);
        const auto* definition = AcDbAttributeDefinition::cast(entity);
        if (entity && (!definition || definition->flags & AttributeTag::kConstant)) Member(*entity);
    }
    m_openBlocks.pop_back();
}

std::vector<Primitive> RecordPrimitives(const AcDbEntity& entity, const DrawOptions& options) {
    std::vector<Primitive> primitives;
    DrawSink(options, [&](const Primitive& primitive) { primitives.push_back(primitive); }).Entity(entity);
    return primitives;
}
