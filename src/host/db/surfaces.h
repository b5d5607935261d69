// Hatches, filled quadrilaterals, 3D faces and meshes. Values are public, and placed as "host/db/curves.h" describes.
#pragma once

#include <array>

#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/db/hatch_pattern.h"

// The loops with every vertex at that height. A hatch keeps its loops at 0, in its plane as a file holds them, and
// its height in `elevation`.
std::vector<Path> AtElevation(std::vector<Path> loops, double z);

class AcDbHatch : public AcDbClass<AcDbHatch, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"HATCH";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    EntityList explode() const override;

    // Takes a known pattern's lines at this scale and angle. False, and no change, for an unknown name.
    bool setPattern(const CString& name, double scale = 1, double angle = 0);
    void appendLoop(const TGGePoly2D& outline);

    // What a loop is to the hatch. A loop without a type of its own counts as the outline when it is the first, and
    // as an island after it; all are kept in the polyline form.
    enum LoopType { kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16 };
    int numLoops() const { return static_cast<int>(loops.size()); }
    int loopTypeAt(int index) const;
    // Also sets the type of the loops before it that have none.
    void appendLoop(int type, const Path& loop);
    // False, and no change, for an index out of range.
    bool removeLoopAt(int index);
    // An associative hatch follows the curves that bound it. Nothing here moves it yet: the flag is kept for files
    // and for those who switch it off after an edit of their own.
    bool associative() const { return associative_; }
    void setAssociative(bool associative);
    bool isSolidFill() const { return pattern.lines.empty(); }
    // Islands are subtracted, and islands within them added.
    double getArea() const;

    // Closed, in the coordinates of the plane (z is ignored), filled by the even-odd rule.
    std::vector<Path> loops;
    AcGeVector3d normal{0, 0, 1};
    double elevation = 0;
    HatchPattern pattern{L"SOLID", {}, {}};  // its lines are already scaled and turned, as in DXF
    double patternScale = 1;
    double patternAngle = 0;
    std::vector<int> loopTypes;  // of the loops by index; those beyond its end have none

private:
    bool associative_ = false;
};

// A filled quadrilateral. Its corners are in DXF's zigzag order: the outline is 0, 1, 3, 2.
class AcDbSolid : public AcDbClass<AcDbSolid, AcDbEntity>, public Extrusion {
public:
    static constexpr const wchar_t* kDxfName = L"SOLID";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    std::array<AcGePoint3d, 4> corners;
};

class AcDbFace : public AcDbClass<AcDbFace, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"3DFACE";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    std::array<AcGePoint3d, 4> corners;  // a triangle repeats its third
    unsigned hiddenEdges = 0;            // bit i: the edge from corner i
};

class AcDbPolyFaceMesh : public AcDbClass<AcDbPolyFaceMesh, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"POLYLINE";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    std::vector<AcGePoint3d> vertices;
    // Vertex numbers counted from 1; negative hides the edge from that corner, 0 is no corner.
    std::vector<std::array<int, 4>> faces;
};
