// How each modelled class is read from and written to the body of its record.
#pragma once

#include <array>
#include <functional>

#include "host/dxf/kept.h"

class AcDbHatch;

namespace dxf {

// Finds table records by the names in a file, and makes those that the file uses without defining them.
class Names {
public:
    explicit Names(AcDbDatabase& drawing) : database(drawing) {}

    // Null for an empty name. The name must outlive this object.
    AcDbObjectId Id(SymbolTable table, std::string_view name);

    AcDbDatabase& database;

private:
    std::map<SymbolTable, std::unordered_map<std::string_view, AcDbObjectId>> known_;
};

struct Source : Groups {
    std::span<const Record> followers;  // a polyline's vertices
    Names& names;
    std::vector<int>* resetCodes = nullptr;

    // Names the group of that code, whose value the object cannot take and which the reader set to its default.
    void Reset(int code) const {
        if (resetCodes) resetCodes->push_back(code);
    }
};

struct Target {
    GroupWriter& out;
    Groups kept;                        // the body as it was read, for flags that the model does not hold
    std::vector<std::string> vertices;  // receives the bodies of a polyline's vertices
};

struct Codec {
    std::string_view type;
    const AcRxClass* objectClass = nullptr;
    std::function<void(AcDbObject&, const Source&)> read;
    std::function<void(const AcDbObject&, Target&)> write;
    // The codes that `write` replaces; a point's x stands for its y and z too. None means all.
    std::vector<int> codes;
    // The model holds all that `codes` say, so a record with no other groups need not be kept.
    bool isExact = false;

    bool Covers(int code) const;
    // Differs when the object would be written differently.
    std::size_t Signature(const AcDbObject& object, Groups kept) const;
};

template <class T>
Codec MakeCodec(std::string_view type, void (*read)(T&, const Source&), void (*write)(const T&, Target&),
                std::vector<int> codes, bool isExact = false) {
    return {type,
            T::desc(),
            [read](AcDbObject& object, const Source& source) { read(static_cast<T&>(object), source); },
            [write](const AcDbObject& object, Target& target) { write(static_cast<const T&>(object), target); },
            std::move(codes),
            isExact};
}

// Null for what has no record of its own kind, such as a package entity.
const Codec* CodecOf(const AcDbObject& object);
const Codec* CodecOfEntity(std::string_view type, Groups body);

std::vector<Codec> CurveCodecs();
std::vector<Codec> TextCodecs();
std::vector<Codec> SurfaceCodecs();
std::vector<Codec> TableCodecs();
std::vector<Codec> MeshCodecs();
std::vector<Codec> LayoutCodecs();

enum PolylineFlag { kClosed = 1, k3dPolyline = 8, kPolygonMesh = 16, kClosedAcross = 32, kPolyFaceMesh = 64 };

// ---- For the codecs. Files hold degrees, and many points in the coordinates of the entity's plane.

double ReadAngle(Groups groups, int code);
void WriteAngle(GroupWriter& out, int code, double radians);
AcGePoint3d ToWorld(const AcGePoint3d& point, const AcGeVector3d& normal);
AcGePoint3d ToPlane(const AcGePoint3d& point, const AcGeVector3d& normal);
void WriteNormal(GroupWriter& out, const AcGeVector3d& normal);
void WriteThickness(GroupWriter& out, double thickness);
// All points of that code, and all numbers.
std::vector<AcGePoint3d> ReadPoints(Groups groups, int code);
std::vector<double> ReadReals(Groups groups, int code);
// The record's name, or `absent` when the id does not open.
void WriteName(GroupWriter& out, int code, AcDbObjectId record, const wchar_t* absent);
AcCmColor ReadColor(Groups groups, int index);
// Whether the group of that code, if there is one, holds 0 or 1, as a flag that is written so must.
bool HoldsFlag(Groups groups, int code);

// Layer, colour, line type and the like. Returns the codes of the numbers that the entity cannot take, such as a colour
// index beyond the palette, which are at their defaults.
std::vector<int> ReadProperties(AcDbEntity& entity, Groups common, Names& names);

}  // namespace dxf
