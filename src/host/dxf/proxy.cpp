#include "host/dxf/proxy.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/surfaces.h"

namespace dxf {
namespace {

// The groups that change when an entity is moved, turned or scaled.
struct Geometry {
    std::string_view type;
    std::vector<int> points;
    std::vector<int> vectors;
    std::vector<int> directions;
    std::vector<int> lengths;
    std::vector<int> angles;
};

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
    while (size < std::min<std::size_t>(rest.size(), 3) && rest[size].code == code + 10 * static_cast<int>(size))
        ++size;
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

std::vector<Group> DimensionWithSubclasses(Groups body) {
    static constexpr std::string_view kKinds[] = {
        "AcDbAlignedDimension", "AcDbAlignedDimension",       "AcDb2LineAngularDimension", "AcDbDiametricDimension",
        "AcDbRadialDimension",  "AcDb3PointAngularDimension", "AcDbOrdinateDimension",     "AcDbAlignedDimension"};
    const auto isOfKind = [](int code) {
        return (code < 40 && code > 10 && code % 10 >= 3 && code % 10 <= 6) || code == 40 || code == 50 || code == 52;
    };
    const int kind = body.Int(kFlags) & 7;
    std::vector<Group> groups{{kSubclass, "AcDbDimension"}};
    std::ranges::copy_if(body, std::back_inserter(groups), std::not_fn(isOfKind), &Group::code);
    groups.push_back({kSubclass, kKinds[kind]});
    std::ranges::copy_if(body, std::back_inserter(groups), isOfKind, &Group::code);
    if (kind == 0) groups.push_back({kSubclass, "AcDbRotatedDimension"});
    return groups;
}

// R12 keeps a viewport's view in extended data: target, direction, twist, height, centre, lens and clipping planes.
void AppendOldView(Groups xdata, std::vector<Group>& groups) {
    static constexpr int kViewCodes[] = {17, 27, 37, 16, 26, 36, 51, 45, 12, 22, 42, 43, 44};
    const Groups view = xdata.From(1010);
    if (view.size() < std::size(kViewCodes)) return;
    for (std::size_t i = 0; i < std::size(kViewCodes); ++i)
        groups.push_back({kViewCodes[i], view[i].value});
}

std::vector<Group> WithSubclasses(std::string_view type, const RecordParts& parts) {
    static constexpr std::pair<std::string_view, std::string_view> kSubclasses[] = {
        {"TRACE", "AcDbTrace"},          {"SHAPE", "AcDbShape"},   {"VIEWPORT", "AcDbViewport"},
        {"POLYLINE", "AcDbPolygonMesh"}, {"VERTEX", "AcDbVertex"}, {"VERTEX", "AcDbPolygonMeshVertex"}};
    if (Groups(parts.body).Find(kSubclass)) return parts.body;
    if (type == "DIMENSION") return DimensionWithSubclasses(parts.body);
    std::vector<Group> groups;
    for (const auto& [known, subclass] : kSubclasses)
        if (known == type) groups.push_back({kSubclass, subclass});
    groups.insert(groups.end(), parts.body.begin(), parts.body.end());
    if (type == "VIEWPORT") AppendOldView(parts.xdata, groups);
    return groups;
}

std::unique_ptr<AcDbEntity> Polyline(std::vector<AcGePoint3d> points, bool closed) {
    auto polyline = std::make_unique<AcDb3dPolyline>();
    polyline->vertices = std::move(points);
    polyline->closed = closed;
    return polyline;
}

std::unique_ptr<AcDbEntity> PictureFrame(Groups in) {
    const AcGePoint3d corner = in.Point(10);
    const AcGeVector3d across = in.Point(11).asVector() * in.Real(13, 1);
    const AcGeVector3d up = in.Point(12).asVector() * in.Real(23, 1);
    return Polyline({corner, corner + across, corner + across + up, corner + up}, true);
}

std::unique_ptr<AcDbEntity> GridMesh(const Source& in) {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    for (const Record& record : in.followers)
        if (record.Type() == "VERTEX") mesh->vertices.push_back(record.Body().Point(10));
    const int rows = in.Int(71);
    const int columns = in.Int(72);
    if (rows < 1 || columns < 1 || std::int64_t{rows} * columns > std::ssize(mesh->vertices)) return nullptr;
    const auto number = [&](int row, int column) { return row % rows * columns + column % columns + 1; };
    for (int row = 0; row < rows - !(in.Int(kFlags) & kClosed); ++row)
        for (int column = 0; column < columns - !(in.Int(kFlags) & kClosedAcross); ++column)
            mesh->faces.push_back(
                {number(row, column), number(row, column + 1), number(row + 1, column + 1), number(row + 1, column)});
    return mesh;
}

std::unique_ptr<AcDbEntity> Picture(std::string_view type, const Source& in) {
    if (type == "LEADER") return Polyline(ReadPoints(in, 10), false);
    if (type == "MLINE") return Polyline(ReadPoints(in, 11), in.Int(71) & 2);
    if (type == "IMAGE") return PictureFrame(in);
    if (type == "POLYLINE") return GridMesh(in);
    if (type != "TRACE" && type != "ACAD_TABLE") return nullptr;
    // A trace has the groups of a solid, and a table starts with those of a reference to the block that shows it.
    const bool isTrace = type == "TRACE";
    const Codec* codec = CodecOfEntity(isTrace ? "SOLID" : "INSERT", in);
    auto entity = CastOwned<AcDbEntity>(codec->objectClass->create());
    codec->read(*entity, {isTrace ? Groups(in) : in.Before(90), {}, in.names});
    return entity;
}

}  // namespace

bool IsDimension(std::string_view type) {
    return type.ends_with("DIMENSION");
}

std::unique_ptr<AcDbProxyEntity> ReadProxy(std::string_view type, const Source& in) {
    auto proxy = std::make_unique<AcDbProxyEntity>();
    proxy->typeName = CString::FromUtf8(type);
    if (IsDimension(type)) proxy->block = in.names.Id(SymbolTable::Block, in.Word(kName));
    if (auto picture = Picture(type, in)) {
        picture->setColorIndex(AcCmColor::kByBlock);
        picture->setLinetype(in.names.database.byBlockLinetype());
        proxy->graphics.push_back(std::move(picture));
    }
    return proxy;
}

bool CanTransformGroups(std::string_view type, Groups body, const AcGeMatrix3d& placement) {
    return GeometryOf(type) && body.Normal() == AcGeVector3d::kZAxis && placement.KeepsPlanCircles();
}

void WriteProxyBody(std::string_view type, const RecordParts& parts, const ProxyChanges& changes, GroupWriter& out) {
    const Geometry* geometry = changes.placement == AcGeMatrix3d::kIdentity ? nullptr : GeometryOf(type);
    std::vector<Group> groups = WithSubclasses(type, parts);
    // An angle of 0 is usually left out, but it turns with the dimension all the same.
    const auto rotated = std::ranges::find(groups, "AcDbRotatedDimension", &Group::value);
    if (geometry && rotated != groups.end() && !Groups(groups).Find(50)) groups.insert(rotated, {50, "0"});

    for (Groups rest = groups; !rest.empty();) {
        const Group& group = rest.front();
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
        rest = rest.subspan(taken);
    }
}

}  // namespace dxf
