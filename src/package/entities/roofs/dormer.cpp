#include "package/entities/roofs/dormer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

// The dormer in its own frame: x across the front to the right, y into the roof up its slope, z up from the foot of
// the front wall. The roof face is z = y · tan(slope).
struct DormerShape {
    const TDormerPar& p;
    double roofTan;

    double HalfWidth() const { return p.wallWidth / 2; }
    bool HasWalls() const { return p.dormerType != kDormerTriangle; }
    double WallTop() const { return HasWalls() ? p.wallHeight : 0; }
    double RoofRise() const {
        switch (p.dormerType) {
            case kDormerTriangle:
            case kDormerGable:
            case kDormerHipped:
                return p.wallWidth * p.slopeGrade / 2;
            case kDormerTrapezoid:
                return p.slopeHeight;
            default:
                return 0;
        }
    }
    // The height of the dormer roof's top over a point across the front.
    double Top(double x) const {
        const double run = HalfWidth() - std::abs(x);
        if (p.dormerType == kDormerFlat) return WallTop();
        return WallTop() + std::min(RoofRise(), run * p.slopeGrade);
    }
    // Across the front, where the roof's surface bends: its eaves, its ridge or the ends of its flat top.
    std::vector<double> Breaks() const {
        const double outer = HalfWidth() + p.extendEaves;
        std::vector<double> xs{-outer};
        if (p.dormerType == kDormerTrapezoid && p.slopeGrade > 0) {
            const double flat = HalfWidth() - RoofRise() / p.slopeGrade;
            if (flat > 0) {
                xs.push_back(-flat);
                xs.push_back(flat);
            } else {
                xs.push_back(0);
            }
        } else if (p.dormerType != kDormerFlat) {
            xs.push_back(0);
        }
        xs.push_back(outer);
        return xs;
    }
    // Where the roof face comes up to a height behind the front.
    double Back(double z) const { return roofTan > 0 ? z / roofTan : 0; }
    // The front edge of the dormer roof over a point across: a gable's overhang, or a hipped front's slope.
    double Front(double x) const {
        if (p.dormerType == kDormerHipped && p.slopeGrade > 0)
            return (Top(x) - WallTop()) / p.slopeGrade - p.extendEaves;
        return p.dormerType == kDormerFlat ? -p.extendEaves : -p.extendHill;
    }
};

// A window frame's face width and depth, in millimetres.
constexpr double kFrameWidth = 50;
constexpr double kFrameDepth = 60;

// The layers of a slab's faces: its top, its underside and its edges.
struct SlabLayers {
    AcDbObjectId top, underside, edges;
};

void Slab(DrawSink& sink, const std::vector<AcGePoint3d>& upper, double thickness, const SlabLayers& layers) {
    // `upper` runs anticlockwise seen from above.
    std::vector<AcGePoint3d> lower;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        lower.push_back(*it - AcGeVector3d::kZAxis * thickness);
    sink.SetLayer(layers.top);
    sink.Face(upper);
    if (thickness <= 0) return;
    sink.SetLayer(layers.underside);
    sink.Face(lower);
    sink.SetLayer(layers.edges);
    const std::size_t n = upper.size();
    for (std::size_t k = 0; k < n; ++k) {
        const AcGePoint3d& a = upper[k];
        const AcGePoint3d& b = upper[(k + 1) % n];
        sink.Face({a, a - AcGeVector3d::kZAxis * thickness, b - AcGeVector3d::kZAxis * thickness, b});
    }
}

// The sides of a hole through the front wall, between y0 and y1 > y0, facing into the hole; `hole` runs clockwise
// seen from the front.
void Reveals(DrawSink& sink, const std::vector<AcGePoint3d>& hole, double y0, double y1) {
    const std::size_t n = hole.size();
    for (std::size_t k = 0; k < n; ++k) {
        const AcGePoint3d& a = hole[k];
        const AcGePoint3d& b = hole[(k + 1) % n];
        sink.Face({{a.x, y0, a.z}, {a.x, y1, a.z}, {b.x, y1, b.z}, {b.x, y0, b.z}});
    }
}

// A convex outline in the front plane moved inward by a distance; `outline` runs clockwise seen from the front.
std::vector<AcGePoint3d> Inset(const std::vector<AcGePoint3d>& outline, double distance) {
    const std::size_t n = outline.size();
    // Each edge's line moved inward: a point on it and its direction, in x and z.
    std::vector<std::array<double, 4>> lines;
    for (std::size_t k = 0; k < n; ++k) {
        const AcGePoint3d& a = outline[k];
        const AcGePoint3d& b = outline[(k + 1) % n];
        const double dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
        // Clockwise seen from the front, the inside lies to the right of each edge.
        lines.push_back({a.x + dz / length * distance, a.z - dx / length * distance, dx, dz});
    }
    std::vector<AcGePoint3d> inset;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& [px, pz, dx, dz] = lines[(k + n - 1) % n];
        const auto& [qx, qz, ex, ez] = lines[k];
        const double cross = dx * ez - dz * ex;
        const double t = std::abs(cross) < 1e-12 ? 0 : ((qx - px) * ez - (qz - pz) * ex) / cross;
        inset.push_back({px + dx * t, outline[k].y, pz + dz * t});
    }
    return inset;
}

std::vector<AcGePoint3d> Reversed(const std::vector<AcGePoint3d>& points) {
    return {points.rbegin(), points.rend()};
}

// The plan: the dormer roof's outline and ridge lines.
void DrawPlanOutline(DrawSink& sink, const DormerShape& shape, const std::vector<double>& breaks) {
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        sink.Line({a, shape.Front(a)}, {b, shape.Front(b)});
        sink.Line({a, shape.Back(shape.Top(a))}, {b, shape.Back(shape.Top(b))});
    }
    for (const double x : breaks)
        sink.Line({x, shape.Front(x)}, {x, shape.Back(shape.Top(x))});
}

// The plan's label below the front, in the dormer's own frame.
void DrawPlanLabel(DrawSink& sink, const TDbDormer& dormer) {
    DrawScope scope(sink);
    const double height = kStandardTextHeight * PaperScale(dormer);
    if (dormer.GetLabelLayer().isValid()) sink.SetLayer(dormer.GetLabelLayer());
    const double top = -dormer.GetDormerPar().extendHill - height * DwgConfig(dormer.database()).textToBaseRatio;
    // A label reads from the bottom or the right of the sheet: where the dormer faces the other way, it is turned
    // about the middle of its line.
    const double turn = WrapAngle(dormer.GetRotation() - KyvGeLib::_angSnap);
    if (turn > kHalfPi && turn < 3 * kHalfPi)
        sink.Transform(PlacedAt({0, top - height}, kPi));
    else
        sink.Transform(PlacedAt({0, top}, 0));
    Lettering{
        .lines = {dormer.GetLabel()}, .height = height, .alignment = kAlignTopCenter, .style = dormer.GetLabelStyle()}
        .Draw(sink);
}

// The roof: one strip between two breaks across, from its front edge back into the roof face; its underside is the
// dormer's ceiling, its edges the eave boards. A hipped dormer adds its front slope.
void DrawRoof(DrawSink& sink, const DormerShape& shape, const std::vector<double>& breaks, const SlabLayers& layers) {
    const TDormerPar& p = shape.p;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        const double za = shape.Top(a), zb = shape.Top(b);
        Slab(sink, {{a, shape.Front(a), za}, {b, shape.Front(b), zb}, {b, shape.Back(zb), zb}, {a, shape.Back(za), za}},
             p.slopeThickness, layers);
    }
    if (p.dormerType != kDormerHipped) return;
    // The hipped front, from the eave to the end of the ridge.
    const double outer = shape.HalfWidth() + p.extendEaves;
    const double eave = shape.Top(outer);
    Slab(sink,
         {{-outer, shape.Front(-outer), eave}, {outer, shape.Front(outer), eave}, {0, shape.Front(0), shape.Top(0)}},
         p.slopeThickness, layers);
}

// The front wall's outline up to the roof's underside, in the front plane y = 0, from its left foot to its right.
std::vector<AcGePoint3d> FrontWall(const DormerShape& shape, const std::vector<double>& breaks) {
    const TDormerPar& p = shape.p;
    const double half = shape.HalfWidth();
    std::vector<AcGePoint3d> front{{-half, 0, 0}, {half, 0, 0}};
    if (p.dormerType == kDormerHipped || p.dormerType == kDormerFlat) {
        front.push_back({half, 0, shape.WallTop()});
        front.push_back({-half, 0, shape.WallTop()});
        return front;
    }
    // Up the right side, along the underside of the roof's bends, down the left side; a triangular dormer has no
    // walls below its slopes.
    const double underside = -p.slopeThickness;
    if (shape.HasWalls()) front.push_back({half, 0, shape.Top(half)});
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it)
        if (std::abs(*it) < half) front.push_back({*it, 0, shape.Top(*it) + underside});
    if (shape.HasWalls()) front.push_back({-half, 0, shape.Top(-half)});
    return front;
}

// The window's opening in the front plane, halfway up the room the front leaves: a rectangle, or a triangle under
// a triangular dormer's slopes.
std::vector<AcGePoint3d> WindowOpening(const DormerShape& shape) {
    const TDormerPar& p = shape.p;
    const double sill =
        ((shape.HasWalls() ? shape.WallTop() : shape.RoofRise() - p.slopeThickness) - p.windowHeight) / 2;
    const double half = p.windowWidth / 2;
    if (!shape.HasWalls()) return {{-half, 0, sill}, {0, 0, sill + p.windowHeight}, {half, 0, sill}};
    return {{-half, 0, sill}, {-half, 0, sill + p.windowHeight}, {half, 0, sill + p.windowHeight}, {half, 0, sill}};
}

// The front wall's outer and inner faces, with the window's hole where there is one, and the cheeks back to the
// roof face.
void DrawWalls(DrawSink& sink, const DormerShape& shape, const std::vector<AcGePoint3d>& front,
               const std::vector<AcGePoint3d>* opening) {
    const double thickness = shape.p.wallThickness;
    // Seen from the front (−y) the wall runs anticlockwise as x, z: the hole runs the other way.
    if (opening)
        sink.Face(front, {Reversed(*opening)});
    else
        sink.Face(front);
    std::vector<AcGePoint3d> back;
    for (auto it = front.rbegin(); it != front.rend(); ++it)
        back.push_back(*it + AcGeVector3d(0, thickness, 0));
    if (opening) {
        std::vector<AcGePoint3d> holeBack;
        for (const AcGePoint3d& q : *opening)
            holeBack.push_back(q + AcGeVector3d(0, thickness, 0));
        sink.Face(back, {holeBack});
    } else {
        sink.Face(back);
    }
    if (!shape.HasWalls()) return;
    const double top = shape.WallTop();
    const double end = shape.Back(top);
    for (const double side : {-1.0, 1.0}) {
        const double x = side * shape.HalfWidth();
        std::vector<AcGePoint3d> cheek{{x, 0, 0}, {x, end, top}, {x, 0, top}};
        if (side > 0) std::reverse(cheek.begin(), cheek.end());
        sink.Face(cheek);
    }
}

struct FrameLayers {
    AcDbObjectId frame, glass;
};

// A frame round the glass in the middle of the wall, as deep as a window frame and as thick as the wall allows.
void DrawWindowFrame(DrawSink& sink, const std::vector<AcGePoint3d>& opening, const TDormerPar& p, double unit,
                     const FrameLayers& layers) {
    const double wallThickness = p.wallThickness;
    const double depth = std::min(kFrameDepth * unit, wallThickness);
    const double width = std::min({kFrameWidth * unit, p.windowWidth / 4, p.windowHeight / 4});
    const double front = (wallThickness - depth) / 2, rear = front + depth;
    const std::vector<AcGePoint3d> inner = Inset(opening, width);
    auto at = [](std::vector<AcGePoint3d> points, double y) {
        for (AcGePoint3d& q : points)
            q.y = y;
        return points;
    };
    sink.SetLayer(layers.frame);
    sink.Face(at(Reversed(opening), front), {at(Reversed(inner), front)});
    sink.Face(at(opening, rear), {at(inner, rear)});
    Reveals(sink, inner, front, rear);
    sink.SetLayer(layers.glass);
    sink.Face(at(inner, wallThickness / 2));
}

}  // namespace

bool TDormerPar::IsValid() const {
    if (wallWidth <= 0 || wallThickness <= 0 || wallThickness * 2 >= wallWidth || slopeThickness < 0) return false;
    if (dormerType != kDormerTriangle && wallHeight <= 0) return false;
    if (dormerType != kDormerFlat && slopeGrade <= 0) return false;
    if (dormerType == kDormerTrapezoid && slopeHeight <= 0) return false;
    return windowWidth >= 0 && windowHeight >= 0 && windowWidth <= wallWidth - 2 * wallThickness &&
           WindowHeightFits() && extendEaves >= 0 && extendHill >= 0;
}

double TDormerPar::FrontRoom() const {
    return dormerType == kDormerTriangle ? wallWidth * slopeGrade / 2 - slopeThickness : wallHeight;
}

bool TDormerPar::WindowHeightFits() const {
    const double room = FrontRoom();
    if (windowHeight > room + 1e-9) return false;
    if (dormerType != kDormerTriangle) return true;
    // The window's foot stands halfway between the wall's foot and the room its apex leaves; the wall's sides fall
    // to its outer corners.
    const double sill = (room - windowHeight) / 2;
    return room > 0 && wallWidth > 0 && sill <= room * (1 - windowWidth / wallWidth) + 1e-9;
}

void TDormerPar::Fields(FieldVisitor& fields) {
    fields("dormerType", dormerType);
    fields("wallHeight", wallHeight);
    fields("wallWidth", wallWidth);
    fields("wallThickness", wallThickness);
    fields("slopeGrade", slopeGrade);
    fields("slopeHeight", slopeHeight);
    fields("slopeThickness", slopeThickness);
    fields("extendEaves", extendEaves);
    fields("extendHill", extendHill);
}

void TDormerLayer::InitDefaults() {
    roof = eaves = floor = CString(LAY_ROOF);
    wall = CString(LAY_WALL);
    glass = CString(LAY_3DGLASS);
    window = CString(LAY_3DFRAME);
}

void TDormerLayer::Fields(FieldVisitor& fields) {
    fields("eavesLayer", eaves);
    fields("floorLayer", floor);
    fields("glassLayer", glass);
    fields("roofLayer", roof);
    fields("wallLayer", wall);
    fields("windowLayer", window);
}

void TDbDormer::SetDormerDir(const AcGeVector3d& direction) {
    if (direction.length() <= 0) return;
    direction_ = direction.normal();
    SetRotation(std::atan2(direction_.y, direction_.x) - kHalfPi);
}

AcGePoint3d TDbDormer::GetDefaultLabPos() const {
    const AcGeVector3d down = -AcGeVector3d(direction_.x, direction_.y, 0).normal();
    const double height = kStandardTextHeight * PaperScale(*this);
    return GetLocation() + down * (parameters_.extendHill + height);
}

void TDbDormer::Draw(DrawSink& sink) const {
    const double level = std::hypot(direction_.x, direction_.y);
    if (level <= 0) return;
    const DormerShape shape{parameters_, direction_.z / level};
    // x across the front to the right, y up the slope in plan.
    sink.Transform(PlacedAt(GetLocation(), GetRotation()));
    const std::vector<double> breaks = shape.Breaks();
    if (sink.IsPlan()) {
        DrawPlanOutline(sink, shape, breaks);
        DrawPlanLabel(sink, *this);
        return;
    }

    auto layerOf = [&](const CString& name) {
        const AcDbDatabase* db = database();
        return db && !name.IsEmpty() ? db->layerId(name) : AcDbObjectId();
    };
    DrawRoof(sink, shape, breaks, {layerOf(layers_.roof), layerOf(layers_.floor), layerOf(layers_.eaves)});
    sink.SetLayer(layerOf(layers_.wall));
    const TDormerPar& p = parameters_;
    const std::vector<AcGePoint3d> opening = WindowOpening(shape);
    const bool window = showWindow_ && p.windowWidth > 0 && p.windowHeight > 0;
    DrawWalls(sink, shape, FrontWall(shape, breaks), window ? &opening : nullptr);
    if (!window) return;
    Reveals(sink, opening, 0, p.wallThickness);
    const FrameLayers frameLayers{layerOf(layers_.window), layerOf(layers_.glass)};
    DrawWindowFrame(sink, opening, p, DwgConfig(database()).UnitFactor(), frameLayers);
}

void TDbDormer::Fields(FieldVisitor& fields) {
    TDbAnnotation::Fields(fields);
    fields("label", label_);
    fields("width", parameters_.windowWidth);
    fields("height", parameters_.windowHeight);
    parameters_.Fields(fields);
    layers_.Fields(fields);
    fields("direction", direction_);
    fields("showWindow", showWindow_);
    fields("labelLayer", labelLayer_);
    fields("labelStyle", labelStyle_);
}

void TDbDormer::transformBy(const AcGeMatrix3d& matrix) {
    TDbAnnotation::transformBy(matrix);
    const double scale = matrix.scale();
    const double vertical = matrix.ZAxis().length();
    parameters_.windowWidth *= scale;
    parameters_.windowHeight *= vertical;
    parameters_.wallWidth *= scale;
    parameters_.wallThickness *= scale;
    parameters_.wallHeight *= vertical;
    parameters_.slopeHeight *= vertical;
    parameters_.slopeThickness *= vertical;
    parameters_.extendEaves *= scale;
    parameters_.extendHill *= scale;
    AcGeVector3d moved = matrix * direction_;
    if (moved.length() > 0) direction_ = moved.normal();
}

CString TDbDormer::GetDefaultLayer() const {
    return LAY_ROOF;
}

AutoLabel TDbDormer::GetAutoLabel() const {
    const double unit = DwgConfig(database()).UnitFactor();
    return TOpeningLabelData().MakeLabel(LabelClass::Dormer, {}, parameters_.windowWidth / unit,
                                         parameters_.windowHeight / unit);
}

bool TDbDormer::IsAutoLabelRule() const {
    const AutoLabel automatic = GetAutoLabel();
    if (!automatic.needsNumber) return label_ == automatic.text;
    return label_.StartsWith(automatic.text) && label_.GetLength() > automatic.text.GetLength() &&
           label_.Mid(automatic.text.GetLength()).ParseInt().has_value();
}

bool IsDormerWindowSize(const TDbDormer* dormer, double width, double height) {
    if (!dormer) return false;
    const TDormerPar& p = dormer->GetDormerPar();
    return std::abs(p.windowWidth - width) < 1e-6 && std::abs(p.windowHeight - height) < 1e-6;
}
