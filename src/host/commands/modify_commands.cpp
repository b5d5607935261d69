// EXPLODE, SCALE and TRIM.
#include <algorithm>
#include <cmath>

#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/commands/trimming.h"
#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/db/surfaces.h"
#include "host/editor/commands.h"
#include "host/editor/jig.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/geometry/poly2d.h"

namespace {

SelectionSet AskObjects(const CString& prompt = {}) {
    SelectionSet objects;
    acedSSGet({.prompt = prompt, .skipLockedLayers = true}, {}, objects);
    return objects;
}

// ---- EXPLODE

// Entities that are already as simple as they get.
bool IsPlain(const AcDbEntity& entity) {
    return AcDbLine::cast(&entity) || AcDbArc::cast(&entity) || AcDbCircle::cast(&entity) || AcDbPoint::cast(&entity) ||
           AcDbText::cast(&entity) || AcDbFace::cast(&entity) || AcDbSolid::cast(&entity) ||
           AcDbEllipse::cast(&entity) || AcDbSpline::cast(&entity);
}

// 3D faces on the layers that the faces were drawn on.
EntityList FacesByLayer(const Mesh3d& mesh) {
    EntityList pieces;
    for (int layer = 0; layer < mesh.LayerCount(); ++layer) {
        const AcDbObjectId layerId = acdbCurDwg()->ensureLayer(mesh.LayerName(layer));
        for (auto& face : FacesOf(mesh.Select(-1, layer).Weld())) {
            face->setLayer(layerId);
            pieces.push_back(std::move(face));
        }
    }
    return pieces;
}

// A block reference gives its block's entities in either view; any other entity seen in 3D gives the faces of its
// 3D form, and a polyface mesh always does.
EntityList PiecesOf(const AcDbEntity& entity) {
    if (IsPlain(entity)) return {};
    const bool inSpace = !CurrentView().IsPlan() && !AcDbBlockReference::cast(&entity);
    if (inSpace || AcDbPolyFaceMesh::cast(&entity))
        if (const Mesh3d faces = RecordMesh(entity); !faces.IsEmpty()) return FacesByLayer(faces);
    return entity.explode();
}

// The pieces take the entity's place in the block that holds it.
bool ExplodeOne(AcDbObjectId id) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return false;
    EntityList pieces = PiecesOf(*entity);
    if (pieces.empty()) return false;
    const AcDbObjectId block = entity->ownerId();
    for (auto& piece : pieces)
        acdbCurDwg()->append(std::move(piece), block);
    entity->erase();
    return true;
}

void Explode() {
    int refused = 0;
    for (const AcDbObjectId id : AskObjects())
        if (!ExplodeOne(id)) ++refused;
    if (refused == 1) acutPrintf(L"\n1 个对象无法分解。");
    if (refused > 1) acutPrintf(L"\n%d 个对象无法分解。", refused);
}

// ---- SCALE

AcGeMatrix3d ScalingAbout(const AcGePoint3d& ucsBase, double factor) {
    return AcGeMatrix3d::scaling(factor, CurrentUcs() * ucsBase);
}

// The ratio of a new length to a reference length.
std::optional<double> AskReferenceFactor() {
    const auto reference = AskDistance(L"\n指定参照长度", 1, RSG_NOZERO | RSG_NONEG);
    if (!reference) return std::nullopt;
    const auto wanted = AskDistance(L"\n指定新的长度", *reference, RSG_NOZERO | RSG_NONEG);
    if (!wanted) return std::nullopt;
    return *wanted / *reference;
}

// A typed number is the factor; a point gives its distance from the base.
std::optional<double> AskFactor(const SelectionSet& objects, const AcGePoint3d& base) {
    const auto scaled = [&](const AcGePoint3d& point) {
        const double factor = (point - base).length();
        return ScalingAbout(base, factor > KyvGeLib::g_fZero ? factor : 1);
    };
    while (true) {
        acedInitGet(RSG_NOZERO | RSG_NONEG, L"Reference");
        AcGePoint3d point;
        const int status = acedDragGen(objects, &base, L"\n指定比例因子或 [参照(R)]: ", scaled, point);
        if (status == RTKWORD) return AskReferenceFactor();
        if (status != RTNORM) return std::nullopt;
        const double factor = (point - base).length();
        if (factor > KyvGeLib::g_fZero) return factor;
        acutPrintf(L"\n值必须为正且非零。");
        if (IsCommandFromCode()) return std::nullopt;
    }
}

void Scale() {
    const SelectionSet objects = AskObjects();
    if (objects.empty()) return;
    Highlight(objects);
    const auto base = AskPoint(L"\n指定基点: ");
    const auto factor = base ? AskFactor(objects, *base) : std::nullopt;
    Highlight(objects, false);
    if (!factor) return;
    const AcGeMatrix3d scaling = ScalingAbout(*base, *factor);
    std::vector<TAcDbObjectPtr<AcDbEntity>> opened;
    for (const AcDbObjectId id : objects)
        opened.emplace_back(id, AcDb::kForWrite);
    for (const auto& entity : opened)
        if (entity) entity->transformBy(scaling);
}

// ---- TRIM

bool IsTrimmable(const AcDbEntity& entity) {
    if (const auto* circle = AcDbCircle::cast(&entity)) return circle->normal == AcGeVector3d::kZAxis;
    if (const auto* polyline = AcDbFlatPolyline::cast(&entity)) return polyline->normal == AcGeVector3d::kZAxis;
    return AcDbLine::cast(&entity) || AcDbArc::cast(&entity);
}

CurveChain ChainOf(const AcDbEntity& entity) {
    const auto* polyline = AcDbFlatPolyline::cast(&entity);
    return {entity.segments(), polyline ? polyline->closed : false};
}

// Where the cutting edges cross the curve, as distances along it. With no edges chosen, every entity near it in its
// own space cuts.
std::vector<double> CutsOn(const AcDbEntity& curve, const CurveChain& chain, const SelectionSet& edges) {
    AcDbDatabase& drawing = *acdbCurDwg();
    const AcDbObjectIdArray near =
        edges.empty() ? drawing.query(drawing.extentsOf(curve.objectId()), curve.ownerId()) : edges.Ids();
    std::vector<double> cuts;
    for (const AcDbObjectId id : near) {
        if (id == curve.objectId()) continue;
        const TAcDbObjectPtr<AcDbEntity> edge(id);
        if (!edge) continue;
        for (const AcGePoint3d& crossing : curve.intersectWith(*edge))
            if (const auto along = chain.DistanceOf(crossing)) cuts.push_back(*along);
    }
    return cuts;
}

// An edge of a polyline with the widths at its ends.
struct PolylineEdge {
    TGGeCurveSegment curve;
    double startWidth = 0;
    double endWidth = 0;

    double WidthAt(const AcGePoint3d& point) const {
        const double length = curve.GetLength();
        const double along = length > 0 ? std::clamp(curve.PathDistance(point) / length, 0.0, 1.0) : 0;
        return std::lerp(startWidth, endWidth, along);
    }
};

std::vector<PolylineEdge> EdgesOf(const AcDbFlatPolyline& polyline) {
    const auto& v = polyline.vertices;
    const std::size_t count = polyline.closed ? v.size() : v.size() - 1;
    std::vector<PolylineEdge> edges;
    for (std::size_t i = 0; i < count && v.size() > 1; ++i) {
        const PolylineVertex& from = v[i];
        const PolylineVertex& to = v[(i + 1) % v.size()];
        const AcGePoint3d start(from.x, from.y, polyline.elevation);
        const AcGePoint3d end(to.x, to.y, polyline.elevation);
        if (start.Distance2d(end) <= KyvGeLib::_DIST_SNAP) continue;
        edges.push_back({TGGeCurveSegment(start, end, TangentToBulge(from.bulge)), from.startWidth, from.endWidth});
    }
    return edges;
}

// Each edge of what is left of a polyline tapers as the part of the old edge that it lies on did.
void CarryWidths(AcDbFlatPolyline& polyline, const std::vector<PolylineEdge>& old) {
    auto& v = polyline.vertices;
    double lastWidth = 0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const AcGePoint3d start(v[i].x, v[i].y, polyline.elevation);
        const AcGePoint3d end(v[i + 1].x, v[i + 1].y, polyline.elevation);
        const AcGePoint3d middle = TGGeCurveSegment(start, end, TangentToBulge(v[i].bulge)).MidPoint();
        const auto on =
            std::ranges::find_if(old, [&](const PolylineEdge& edge) { return edge.curve.Contains(middle); });
        if (on == old.end()) continue;
        v[i].startWidth = on->WidthAt(start);
        v[i].endWidth = lastWidth = on->WidthAt(end);
    }
    v.back().startWidth = v.back().endWidth = lastWidth;
}

void Reshape(AcDbEntity& entity, const CurvePiece& piece) {
    if (auto* line = AcDbLine::cast(&entity)) {
        line->start = piece.front().StartPoint();
        line->end = piece.front().EndPoint();
    } else if (auto* arc = AcDbArc::cast(&entity)) {
        arc->normal = AcGeVector3d::kZAxis;
        arc->startAngle = piece.front().StartAngle();
        arc->endAngle = piece.front().EndAngle();
    } else if (auto* polyline = AcDbFlatPolyline::cast(&entity)) {
        const std::vector<PolylineEdge> edges = EdgesOf(*polyline);
        polyline->setPath(ToPath(TGGePoly2D::FromSegments(piece), piece.front().GetElevation()), false);
        CarryWidths(*polyline, edges);
    }
}

// A trimmed circle is an arc, from the end of the removed part round to its start.
std::unique_ptr<AcDbEntity> ArcOfCircle(const AcDbCircle& circle, const CurvePiece& piece) {
    const TGGeCurveSegment& first = piece.front();
    const bool anticlockwise = first.GetBulge() > 0;
    const AcGePoint3d& from = anticlockwise ? first.StartPoint() : piece.back().EndPoint();
    const AcGePoint3d& to = anticlockwise ? piece.back().EndPoint() : first.StartPoint();
    auto arc = std::make_unique<AcDbArc>(circle.center, circle.radius, acutAngle(circle.center, from),
                                         acutAngle(circle.center, to));
    arc->setPropertiesFrom(&circle);
    return arc;
}

void ApplyTrim(AcDbEntity& entity, const std::vector<CurvePiece>& kept) {
    const AcDbObjectId block = entity.ownerId();
    if (kept.empty()) {
        entity.erase();
        return;
    }
    if (const auto* circle = AcDbCircle::cast(&entity)) {
        acdbCurDwg()->append(ArcOfCircle(*circle, kept.front()), block);
        entity.erase();
        return;
    }
    for (std::size_t i = 1; i < kept.size(); ++i) {
        std::unique_ptr<AcDbEntity> copy = entity.clone();
        Reshape(*copy, kept[i]);
        acdbCurDwg()->append(std::move(copy), block);
    }
    Reshape(entity, kept.front());
}

void TrimPicked(const PickedEntity& pick, const SelectionSet& edges) {
    TAcDbObjectPtr<AcDbEntity> curve(pick.id, AcDb::kForWrite);
    if (!curve) return;
    if (!IsTrimmable(*curve)) {
        acutPrintf(L"\n无法修剪此对象。");
        return;
    }
    const CurveChain chain = ChainOf(*curve);
    const double picked = chain.NearestDistance(CurrentUcs() * pick.point);
    if (const auto kept = TrimAround(chain, CutsOn(*curve, chain, edges), picked))
        ApplyTrim(*curve, *kept);
    else
        acutPrintf(L"\n对象未与剪切边相交。");
}

void Trim() {
    acutPrintf(L"\n选择剪切边...");
    SelectionSet edges;
    const int chosen = acedSSGet({.prompt = L"\n选择对象或 <全部选择>: "}, {}, edges);
    const bool all = chosen == RTERROR && SysVarInt(L"ERRNO") == kErrnoEmptyAnswer;
    if (chosen != RTNORM && !all) return;
    Highlight(edges);
    const auto unlocked = SelectionFilter::Where([](const AcDbEntity& entity) { return !entity.isOnLockedLayer(); });
    while (true) {
        PickedEntity pick;
        const int status = acedEntSel(L"\n选择要修剪的对象: ", pick, unlocked);
        const bool missed = status == RTERROR && SysVarInt(L"ERRNO") == kErrnoPickMissed;
        if (missed && !IsCommandFromCode()) continue;
        if (status != RTNORM) break;
        TrimPicked(pick, edges);
    }
    Highlight(edges, false);
}

}  // namespace

void RegisterModifyCommands() {
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"EXPLODE", ACRX_CMD_USEPICKSET, Explode);
    stack.addCommand(kHostCommandGroup, L"SCALE", ACRX_CMD_USEPICKSET, Scale);
    stack.addCommand(kHostCommandGroup, L"TRIM", ACRX_CMD_MODAL, Trim);
}
