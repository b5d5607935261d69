// What the flat entities share: following a transformation with their plane, and drawing in it. Only host/db uses it.
#pragma once

#include "host/db/curves.h"
#include "host/db/draw.h"

// What becomes of a plane. A mirror keeps the side that the normal points to, and turns the plane's contents over.
struct PlaneMap {
    PlaneMap(const AcGeVector3d& oldNormal, const AcGeMatrix3d& matrix);

    void ApplyTo(Extrusion& extrusion) const;

    AcGeVector3d normal;
    AcGeMatrix3d inPlane;  // from the old plane's coordinates to the new one's
    bool mirrored;
    double scale;
};

// Makes the sink take the plane's coordinates, and returns the given world point in them.
AcGePoint3d EnterPlane(DrawSink& sink, const AcGeVector3d& normal, const AcGePoint3d& point = {});
// The angle that one flat facet of a curved body covers.
inline constexpr double kFacetAngle = kPi / 12;
// The upright faces over a path. The edges between the facets of an arc are hidden.
void DrawSides(DrawSink& sink, const Path& path, bool closed, double height);
// A path, or in 3D the sheet that a thickness makes of it.
void DrawExtruded(DrawSink& sink, const Path& path, bool closed, double thickness, double width = 0);
// Equal angles give the whole circle, as an open path.
Path ArcPath(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
Path CirclePath(const AcGePoint3d& center, double radius);
// Arcs that would not stay level arcs become chords.
Path TransformedPath(const Path& path, bool closed, const AcGeMatrix3d& matrix);
// The run as it looks from above after the transformation.
TextRun TransformedRun(const TextRun& run, const AcGeMatrix3d& matrix);
// Appends plain entities that look like the entity's graphics after a transformation, whatever the layers' states.
void AddLookalikes(const AcDbEntity& entity, const AcGeMatrix3d& matrix, EntityList& parts);
