// The pieces that every stair is laid out from, in the stair's own coordinates, and how they are drawn in plan for
// each storey type and in 3D. A stair kind only lays out flights, landings, rails and blocks; DrawStairLayout draws
// them as building drawings show stairs.
#pragma once

#include <functional>
#include <vector>

#include "host/db/draw.h"
#include "host/geometry/curve.h"
#include "host/geometry/mesh3d.h"
#include "host/geometry/poly2d.h"
#include "package/entities/stairs/stair_rules.h"

// Sizes of the 3D pieces that no dialog asks for, in millimetres.
inline constexpr double kLandingThickness = 120;
inline constexpr double kWaistThickness = 100;
inline constexpr double kBeamWidth = 100;
inline constexpr double kBeamDepth = 200;
inline constexpr double kBeamOverlap = 10;
inline constexpr double kBalusterSize = 20;
inline constexpr double kBalusterSpacing = 900;

// A flight: n risers of one height between two side curves that run up the flight. Its treads lie on plan at even
// fractions of both sides; a stair has n - 1 of them, a ramp n.
struct StairFlight {
    TGGeCurveSegment left;
    TGGeCurveSegment right;
    int steps = 2;
    double bottom = 0;  // relative to the stair's elevation
    double stepHeight = 150;
    bool ramp = false;
    bool slant = false;     // a ramp's anti-slip strips
    bool onGround = false;  // solid down to the floor it starts at
    bool sunk = false;      // reaches below the floor it starts on, as an escalator's truss into its pit
    bool leftBeam = false;
    bool rightBeam = false;
    double unit = 1;                 // drawing units to a millimetre, for the sizes above that no dialog asks for
    double waist = kWaistThickness;  // millimetres under the steps or the ramp

    int Treads() const { return ramp ? steps : steps - 1; }
    double Top() const { return bottom + steps * stepHeight; }
    AcGePoint3d Left(double fraction) const { return left.PointAt(fraction * left.GetLength()); }
    AcGePoint3d Right(double fraction) const { return right.PointAt(fraction * right.GetLength()); }
    // Across the flight: u = 0 on the left side, 1 on the right.
    AcGePoint3d At(double fraction, double u) const;
    double Width() const { return Left(0).Distance2d(Right(0)); }
    // The fraction at which a flight that starts at `bottom` reaches a height; outside [0, 1] when it does not.
    double FractionAtHeight(double z) const;
    // Sides that do not cross, and at least two steps.
    bool IsValid() const;
};

// A flat slab whose top is at a height.
struct StairLanding {
    TGGePoly2D outline;
    double top = 0;
    double thickness = kLandingThickness;
};

// A handrail or rail along a path: each corner's z is the height of the rail's top.
struct StairRail {
    std::vector<AcGePoint3d> path;
    double width = 60;
    double height = kDefaultRailHeight;  // above the walking surface, for the plan cut
    bool balusters = false;              // a rail stands on balusters down to the walking surface
    double unit = 1;
};

// An upright body with a plan outline: a fire wall, a beam, a truss.
struct StairBlock {
    TGGePoly2D outline;
    double bottom = 0;
    double top = 0;
    bool inPlan = true;
};

enum class StoreyType { Ground = 0, Middle = 1, Top = 2 };

// The layers and lettering of a stair's annotation.
struct StairStyle {
    AcDbObjectId textLayer;
    AcDbObjectId arrowLayer;
    AcDbObjectId handrailLayer;
    AcDbObjectId railLayer;
    AcDbObjectId textStyle;
    double textHeight = 350;
    double textRotation = 0;  // in the stair's own coordinates, so that words stand upright in the world
    bool singleBreak = false;
    bool arrows = true;
};

// All that a stair draws, in its own coordinates: z from its elevation.
struct StairLayout {
    std::vector<StairFlight> flights;
    std::vector<StairLanding> landings;
    std::vector<StairRail> handrails;
    std::vector<StairRail> rails;
    std::vector<StairBlock> blocks;
    std::vector<std::vector<AcGePoint3d>> guardLines;  // the rail across the opening on the top floor
    // Evacuation radii: a quarter circle of the flight's width about a corner of its top end, out onto the floor.
    struct Radius {
        AcGePoint3d centre;
        double radius = 0;
        double from = 0, to = 0;  // anticlockwise, radians
    };
    std::vector<Radius> evacuation;
    double height = 0;  // of the whole stair
};

// How the plan is cut: at a height above the stair's floor, and for which storey.
struct StairCut {
    StoreyType storey = StoreyType::Middle;
    double height = 1000;
};

void DrawStairLayout(DrawSink& sink, const StairLayout& layout, const StairCut& cut, const StairStyle& style);

// The pieces, for kinds that draw their plan otherwise.
// Treads and sides of the part of a flight between two fractions, cut at the ends by break lines where asked.
void DrawFlightStretch(DrawSink& sink, const StairFlight& flight, double from, double to, bool breakAtFrom,
                       bool breakAtTo);
// A double break line has its second line on the side of the first that `beyond` gives: up the flight when positive.
void DrawBreakLine(DrawSink& sink, const StairFlight& flight, double fraction, const StairStyle& style,
                   double beyond = 1);
void DrawArrow(DrawSink& sink, const std::vector<AcGePoint3d>& path, const CString& word, const StairStyle& style);
void DrawFlight3D(DrawSink& sink, const StairFlight& flight);
void DrawSideBeam(DrawSink& sink, const StairFlight& flight, int side);
void DrawStair3D(DrawSink& sink, const StairLayout& layout, const StairStyle& style);
// The same, calling `between` after each closed body, so that a caller can keep the bodies apart.
void ForEachBody(DrawSink& sink, const StairLayout& layout, const StairStyle& style,
                 const std::function<void()>& between);
// Each closed body on its own, taken to the world.
std::vector<Mesh3d> LayoutBodies(const StairLayout& layout, const StairStyle& style, const AcGeMatrix3d& placement);

// A closed body between two sides and under a top and over a bottom, all given along a parameter, cut at the
// stations: a ramp, a beam, an escalator's truss.
struct BandBody {
    std::function<AcGePoint3d(double)> left, right;
    std::function<double(double)> top, bottom;
};
void DrawBand(DrawSink& sink, const BandBody& band, const std::vector<double>& stations);

// The centre line of a flight from one fraction to another, at plan height.
std::vector<AcGePoint3d> FlightAxis(const StairFlight& flight, double from, double to);
// A handrail along a side of the flight (0 left, 1 right), its middle `inset` inside that side, rising with the
// flight at `height` above the nosings and reaching `extend` beyond each end.
StairRail FlightHandrail(const StairFlight& flight, int side, double inset, double width, double height,
                         double extendStart = 0, double extendEnd = 0);
// The evacuation radius at the top end of a flight, about its corner on that side (0 left, 1 right).
StairLayout::Radius EvacuationRadius(const StairFlight& flight, int side);
// A straight flight from the middle of its first riser along a direction, left side on the left.
StairFlight StraightFlight(const AcGePoint3d& start, double direction, double width, double treadDepth, int steps,
                           double bottom, double stepHeight);
// A rectangle in plan from a corner along a direction.
TGGePoly2D PlanRectangle(const AcGePoint3d& corner, double direction, double length, double width);
