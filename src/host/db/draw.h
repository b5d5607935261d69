// How an entity describes its graphics, and the world-space primitives that everything visible is derived from.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/color.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

class AcDbEntity;
class TGGeCurveSegment;
class TGGePoly2D;
struct TGGeRegion2D;
struct HatchPattern;

struct PathVertex {
    AcGePoint3d point;
    // The included angle, in radians and positive anticlockwise, of the level arc to the next vertex; 0 for a line.
    double angle = 0;
};
using Path = std::vector<PathVertex>;

// Conversions from and to the geometry classes.
Path ToPath(const TGGePoly2D& outline, double z = 0);
Path ToPath(const TGGeCurveSegment& curve);
Path ToPath(const std::vector<AcGePoint3d>& points);
// The outline, then the holes.
std::vector<Path> ToLoops(const TGGeRegion2D& region, double z = 0);
TGGePoly2D ToPoly2D(const Path& path, bool closed);
std::vector<TGGeCurveSegment> ToSegments(const Path& path, bool closed);
// Arcs become chords of at most `stepAngle`. The first point of a closed path is not repeated.
std::vector<AcGePoint3d> PathPoints(const Path& path, bool closed, double stepAngle = 0.1);

// One line of text. `width` and the place do not depend on any installed font: a painter stretches its glyphs to fit.
struct TextRun {
    CString text;         // as shown, with no control codes
    AcGePoint3d origin;   // the left end of the base line
    double height = 1;    // of a capital letter
    double rotation = 0;  // radians
    double widthFactor = 1;
    double oblique = 0;
    bool mirrored = false;  // the letters stand on the right of the base line, not on its left
    AcDbObjectId style;

    double width() const;
};

// Where a text's given point lies on its box.
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Base, Bottom, Middle, Top };

enum class ViewKind { Plan, Model3D };

// As an entity sets them, by layer and by block are allowed; in a Primitive they are resolved.
struct DrawTraits {
    AcDbObjectId layer;
    AcCmColor color;
    AcDbObjectId linetype;  // null is by layer; in a Primitive, continuous
    double linetypeScale = 1;
    int lineWeight = -1;            // AcDb::LineWeight
    AcCmTransparency transparency;  // in a Primitive, by alpha
};

struct Primitive {
    enum class Kind {
        Path,      // `path`, `closed`, `width`; a circle is a closed path of two half turns
        Fill,      // solid, inside `path` and `loops` by the even-odd rule
        Pattern,   // the same region, hatched with `pattern`; see PatternSegments
        Mask,      // the same region in the background colour, hiding what was drawn before
        Face,      // the same region as an opaque flat face in space, with no arcs; `hiddenEdges`
        Text,      // `text`; `path` is its box
        Point,     // the one vertex of `path`
        PickArea,  // the same region, never shown: a click inside it picks; drawn only for picking
    };

    Kind kind = Kind::Path;
    Path path;
    std::vector<Path> loops;
    bool closed = false;
    double width = 0;          // of a wide line, in drawing units
    unsigned hiddenEdges = 0;  // bit i: the edge from vertex i of `path` is not drawn; all bits: no edge is
    bool solidHatch = false;   // a Fill that is a hatch's, not a solid part of a line or symbol
    TextRun text;
    std::shared_ptr<const HatchPattern> pattern;  // already scaled, turned and placed
    // The faces of one closed body share a number, unique within one sink; see DrawSink::BeginBody.
    int body = 0;

    DrawTraits traits;
    DrawTraits declared;  // the same with by layer kept, for making entities that look alike
    // The innermost database entity that drew it. Differs from the entity asked for inside a block reference.
    AcDbObjectId source;

    AcDbExtents extents() const;
};

struct DrawOptions {
    ViewKind view = ViewKind::Plan;
    // Leaves out what lies on a layer that is off or frozen, and invisible entities.
    bool obeyLayers = true;
    AcGeMatrix3d transform;
    // Also draws the regions that are there only to be picked.
    bool forPicking = false;
    // The drawing that the entities are drawn for, when they lie in another one; see DrawSink::ShowingDatabase.
    const AcDbDatabase* showing = nullptr;
    // What a view shows: an entity may show other forms than the view's (AcDbEntity::ShownForms). Pictures of one
    // form, such as the plan kept in a file or the bodies of a model, leave it off.
    bool onScreen = false;
    // Pieces made into entities, as by EXPLODE, keep their own colours where the object shows a layer's colour.
    bool ownColours = false;
};

// The forms that an entity shows in a view, as bits; none is the view's own.
enum ShownForm : unsigned { kShowPlan = 1, kShow3D = 2, kShowBoth = kShowPlan | kShow3D };

// The primitive is valid during the call only.
using PrimitiveHandler = std::function<void(const Primitive&)>;

// What `Draw` draws into. Points are in the entity's own space; the sink transforms them and resolves the traits.
class DrawSink {
public:
    DrawSink(const DrawOptions& options, PrimitiveHandler handler);
    ~DrawSink();

    bool IsPlan() const { return options_.view == ViewKind::Plan; }
    bool Is3D() const { return !IsPlan(); }

    // The traits hold for what is drawn next, until the end of this Draw. A null layer is the entity's own.
    void SetLayer(AcDbObjectId layer);
    void SetColor(const AcCmColor& color) { state_.traits.color = color; }
    void SetColor(int index) { SetColor(AcCmColor(index)); }
    void SetLinetype(AcDbObjectId linetype) { state_.traits.linetype = linetype; }
    // False when the current layer is hidden: costly pieces may be skipped.
    bool IsShown() const;

    // Applies to what is drawn next, inside the transforms so far.
    void Transform(const AcGeMatrix3d& matrix);
    // From the space now drawn in to the world.
    const AcGeMatrix3d& ToWorld() const { return state_.toWorld; }

    void Line(const AcGePoint3d& from, const AcGePoint3d& to);
    // Anticlockwise from the start angle to the end angle.
    void Arc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    void Circle(const AcGePoint3d& center, double radius);
    void Curve(const TGGeCurveSegment& curve, double width = 0);
    void Polyline(const Path& path, bool closed = false, double width = 0);
    void Polyline(const std::vector<AcGePoint3d>& points, bool closed = false, double width = 0);
    // Always closed.
    void Outline(const TGGePoly2D& outline, double z = 0, double width = 0);
    void Point(const AcGePoint3d& point);

    // Regions: any number of closed loops, by the even-odd rule. None of them draws its boundary.
    void Fill(const std::vector<Path>& loops);
    void Mask(const std::vector<Path>& loops);
    // Shows nothing, but a click inside picks the entity, as in a wall's body between its faces.
    void PickArea(const std::vector<Path>& loops);
    // A pattern without lines is a solid fill.
    void Pattern(const std::vector<Path>& loops, const HatchPattern& pattern);
    // By name ("host/db/hatch_pattern.h"); "SOLID" fills, and an unknown name gives diagonal lines.
    void Pattern(const std::vector<Path>& loops, const CString& name, double scale, double angle);

    // `run.origin` is the point that the alignment refers to.
    void Text(const TextRun& run, TextAlignX alignX = TextAlignX::Left, TextAlignY alignY = TextAlignY::Base);

    // A flat face with its edges; it may be concave.
    void Face(const std::vector<AcGePoint3d>& corners, unsigned hiddenEdges = 0);
    void Face(const std::vector<AcGePoint3d>& corners, const std::vector<std::vector<AcGePoint3d>>& holes);
    // A closed upright body over the first loop, with the other loops as holes. The loops' own z is ignored.
    void Prism(const std::vector<Path>& loops, double bottom, double top);
    // The faces drawn next make a closed body of their own, until the next call or the end of this Draw. Each
    // entity's faces start a body, and each prism is one.
    void BeginBody() { state_.body = ++lastBody_; }
    // The edges of the faces drawn next that run level at either height, in the space now drawn in, are not drawn,
    // until the end of this Draw: where one floor stands on another, no line shows.
    void HideLevelEdges(double bottom, double top) { state_.hiddenLevels = {bottom, top}; }
    // The drawing whose settings an entity follows: the one that holds the outermost external reference that it is
    // drawn in, else the one it is drawn for, else null for the entity's own.
    const AcDbDatabase* ShowingDatabase() const;

    // Draws another entity, in a database or not, with its own traits.
    void Entity(const AcDbEntity& entity);
    // The same as a member of a block: layer "0" and by block take the current traits.
    void Member(const AcDbEntity& entity);
    // The contents of a block or an external reference; `placement` takes the block's coordinates to ours.
    void Block(AcDbObjectId block, const AcGeMatrix3d& placement);

private:
    friend class DrawScope;

    struct State {
        DrawTraits traits;
        AcDbObjectId entityLayer;
        DrawTraits inherited;  // of the enclosing reference
        AcDbObjectId source;
        AcDbObjectId xref;                 // the block of the external reference being drawn
        AcDbDatabase* xrefHost = nullptr;  // the drawing that holds the outermost one, with the dependent layers
        AcGeMatrix3d toWorld;
        AcGeMatrix3d placement;  // the same without the projection of DrawOptions
        bool transformed = false;
        bool inBlock = false;
        bool formChosen = false;                          // by an enclosing entity
        const AcDbObjectIdArray* inLayerColor = nullptr;  // of the entity drawn, or of one that encloses it
        int body = 0;
        std::optional<std::pair<double, double>> hiddenLevels;
    };

    AcDbObjectId EffectiveLayer() const;
    DrawTraits Declared() const;
    void Emit();
    void DrawShownForms(const AcDbEntity& entity);
    bool Begin(Primitive::Kind kind, bool closed);
    void PlacePath(const Path& path, Path& placed) const;
    void StretchedPolyline(const Path& path, double width);
    bool BeginRegion(Primitive::Kind kind, const std::vector<Path>& loops);
    unsigned LevelEdges(const std::vector<AcGePoint3d>& corners) const;

    DrawOptions options_;
    PrimitiveHandler handler_;
    State state_;
    Primitive primitive_;
    AcDbObjectIdArray openBlocks_;
    int lastBody_ = 0;
    std::size_t emitted_ = 0;
};

// Restores a sink's traits and transform at the end of a scope.
class DrawScope {
public:
    explicit DrawScope(DrawSink& sink) : sink_(sink), saved_(sink.state_) {}
    DrawScope(const DrawScope&) = delete;
    ~DrawScope() { sink_.state_ = saved_; }

private:
    DrawSink& sink_;
    DrawSink::State saved_;
};

// An entity's primitives in drawing order. For many entities, make one DrawSink and call Entity for each.
std::vector<Primitive> RecordPrimitives(const AcDbEntity& entity, const DrawOptions& options = {});

// Plain entities that look like the primitive, in no database. A mask gives none.
std::vector<std::unique_ptr<AcDbEntity>> ToEntities(const Primitive& primitive);

// The strokes of a Pattern primitive as pairs of points; a dot is a pair of equal points. False, with no points, when
// there would be more than `limit` strokes: paint a tint in their place.
constexpr std::size_t kPatternStrokeLimit = 200000;
bool PatternSegments(const Primitive& primitive, std::vector<AcGePoint3d>& pairs,
                     std::size_t limit = kPatternStrokeLimit);
