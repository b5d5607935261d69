/*
 * Turns entities that the database does not model into proxies with a simple picture, and writes
 * their kept groups back with a new place, block or style. On reading, the type chooses how the
 * picture is built; a ray or xline gets a seed segment only, which ReachAcross replaces once its
 * neighbours are loaded. On writing, a body without subclass markers gets them first, then its
 * groups are walked in order and each is replaced, transformed or copied. The table in GeometryOf
 * steers the transformation and also tells CanTransformGroups which types are covered, so that is
 * to be asked before a placement is passed.
 */
#include "host/dxf/proxy.h"

#include <algorithm>
#include <unordered_set>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/surfaces.h"

namespace dxf {
namespace {

// The groups that change when an entity is moved, turned or scaled.
struct Geometry {
    std::string_view type;
    // Each list names only the first code of a point or vector: 10 stands for 10, 20 and 30.
    std::vector<int> points;
    // Vectors are turned and scaled but not shifted, as the image's pixel steps in 11 and 12.
    std::vector<int> vectors;
    // Directions are turned like vectors and then brought back to length 1, so a scale leaves no
    // trace in them.
    std::vector<int> directions;
    std::vector<int> lengths;
    std::vector<int> angles;
};

// The result points into a static table and stays valid. It is null for an unlisted type such as
// ACAD_TABLE, whose groups WriteProxyBody then copies without moving them.
const Geometry* GeometryOf(std::string_view type) {
    static const Geometry kKnown[] = {
        {"DIMENSION", {10, 11, 13, 14, 15, 16}, {}, {}, {40}, {50}},
        {"LEADER", {10}, {212, 213}, {211}, {}, {}},
        {"RAY", {10}, {}, {11}, {}, {}},
        {"XLINE", {10}, {}, {11}, {}, {}},
        {"IMAGE", {10}, {11, 12}, {}, {}, {}},
        {"WIPEOUT", {10}, {11, 12}, {}, {}, {}},
        {"MLINE", {10, 11}, {}, {12, 13}, {40, 41, 42}, {}},
        {"TRACE", {10, 11, 12, 13}, {}, {}, {}, {}},
        {"MESH", {10}, {}, {}, {}, {}},
        {"POLYLINE", {}, {}, {}, {}, {}},  // a polygon mesh
        {"VERTEX", {10}, {}, {}, {}, {}},
        {"VIEWPORT", {10}, {}, {}, {40, 41}, {}},
    };
    const auto found = std::ranges::find(kKnown, type, &Geometry::type);
    return found == std::end(kKnown) ? nullptr : found;
}

bool Has(const std::vector<int>& codes, int code) {
    return std::ranges::count(codes, code) > 0;
}

// Writes the group that `rest` starts with, or the whole point, and returns the number of groups taken.
std::size_t WriteTransformed(Groups rest, const Geometry& geometry, const AcGeMatrix3d& matrix, GroupWriter& out) {
    const int code = rest.front().code;
    std::size_t size = 1;
    // Counts the coordinates that follow in steps of ten: 11, 21, 31 gives 3, and 11, 21 gives 2.
    // A length 40 followed by an angle 50 also gives 2, which is why the branch for single values
    // returns 1 and not size.
    while (size < std::min<std::size_t>(rest.size(), 3) && rest[size].code == code + 10 * static_cast<int>(size))
        ++size;
    // Reads only the groups counted above, so a missing z is not looked for in a later point.
    const auto point = [&] { return Groups(rest.first(size)).Point(code); };
    if (Has(geometry.points, code)) {
        out.Point(code, matrix * point());
    } else if (Has(geometry.vectors, code)) {
        out.Vector(code, matrix * point().asVector());
    } else if (Has(geometry.directions, code)) {
        out.Vector(code, (matrix * point().asVector()).normal());
    } else {
        if (Has(geometry.lengths, code))
            out.Real(code, rest.front().Real() * matrix.scale());
        else if (Has(geometry.angles, code))
            WriteAngle(out, code, matrix.MapAngle(ReadAngle(rest, code)));
        else
            out.Raw(rest.front());
        return 1;
    }
    return size;
}

// Sorts the groups of an unmarked dimension into the common ones and those of its kind, each under
// its marker. Order within both halves stays as in the body, and no group is lost, since the two
// copies use opposite tests.
std::vector<Group> DimensionWithSubclasses(Groups body) {
    static constexpr std::string_view kKinds[] = {
        "AcDbAlignedDimension", "AcDbAlignedDimension",       "AcDb2LineAngularDimension", "AcDbDiametricDimension",
        "AcDbRadialDimension",  "AcDb3PointAngularDimension", "AcDbOrdinateDimension",     "AcDbAlignedDimension"};
    const auto isOfKind = [](int code) {
        // Takes 13 to 16 with their y and z, so 14, 24 and 34 go to the kind while 10 and 11 stay
        // with the common groups.
        return (code < 40 && code > 10 && code % 10 >= 3 && code % 10 <= 6) || code == 40 || code == 50 || code == 52;
    };
    // Three bits give 0 to 7, and kKinds has an entry for each. Flags of 37 give 5, the
    // three-point angular dimension.
    const int kind = body.Int(kFlags) & 7;
    std::vector<Group> groups{{kSubclass, "AcDbDimension"}};
    std::ranges::copy_if(body, std::back_inserter(groups), std::not_fn(isOfKind), &Group::code);
    groups.push_back({kSubclass, kKinds[kind]});
    std::ranges::copy_if(body, std::back_inserter(groups), isOfKind, &Group::code);
    // This marker comes last, after the points and any angle; WriteProxyBody looks for it to place
    // an angle that was left out.
    if (kind == 0) groups.push_back({kSubclass, "AcDbRotatedDimension"});
    return groups;
}

// R12 keeps a viewport's view in extended data: target, direction, twist, height, centre, lens and clipping planes.
void AppendOldView(Groups xdata, std::vector<Group>& groups) {
    // Codes are matched by position alone: the first group, the 1010, becomes 17 and the
    // thirteenth becomes 44. The order here must stay that of the extended data.
    static constexpr int kViewCodes[] = {17, 27, 37, 16, 26, 36, 51, 45, 12, 22, 42, 43, 44};
    const Groups view = xdata.From(1010);
    // With fewer than thirteen groups nothing is added, rather than half a view.
    if (view.size() < std::size(kViewCodes)) return;
    for (std::size_t i = 0; i < std::size(kViewCodes); ++i)
        groups.push_back({kViewCodes[i], view[i].value});
}

std::vector<Group> WithSubclasses(std::string_view type, const RecordParts& parts) {
    static constexpr std::pair<std::string_view, std::string_view> kSubclasses[] = {
        {"TRACE", "AcDbTrace"},          {"SHAPE", "AcDbShape"},   {"VIEWPORT", "AcDbViewport"},
        {"POLYLINE", "AcDbPolygonMesh"}, {"VERTEX", "AcDbVertex"}, {"VERTEX", "AcDbPolygonMeshVertex"}};
    // A single marker anywhere is enough to leave the body as it is, so markers are never doubled.
    if (Groups(parts.body).Find(kSubclass)) return parts.body;
    if (type == "DIMENSION") return DimensionWithSubclasses(parts.body);
    std::vector<Group> groups;
    // Goes through the whole table because a type may have several markers: VERTEX gets AcDbVertex
    // and then AcDbPolygonMeshVertex, in table order.
    for (const auto& [known, subclass] : kSubclasses)
        if (known == type) groups.push_back({kSubclass, subclass});
    groups.insert(groups.end(), parts.body.begin(), parts.body.end());
    if (type == "VIEWPORT") AppendOldView(parts.xdata, groups);
    return groups;
}

bool IsUnbounded(std::string_view type) {
    return type == "XLINE" || type == "RAY";
}

bool IsUnbounded(const AcDbProxyEntity& proxy) {
    return proxy.typeName == L"XLINE" || proxy.typeName == L"RAY";
}

std::unique_ptr<AcDbEntity> Polyline(std::vector<AcGePoint3d> points, bool closed) {
    auto polyline = std::make_unique<AcDb3dPolyline>();
    polyline->vertices = std::move(points);
    polyline->closed = closed;
    return polyline;
}

std::unique_ptr<AcDbEntity> PictureFrame(Groups in) {
    const AcGePoint3d corner = in.Point(10);
    // Group 11 is the step of one pixel and 13 the number of pixels across: a step of 0.01 and 800
    // pixels give a side of 8. Without a count the step itself is the side.
    const AcGeVector3d across = in.Point(11).asVector() * in.Real(13, 1);
    const AcGeVector3d up = in.Point(12).asVector() * in.Real(23, 1);
    return Polyline({corner, corner + across, corner + across + up, corner + up}, true);
}

// A wipeout's boundary is in the pixels of its image, counted down from the top left corner; two points are a
// rectangle, and none is the whole image.
std::unique_ptr<AcDbEntity> WipeoutFrame(Groups in) {
    const AcGePoint3d corner = in.Point(10);
    const AcGeVector3d across = in.Point(11).asVector();
    const AcGeVector3d up = in.Point(12).asVector();
    const double height = in.Real(23, 1);
    std::vector<AcGePoint3d> pixels = ReadPoints(in, 14);
    // The whole image reaches half a pixel beyond the centres of its outer pixels, hence -0.5 to
    // width - 0.5. A lone point is treated like none.
    if (pixels.size() < 2) pixels = {{-0.5, -0.5, 0}, {in.Real(13, 1) - 0.5, height - 0.5, 0}};
    if (pixels.size() == 2) pixels = {pixels[0], {pixels[1].x, pixels[0].y}, pixels[1], {pixels[0].x, pixels[1].y}};
    // The polyline is closed by its flag, so a repeated first point would add an edge of no
    // length. There are at least three points by now.
    if (pixels.back() == pixels.front()) pixels.pop_back();
    std::vector<AcGePoint3d> points;
    // Turns the y axis round: with a height of 100, a pixel y of -0.5 gives 100 steps up, the top
    // edge, and 99.5 gives 0, the bottom.
    for (const AcGePoint3d& pixel : pixels)
        points.push_back(corner + across * (pixel.x + 0.5) + up * (height - 0.5 - pixel.y));
    return Polyline(std::move(points), true);
}

// The cage of a subdivision mesh, before it is smoothed. A face of more than four corners becomes a fan of
// triangles whose inner edges are hidden.
std::unique_ptr<AcDbEntity> SubdivisionCage(Groups in) {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    // Only the stretch between 92 and 93 holds the cage's vertices; a 10 elsewhere is not taken.
    mesh->vertices = ReadPoints(in.From(92).Before(93), 10);
    std::vector<int> list;
    const Groups faces = in.From(93);
    // Group 93 counts the entries of the face list, corner counts included. Collecting stops
    // there, so that later groups with code 90 are not read as faces.
    const std::size_t size = faces.empty() ? 0 : static_cast<std::size_t>(std::max(faces.front().Int(), 0));
    // The file numbers vertices from 0 and the faces here from 1, with 0 for no corner. The count
    // before each face is raised too: 4, 0, 1, 2, 3 becomes 5, 1, 2, 3, 4, and the loop below
    // takes the 1 off again.
    for (const Group& group : faces.subspan(std::min<std::size_t>(1, faces.size())))
        if (group.code == 90 && list.size() < size) list.push_back(group.Int() + 1);
    for (std::size_t at = 0; at < list.size();) {
        // A count that runs past the end of the list is cut to the corners that are left.
        const auto corners = std::span(list).subspan(at + 1, std::min<std::size_t>(list[at] - 1, list.size() - at - 1));
        // Moves on by at least the count itself, so a count of 0 cannot stall the loop.
        at += corners.size() + 1;
        if (corners.size() <= 4) {
            std::array<int, 4> face{};
            std::ranges::copy(corners, face.begin());
            mesh->faces.push_back(face);
            continue;
        }
        // A negative number hides the edge that starts at that corner. Five corners a to e give
        // (a, b, -c), (-a, c, -d) and (-a, d, e), so only the outline shows.
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            const int first = i > 1 ? -corners[0] : corners[0];
            const int last = i + 2 < corners.size() ? -corners[i + 1] : corners[i + 1];
            mesh->faces.push_back({first, corners[i], last, 0});
        }
    }
    return mesh;
}

std::unique_ptr<AcDbEntity> GridMesh(const Source& in) {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    for (const Record& record : in.followers)
        if (record.Type() == "VERTEX") mesh->vertices.push_back(record.Body().Point(10));
    const int rows = in.Int(71);
    const int columns = in.Int(72);
    // The product is formed in 64 bits, as two large sizes would overflow an int. Null leaves the
    // proxy without a picture; spare vertices are allowed.
    if (rows < 1 || columns < 1 || std::int64_t{rows} * columns > std::ssize(mesh->vertices)) return nullptr;
    // Numbers start at 1 and wrap round at the last row and column. With 3 rows of 4, (1, 2) is 7
    // and (3, 0) is 1 again, which closes the mesh.
    const auto number = [&](int row, int column) { return row % rows * columns + column % columns + 1; };
    // An open direction has one strip of faces fewer than it has rows: 3 rows give 2 strips, or 3
    // when closed.
    for (int row = 0; row < rows - !(in.Int(kFlags) & kClosed); ++row)
        for (int column = 0; column < columns - !(in.Int(kFlags) & kClosedAcross); ++column)
            mesh->faces.push_back(
                {number(row, column), number(row, column + 1), number(row + 1, column + 1), number(row + 1, column)});
    return mesh;
}

// Null means that there is nothing to draw, as for DIMENSION and VIEWPORT; ReadProxy then leaves
// the graphics empty.
std::unique_ptr<AcDbEntity> Picture(std::string_view type, const Source& in) {
    if (type == "LEADER") return Polyline(ReadPoints(in, 10), false);
    if (type == "MLINE") return Polyline(ReadPoints(in, 11), in.Int(71) & 2);
    if (type == "IMAGE") return PictureFrame(in);
    if (type == "POLYLINE") return GridMesh(in);
    if (type == "WIPEOUT") return WipeoutFrame(in);
    if (type == "MESH") return SubdivisionCage(in);
    // Stands for the direction until ReachAcross draws the line.
    if (IsUnbounded(type)) return std::make_unique<AcDbLine>(in.Point(10), in.Point(10) + in.Point(11).asVector());
    if (type != "TRACE" && type != "ACAD_TABLE") return nullptr;
    // A trace has the groups of a solid, and a table starts with those of a reference to the block that shows it.
    const bool isTrace = type == "TRACE";
    // The codec is used without a check, so SOLID and INSERT must both have one.
    const Codec* codec = CodecOfEntity(isTrace ? "SOLID" : "INSERT", in);
    auto entity = CastOwned<AcDbEntity>(codec->objectClass->create());
    // A table is cut off before its first 90, so that the reference's codec sees only the leading
    // groups.
    codec->read(*entity, {isTrace ? Groups(in) : in.Before(90), {}, in.names});
    return entity;
}

// The part of the line that lies in the box, in plan; a ray starts at its base. Empty when it misses the box.
std::optional<std::pair<AcGePoint3d, AcGePoint3d>> Clipped(const AcDbLine& seed, bool isRay, const AcDbExtents& box) {
    const AcGePoint3d base = seed.start;
    const AcGeVector3d direction = seed.end - seed.start;
    // Both ends are measured in lengths of the seed: 0 is its start and 1 its end. Each axis can
    // only narrow the range.
    double from = isRay ? 0 : -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    const double bases[] = {base.x, base.y};
    const double steps[] = {direction.x, direction.y};
    const double lows[] = {box.minPoint().x, box.minPoint().y};
    const double highs[] = {box.maxPoint().x, box.maxPoint().y};
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this pair of sides never crosses them: it is either outside for good
        // or not limited by them.
        if (std::abs(steps[axis]) < KyvGeLib::g_fZero) {
            if (bases[axis] < lows[axis] || bases[axis] > highs[axis]) return std::nullopt;
            continue;
        }
        const double a = (lows[axis] - bases[axis]) / steps[axis];
        const double b = (highs[axis] - bases[axis]) / steps[axis];
        // A negative step meets the high side first, hence min and max. From base 2 with step -1
        // in a box from 0 to 10, a is 2 and b is -8, so the range is -8 to 2.
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    }
    // Written as a negation so that NaN fails too. The range stays infinite when neither axis
    // limited it, as for a line that is vertical in plan.
    if (!(from < to) || !std::isfinite(to - from)) return std::nullopt;
    return std::pair(base + direction * from, base + direction * to);
}

void ReachAcrossSpace(AcDbDatabase& database, AcDbObjectId space) {
    // A line that meets nothing else in its space is drawn this far, about its base or from it.
    constexpr double kLoneReach = 1000;
    const AcDbObjectIdArray all = database.entities(space);
    std::unordered_set<AcDbObjectId> unbounded;
    for (const AcDbObjectId id : all)
        if (const TAcDbObjectPtr<AcDbProxyEntity> proxy(id);
            proxy && IsUnbounded(*proxy) && proxy->graphics.size() == 1)
            unbounded.insert(id);
    if (unbounded.empty()) return;  // measuring the others costs as much as drawing them
    // Measured without any unbounded line and once for all, so these lines do not stretch each
    // other and their order does not matter.
    AcDbExtents others;
    for (const AcDbObjectId id : all)
        if (!unbounded.contains(id)) others.addExt(database.extentsOf(id));
    for (const AcDbObjectId id : unbounded) {
        const TAcDbObjectPtr<AcDbProxyEntity> proxy(id, AcDb::kForWriteOnLockedLayer);
        const auto* seed = AcDbLine::cast(proxy->graphics.front().get());
        // Two equal points give no direction, so such a proxy keeps its seed.
        if (!seed || seed->start == seed->end) continue;
        AcDbExtents box = others;
        // The base is added to a copy, for this line alone; it also gives a box where the space
        // holds nothing else.
        box.addPoint(seed->start);
        const bool isRay = proxy->typeName == L"RAY";
        auto piece = Clipped(*seed, isRay, box);
        // Alone, or running off from the side of the box where it starts, it would hold no more than a point.
        if (!piece || piece->first.Distance2d(piece->second) < KyvGeLib::_DIST_SNAP) {
            const AcGeVector3d reach = (seed->end - seed->start).normal() * kLoneReach;
            // From a base at 0, an xline reaches from -500 to 500 and a ray from 0 to 1000.
            piece = {isRay ? seed->start : seed->start - reach / 2, seed->start + (isRay ? reach : reach / 2)};
        }
        auto line = std::make_unique<AcDbLine>(piece->first, piece->second);
        line->setColorIndex(seed->colorIndex());
        line->setLinetype(seed->linetypeId());
        // This drops the line that seed points to, so its colour and linetype have to be copied
        // before.
        proxy->graphics = {std::move(line)};
    }
}

}  // namespace

// Each block record counts as a space, so a line within a block definition is measured against
// that block's contents only.
void ReachAcross(AcDbDatabase& database) {
    for (const AcDbObjectId space : database.records(SymbolTable::Block))
        ReachAcrossSpace(database, space);
}

bool IsDimension(std::string_view type) {
    // Compares the ending, so ARC_DIMENSION counts as well. ReadProxy gives such a type its block,
    // but only a plain DIMENSION goes through ReadDimension.
    return type.ends_with("DIMENSION");
}

std::unique_ptr<AcDbDimension> ReadDimension(const Source& in) {
    auto dimension = std::make_unique<AcDbDimension>();
    constexpr int kKindBits = 7;
    const int kind = in.Int(kFlags) & kKindBits;
    // Three bits can hold more than the last kind; anything above Ordinate is brought down to it,
    // so the cast yields no value beyond the enum's last.
    dimension->kind = static_cast<DimensionKind>(std::min(kind, static_cast<int>(DimensionKind::Ordinate)));
    dimension->definitionPoint = in.Point(10);
    dimension->textPosition = in.Point(11);
    // Groups 13, 14, 15 and 16 fill points 0 to 3.
    for (int i = 0; i < 4; ++i)
        dimension->points[i] = in.Point(13 + i);
    dimension->textOverride = in.Text(1);
    dimension->styleName = in.Text(3);
    dimension->measurement = in.Real(42);
    dimension->rotation = ReadAngle(in, 50);
    return dimension;
}

std::unique_ptr<AcDbProxyEntity> ReadProxy(std::string_view type, const Source& in) {
    auto proxy = type == "DIMENSION" ? ReadDimension(in) : std::make_unique<AcDbProxyEntity>();
    proxy->typeName = CString::FromUtf8(type);
    if (IsDimension(type)) proxy->block = in.names.Id(SymbolTable::Block, in.Word(kName));
    if (auto picture = Picture(type, in)) {
        // Set here for all pictures, including those filled by a codec; ReachAcrossSpace later
        // carries both settings over to the line it draws.
        picture->setColorIndex(AcCmColor::kByBlock);
        picture->setLinetype(in.names.database.byBlockLinetype());
        proxy->graphics.push_back(std::move(picture));
    }
    return proxy;
}

bool CanTransformGroups(std::string_view type, Groups body, const AcGeMatrix3d& placement) {
    // WriteTransformed maps points without regard to the entity's normal and multiplies every
    // length by one scale, so a tilted entity or a placement that distorts circles is turned down.
    return GeometryOf(type) && body.Normal() == AcGeVector3d::kZAxis && placement.KeepsPlanCircles();
}

void WriteProxyBody(std::string_view type, const RecordParts& parts, const ProxyChanges& changes, GroupWriter& out) {
    // Without a placement this is null, and the numbers are copied as they stand instead of being
    // read and formatted again.
    const Geometry* geometry = changes.placement == AcGeMatrix3d::kIdentity ? nullptr : GeometryOf(type);
    // The groups only view their text, which lies in the parts or in literals, so the parts must
    // outlive this vector.
    std::vector<Group> groups = WithSubclasses(type, parts);
    // An angle of 0 is usually left out, but it turns with the dimension all the same.
    const auto rotated = std::ranges::find(groups, "AcDbRotatedDimension", &Group::value);
    // The added 0 goes through the loop like any other angle. The insertion makes rotated invalid,
    // so it must not be used below.
    if (geometry && rotated != groups.end() && !Groups(groups).Find(50)) groups.insert(rotated, {50, "0"});

    for (Groups rest = groups; !rest.empty();) {
        const Group& group = rest.front();
        // The first matching case wins, and replacements come before the transformation. A dropped
        // link is written as 0, which keeps its group in place.
        std::size_t taken = 1;
        if (group.code == kName && !changes.block.IsEmpty())
            out.Text(kName, changes.block);
        else if (group.code == 3 && !changes.dimensionStyle.IsEmpty())
            out.Text(3, changes.dimensionStyle);
        else if (changes.dropsLinks && KindOf(group.code) == ValueKind::Handle)
            out.Pointer(group.code, 0);
        else if (geometry)
            taken = WriteTransformed(rest, *geometry, changes.placement, out);
        else
            out.Raw(group);
        // A transformed point uses up to three groups at once. At least one is always taken, so
        // the walk ends.
        rest = rest.subspan(taken);
    }
}

}  // namespace dxf
