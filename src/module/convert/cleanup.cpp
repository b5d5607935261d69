/*
 * Turns loose wall lines and arcs into centre lines that carry a width for each side. ReadDrawing
 * sorts the visible objects into indexed lists; two passes then take wall curves one by one as a
 * face, carry it over continuing pieces and window openings, and look for the opposite face. Each
 * pair gives a centre line, moved onto an axis found between the faces. Ends are joined only after
 * both passes, since they need the other centre lines, and the drawing's curves are replaced last.
 * Arc ranges are in degrees, directions in radians.
 */
#include "module/convert/cleanup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/editor/selection_filter.h"
#include "host/geometry/box_tree.h"
#include "module/convert/plan_geometry.h"
#include "package/entities/entity_base.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

using namespace plan_geometry;

// The filters are comma lists of wildcard patterns, and a layer that fits either part counts:
// WALL-EXT is read here as well as LAY_WALL.
CString WallLayerFilter() {
    return L"WALL*," + CString(LAY_WALL);
}

CString AxisLayerFilter() {
    return L"DOTE," + CString(LAY_AXIS);
}

CString WindowLayerFilter() {
    return L"WINDOW," + CString(LAY_WIN);
}

namespace {

constexpr int kLayerColour = 21;
// Bounds how many pieces and windows one end may take up, so that the extension ends on any
// drawing.
constexpr int kExtensionSteps = 300;
constexpr int kWindowHops = 10;
constexpr double kParallelDegrees = 1.0;
constexpr double kCapDegrees = 2.0;
constexpr double kAngleTolerance = 0.001;  // degrees

// A wall or axis curve as read from the drawing. A circle has `arc` set too, so a test for
// straight lines needs only `arc`. An arc that passes the zero direction keeps a1 above 360: from
// 350 to 10 degrees it is held as 350 to 370.
struct Curve {
    AcDbObjectId id;
    bool arc = false;
    bool circle = false;
    Pt s, e;                // a line's ends
    Pt c;                   // an arc's centre
    double r = 0;           // radius
    double a0 = 0, a1 = 0;  // degrees, a1 > a0

    // An arc of radius 1000 from 0 to 90 degrees is about 1571 long.
    double Length() const { return arc ? kTwoPi * r * (a1 - a0) / 360 : Dist(s, e); }
    // What the curve itself covers: searches at one place on a circle meet only the arcs that pass there.
    AcDbExtents Box() const {
        if (!arc) return AcDbExtents(s, e);
        if (circle) return AcDbExtents(Pt{c.x - r, c.y - r}, Pt{c.x + r, c.y + r});
        return TGGeCurveSegment::Around(c, Along(c, a0 * kPi / 180, r), (a1 - a0) * kPi / 180).GetExtend();
    }
};

// A window block reduced to its axis: `mid`, `width` and `dir`. A reference at rotation 0 with an
// X scale of -900 has width 900 and the direction pi. `thickness` means something only where
// `hasThickness` is set.
struct Window {
    AcDbObjectId id;
    Pt mid;
    double width = 0;
    double dir = 0;  // radians, turned half round for a negative X scale
    double thickness = 0;
    bool hasThickness = false;
    // Of a curved window: the reference as it stands, its bulge and the X values along the block of its points.
    double nameValue = 0;  // the block name read as a number
    double xScale = 0;
    double rotation = 0;
    double bulge = 0;
    int points = 0;
    double x1 = 0, x2 = 0;
};

// A made centre line or arc, with its widths.
struct Centre {
    bool arc = false;
    Pt s, e;
    Pt c;
    double r = 0, a0 = 0, a1 = 0;
    // Distances from the centre line to the faces, seen from s towards e. On an arc, which runs
    // counterclockwise, left is the side of its centre.
    double left = 0, right = 0;
    bool made = true;  // false for those that the drawing held before

    // An arc is boxed by its whole circle, so its box stays the same when its ends are moved.
    AcDbExtents Box() const {
        if (!arc) return AcDbExtents(s, e);
        return AcDbExtents(Pt{c.x - r, c.y - r}, Pt{c.x + r, c.y + r});
    }
};

double ArcDegrees(double radians) {
    return radians * 180 / kPi;
}

// A range from a0 to a1 degrees holds the angle with a tolerance, also a turn lower or higher.
bool InRange(double a, double a0, double a1, double tolerance) {
    // For a range of 350 to 370 degrees the angle 5 fails as it stands but fits the range shifted
    // down, -10 to 10. The comparisons are strict, so with a tolerance of 0 the ends themselves do
    // not count.
    for (const double shift : {0.0, -360.0, 360.0})
        if (a0 + shift - tolerance < a && a < a1 + shift + tolerance) return true;
    return false;
}

// The objects of a list in one index, each with its box.
template <class Item>
class Indexed {
public:
    // An item's index is also its key in the tree, so the box must go in before the list grows.
    // Indices stay valid because nothing leaves the list, but a reference from operator[] may
    // dangle after the next Add.
    void Add(Item item) {
        tree_.Insert(item.Box(), items_.size());
        items_.push_back(std::move(item));
    }
    std::vector<int> Near(const AcDbExtents& box) const {
        std::vector<int> found;
        for (const BoxTree::Key key : tree_.Query(box))
            found.push_back(static_cast<int>(key));
        std::ranges::sort(found);  // in the order of the drawing
        return found;
    }
    // After the item's geometry changed.
    void Update(int index, const AcDbExtents& before) {
        // The old box is needed to find the entry, so a caller must take it before it changes the
        // item.
        tree_.Remove(before, index);
        tree_.Insert(items_[index].Box(), index);
    }
    Item& operator[](int index) { return items_[index]; }
    const Item& operator[](int index) const { return items_[index]; }
    int size() const { return static_cast<int>(items_.size()); }

private:
    std::vector<Item> items_;
    BoxTree tree_;
};

class WindowIndex {
public:
    explicit WindowIndex(double margin) : margin_(margin) {}
    void Add(const Window& window) {
        // A square of half the width plus the margin round the middle holds the window's axis at
        // any rotation.
        const double half = window.width / 2 + margin_;
        tree_.Insert(AcDbExtents(window.mid, window.mid).Grown(half), items_.size());
        items_.push_back(window);
    }
    // The pointers lead into the list and hold only until the next Add; ReadDrawing does all the
    // adding before the searches begin.
    std::vector<const Window*> Near(const AcDbExtents& box) const {
        std::vector<BoxTree::Key> keys = tree_.Query(box);
        std::ranges::sort(keys);
        std::vector<const Window*> found;
        for (const BoxTree::Key key : keys)
            found.push_back(&items_[key]);
        return found;
    }

private:
    double margin_;
    std::vector<Window> items_;
    BoxTree tree_;
};

// Gives nothing for an entity that is neither line, arc nor circle.
std::optional<Curve> ReadCurve(const AcDbEntity& entity) {
    Curve curve;
    curve.id = entity.objectId();
    if (const auto* line = AcDbLine::cast(&entity)) {
        curve.s = Flat(line->start);
        curve.e = Flat(line->end);
        return curve;
    }
    if (const auto* arc = AcDbArc::cast(&entity)) {
        curve.arc = true;
        curve.c = Flat(arc->center);
        curve.r = arc->radius;
        curve.a0 = ArcDegrees(arc->startAngle);
        curve.a1 = ArcDegrees(arc->endAngle);
        if (curve.a1 < curve.a0) curve.a1 += 360;
        return curve;
    }
    if (const auto* circle = AcDbCircle::cast(&entity)) {
        curve.arc = curve.circle = true;
        curve.c = Flat(circle->center);
        curve.r = circle->radius;
        curve.a1 = 360;
        return curve;
    }
    return std::nullopt;
}

// The width of a window block at scale 1: the blocks are drawn one unit wide.
double GetBlockUnitWidth(const CString& name) {
    // A reference whose block has no readable name gets width 0, and the searches along straight
    // walls pass over it.
    return name.IsEmpty() ? 0 : 1.0;
}

Window ReadWindow(const AcDbBlockReference& reference) {
    Window window;
    window.id = reference.objectId();
    window.mid = Flat(reference.position);
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference.blockTableRecord);
    window.width = std::abs(reference.scaleFactors.x) * GetBlockUnitWidth(block ? block->name : CString());
    // A negative X scale mirrors the block, so its positive X points the other way.
    window.dir = reference.rotation + (reference.scaleFactors.x < 0 ? kPi : 0);
    if (const auto* data = reference.xData(kWallThicknessApp);
        data && !data->empty() && data->front().code == AcDb::kDxfXdReal) {
        window.thickness = data->front().asReal();
        window.hasThickness = true;
    }
    window.xScale = reference.scaleFactors.x;
    window.rotation = reference.rotation;
    if (block) window.nameValue = block->name.ToDouble();
    if (const auto* data = reference.xData(kCurvedWindowApp)) {
        constexpr int kMostPoints = 100;
        bool bulgeRead = false;
        // The first real number is the bulge and later ones are ignored. Coordinates are counted,
        // and the first two also give their X values; the count tells CurvedWindowEnds which kind
        // of window this is.
        for (const TypedValue& value : *data) {
            if (value.code == AcDb::kDxfXdReal && !bulgeRead) {
                window.bulge = value.asReal();
                bulgeRead = true;
            } else if (value.code == AcDb::kDxfXdXCoord && window.points < kMostPoints) {
                if (window.points == 0) window.x1 = value.asPoint().x;
                if (window.points == 1) window.x2 = value.asPoint().x;
                ++window.points;
            }
        }
    }
    return window;
}

// The ends of a curved window whose arc runs round the centre, the one nearer the cap's first point first; none for a
// window of another kind or round another centre. Centres within `closeness` are one.
std::optional<std::pair<Pt, Pt>> CurvedWindowEnds(const Window& window, const Pt& capFirst, const Pt& centre,
                                                  double closeness) {
    constexpr double kLargeBlockNames = 90000;
    const double leastSagitta = closeness * 0.0001;
    // Three or more points, or a first X of practically zero, mark data that this calculation does
    // not cover.
    if (window.points >= 3 || std::abs(window.x1) <= 1e-6) return std::nullopt;
    const double xs = std::abs(window.xScale);
    Pt e1, e2;
    // Up to this number the block is one unit wide and centred, so each end lies half the scale
    // from the middle, and the sign of x1 only decides which end comes first. Above it, x1 and x2
    // are the real positions of the ends along the block and are scaled.
    if (window.nameValue <= kLargeBlockNames) {
        const double half = xs / 2;
        const double towards = window.x1 > 0 ? window.rotation : window.rotation + kPi;
        e1 = Along(window.mid, towards, half);
        e2 = Along(window.mid, towards + kPi, half);
    } else {
        e1 = Along(window.mid, window.rotation, window.x1 * xs);
        e2 = Along(window.mid, window.rotation, window.x2 * xs);
    }
    // One end must lie within the wall's thickness of the cap. Without a stored thickness it must
    // coincide with the cap's first point.
    const double reach = window.hasThickness ? window.thickness : 0;
    if (Dist(e1, capFirst) > reach && Dist(e2, capFirst) > reach) return std::nullopt;
    const double halfChord = Dist(e1, e2) / 2;
    // A bulge is the sagitta divided by half the chord. A chord of 1000 with bulge 0.2 has the
    // sagitta 100 and the radius (100² + 500²) / 200 = 1300.
    const double sagitta = halfChord * window.bulge;
    if (std::abs(sagitta) < leastSagitta) return std::nullopt;
    const double radius = (sagitta * sagitta + halfChord * halfChord) / (2 * std::abs(sagitta));
    const double phi = Radians(e1, e2);
    // A positive bulge swells to the right of e1 towards e2. With the numbers above, e1 at (0,0)
    // and e2 at (1000,0), the arc's middle is (500,-100) and its centre (500,1200), which is 1300
    // from both ends.
    const Pt middle = Along(Lerp(e1, e2, 0.5), phi - kPi / 2, sagitta);
    const Pt windowCentre = Along(middle, window.bulge >= 0 ? phi + kPi / 2 : phi - kPi / 2, radius);
    if (Dist(windowCentre, centre) >= closeness) return std::nullopt;
    if (Dist(e2, capFirst) < Dist(e1, capFirst)) std::swap(e1, e2);
    return std::pair{e1, e2};
}

// The colour is set only on a layer that was not there before; one that the drawing already had
// keeps its own.
void MakeLayer(const CString& name) {
    const bool existed = !KyvExport::GetLayerIdFromString(name).isNull();
    const AcDbObjectId id = InitLayer(name);
    if (existed) return;
    if (TAcDbObjectPtr<AcDbLayerTableRecord> layer(id, AcDb::kForWrite); layer) layer->color = AcCmColor(kLayerColour);
}

// The current face being extended: end A moves, end B stays.
struct Face {
    Pt a, b;
};

// A line across the end of a face: `first` lies on the face and `far` reaches towards the opposite
// one. BridgeWindowAtCap may shorten a long line, after which `far` is a computed point and no
// longer the line's end.
struct Cap {
    Pt first, far;
    int kind = 0;  // 1 short, 2 a long junction line
    double Length() const { return Dist(first, far); }
};

// Holds the lists and the working state of one conversion. An object serves a single Run, because
// the lists are filled there and not emptied again. Walls are named by their index in `walls_`
// throughout, and `pending_`, `used_` and `group_` refer to the same indices.
class Cleanup {
public:
    // `unit` is drawing units to one millimetre.
    Cleanup(double maxThickness, double unit, const CString& layers)
        : unit_(unit), T_(maxThickness + 0.001 * unit), layers_(layers), windows_(kMinLength) {}

    void Run();

private:
    void ReadDrawing();
    bool IsPending(int i) const { return pending_[i]; }
    // Only keeps the curve from starting a wall. It can still be taken as a partner, a cap or a
    // continuation of another face.
    void Leave(int i) { pending_[i] = false; }
    void UseGroup();
    void LeaveGroup();
    bool InGroup(int i) const { return std::ranges::find(group_, i) != group_.end(); }

    void PairWallCurves();
    void PairShortWallLines();
    bool CrossesWindowAxis(const Curve& line) const;
    bool IsUCapLine(const Curve& line) const;

    // Straight walls.
    void BuildLineWall(int start);
    void ExtendWallLineEnd();
    bool BridgeWindowAtCap(Cap& cap);
    void FindFarJambCap(const Window& window, const Cap& cap);
    void BridgeWindowsAhead();
    std::optional<int> FindParallelLineAt(const Pt& point, const Face& side1);
    std::optional<int> FindPartnerAtPoint(const Pt& point, const Face& side1);
    void MakeWallCentreLine(const Face& side1, const Face& side2);
    void SnapCentreLineToAxis(const Face& side1, const Pt& m1, const Pt& m2, Pt& c1, Pt& c2);
    void CollectWallCaps(const Face& side1, const Face& side2);

    // Curved walls.
    void BuildArcWall(int start);
    std::optional<Curve> FindConcentricArcAt(const Curve& arc, double angle);
    void ExtendWallArcEnd(Curve& arc) { ExtendWallArc(arc, true); }
    void ExtendWallArcStart(Curve& arc) { ExtendWallArc(arc, false); }
    void ExtendWallArc(Curve& arc, bool atEnd);
    std::optional<Pt> FindCurvedWindowAtCap(const Cap& cap, const Pt& centre) const;
    void CollectArcWallPieces(const Curve& side, double r1, double r2);
    void MakeWallCentreArc(Curve side1, Curve side2);

    // End joining.
    void JoinCentreLineEnds();
    void ExtendCentreLineEnd(int index, bool atStart);
    std::optional<double> ExtendCentreLineToCentreLines(const Pt& end, const Pt& far, const Pt& along, int self) const;
    void StopAtCrossedCentreLine(Pt& end, const Pt& old, const Pt& along, int self) const;
    void ExtendCentreArcEnd(int index, bool atStart);

    void WriteCentres();
    void MoveUsedCurvesToTdWall();

    std::vector<int> WallLinesNear(const AcDbExtents& box) const;

    // The distances of the search, set for a millimetre drawing and scaled to the drawing's unit.
    const double unit_;
    // These members are initialised in the order of their declaration, so `unit_` has to stay
    // above them and they above `windows_`, whose margin is kMinLength.
    const double kMinLength = 1.0 * unit_;  // shorter lines and smaller arcs are no wall faces; closeness of points
    const double kNear = 10.0 * unit_;      // search boxes at ends; least distance between two faces
    const double kNothing = 2000.0 * unit_;
    const double kCentreThickness = 3000.0 * unit_;
    // Of one pass.
    const double kShortestSecondPassLine = 60.0 * unit_;
    const double kShortestArc = 10.0 * unit_;
    const double kWindowSearchMargin = 100.0 * unit_;
    // Of the end extension.
    const double kSideProbe = 80.0 * unit_;
    const double kDefaultWindowThickness = 400.0 * unit_;
    const double kLongCap = 400.0 * unit_;
    const double kAheadBox = 180.0 * unit_;
    const double kSightBehind = 40.0 * unit_;
    const double kSightAhead = 40000.0 * unit_;
    const double kAheadAxisGrowth = 20.0 * unit_;
    // Of the partner search.
    const double kPartnerReach = 2000.0 * unit_;
    const double kFarBehind = 8e8 * unit_;
    const double kAxisSearchMargin = 1000.0 * unit_;
    // Of the widths and the ends of centre lines.
    const double kWidthReach = 8000.0 * unit_;
    const double kLeastWidth = 0.0001 * unit_;
    const double kShortestCentreArc = 0.1 * unit_;

    // The greatest wall thickness, with a thousandth of a millimetre added so that a wall of
    // exactly that thickness passes. It also serves as the length from which the first pass takes
    // a line for a face, and as the reach of the end joining.
    double T_;
    const CString layers_;  // what is read; empty for every layer
    Indexed<Curve> walls_;  // LINE, ARC and CIRCLE on the wall layers
    // A curve may stand here and in `walls_` at once, if its layer fits both filters.
    Indexed<Curve> axes_;
    WindowIndex windows_;
    // The drawing's own centre lines come first, then those made by the passes.
    Indexed<Centre> centres_;
    // Whether a curve may still start a wall.
    std::vector<char> pending_;
    // Whether a curve belongs to a finished wall. It may be part of several, as a long face with
    // rooms on it is.
    std::vector<char> used_;
    // The used curves, each entered once, in the order in which their walls were found.
    std::vector<int> usedOrder_;
    // The curves gathered for the wall now being built. What is in it is not taken up a second
    // time, which also keeps a face from becoming its own partner.
    std::vector<int> group_;

    // The face being extended; to extend its other end, the caller swaps a and b.
    Face current_;
    // Set at the first window that the wall crosses, and reset by BuildLineWall. From then on the
    // partner is sought at the two probes and not across the face.
    bool windowBridged_ = false;
    bool stepBridged_ = false;
    // Points where the opposite face should pass, at the far and at the near side of the first
    // window crossed. They hold values for this wall only while `windowBridged_` is set.
    Pt farProbe_, nearProbe_;
};

void Cleanup::ReadDrawing() {
    const CString wallLayers = WallLayerFilter();
    const CString axisLayers = AxisLayerFilter();
    const CString windowLayers = WindowLayerFilter();
    const TPickEntSet all = KyvExport::GetEntByDxf(L"LINE,ARC,CIRCLE,INSERT");
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(all.Ids())) {
        // What the command keeps out of the conversion is hidden.
        if (!entity->isVisible()) continue;
        const CString layer = entity->layer();
        if (!layers_.IsEmpty() && !MatchesWildcards(layer, layers_)) continue;
        if (const auto* reference = AcDbBlockReference::cast(entity)) {
            // A block on another layer is dropped here and takes no part as a curve either.
            if (MatchesWildcards(layer, windowLayers)) windows_.Add(ReadWindow(*reference));
            continue;
        }
        const std::optional<Curve> curve = ReadCurve(*entity);
        if (!curve) continue;
        if (MatchesWildcards(layer, wallLayers)) walls_.Add(*curve);
        if (MatchesWildcards(layer, axisLayers)) axes_.Add(*curve);
        // Centre lines that the drawing already has are targets for joining, but are neither
        // extended nor written again. Circles are left out, having no ends.
        if (layer.CompareNoCase(kCentreLayer) == 0 && !curve->circle) {
            Centre centre{curve->arc, curve->s, curve->e, curve->c, curve->r, curve->a0, curve->a1};
            centre.made = false;
            centres_.Add(centre);
        }
    }
    // Both lists get their final size here, so `walls_` must not grow afterwards. A circle does
    // not start a wall, yet an arc can still find it as its partner.
    pending_.assign(walls_.size(), 0);
    used_.assign(walls_.size(), 0);
    for (int i = 0; i < walls_.size(); ++i)
        pending_[i] = !walls_[i].circle;
}

std::vector<int> Cleanup::WallLinesNear(const AcDbExtents& box) const {
    std::vector<int> lines;
    // Keeps the drawing order of Near, on which the searches that take the first match depend.
    for (const int i : walls_.Near(box))
        if (!walls_[i].arc) lines.push_back(i);
    return lines;
}

// Closes a wall that was found: its curves are recorded once for the move to the other layer and
// start no further wall.
void Cleanup::UseGroup() {
    for (const int i : group_) {
        if (!used_[i]) usedOrder_.push_back(i);
        used_[i] = true;
    }
    LeaveGroup();
}

// Without a partner the pieces taken up on the way are given up together with the starting line,
// since each would lead to the same face again.
void Cleanup::LeaveGroup() {
    for (const int i : group_)
        Leave(i);
}

// Each pass walks the pending curves in drawing order. What a pass passes over cannot become a wall later in the
// same pass (its length, the windows and the wall lines stay as they are), so the walk goes on from where it is, and
// ends only when it has met every curve: a large plan is converted whole.
void Cleanup::PairWallCurves() {
    for (int i = 0; i < walls_.size(); ++i) {
        if (!IsPending(i)) continue;
        const Curve& curve = walls_[i];
        if (!curve.arc) {
            // A line shorter than the thickness limit may be the end of a wall as well as a face,
            // so it stays pending for the second pass. With a limit of 300, a line of 240 waits
            // while one of 900 is tried at once.
            if (curve.Length() < kMinLength)
                Leave(i);
            else if (curve.Length() >= T_)
                BuildLineWall(i);
        } else if (curve.r < kMinLength) {
            Leave(i);
        } else if (curve.Length() >= kShortestArc) {
            BuildArcWall(i);
        }
    }
}

// Tries the short lines that the first pass left over, once the long faces have taken their caps.
// A line across a window's axis is a jamb, and one that closes a U is the end of a wall; neither
// is used as a face. Arcs left over are given up.
void Cleanup::PairShortWallLines() {
    for (int i = 0; i < walls_.size(); ++i) {
        if (!IsPending(i)) continue;
        const Curve& curve = walls_[i];
        if (curve.arc || curve.Length() < kMinLength)
            Leave(i);
        else if (curve.Length() >= kShortestSecondPassLine && !CrossesWindowAxis(curve) && !IsUCapLine(curve))
            BuildLineWall(i);
    }
}

bool Cleanup::CrossesWindowAxis(const Curve& line) const {
    for (const Window* window : windows_.Near(AcDbExtents(line.s, line.e).Grown(kWindowSearchMargin))) {
        if (window->width <= kShortestArc) continue;
        // The axis is lengthened by half of kMinLength at each end, so that it also reaches a jamb
        // drawn exactly there: a window of 900 is tested over 450.5 to either side.
        const double half = (window->width + kMinLength) / 2;
        const Pt from = Along(window->mid, window->dir, -half);
        const Pt to = Along(window->mid, window->dir, half);
        if (SegmentCrossing(from, to, line.s, line.e)) return true;
    }
    return false;
}

// True for the short side of a U: a line with a leg at each end, both standing roughly square to
// it and pointing the same way.
bool Cleanup::IsUCapLine(const Curve& line) const {
    const double direction = LineAngleDegrees(line.s, line.e);
    std::optional<double> legAtS, legAtE;
    for (const int i : WallLinesNear(AcDbExtents(line.s, line.e).Grown(kNear))) {
        const Curve& other = walls_[i];
        if (other.Length() < kMinLength) continue;
        // Passes over the line itself, and over a duplicate drawn in the same direction.
        if (Same(other.s, line.s) && Same(other.e, line.e)) continue;
        const double difference = CrossAngle(LineAngleDegrees(other.s, other.e), direction);
        if (difference < 70 || difference > 101) continue;
        // Each leg's angle is taken away from the shared corner, whichever way the leg was drawn.
        // Otherwise two parallel legs could differ by 180 degrees only through their drawing
        // order.
        if (Dist(other.s, line.s) < kMinLength) legAtS = LineAngleDegrees(other.s, other.e);
        if (Dist(other.e, line.s) < kMinLength) legAtS = LineAngleDegrees(other.e, other.s);
        if (Dist(other.s, line.e) < kMinLength) legAtE = LineAngleDegrees(other.s, other.e);
        if (Dist(other.e, line.e) < kMinLength) legAtE = LineAngleDegrees(other.e, other.s);
    }
    if (!legAtS || !legAtE) return false;
    double difference = std::abs(*legAtS - *legAtE);
    // Angles of 0.2 and 359.8 differ by 359.6, which becomes -0.4 and counts as parallel. Legs at
    // 90 and 270 differ by 180: that is a Z and not a U.
    if (difference > 359) difference -= 360;
    return std::abs(difference) < 20;
}

// Builds one straight wall from a starting line. The face is first extended at both ends, because
// only its full length shows which windows it crosses and where its middle lies; then the partner
// is found and extended alike, and the pair gives the centre line.
void Cleanup::BuildLineWall(int start) {
    group_ = {start};
    windowBridged_ = false;
    // The line's end comes first as the moving end, then its start. After the swap, a is on the
    // side of the start and b on the side of the end.
    current_ = {walls_[start].e, walls_[start].s};
    ExtendWallLineEnd();
    std::swap(current_.a, current_.b);
    ExtendWallLineEnd();
    const Face side1 = current_;

    std::optional<int> partner;
    if (windowBridged_) {
        // After a window, the caps have shown where the other face runs, so it is looked for
        // there: beyond the window first, then before it.
        partner = FindParallelLineAt(farProbe_, side1);
        if (!partner) partner = FindParallelLineAt(nearProbe_, side1);
    } else {
        // The middle is tried first. A gap in the opposite face can lie just there, so the quarter
        // points follow.
        for (const double share : {0.5, 0.25, 0.75})
            if ((partner = FindPartnerAtPoint(Lerp(side1.a, side1.b, share), side1))) break;
    }
    if (!partner) {
        LeaveGroup();
        return;
    }
    // Entered before the partner is extended, so that the search at its ends does not take up the
    // line itself.
    group_.push_back(*partner);
    current_ = {walls_[*partner].s, walls_[*partner].e};
    ExtendWallLineEnd();
    std::swap(current_.a, current_.b);
    ExtendWallLineEnd();

    // A point very far behind side1.a. Comparing distances to it is like comparing positions along
    // the wall, and so side2 is turned to run the same way as side1, as MakeWallCentreLine pairs a
    // with a and b with b.
    const Pt farBehind = Along(side1.a, Radians(side1.b, side1.a), kFarBehind);
    Face side2 = current_;
    if (Dist(side2.b, farBehind) < Dist(side2.a, farBehind)) std::swap(side2.a, side2.b);
    MakeWallCentreLine(side1, side2);
    CollectWallCaps(side1, side2);
    UseGroup();
}

// Moves `current_.a` outward step by step. Each step takes up one collinear piece, or crosses one
// window behind a cap, and then looks round the new end again. It stops when neither is found.
void Cleanup::ExtendWallLineEnd() {
    for (int step = 0; step < kExtensionSteps; ++step) {
        Pt& a = current_.a;
        const Pt& b = current_.b;
        const double outward = Radians(b, a);
        // The probe is the face lengthened by kMinLength at both ends, so that a piece which only
        // touches the end, or leaves a tiny gap, still counts as joined.
        const Pt probeFrom = Along(a, outward, kMinLength);
        const Pt probeTo = Along(b, outward, -kMinLength);
        const Pt beyond = Along(a, outward, kSideProbe);
        const Pt before = Along(a, outward, -kSideProbe);
        // Compares the distances to two points set equally far before and behind the end: the
        // nearer one tells on which side p lies, and a point level with the end counts as outward.
        const auto liesOutward = [&](const Pt& p) { return Dist(p, beyond) <= Dist(p, before); };

        bool moved = false;
        std::optional<Cap> cap;
        for (const int i : WallLinesNear(AcDbExtents(a, a).Grown(kNear))) {
            const Curve& line = walls_[i];
            if (line.Length() < kMinLength || InGroup(i)) continue;
            const double d1 = LineDistance(line.s, probeFrom, probeTo);
            const double d2 = LineDistance(line.e, probeFrom, probeTo);
            // Both ends on the face's line: a collinear piece. One of its ends must also fall
            // within the probe, or it lies beyond a gap.
            if (d1 < kMinLength && d2 < kMinLength) {
                if (!FootWithin(line.s, probeFrom, probeTo) && !FootWithin(line.e, probeFrom, probeTo)) continue;
                const Pt far = Dist(line.s, a) > Dist(line.e, a) ? line.s : line.e;
                // A piece that ends behind the present end would shorten the face.
                if (!liesOutward(far)) continue;
                a = far;
                group_.push_back(i);
                moved = true;
                break;
            }
            // One end on the face's line and the other clearly off it: a line that leaves the face
            // sideways. Where several do, the last one in drawing order is kept.
            const bool startOn = d1 < kMinLength && d2 > kNear;
            const bool endOn = d2 < kMinLength && d1 > kNear;
            if (!startOn && !endOn) continue;
            // A cap touches the face where it ends.
            const Pt on = startOn ? line.s : line.e;
            if (Dist(on, a) > kNear) continue;
            cap = Cap{on, startOn ? line.e : line.s, line.Length() <= T_ ? 1 : 2};
        }
        // A continuing piece goes before a cap found on the way, as the face does not really end
        // there.
        if (moved) continue;
        if (!cap || !BridgeWindowAtCap(*cap)) return;
    }
}

// Carries the face across a window whose axis cuts the cap. For a face along y = 0 that ends at
// (0,0), a cap up to (0,240) and a window 900 wide with its middle at (450,120), the window's ends
// stand 120 above the face, and the moving end goes to (900,0). False if no window fits; the face
// then ends at the cap.
bool Cleanup::BridgeWindowAtCap(Cap& cap) {
    Pt& a = current_.a;
    const Pt& b = current_.b;
    const double outward = Radians(b, a);
    const Pt beyond = Along(a, outward, kSideProbe);
    const Pt before = Along(a, outward, -kSideProbe);
    for (const Window* window : windows_.Near(AcDbExtents(cap.first, cap.far).Grown(kWindowSearchMargin))) {
        const double w = window->width;
        if (w <= kShortestArc) continue;
        const Pt axisFrom = Along(window->mid, window->dir, -(w / 2 + kMinLength));
        const Pt axisTo = Along(window->mid, window->dir, w / 2 + kMinLength);
        const Pt o1 = Along(window->mid, window->dir, w / 2);
        const Pt o2 = Along(window->mid, window->dir, -w / 2);
        const std::optional<Pt> crossing = SegmentCrossing(axisFrom, axisTo, cap.first, cap.far);
        if (!crossing) continue;
        // A long line at the end may be the face of a crossing wall, so its full length says
        // nothing of this wall's thickness and the limit is used where it is smaller.
        const double reach = cap.Length() > kLongCap ? std::min(T_, cap.Length()) : cap.Length();
        if (Dist(*crossing, a) > reach) continue;
        const Pt f2 = Foot(o2, a, b);
        const Pt f1 = Foot(o1, a, b);
        const double da = Dist(o2, f2);
        const double db = Dist(o1, f1);
        // Equal distances from the face mean that the window runs parallel to it; both must also
        // lie within the cap's reach.
        if (da >= reach || db >= reach || std::abs(da - db) > kMinLength) continue;
        const Pt farFoot = Dist(o1, a) > Dist(o2, a) ? f1 : f2;
        // A window behind the end is one that the face has already passed.
        if (Dist(farFoot, beyond) > Dist(farFoot, before)) continue;
        a = farFoot;
        stepBridged_ = true;
        const double thickness =
            window->hasThickness && window->thickness > 0 ? window->thickness : kDefaultWindowThickness;
        // The end of a long junction line is not on the opposite face, so that point is placed at
        // the window's thickness, or at the default where none is stored.
        if (cap.kind == 2) cap.far = Along(cap.first, Radians(cap.first, cap.far), thickness);
        // Needs the moved end: it tells the window's far side from its near side by the distance
        // to `current_.a`.
        FindFarJambCap(*window, cap);
        return true;
    }
    return false;
}

// Looks for the cap on the far side of the window just crossed. It sets the probes for the partner
// search at the first window of a wall, and looks for adjoining windows where no cap of the same
// length closes the opening.
void Cleanup::FindFarJambCap(const Window& window, const Cap& cap) {
    const double half = window.width / 2 + kMinLength;
    const Pt end1 = Along(window.mid, window.dir, half);
    const Pt end2 = Along(window.mid, window.dir, -half);
    const Pt first = Dist(end1, current_.a) < Dist(end2, current_.a) ? end1 : end2;
    const double axisDegrees = ArcDegrees(window.dir);
    const double capLength = cap.Length();
    bool farCapOfSameLength = false;
    for (const int i : WallLinesNear(AcDbExtents(first, first).Grown(kNear))) {
        const Curve& line = walls_[i];
        const double length = line.Length();
        // With a cap of 240, only lines from 120 to 360 long are considered.
        if (length < kMinLength || std::abs(capLength - length) > capLength / 2) continue;
        const double difference = CrossAngle(LineAngleDegrees(line.s, line.e), axisDegrees);
        if (difference < 85 || difference > 95) continue;
        if (std::abs(length - capLength) < kMinLength) {
            farCapOfSameLength = true;
            if (!windowBridged_) {
                // The end away from this face should lie on the opposite one.
                farProbe_ = Dist(line.s, current_.a) > Dist(line.e, current_.a) ? line.s : line.e;
                nearProbe_ = cap.far;
                windowBridged_ = true;
            }
        }
        // The first line of fitting length and direction decides, even if its length differs from
        // the cap's.
        break;
    }
    if (!windowBridged_) {
        // Without a matching cap beyond the window, the near cap is the only hint at the opposite
        // face.
        farProbe_ = nearProbe_ = cap.far;
        windowBridged_ = true;
    }
    if (!farCapOfSameLength) BridgeWindowsAhead();
}

// Crosses further windows that follow the last one with no wall piece between them, as in a row of
// windows. Each hop moves the end to the far side of one window.
void Cleanup::BridgeWindowsAhead() {
    for (int hop = 0; hop < kWindowHops; ++hop) {
        Pt& a = current_.a;
        const double ahead = Radians(current_.b, a);
        // A line across the wall at its present end; the next window's axis, slightly lengthened,
        // has to cut it, so the window must begin about here.
        const Pt crossFrom = Along(a, ahead + kHalfPi, T_);
        const Pt crossTo = Along(a, ahead + kHalfPi, -T_);
        // The short stretch behind the end allows a small overlap, yet it keeps the search from
        // going back: a window of 900 just crossed has its other end 900 behind, outside the 40
        // allowed.
        const Pt sightFrom = Along(a, ahead, -kSightBehind);
        const Pt sightTo = Along(a, ahead, kSightAhead);
        bool taken = false;
        for (const Window* window : windows_.Near(AcDbExtents(a, a).Grown(kAheadBox))) {
            const double w = window->width;
            if (w <= kShortestArc) continue;
            const Pt axisFrom = Along(window->mid, window->dir, -(w / 2 + kAheadAxisGrowth));
            const Pt axisTo = Along(window->mid, window->dir, w / 2 + kAheadAxisGrowth);
            if (!SegmentCrossing(axisFrom, axisTo, crossFrom, crossTo)) continue;
            const Pt w2 = Along(window->mid, window->dir, -w / 2);
            const Pt w1 = Along(window->mid, window->dir, w / 2);
            if (!FootWithin(w2, sightFrom, sightTo) || !FootWithin(w1, sightFrom, sightTo)) continue;
            const Pt f2 = Foot(w2, sightFrom, sightTo);
            const Pt f1 = Foot(w1, sightFrom, sightTo);
            const double d2 = Dist(w2, f2);
            const double d1 = Dist(w1, f1);
            if (d2 >= T_ || d1 >= T_ || std::abs(d2 - d1) > kMinLength) continue;
            // The end across the window from A.
            const Pt next = Dist(w2, a) < Dist(w1, a) ? f1 : f2;
            // A step this small would use up hops without getting on.
            if (Dist(next, a) < kMinLength) continue;
            a = next;
            stepBridged_ = taken = true;
            break;
        }
        if (!taken) return;
    }
}

// Takes the first line in drawing order that passes close to the point and is parallel to the
// face.
std::optional<int> Cleanup::FindParallelLineAt(const Pt& point, const Face& side1) {
    const double direction = LineAngleDegrees(side1.a, side1.b);
    for (const int i : WallLinesNear(AcDbExtents(point, point).Grown(kNear))) {
        const Curve& line = walls_[i];
        if (line.Length() < kMinLength || InGroup(i)) continue;
        if (ParallelAngle(LineAngleDegrees(line.s, line.e), direction) < kParallelDegrees) return i;
    }
    return std::nullopt;
}

// Looks from the point square to the face on both sides, and chooses the side whose nearest
// parallel line is the opposite face.
std::optional<int> Cleanup::FindPartnerAtPoint(const Pt& point, const Face& side1) {
    const double theta = Radians(side1.a, side1.b);
    const double direction = ArcDegrees(theta);
    struct Side {
        std::optional<int> nearest;
        double d;
        double second;
    };
    // kNothing stands for no line found, in `d` as well as in `second`.
    Side sides[2] = {{std::nullopt, kNothing, kNothing}, {std::nullopt, kNothing, kNothing}};
    for (int k = 0; k < 2; ++k) {
        const Pt far = Along(point, theta + (k == 0 ? kHalfPi : -kHalfPi), kPartnerReach);
        Side& side = sides[k];
        for (const int i : WallLinesNear(AcDbExtents(point, far))) {
            const Curve& line = walls_[i];
            if (line.Length() < kMinLength || InGroup(i)) continue;
            if (ParallelAngle(LineAngleDegrees(line.s, line.e), direction) >= kParallelDegrees) continue;
            const std::optional<Pt> crossing = SegmentCrossing(point, far, line.s, line.e);
            if (!crossing) continue;
            const double distance = Dist(*crossing, point);
            // A line this close is the face itself drawn twice.
            if (distance < kMinLength) continue;
            if (distance < side.d) {
                // The former nearest becomes the second. For the first line found that is still
                // kNothing, so the side goes on counting as having one line only.
                side.second = side.d;
                side.d = distance;
                side.nearest = i;
            } else if (distance < side.second) {
                side.second = distance;
            }
        }
    }
    const Side& a = sides[0];
    const Side& b = sides[1];
    const bool aReach = a.nearest && a.d <= T_;
    const bool bReach = b.nearest && b.d <= T_;
    const bool aAlone = std::abs(a.second - kNothing) < 1e-6;
    const bool bAlone = std::abs(b.second - kNothing) < 1e-6;
    // A single side with a line in reach wins. If both are in reach, one with no second line
    // behind it goes before one that has more, and otherwise the nearer is taken. With one line at
    // 240 above and lines at 200 and 440 below, the line above is chosen although 200 is nearer.
    int chosen = -1;
    if (!b.nearest && aReach)
        chosen = 0;
    else if (!a.nearest && bReach)
        chosen = 1;
    else if (aReach && bReach)
        chosen = aAlone != bAlone ? (aAlone ? 0 : 1) : (a.d <= b.d ? 0 : 1);
    else if (aReach && a.d < b.d)
        chosen = 0;
    else if (bReach && b.d < a.d)
        chosen = 1;
    if (chosen < 0) return std::nullopt;
    return sides[chosen].nearest;
}

// Makes the centre line between two faces that run the same way, and measures the widths on both
// sides of it.
void Cleanup::MakeWallCentreLine(const Face& side1, const Face& side2) {
    const Pt middle2 = Lerp(side2.a, side2.b, 0.5);
    // Faces this close together enclose no wall.
    if (LineDistance(middle2, side1.a, side1.b) < kNear) return;
    const auto footOn = [](const Pt& p, const Face& side, const Pt& otherwise) {
        return FootWithin(p, side.a, side.b) ? Foot(p, side.a, side.b) : otherwise;
    };
    // Each end comes from the stretch that the two faces share. With side1 from x = 0 to 1000 on y
    // = 0 and side2 from 100 to 1000 on y = 240, p1 is (100,0) and q1 falls back to (100,240), so
    // the centre line begins at (100,120).
    const Pt p1 = footOn(side2.a, side1, side1.a);
    const Pt p2 = footOn(side2.b, side1, side1.b);
    const Pt q1 = footOn(side1.a, side2, side2.a);
    const Pt q2 = footOn(side1.b, side2, side2.b);
    Pt c1 = Lerp(p1, q1, 0.5);
    Pt c2 = Lerp(p2, q2, 0.5);
    // Comes before the widths are measured, since moving the line makes them unequal.
    SnapCentreLineToAxis(side1, Lerp(p1, p2, 0.5), Lerp(q1, q2, 0.5), c1, c2);
    if (Dist(c1, c2) < kMinLength) return;

    // The widths across the middle of the centre line, to whichever face lies on each side.
    const Pt middle = Lerp(c1, c2, 0.5);
    const double theta = Radians(c1, c2);
    const auto widthTowards = [&](double angle) {
        // Stays 0 if no face lies across the middle in this direction.
        double width = 0;
        const Pt far = Along(middle, angle, kWidthReach);
        for (const Face* side : {&side1, &side2})
            if (const std::optional<Pt> hit = SegmentCrossing(middle, far, side->a, side->b);
                hit && Dist(*hit, middle) > kLeastWidth)
                width = Dist(*hit, middle);
        return width;
    };
    Centre centre;
    centre.s = c1;
    centre.e = c2;
    // Seen along the line: with faces on y = 0 and y = 240, an axis on y = 100 and the line
    // running towards positive x, right is 100 and left is 140.
    centre.right = widthTowards(theta - kHalfPi);
    centre.left = widthTowards(theta + kHalfPi);
    centres_.Add(centre);
}

// Shifts the centre line sideways onto the parallel axis nearest to the middle of the wall. Both
// ends move by the same amount, so length and direction stay; without an axis between the faces
// nothing changes.
void Cleanup::SnapCentreLineToAxis(const Face& side1, const Pt& m1, const Pt& m2, Pt& c1, Pt& c2) {
    const Pt mid = Lerp(m1, m2, 0.5);
    const double across = Radians(m1, m2);
    // Lengthened a little at both ends, so that an axis drawn on a face is still met.
    const Pt from = Along(m1, across, -kMinLength);
    const Pt to = Along(m2, across, kMinLength);
    const double direction = LineAngleDegrees(side1.a, side1.b);
    double best = kNothing;
    std::optional<Pt> snap;
    for (const int i : axes_.Near(AcDbExtents(m1, m2).Grown(kAxisSearchMargin))) {
        const Curve& axis = axes_[i];
        if (axis.arc || axis.Length() < kMinLength) continue;
        if (ParallelAngle(LineAngleDegrees(axis.s, axis.e), direction) >= kParallelDegrees) continue;
        const std::optional<Pt> crossing = SegmentCrossing(from, to, axis.s, axis.e);
        if (crossing && Dist(*crossing, mid) < best) {
            best = Dist(*crossing, mid);
            snap = crossing;
        }
    }
    if (!snap) return;
    c1 = Pt{c1.x + snap->x - mid.x, c1.y + snap->y - mid.y};
    c2 = Pt{c2.x + snap->x - mid.x, c2.y + snap->y - mid.y};
}

// Adds the lines that close the wall from face to face to the group, so that they leave the wall
// layer together with the faces.
void Cleanup::CollectWallCaps(const Face& side1, const Face& side2) {
    AcDbExtents box(side1.a, side1.b);
    box.addPoint(side2.a);
    box.addPoint(side2.b);
    const double direction = LineAngleDegrees(side1.a, side1.b);
    for (const int i : WallLinesNear(box)) {
        const Curve& line = walls_[i];
        if (line.Length() < kMinLength || InGroup(i)) continue;
        // A nearly parallel line is another face and not a cap.
        if (ParallelAngle(LineAngleDegrees(line.s, line.e), direction) < kCapDegrees) continue;
        const double along = Radians(line.s, line.e);
        const Pt from = Along(line.s, along, -kMinLength);
        const Pt to = Along(line.e, along, kMinLength);
        const auto touchesAnEnd = [&](const Face& side) {
            const std::optional<Pt> hit = SegmentCrossing(from, to, side.a, side.b);
            // The crossing has to lie at one of the line's own ends. A line that runs on through
            // the wall belongs to something else.
            return hit && (Dist(*hit, line.s) < kMinLength || Dist(*hit, line.e) < kMinLength);
        };
        if (touchesAnEnd(side1) && touchesAnEnd(side2)) group_.push_back(i);
    }
}

void Cleanup::BuildArcWall(int start) {
    group_ = {start};
    // Copies, because extending changes their angles, while `walls_` has to keep the curves as
    // they were drawn.
    Curve side1 = walls_[start];
    std::optional<Curve> side2;
    for (const double share : {0.5, 0.25, 0.75})
        if ((side2 = FindConcentricArcAt(side1, side1.a0 + share * (side1.a1 - side1.a0)))) break;
    if (!side2) {
        LeaveGroup();
        return;
    }
    for (Curve* side : {&side1, &*side2}) {
        ExtendWallArcEnd(*side);
        // A face that already goes all the way round has no start left to extend.
        if (side->a1 < side->a0 + 359) ExtendWallArcStart(*side);
    }
    CollectArcWallPieces(side1, side1.r, side2->r);
    // The partner itself enters the group here, as a piece on side2's radius. A full circle is
    // passed over and stays where it is.
    CollectArcWallPieces(*side2, side1.r, side2->r);
    MakeWallCentreArc(side1, *side2);
    UseGroup();
}

// Finds the arc round the same centre whose radius is closest to this one's, looking along the
// radius at the given angle, inwards and outwards.
std::optional<Curve> Cleanup::FindConcentricArcAt(const Curve& arc, double angle) {
    const Pt point = Along(arc.c, angle * kPi / 180, arc.r);
    const double outward = angle * kPi / 180;
    std::optional<Curve> found;
    double best = kNothing;
    for (const int i : walls_.Near(AcDbExtents(Along(point, outward, T_), Along(point, outward, -T_)))) {
        const Curve& other = walls_[i];
        if (!other.arc || other.id == arc.id || Dist(other.c, arc.c) > kNear) continue;
        const double difference = std::abs(other.r - arc.r);
        if (difference <= kMinLength || difference >= best) continue;
        // The box meets a wider circle's extents far from the circle itself: the face must pass through the box, as
        // two lines must lie within the thickness.
        if (difference > T_ || !InRange(angle, other.a0, other.a1, kAngleTolerance)) continue;
        best = difference;
        found = other;
        // A full circle stands for whatever part of it faces the arc, so it takes over the arc's
        // range.
        if (found->a1 - found->a0 > 359) {
            found->a0 = arc.a0;
            found->a1 = arc.a1;
        }
    }
    return found;
}

// The far end of a curved window round the arc's centre that starts at the cap.
std::optional<Pt> Cleanup::FindCurvedWindowAtCap(const Cap& cap, const Pt& centre) const {
    std::optional<Pt> far;
    // If several windows fit, the last one in drawing order is used.
    for (const Window* window : windows_.Near(AcDbExtents(cap.first, cap.far)))
        if (const auto ends = CurvedWindowEnds(*window, cap.first, centre, kMinLength)) far = ends->second;
    return far;
}

// Carries one end of a face over co-circular pieces that continue it, and across curved windows that close it with a
// cap.
void Cleanup::ExtendWallArc(Curve& arc, bool atEnd) {
    constexpr double kTolerance = 0.001;
    constexpr double kFullTurn = 359.99;
    constexpr double kLongestJump = 180;
    for (int step = 0; step < kExtensionSteps; ++step) {
        // A closed ring has no end to carry on.
        if (arc.a1 > arc.a0 + kFullTurn) return;
        const Pt end = Along(arc.c, (atEnd ? arc.a1 : arc.a0) * kPi / 180, arc.r);
        bool taken = false;
        std::optional<Cap> cap;
        for (const int i : walls_.Near(AcDbExtents(end, end).Grown(kNear))) {
            const Curve& piece = walls_[i];
            if (!piece.arc) {
                const double length = piece.Length();
                // Only a line shorter than the thickness limit can close a curved wall; a longer
                // one is no cap.
                if (length < kMinLength || length >= T_) continue;
                if (Dist(piece.s, end) <= kNear || Dist(piece.e, end) <= kNear) {
                    const bool startNearer = Dist(piece.s, end) <= Dist(piece.e, end);
                    cap = Cap{startNearer ? piece.s : piece.e, startNearer ? piece.e : piece.s, 1};
                }
                continue;
            }
            if (piece.circle || InGroup(i)) continue;
            if (Dist(piece.c, arc.c) >= kMinLength || std::abs(piece.r - arc.r) > kMinLength) continue;
            const double middle = (piece.a0 + piece.a1) / 2;
            if (atEnd) {
                if (!InRange(piece.a0, arc.a0, arc.a1, kTolerance)) continue;
                // A piece whose end and middle are both covered adds nothing. The end alone is not
                // enough: for an arc from 0 to 200, a piece from 200 to 360 closes the ring, its
                // end falls on the arc's start, and only its middle at 280 shows that it is new.
                if (InRange(piece.a1, arc.a0, arc.a1, kTolerance) && InRange(middle, arc.a0, arc.a1, kTolerance))
                    continue;
                // Brings the new end to the turn that follows the present one. For an arc of 350
                // to 370 and a piece from 10 to 40 degrees, 40 becomes 400.
                double e = piece.a1;
                if (e < arc.a1) e += 360;
                if (e > arc.a0 + 360) e -= 360;
                arc.a1 = e;
            } else {
                // The mirror case: the piece must end where the arc starts, and its start is
                // brought below the arc's.
                if (!InRange(piece.a1, arc.a0, arc.a1, kTolerance)) continue;
                if (InRange(piece.a0, arc.a0, arc.a1, kTolerance) && InRange(middle, arc.a0, arc.a1, kTolerance))
                    continue;
                double s = piece.a0;
                if (s > arc.a0) s -= 360;
                if (s < arc.a1 - 360) s += 360;
                arc.a0 = s;
            }
            group_.push_back(i);
            taken = true;
            break;
        }
        if (taken) continue;
        const std::optional<Pt> far = cap ? FindCurvedWindowAtCap(*cap, arc.c) : std::nullopt;
        if (!far) return;
        double alpha = LineAngleDegrees(arc.c, *far);
        // The window's far end lies on what the face already covers, so the window is behind this
        // end.
        if (InRange(alpha, arc.a0 + kTolerance, arc.a1 - kTolerance, 0)) return;
        if (atEnd) {
            if (alpha < arc.a1) alpha += 360;
            // A jump of more than half a turn would mean that the window lies the other way round.
            if (alpha - arc.a1 > kLongestJump) return;
            arc.a1 = alpha;
            if (arc.a1 >= arc.a0 + kFullTurn) return;
        } else {
            if (alpha > arc.a0) alpha -= 360;
            if (arc.a0 - alpha > kLongestJump) return;
            arc.a0 = alpha;
            if (arc.a0 + kFullTurn <= arc.a1) return;
        }
    }
}

// Adds to the group what lies on one face, and the short lines that join the two faces. It runs
// for each face, and the group check keeps a line from being added twice.
void Cleanup::CollectArcWallPieces(const Curve& side, double r1, double r2) {
    constexpr double kTolerance = 0.001;
    const double kOnFace = 2 * kMinLength;
    for (const int i : walls_.Near(AcDbExtents(side.c, side.c).Grown(side.r + kMinLength))) {
        const Curve& piece = walls_[i];
        if (InGroup(i) || piece.circle) continue;
        if (!piece.arc) {
            const auto onAFace = [&](const Pt& p) {
                const double d = Dist(p, side.c);
                return std::abs(d - r1) <= kOnFace || std::abs(d - r2) <= kOnFace;
            };
            // One end within the range is enough, as a cap at the wall's end may lie slightly
            // beyond it; but both ends must be on a face.
            const bool inRange = InRange(LineAngleDegrees(side.c, piece.s), side.a0, side.a1, kTolerance) ||
                                 InRange(LineAngleDegrees(side.c, piece.e), side.a0, side.a1, kTolerance);
            if (inRange && onAFace(piece.s) && onAFace(piece.e)) group_.push_back(i);
        } else if (Dist(piece.c, side.c) <= kNear && std::abs(piece.r - side.r) <= kMinLength &&
                   InRange(piece.a0, side.a0, side.a1, kTolerance) && InRange(piece.a1, side.a0, side.a1, kTolerance)) {
            group_.push_back(i);
        }
    }
}

// Makes the centre arc halfway between the faces, or on a concentric axis that runs between them.
void Cleanup::MakeWallCentreArc(Curve side1, Curve side2) {
    const double rMin = std::min(side1.r, side2.r);
    const double rMax = std::max(side1.r, side2.r);
    Centre centre;
    centre.arc = true;
    centre.c = side1.c;
    centre.r = (rMin + rMax) / 2;
    centre.left = centre.right = (rMax - rMin) / 2;
    // An almost full ring gives way to the range of the other face. Otherwise the shared range
    // counts: 10 to 100 and 20 to 90 give 20 to 90.
    if (side1.a1 - side1.a0 > 355) {
        centre.a0 = side2.a0;
        centre.a1 = side2.a1;
    } else if (side2.a1 - side2.a0 <= 355) {
        centre.a0 = std::max(side1.a0, side2.a0);
        centre.a1 = std::min(side1.a1, side2.a1);
        if (centre.a1 < centre.a0) centre.a1 += 360;
        if (centre.a1 > centre.a0 + 360) centre.a1 -= 360;
    } else {
        centre.a0 = side1.a0;
        centre.a1 = side1.a1;
    }
    if (centre.a1 - centre.a0 < 0.001) return;
    const double middle = (centre.a0 + centre.a1) / 2;
    for (const int i : axes_.Near(AcDbExtents(side1.c, side1.c).Grown(rMax))) {
        const Curve& axis = axes_[i];
        if (!axis.arc || Dist(axis.c, side1.c) > kNear) continue;
        if (!InRange(middle, axis.a0, axis.a1, 0) || axis.r < rMin - 0.001 * unit_ || axis.r > rMax + 0.001 * unit_)
            continue;
        // With faces of radius 5000 and 5240 and an axis of 5100, right becomes 140 and left 100.
        // The widths still add up to the thickness.
        centre.r = axis.r;
        centre.right = std::max(0.0, rMax - axis.r);
        centre.left = std::max(0.0, axis.r - rMin);
    }
    centres_.Add(centre);
}

// Works in the order of the list, so a later centre line meets the earlier ones with their ends
// already moved.
void Cleanup::JoinCentreLineEnds() {
    for (int i = 0; i < centres_.size(); ++i) {
        if (!centres_[i].made) continue;
        // Taken before the ends move, because Update has to find the entry under its old box.
        const AcDbExtents before = centres_[i].Box();
        if (centres_[i].arc) {
            ExtendCentreArcEnd(i, true);
            ExtendCentreArcEnd(i, false);
        } else {
            ExtendCentreLineEnd(i, true);
            ExtendCentreLineEnd(i, false);
        }
        centres_.Update(i, before);
    }
}

// Carries one end outward by at most the thickness limit. An axis that crosses there comes first;
// other centre lines are asked only if neither an axis nor a wall line was met.
void Cleanup::ExtendCentreLineEnd(int index, bool atStart) {
    Centre& centre = centres_[index];
    Pt& end = atStart ? centre.s : centre.e;
    const Pt& other = atStart ? centre.e : centre.s;
    const double outward = Radians(other, end);
    const double direction = LineAngleDegrees(centre.s, centre.e);
    const double D = T_;
    const Pt far = Along(end, outward, D);
    const AcDbExtents box(end, far);
    // Starts a little behind the end, so that an axis passing exactly through it is found.
    const Pt probeFrom = Along(end, outward, -kMinLength);
    const Pt probeTo = Along(far, outward, kMinLength);
    double best = kNothing;
    for (const int i : axes_.Near(box)) {
        const Curve& axis = axes_[i];
        if (axis.arc) {
            if (axis.r < kMinLength) continue;
            if (const std::optional<Pt> hit = IntersectSegmentWithArc(end, far, axis.c, axis.r, axis.a0, axis.a1))
                best = std::min(best, Dist(*hit, end));
            continue;
        }
        if (axis.Length() < kMinLength) continue;
        const double difference = CrossAngle(LineAngleDegrees(axis.s, axis.e), direction);
        // An axis almost parallel to the centre line would be met at a point far from the corner.
        if (difference < 30 || difference > 150) continue;
        if (const std::optional<Pt> hit = SegmentCrossing(probeFrom, probeTo, axis.s, axis.e))
            best = std::min(best, Dist(*hit, end));
    }
    for (const int i : WallLinesNear(box)) {
        const Curve& wall = walls_[i];
        if (wall.Length() < kMinLength) continue;
        const double difference = CrossAngle(LineAngleDegrees(wall.s, wall.e), direction);
        if (difference < 89 || difference > 91) continue;
        const std::optional<Pt> hit = SegmentCrossing(probeFrom, probeTo, wall.s, wall.e);
        if (!hit) continue;
        const double d = Dist(*hit, end);
        // A wall line that runs square across the end itself wins over an axis farther on, so the
        // end stays practically where it is. Lines that merely have their own end here do not
        // count.
        if (d < best && d < kMinLength && Dist(*hit, wall.s) >= kNear && Dist(*hit, wall.e) >= kNear) best = d;
    }
    if (best < kNothing) {
        const Pt old = end;
        end = Along(end, outward, best);
        // On its way to the axis the end may have passed another centre line, and then it has to
        // stop there.
        if (best > kNear) StopAtCrossedCentreLine(end, old, other, index);
        return;
    }
    if (const std::optional<double> reach = ExtendCentreLineToCentreLines(end, far, other, index))
        end = Along(end, outward, *reach);
}

// Returns how far the end must move to reach the nearest other centre line. The others are
// lengthened by the same limit, because at a corner both lines stop short of the point where they
// meet.
std::optional<double> Cleanup::ExtendCentreLineToCentreLines(const Pt& end, const Pt& far, const Pt& along,
                                                             int self) const {
    const double D = T_;
    const double direction = LineAngleDegrees(along, end);
    double best = kNothing;
    for (const int i : centres_.Near(AcDbExtents(Lerp(end, far, 0.5), Lerp(end, far, 0.5)).Grown(D))) {
        if (i == self) continue;
        const Centre& other = centres_[i];
        if (other.arc) {
            if (other.r < kMinLength) continue;
            // The length D as an angle on this circle: 300 on a radius of 3000 is about 5.7
            // degrees.
            const double widen = D * 360 / (kTwoPi * other.r);
            if (const std::optional<Pt> hit =
                    IntersectSegmentWithArc(end, far, other.c, other.r, other.a0 - widen, other.a1 + widen))
                best = std::min(best, Dist(*hit, end));
            continue;
        }
        if (Dist(other.s, other.e) < kMinLength) continue;
        const double difference = CrossAngle(LineAngleDegrees(other.s, other.e), direction);
        if (difference < 30 || difference > 150) continue;
        const double theta = Radians(other.s, other.e);
        if (const std::optional<Pt> hit =
                SegmentCrossing(Along(other.s, theta, -D), Along(other.e, theta, D), far, end))
            best = std::min(best, Dist(*hit, end));
    }
    if (best < kNothing) return best;
    return std::nullopt;
}

// Pulls a moved end back to the first centre line crossed on the way, counted from where it
// started. Without a crossing the end stays where it was moved.
void Cleanup::StopAtCrossedCentreLine(Pt& end, const Pt& old, const Pt& along, int self) const {
    const double moved = Dist(end, old);
    if (moved < kNear) return;
    const double D = T_;
    const double direction = LineAngleDegrees(along, old);
    double best = kNothing;
    std::optional<Pt> stop;
    for (const int i : centres_.Near(AcDbExtents(Lerp(end, old, 0.5), Lerp(end, old, 0.5)).Grown(moved))) {
        if (i == self) continue;
        const Centre& other = centres_[i];
        std::optional<Pt> hit;
        if (other.arc) {
            if (other.r < kMinLength) continue;
            const double widen = D * 360 / (kTwoPi * other.r);
            hit = IntersectSegmentWithArc(old, end, other.c, other.r, other.a0 - widen, other.a1 + widen);
        } else {
            const double difference = CrossAngle(LineAngleDegrees(other.s, other.e), direction);
            if (difference < 30 || difference > 150) continue;
            const double theta = Radians(other.s, other.e);
            hit = SegmentCrossing(Along(other.s, theta, -D), Along(other.e, theta, D), end, old);
        }
        if (hit && Dist(*hit, old) < best) {
            best = Dist(*hit, old);
            stop = hit;
        }
    }
    if (stop) end = *stop;
}

// The counterpart for arcs: the end travels along its own circle, over an angle that corresponds
// to the thickness limit, to the nearest axis or centre line.
void Cleanup::ExtendCentreArcEnd(int index, bool atStart) {
    Centre& arc = centres_[index];
    // Also keeps the division below away from a radius of zero.
    if (kTwoPi * arc.r < kShortestCentreArc) return;
    const double D = T_;
    const double span = D * 360 / (kTwoPi * arc.r);
    const double from = atStart ? arc.a0 - span : arc.a1;
    const double to = atStart ? arc.a0 : arc.a1 + span;
    const Pt endPoint = Along(arc.c, (atStart ? arc.a0 : arc.a1) * kPi / 180, arc.r);
    const Pt farPoint = Along(arc.c, (atStart ? from : to) * kPi / 180, arc.r);
    const auto bestHit = [&](const std::vector<std::pair<Pt, Pt>>& lines, const Pt& measuredFrom) {
        std::optional<Pt> best;
        double distance = kNothing;
        for (const auto& [s, e] : lines)
            if (const std::optional<Pt> hit = IntersectSegmentWithArc(s, e, arc.c, arc.r, from, to);
                hit && Dist(*hit, measuredFrom) < distance) {
                distance = Dist(*hit, measuredFrom);
                best = hit;
            }
        return best;
    };
    // Other centre lines may stop short of the meeting point and are lengthened; axes are used as
    // they are drawn.
    const auto extended = [&](const Pt& s, const Pt& e) {
        const double theta = Radians(s, e);
        return std::pair{Along(s, theta, -D), Along(e, theta, D)};
    };
    std::vector<std::pair<Pt, Pt>> candidates;
    const AcDbExtents box = AcDbExtents(endPoint, farPoint).Grown(D);
    for (const int i : axes_.Near(box))
        if (!axes_[i].arc && axes_[i].Length() >= kMinLength) candidates.emplace_back(axes_[i].s, axes_[i].e);
    std::vector<std::pair<Pt, Pt>> centreLines;
    for (const int i : centres_.Near(box))
        if (i != index && !centres_[i].arc && Dist(centres_[i].s, centres_[i].e) >= kMinLength)
            centreLines.push_back(extended(centres_[i].s, centres_[i].e));
    std::ranges::copy(centreLines, std::back_inserter(candidates));
    std::optional<Pt> hit = bestHit(candidates, endPoint);
    if (!hit) hit = bestHit(centreLines, farPoint);
    if (!hit) return;
    double angle = LineAngleDegrees(arc.c, *hit);
    if (atStart) {
        // Keeps the start below the end and the range within one turn.
        if (angle > arc.a1) angle -= 360;
        if (angle < arc.a1 - 360) angle += 360;
        arc.a0 = angle;
    } else {
        // For an arc of 350 to 370, a hit at 20 degrees becomes 380.
        if (angle < arc.a0) angle += 360;
        if (angle > arc.a0 + 360) angle -= 360;
        arc.a1 = angle;
    }
}

void Cleanup::WriteCentres() {
    const AcDbObjectId layer = KyvExport::GetLayerIdFromString(kCentreLayer);
    for (int i = 0; i < centres_.size(); ++i) {
        const Centre& centre = centres_[i];
        if (!centre.made) continue;
        std::unique_ptr<AcDbCurve> curve;
        if (centre.arc) {
            curve = std::make_unique<AcDbArc>(centre.c, centre.r, centre.a0 * kPi / 180, centre.a1 * kPi / 180);
            static_cast<AcDbArc&>(*curve).thickness = kCentreThickness;
        } else {
            curve = std::make_unique<AcDbLine>(centre.s, centre.e);
            static_cast<AcDbLine&>(*curve).thickness = kCentreThickness;
        }
        curve->setLayer(layer);
        curve->setColorIndex(AcCmColor::kByLayer);
        // Left comes first, then right; the two have no labels, so a reader depends on this order
        // and on the direction of the curve.
        curve->setXData(kCentreApp, {{AcDb::kDxfXdReal, centre.left}, {AcDb::kDxfXdReal, centre.right}});
        AddToMSpace(std::move(curve));
    }
}

// Replaces each used wall curve by a plain copy on the other layer. The copy has the geometry as
// it was read and takes its colour from the layer; other properties of the original are not
// carried over.
void Cleanup::MoveUsedCurvesToTdWall() {
    const AcDbObjectId layer = KyvExport::GetLayerIdFromString(kUsedLayer);
    for (const int i : usedOrder_) {
        const Curve& used = walls_[i];
        std::unique_ptr<AcDbCurve> copy;
        if (used.circle) continue;
        if (used.arc)
            copy = std::make_unique<AcDbArc>(used.c, used.r, used.a0 * kPi / 180, used.a1 * kPi / 180);
        else
            copy = std::make_unique<AcDbLine>(used.s, used.e);
        // An original that cannot be erased gets no copy, or the curve would be there twice.
        if (!acdbEntDel(used.id)) continue;
        copy->setLayer(layer);
        copy->setColorIndex(AcCmColor::kByLayer);
        AddToMSpace(std::move(copy));
    }
}

// The order matters: layers and the application name must exist before anything is written with
// them, all centre lines must be made before their ends are joined, and joined before they are
// written.
void Cleanup::Run() {
    acdbRegApp(kCentreApp);
    MakeLayer(kCentreLayer);
    MakeLayer(kUsedLayer);
    ReadDrawing();
    if (walls_.size() == 0) return;
    PairWallCurves();
    PairShortWallLines();
    JoinCentreLineEnds();
    WriteCentres();
    MoveUsedCurvesToTdWall();
}

}  // namespace

// `maxThickness` is in drawing units; `layers` is a list of wildcard patterns, empty for every
// layer.
void CleanupConvertedLines(double maxThickness, const CString& layers) {
    Cleanup(maxThickness, DocGetUnitFactor(), layers).Run();
    // Reads the centre lines from the drawing again, so it has to follow the writing. It also runs
    // when no wall curve was found, and then merges those already there.
    MergeDuplicateCentreLines();
}
