/*
 * Chooses the codec for an object or a record and supplies the conversions that the codecs share.
 * The families of codecs are joined into one list, which is searched by an object's class or by a
 * record's type, and for polylines by their flags. A codec's reader fills the object from groups,
 * and its writer turns the object back into text. Names turns the table names in a file into
 * record ids along the way. ToWorld and ToPlane have to stay inverses, or points would move
 * between reading and writing.
 */
#include "host/dxf/codec.h"

#include <algorithm>
#include <cmath>

#include "host/db/curves.h"
#include "host/db/dimension_style.h"
#include "host/db/polygon_mesh.h"
#include "host/db/surfaces.h"

namespace dxf {
namespace {

std::unique_ptr<AcDbSymbolTableRecord> NewRecord(SymbolTable table) {
    switch (table) {
        case SymbolTable::Layer:
            return std::make_unique<AcDbLayerTableRecord>();
        case SymbolTable::Linetype:
            return std::make_unique<AcDbLinetypeTableRecord>();
        case SymbolTable::TextStyle:
            return std::make_unique<AcDbTextStyleTableRecord>();
        case SymbolTable::Block:
            return std::make_unique<AcDbBlockTableRecord>();
        case SymbolTable::DimStyle:
            return std::make_unique<AcDbDimStyleTableRecord>();
        case SymbolTable::RegApp:
            break;
    }
    return std::make_unique<AcDbRegAppTableRecord>();
}

// Built on the first call and not changed afterwards, so the Codec pointers that the searches
// below hand out stay valid.
const std::vector<Codec>& AllCodecs() {
    static const std::vector<Codec> codecs = [] {
        std::vector<Codec> all;
        for (const auto& family :
             {CurveCodecs(), TextCodecs(), SurfaceCodecs(), TableCodecs(), MeshCodecs(), LayoutCodecs()})
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return codecs;
}

const Codec* CodecOfClass(const AcRxClass* objectClass) {
    const auto found = std::ranges::find(AllCodecs(), objectClass, &Codec::objectClass);
    return found == AllCodecs().end() ? nullptr : &*found;
}

// Other programs refuse a file with these in a layer's name. Their own hidden layers start with '*'.
void MendLayerName(CString& name) {
    if (name.StartsWith(L"*")) return;
    for (const wchar_t forbidden : std::wstring_view(L"<>/\\\":;?*=`"))
        name.Replace(forbidden, L'_');
}

// The zeros are compared exactly, so a slightly tilted normal still goes through the matrices.
// Length does not matter: (0, 0, 2) is up too.
bool IsUp(const AcGeVector3d& normal) {
    return normal.x == 0 && normal.y == 0 && normal.z > 0;
}

}  // namespace

AcDbObjectId Names::Id(SymbolTable table, std::string_view name) {
    if (name.empty()) return {};
    // A reference into the cache, so the assignments below also store the id for the next use. The
    // key is the name as the file spells it, before any mending.
    AcDbObjectId& id = known_[table][name];
    if (id) return id;
    CString text = DecodeValue(name);
    if (table == SymbolTable::Block && (SameWord(name, "$MODEL_SPACE") || SameWord(name, "$PAPER_SPACE")))
        text.SetAt(0, L'*');
    // Mended before the search, so "a/b" and "a:b" both look for "a_b" and share one record.
    if (table == SymbolTable::Layer) MendLayerName(text);
    id = database.findRecord(table, text);
    if (id) return id;
    auto record = NewRecord(table);
    record->name = text;
    return id = database.addRecord(std::move(record));
}

// With 10 in the list, 20 and 30 are covered too. The subclass marker is covered whatever the list
// says.
bool Codec::Covers(int code) const {
    const auto covers = [code](int own) {
        return own == code || (StartsPoint(own) && (code == own + 10 || code == own + 20));
    };
    return code == kSubclass || codes.empty() || std::ranges::any_of(codes, covers);
}

// Runs the writer on a scratch text and hashes it, vertices included, so that moving one vertex of
// a polyline shows. Writers copy some flags from `kept`, so signatures are comparable only when
// made with the same one.
std::size_t Codec::Signature(const AcDbObject& object, Groups kept) const {
    GroupWriter out;
    Target target{out, kept, {}};
    write(object, target);
    for (const std::string& vertex : target.vertices)
        out.text += vertex;
    return std::hash<std::string>()(out.text);
}

const Codec* CodecOf(const AcDbObject& object) {
    return CodecOfClass(object.isA());
}

const Codec* CodecOfEntity(std::string_view type, Groups body) {
    if (type == "POLYLINE") {
        // Several classes share this type name. The mesh bits are tested first; flags of 9, closed
        // plus 3D, give AcDb3dPolyline, and 1 gives AcDb2dPolyline.
        const int flags = body.Int(kFlags);
        if (flags & kPolygonMesh) return CodecOfClass(AcDbPolygonMesh::desc());
        if (flags & kPolyFaceMesh) return CodecOfClass(AcDbPolyFaceMesh::desc());
        return CodecOfClass(flags & k3dPolyline ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc());
    }
    const auto found = std::ranges::find(AllCodecs(), type, &Codec::type);
    return found != AllCodecs().end() && found->objectClass->isDerivedFrom(AcDbEntity::desc()) ? &*found : nullptr;
}

// Whole turns are taken off in degrees, where that is exact: a huge angle would overflow on the way to radians.
double ReadAngle(Groups groups, int code) {
    constexpr double kTurn = 360;
    const double degrees = groups.Real(code);
    // 725 degrees become 5 and -725 become -5, since fmod keeps the sign. Exactly 360 passes
    // unchanged, so a full turn does not collapse to 0.
    return ToRadians(std::abs(degrees) > kTurn ? std::fmod(degrees, kTurn) : degrees);
}

void WriteAngle(GroupWriter& out, int code, double radians) {
    constexpr double kSteps = 1e12;  // so that 30 degrees come back as 30
    out.Real(code, std::round(ToDegrees(radians) * kSteps) / kSteps);
}

// For the normal (0, 0, -1) the plane's x axis points along the world's negative x, so the plane
// point (1, 2, 0) lies at (-1, 2, 0) in the world.
AcGePoint3d ToWorld(const AcGePoint3d& point, const AcGeVector3d& normal) {
    return IsUp(normal) ? point : AcGeMatrix3d::planeToWorld(normal) * point;
}

AcGePoint3d ToPlane(const AcGePoint3d& point, const AcGeVector3d& normal) {
    return IsUp(normal) ? point : AcGeMatrix3d::worldToPlane(normal) * point;
}

void WriteNormal(GroupWriter& out, const AcGeVector3d& normal) {
    if (!IsUp(normal)) out.Vector(kNormal, normal);
}

void WriteThickness(GroupWriter& out, double thickness) {
    if (thickness != 0) out.Real(39, thickness);
}

std::vector<AcGePoint3d> ReadPoints(Groups groups, int code) {
    std::vector<AcGePoint3d> points;
    for (const Group& group : groups) {
        if (group.code == code) points.emplace_back(group.Real(), 0);
        // A y or z belongs to the latest x, so those that come before the first x have no point to
        // go to and are passed over.
        if (points.empty()) continue;
        if (group.code == code + 10) points.back().y = group.Real();
        if (group.code == code + 20) points.back().z = group.Real();
    }
    return points;
}

std::vector<double> ReadReals(Groups groups, int code) {
    std::vector<double> numbers;
    for (const Group& group : groups)
        if (group.code == code) numbers.push_back(group.Real());
    return numbers;
}

void WriteName(GroupWriter& out, int code, AcDbObjectId record, const wchar_t* absent) {
    const CString name = SymbolName(record);
    out.Text(code, name.IsEmpty() ? CString(absent) : name);
}

// A true colour wins over the index: 16744448 is 0xFF8000 and gives 255, 128, 0.
AcCmColor ReadColor(Groups groups, int index) {
    if (const Group* trueColor = groups.Find(420)) {
        const int rgb = trueColor->Int();
        return AcCmColor::fromRGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    return index >= 0 && index <= AcCmColor::kByLayer ? AcCmColor(index) : AcCmColor();
}

bool HoldsFlag(Groups groups, int code) {
    const Group* group = groups.Find(code);
    return !group || (group->HoldsItsKind() && (group->Int() == 0 || group->Int() == 1));
}

std::vector<int> ReadProperties(AcDbEntity& entity, Groups common, Names& names) {
    std::vector<int> notTaken;
    const AcDbObjectId layer = names.Id(SymbolTable::Layer, common.Word(kLayer));
    entity.AcDbEntity::setLayer(layer ? layer : names.database.layerZero(), false);
    const int index = common.Int(62, AcCmColor::kByLayer);
    if (index < 0 || index > AcCmColor::kByLayer) notTaken.push_back(62);
    entity.AcDbEntity::setColor(ReadColor(common, index), false);
    const std::string_view linetype = common.Word(6);
    // ByLayer is held as a null id. Looking it up like other names would tie the entity to a line
    // type record instead.
    entity.setLinetype(SameWord(linetype, "ByLayer") ? AcDbObjectId() : names.Id(SymbolTable::Linetype, linetype));
    entity.setLinetypeScale(common.Real(48, 1));
    entity.setLineWeight(common.Int(370, AcDb::kLnWtByLayer));
    const auto transparency = static_cast<std::uint32_t>(common.Int(440));
    // A value that does not survive the round trip through AcCmTransparency is one that the entity
    // cannot hold.
    if (AcCmTransparency::fromRaw(transparency).raw() != transparency) notTaken.push_back(440);
    entity.setTransparency(AcCmTransparency::fromRaw(transparency));
    if (!HoldsFlag(common, 60)) notTaken.push_back(60);
    entity.setVisible(common.Int(60) == 0);
    return notTaken;
}

}  // namespace dxf
