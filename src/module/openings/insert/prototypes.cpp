/*
 * Turns the plan or 3D form of a picked opening into a small drawing for the user to edit, and
 * later turns that drawing into a style in the user's library. Both steps choose between plan and
 * 3D by the current view, so the view of the prototype has to stay of the same kind in between.
 * They share no variables: sizes and the window flag are extended data on a key point, whose
 * position becomes the origin of the style. Plan graphics are scaled down to a block of unit width
 * on the way in. StoreEntry then files the result through a temporary file and closes the
 * prototype.
 */
#include "module/openings/insert/commands.h"

#include <algorithm>
#include <cmath>

#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/surfaces.h"
#include "host/db/typed_value.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/openings/insert/style_libraries.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"
#include "package/services/data_files.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

constexpr int kKeyColor = 1;
constexpr int kStyleColor = 2;  // only this is taken from a plan prototype
constexpr int kBoundaryColor = 3;
constexpr int kWallColor = 7;
// Colour numbers 0 and 256 mean by block and by layer. Plan styles are stored with the first, and
// recorded 3D models get the second.
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
constexpr int kPointsAsCrosses = 3;
constexpr int kChordsPerArc = 30;
// Widths closer than this share, relative to their size, are one.
constexpr double kSameWidth = 1e-9;

// Find gives -1 when the character is absent, so whatever has no 门 in its kind's name counts as a
// window.
int WindowFlag(const TDbOpening& opening) {
    return opening.GetKindString().Find(L"门") < 0;
}

// Takes the middle of the opening, on the wall's centre line, to `target` and lays the opening along X.
AcGeMatrix3d OntoXAxis(const TDbOpening& opening, const AcGePoint3d& target) {
    const TGGeCurveSegment seat = opening.GetSeat().center;
    const AcGePoint3d middle = seat.MidPoint();
    // Applied from right to left: the middle goes to the origin, the wall's direction is turned
    // back to X, and the result moves to the target. Taking the opening's own z brings its base to
    // the target's height.
    return AcGeMatrix3d::translation(target - AcGePoint3d()) *
           AcGeMatrix3d::rotation(-seat.Direction(middle), AcGeVector3d::kZAxis) *
           AcGeMatrix3d::translation(AcGePoint3d() - middle.WithZ(opening.position.z));
}

void AddKeyPoint(AcDbDatabase& prototype, const AcGePoint3d& at, TypedValues values) {
    // Extended data needs its application name registered in the same database first.
    acdbRegApp(kStyleApplication, &prototype);
    auto key = std::make_unique<AcDbPoint>(at);
    key->setLayer(prototype.ensureLayer(kStyleKeyLayer));
    key->setColorIndex(kKeyColor);
    key->setXData(kStyleApplication, std::move(values));
    prototype.append(std::move(key));
    prototype.setHeaderInt(L"PDMODE", kPointsAsCrosses);
}

bool OpenPrototype(AcDbDatabase& prototype, const CString& name) {
    // The file names are fixed, so a document already open at this path is a prototype that has
    // not been finished.
    const CString path = HomeDir() + name;
    if (!DocumentAt(path) && !WriteDxfFile(prototype, path)) return OpenDrawing(path);
    acutPrintf(L"\n已经有一个门窗原型正在制作!");
    return false;
}

void AddPlanCurves(AcDbDatabase& prototype, const AcDbEntity& source, const AcGeMatrix3d& transform, int color) {
    for (Primitive& primitive : RecordPrimitives(source, {.obeyLayers = false, .transform = transform})) {
        // Only paths become curves; primitives of other kinds are left out of the plan.
        if (primitive.kind != Primitive::Kind::Path) continue;
        for (PathVertex& vertex : primitive.path)
            vertex.point.z = 0;
        for (auto& curve : ToEntities(primitive)) {
            // The second step looks for plan graphics on this layer, and the colour then tells the
            // opening from its wall.
            curve->setLayer(prototype.layerZero());
            curve->setColorIndex(color);
            prototype.append(std::move(curve));
        }
    }
}

void BuildPrototypeDrawing2D(const TDbOpening& opening) {
    const TAcDbObjectPtr<TDbWall> wall(opening.wallId);
    if (!wall) return acutPrintf(L"\n必须选择墙上的门窗!");
    const AcGePoint3d base = opening.GetSeat().center.MidPoint();
    // The target is the opening's own middle, so it is turned on the spot.
    const AcGeMatrix3d turn = OntoXAxis(opening, base);
    AcDbDatabase prototype;
    AddPlanCurves(prototype, opening, turn, kStyleColor);
    // A copy of the wall that holds this opening alone, so that the other openings of the wall do
    // not show in the prototype.
    TDbWall piece = *wall;
    piece.ResetOpeningId();
    piece.AddOpeningId(opening.objectId());
    AddPlanCurves(prototype, piece, turn, kWallColor);

    // These are stretched to the wall's thickness when placed. For others a thickness of 0 is
    // stored, which the second step reads as an even scale.
    const bool followsWall = WindowFlag(opening) || opening.IsDoorAsWin();
    // Order and types must match the codes that AddPrototypeToLibrary2D asks FindKeyPoint for.
    AddKeyPoint(prototype, base,
                {{AcDb::kDxfXdReal, opening.GetWidth()},
                 {AcDb::kDxfXdReal, followsWall ? wall->GetWidth() : 0.0},
                 {AcDb::kDxfXdInteger32, WindowFlag(opening)}});
    // What the user draws next gets this colour and so is picked up as part of the style.
    prototype.setHeaderInt(L"CECOLOR", kStyleColor);
    OpenPrototype(prototype, L"_op2d_tem.dxf");
}

std::unique_ptr<AcDbDatabase> ModelOf(const AcDbEntity& source, const AcGeMatrix3d& transform) {
    auto model = std::make_unique<AcDbDatabase>();
    for (const Primitive& primitive : RecordPrimitives(source, {ViewKind::Model3D, false, transform})) {
        for (auto& entity : ToEntities(primitive)) {
            entity->setColorIndex(kByLayer);
            model->append(std::move(entity));
        }
    }
    return model;
}

// Null when the user cancels or there is nothing to show.
std::unique_ptr<AcDbDatabase> AskForModel(const TDbOpening& opening) {
    // An opening with frame curves is recorded as drawn, with its middle at the origin; no 3D
    // style is needed.
    if (!opening.frameCurves.empty()) return ModelOf(opening, OntoXAxis(opening, {}));
    if (!opening.style3d) {
        acutPrintf(L"\n所选的门窗没有三维样式!");
        return nullptr;
    }
    const int ownSize = KyvExport::YesNoQuestion(L"\n按照原始尺寸构造原型", true);
    // RTCAN is not zero either, so it has to be ruled out before the answer is read as yes or no.
    if (ownSize == RTCAN) return nullptr;
    if (ownSize) return Wblock(opening.style3d);
    const std::optional<AcGeVector3d> scale = opening.GetInsert3DScale();
    if (!scale) return nullptr;
    // A reference at the origin without rotation, so that only the opening's scale acts on the
    // style's block.
    AcDbBlockReference stretched({}, opening.style3d);
    stretched.setPropertiesFrom(&opening);
    stretched.scaleFactors = *scale;
    return ModelOf(stretched, {});
}

void BuildPrototypeDrawing3D(const TDbOpening& opening) {
    const auto prototype = AskForModel(opening);
    if (!prototype) return;
    AddKeyPoint(*prototype, prototype->headerPoint(L"INSBASE"), {{AcDb::kDxfXdInteger32, WindowFlag(opening)}});
    // Made ready for an outline: AddPrototypeToLibrary3D looks on this layer for a closed curve.
    prototype->ensureLayer(kStyleBoundaryLayer, kBoundaryColor);
    // The view tells TWin2Lib which kind of prototype this is.
    const AcGeVector3d direction = CurrentView().direction;
    if (!OpenPrototype(*prototype, L"_op3d_tem.dxf")) return;
    // CurrentView now belongs to the drawing just opened, so the direction saved from the earlier
    // one is put on it.
    CurrentView().direction = direction;
    IZoomExt();
}

TRBList OnLayer(const CString& types, const CString& layer, int color) {
    // Compares the entity's own colour number, so an entity coloured by its layer does not match
    // even when it looks the same.
    return TRBList::Type(types) && TRBList::Layer(layer) &&
           TRBList::Where([color](const AcDbEntity& entity) { return entity.colorIndex() == color; });
}

struct KeyPoint {
    AcDbObjectId id;
    AcGePoint3d position;
    TypedValues values;
};

// The only key point, if its data begins with these group codes.
std::optional<KeyPoint> FindKeyPoint(const std::vector<int>& codes) {
    const SelectionSet found = SelectAll(OnLayer(L"POINT", kStyleKeyLayer, kKeyColor));
    // A deleted key point and a duplicated one both count as damage, as neither leaves a single
    // origin.
    if (found.size() != 1) return std::nullopt;
    const TAcDbObjectPtr<AcDbPoint> point(found[0]);
    const TypedValues* values = point->xData(kStyleApplication);
    // More values than asked for are accepted; only the leading ones are compared.
    if (!values || values->size() < codes.size()) return std::nullopt;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if ((*values)[i].code != codes[i]) return std::nullopt;
    return KeyPoint{found[0], point->position, *values};
}

void ReportDamagedPrototype() {
    acutPrintf(L"\n门窗原型环境被破坏, 您只能放弃造门窗!");
}

TGGePoly2D AsChords(const TGGePoly2D& path, const AcGeMatrix3d& matrix) {
    // Arcs are broken into chords before the matrix is applied, because an uneven scale would turn
    // them into ellipses.
    TGGePoly2D chords = path.Disperse(kChordsPerArc);
    chords.TransformBy(matrix);
    return chords;
}

EntityList One(std::unique_ptr<AcDbEntity> entity) {
    EntityList list;
    list.push_back(std::move(entity));
    return list;
}

// The width of each segment of a polyline of the unit block that draws as `drawn` once the block is placed `width`
// along and `thickness` across: a placement widens a line by its stretch across the line. One of no length takes the
// width of a neighbour.
std::vector<double> PlacedWidths(const AcDbFlatPolyline& polyline, double drawn, double width, double thickness) {
    const std::vector<PolylineVertex>& vertices = polyline.vertices;
    // A closed polyline has as many segments as vertices, an open one has one fewer, and an empty
    // one has none.
    const std::size_t count = vertices.size() - (polyline.closed || vertices.empty() ? 0 : 1);
    std::vector<double> widths;
    for (std::size_t i = 0; i < count; ++i) {
        const PolylineVertex& from = vertices[i];
        const PolylineVertex& to = vertices[(i + 1) % vertices.size()];
        const AcGeVector3d placed(width * (to.x - from.x), thickness * (to.y - from.y), 0);
        const double length = placed.Length2d();
        // For a line drawn 20 wide in a block placed 1200 by 240, a segment along X gets 20 / 240
        // = 0.0833 and one across the wall 20 / 1200 = 0.0167. Slanting segments fall in between.
        widths.push_back(length > 0 ? drawn / std::hypot(thickness * placed.x / length, width * placed.y / length)
                                    : -1);
    }
    // Segments of no length at the beginning take the first known width and later ones the width
    // before them: -1, 5, -1, 7 becomes 5, 5, 5, 7. With no known width at all, the polyline is
    // treated as lying along X.
    const auto seen = std::ranges::find_if(widths, [](double w) { return w >= 0; });
    double last = seen != widths.end() ? *seen : drawn / thickness;
    for (double& w : widths)
        last = w = w >= 0 ? w : last;
    return widths;
}

bool SameWidth(double a, double b) {
    // Relative to the larger width, as widths in a unit block are small fractions. Two widths of
    // zero are equal.
    return std::abs(a - b) <= kSameWidth * std::max(a, b);
}

// The polyline as runs of segments that share a width, each a polyline of that one width: a line of one width in a
// stretched block is drawn as wide as the stretch across each segment makes it, with square ends.
EntityList WidthRuns(std::unique_ptr<AcDbPolyline> polyline, const std::vector<double>& widths) {
    EntityList runs;
    const std::size_t count = widths.size();
    // True where segment i has another width than the one before it; for segment 0 that is the
    // last segment.
    const auto differs = [&](std::size_t i) { return !SameWidth(widths[i % count], widths[(i + count - 1) % count]); };
    std::size_t first = 1;
    while (first < count && !differs(first))
        ++first;
    // No change of width was found, or there are fewer than two segments, so the polyline stays
    // whole.
    if (first >= count) {
        polyline->setConstantWidth(widths.empty() ? 0 : widths.front());
        return One(std::move(polyline));
    }
    // A closed polyline starts where a run does, so that no run is cut in two.
    const std::size_t start = polyline->closed ? first : 0;
    const std::vector<PolylineVertex>& vertices = polyline->vertices;
    // Indices run past the end and wrap round. A closed polyline with widths a, b, b, a starts at
    // 1 and gives the runs 1 to 2 and 3 to 0, the second one passing through the original start.
    for (std::size_t from = start; from < start + count;) {
        std::size_t to = from + 1;
        while (to < start + count && !differs(to))
            ++to;
        auto run = std::make_unique<AcDbPolyline>();
        run->setPropertiesFrom(polyline.get());
        // A run of n segments needs n + 1 vertices, so neighbouring runs both hold the vertex
        // where they meet.
        for (std::size_t i = from; i <= to; ++i)
            run->vertices.push_back(vertices[i % vertices.size()]);
        run->setConstantWidth(widths[from % count]);
        runs.push_back(std::move(run));
        from = to;
    }
    return runs;
}

// A copy under an uneven scale, which arcs do not survive.
EntityList SqueezedCopy(const AcDbEntity& source, const AcGeMatrix3d& toUnit, double width, double thickness) {
    if (const auto* curve = AcDbCurve::cast(&source)) {
        auto copy = std::make_unique<AcDbPolyline>(AsChords(PathOfCurve(source.objectId()), toUnit), curve->isClosed());
        copy->setPropertiesFrom(&source);
        const auto* flat = AcDbFlatPolyline::cast(&source);
        // Lines, arcs and circles have no width of their own and are done once they are chords.
        if (!flat || flat->vertices.empty()) return One(std::move(copy));
        // The start width of the first vertex is taken for the whole polyline.
        const std::vector<double> widths = PlacedWidths(*copy, flat->vertices.front().startWidth, width, thickness);
        return WidthRuns(std::move(copy), widths);
    }
    if (const auto* hatch = AcDbHatch::cast(&source)) {
        auto copy = std::make_unique<AcDbHatch>(*hatch);
        // The hatch itself is scaled evenly by the width; its loops are then replaced by ones
        // under the full uneven scale.
        copy->transformBy(AcGeMatrix3d::scaling(1 / width, 1 / width, 1 / width));
        copy->loops.clear();
        for (const Path& loop : hatch->loops)
            copy->appendLoop(AsChords(ToPoly2D(loop, true), toUnit));
        return One(std::move(copy));
    }
    return One(source.getTransformedCopy(toUnit));
}

// `write` fills the temporary file and `add` files it.
void StoreEntry(const std::function<bool(const CString&)>& write, bool (*add)(bool, const CString&), bool isWindow) {
    const CString path = KyvExport::GetTempFileNameW(L".dxf");
    // Each step runs only if the one before succeeded. A failure returns before the prototype is
    // closed, so the user can try again.
    if (path.IsEmpty() || !write(path) || !add(isWindow, path)) return;
    RemoveFile(path);
    FinishOpeningPrototype();
}

void AddPrototypeToLibrary2D() {
    const auto key = FindKeyPoint({AcDb::kDxfXdReal, AcDb::kDxfXdReal, AcDb::kDxfXdInteger32});
    const SelectionSet graphics =
        SelectAll(OnLayer(L"LINE,ARC,CIRCLE,LWPOLYLINE,POLYLINE,SOLID,HATCH", L"0", kStyleColor));
    // The width is a divisor below, so one that is practically zero is refused with the missing
    // key point and the missing graphics.
    if (!key || graphics.empty() || key->values[0].asReal() <= KyvGeLib::g_fZero) return ReportDamagedPrototype();
    const double width = key->values[0].asReal();
    const bool followsWall = key->values[1].asReal() > KyvGeLib::g_fZero;
    // Without a wall thickness the width scales both directions, which keeps arcs round.
    const double across = followsWall ? key->values[1].asReal() : width;
    const AcGeMatrix3d toOrigin = AcGeMatrix3d::translation(AcGePoint3d() - key->position);
    // For a window 1500 wide in a wall of 240, a corner 750 along and 120 across from the key
    // point lands at 0.5, 0.5.
    const AcGeMatrix3d toUnit = AcGeMatrix3d::scaling(1 / width, 1 / across, 1 / across) * toOrigin;

    EntityList entry;
    entry.push_back(TAcDbObjectPtr<AcDbEntity>(key->id)->getTransformedCopy(toOrigin));
    // The sizes are used up by now; the stored style only says whether it follows the wall.
    entry.front()->setXData(kStyleApplication, {{AcDb::kDxfXdReal, followsWall ? 1.0 : 0.0}});
    for (const AcDbEntity* source : EntitiesOf<AcDbEntity>(graphics.Ids())) {
        for (auto& copy :
             followsWall ? SqueezedCopy(*source, toUnit, width, across) : One(source->getTransformedCopy(toUnit))) {
            copy->setColorIndex(kByBlock);
            entry.push_back(std::move(copy));
        }
    }
    // The entities are moved out when the lambda runs, so it can serve only once, which is how
    // StoreEntry calls it.
    StoreEntry([&](const CString& path) { return WriteEntitiesToDwg(path, std::move(entry)); }, AddToUserLibrary2D,
               key->values[2].asInt());
}

// Asks while the model's box is shown.
std::optional<StyleSize> AskStyleSize(const SelectionSet& model) {
    AcDbExtents box;
    DrawSink sink({.view = ViewKind::Model3D, .obeyLayers = false},
                  [&box](const Primitive& primitive) { box.addExt(primitive.extents()); });
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(model.Ids()))
        sink.Entity(*entity);
    const AcGePoint3d low = box.minPoint();
    const AcGePoint3d high = box.maxPoint();
    // Width is read along X and height along Z, so the model has to stand with its opening along
    // X.
    StyleSize size{high.x - low.x, high.z - low.z};

    auto frame = std::make_unique<AcDbPolyline>();
    frame->setPath(ToPath({low, {high.x, low.y, low.z}, high.WithZ(low.z), {low.x, high.y, low.z}}), true);
    // Thickness raises the rectangle at the foot of the model into a box as high as the model.
    frame->thickness = size.height;
    frame->setColorIndex(kKeyColor);
    const AcDbObjectId shown = KyvExport::AddToModelSpace(std::move(frame));
    // The measured sizes are the defaults. Cancelling the width skips the question for the height.
    const bool answered = GetDistWithDefault(L"\n门窗宽度", size.width, RSG_NOZERO | RSG_NONEG) != RTCAN &&
                          GetDistWithDefault(L"\n门窗高度", size.height, RSG_NOZERO | RSG_NONEG) != RTCAN;
    // Erased before the answers are looked at, so the box goes away on every outcome, even when it
    // was added to a locked layer.
    TAcDbObjectPtr<AcDbEntity>(shown, AcDb::kForWriteOnLockedLayer)->erase();
    if (!answered) return std::nullopt;
    if (std::min(size.width, size.height) >= KyvGeLib::_DIST_SNAP) return size;
    acutPrintf(L"\n请正确输入宽度和高度!");
    return std::nullopt;
}

void AddPrototypeToLibrary3D() {
    const auto key = FindKeyPoint({AcDb::kDxfXdInteger32});
    if (!key) return ReportDamagedPrototype();
    const SelectionSet model = SelectAll(
        TRBList::Type(L"INSERT,MINSERT,LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,3DFACE,REGION,3DBODY,3DSOLID,KYV_*"));
    if (model.empty()) return acutPrintf(L"\n没有发现不到三维图元!");
    const std::optional<StyleSize> size = AskStyleSize(model);
    if (!size) return;
    // INSBASE is taken in the current user coordinate system, so the world system has to be in
    // force before a world position is stored in it.
    RestoreWorldUcs();
    acedSetVar(L"INSBASE", key->position);

    // Only the copy's key point changes, so that the prototype can be added again after a failure.
    const auto entry = Wblock(*acdbCurDwg());
    TypedValues values{{AcDb::kDxfXdReal, size->width}, {AcDb::kDxfXdReal, size->height}};
    const TRBList isOutline = TRBList::Type(L"POLYLINE,LWPOLYLINE,CIRCLE") && TRBList::Layer(kStyleBoundaryLayer);
    AcDbObjectIdArray outlines;
    for (const AcDbCurve* curve : EntitiesOf<AcDbCurve>(entry->entities()))
        if (isOutline.Matches(*curve) && curve->isClosed()) outlines.push_back(curve->objectId());
    // The outline is recorded only when there is exactly one; with none or several the style gets
    // its width and height alone.
    if (outlines.size() == 1) values.push_back({AcDb::kDxfXdHandle, outlines.front()});
    for (const AcDbObjectId id : entry->entities())
        if (OnLayer(L"POINT", kStyleKeyLayer, kKeyColor).Matches(id))
            TAcDbObjectPtr<AcDbPoint>(id, AcDb::kForWriteOnLockedLayer)->setXData(kStyleApplication, values);
    StoreEntry([&](const CString& path) { return static_cast<bool>(WriteWholeFile(path, WriteDxf(*entry))); },
               AddToUserLibrary3D, key->values[0].asInt());
}

}  // namespace

void BuildOpeningPrototype() {
    const TRBList openings = TRBList::Type(TDbOpening::kDxfName);
    const SelectionSet chosen = PickFirstSelection(openings);
    // Of several openings selected beforehand the first is used, and the prompt appears only when
    // there is none.
    AcDbObjectId id = chosen.empty() ? AcDbObjectId() : chosen[0];
    if (!id && SelectEntity(L"\n选择图中的门窗:", id, openings) != RTNORM) return;
    const TAcDbObjectPtr<TDbOpening> opening(id);
    if (!opening) return;
    CurrentView().IsPlan() ? BuildPrototypeDrawing2D(*opening) : BuildPrototypeDrawing3D(*opening);
}

void AddPrototypeToLibrary() {
    CurrentView().IsPlan() ? AddPrototypeToLibrary2D() : AddPrototypeToLibrary3D();
}

void FinishOpeningPrototype() {
    if (!curDoc()->isTitled()) return;
    acedCommandS(L".QSAVE");
    // Still modified means the save did not go through; closing now would lose the user's work.
    if (curDoc()->isModified()) return;
    acDocManagerPtr()->closeDocument(curDoc());
    // Closing the last document would leave none open, so a new one is made.
    if (!curDoc()) acDocManagerPtr()->newDocument();
}
