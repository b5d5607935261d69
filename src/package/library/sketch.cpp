/*
 * Turns sketch text into entities, one line at a time: the first word is the verb, the rest are
 * its arguments. Sketcher::Run tries texts, then the objects of MakeSketchObject, then lists of
 * vertices, then plain numbers. The statements color and place set state that later primitives
 * take up, so the order of lines matters; solid and squeeze only fill in the preview. The first
 * line that fits nothing ends the work without a result, while entities drawn before it remain in
 * the database.
 */
#include "package/library/sketch.h"

#include <algorithm>

#include "host/db/surfaces.h"
#include "host/db/text.h"
#include "host/geometry/mesh3d.h"
#include "host/geometry/poly2d.h"
#include "package/library/sketch_objects.h"

namespace {

using Numbers = std::vector<double>;
using Words = std::vector<CString>;

// "x,y" or "x,y,included angle in degrees" for each vertex. Empty when a word is neither.
Path ParsePath(const Words& words) {
    Path path;
    for (const CString& word : words) {
        const Words pieces = word.Split(L',');
        const auto isNumber = [](const CString& piece) { return piece.ParseDouble().has_value(); };
        // The words are checked before they are converted, and one bad word empties the whole
        // path. Run relies on this to tell a list of vertices from a list of numbers.
        if (pieces.size() < 2 || pieces.size() > 3 || !std::ranges::all_of(pieces, isNumber)) return {};
        // "10,0,180" gives the point (10, 0) with the angle pi; "10,0" gives it the angle 0.
        const double angle = pieces.size() == 3 ? ToRadians(pieces[2].ToDouble()) : 0;
        path.push_back({{pieces[0].ToDouble(), pieces[1].ToDouble()}, angle});
    }
    return path;
}

// The numbers of a rectangle, and of a box: left, bottom, right and top as seen from the front, then the y of the
// box's front and of its back. A frame adds the width of its bars, or the rectangle of its opening.
enum BoxNumber : size_t {
    kLeft,
    kBottom,
    kRight,
    kTop,
    kRectangleNumbers,
    kFront = kRectangleNumbers,
    kBack,
    kBoxNumbers
};
// Both begin at index 6, after the box's numbers, and the count tells them apart: 7 numbers end
// with a bar width, 10 with an opening.
constexpr size_t kBarWidth = kBoxNumbers, kOpening = kBoxNumbers;
constexpr size_t kBarredFrameNumbers = kBarWidth + 1, kOpeningFrameNumbers = kOpening + kRectangleNumbers;

// The words of a text: X Y HEIGHT TEXT; of an attribute: X Y HEIGHT TAG DEFAULT.
enum TextWord : size_t { kTextX, kTextY, kTextHeight, kTextString, kTag = kTextString, kAttributeDefault };

// Runs anticlockwise from the lower left, an order on which the faces of AddBox and the rings of
// AddPrism depend. It reads only the first four numbers, so those of a box or frame can be passed
// whole.
Path Rectangle(const Numbers& n) {
    return {{{n[kLeft], n[kBottom]}}, {{n[kRight], n[kBottom]}}, {{n[kRight], n[kTop]}}, {{n[kLeft], n[kTop]}}};
}

// Carries the colour and the placement from line to line of one sketch. It keeps references to the
// database and the style loader, which must outlive it.
class Sketcher {
public:
    Sketcher(AcDbDatabase& database, const StyleLoader& loadStyle) : database_(database), loadStyle_(loadStyle) {}

    bool Run(const CString& verb, const Words& arguments);

    SketchPreview preview;

private:
    bool RunWithNumbers(const CString& verb, const Numbers& n);
    bool RunWithPath(const CString& verb, const Path& path);
    void Add(std::unique_ptr<AcDbEntity> entity);
    void AddPolyline(const Path& path, bool closed);
    bool AddText(bool isAttribute, const Words& arguments);
    void AddFill(const Path& path);
    void AddBox(const Numbers& n);
    void AddFrame(const Numbers& n);
    void AddDoorFrame(const Numbers& n);
    void AddPrism(const std::vector<Path>& rings, double front, double back);

    AcDbDatabase& database_;
    const StyleLoader& loadStyle_;
    AcGeMatrix3d placement_;
    // Until a color statement comes, entities take the colour of the block reference that shows
    // them.
    int color_ = AcCmColor::kByBlock;
};

bool Sketcher::Run(const CString& verb, const Words& arguments) {
    // Handled first because the words of a text are free and fit none of the forms below.
    if (verb == L"text" || verb == L"attdef") return AddText(verb == L"attdef", arguments);
    // Null means either a verb unknown there or bad arguments. In the latter case the verb matches
    // nothing below either, so the statement still fails.
    if (auto object = MakeSketchObject(verb, arguments, loadStyle_)) {
        database_.append(std::move(object));
        return true;
    }
    // Words without a comma give an empty path and go on to be read as numbers.
    if (const Path path = ParsePath(arguments); path.size() >= 2) return RunWithPath(verb, path);
    Numbers numbers;
    for (const CString& word : arguments) {
        const auto number = word.ParseDouble();
        if (!number) return false;
        numbers.push_back(*number);
    }
    return RunWithNumbers(verb, numbers);
}

// A line stays open and a shape is closed. A column goes straight into the database, without the
// current colour and placement.
bool Sketcher::RunWithPath(const CString& verb, const Path& path) {
    if (verb == L"line" || verb == L"shape")
        AddPolyline(path, verb == L"shape");
    else if (verb == L"fill")
        AddFill(path);
    else if (verb == L"column")
        database_.append(MakeSketchColumn(ToPoly2D(path, true)));
    else
        return false;
    return true;
}

// A place statement replaces the earlier placement instead of adding to it. It scales first and
// then moves: after "place 100 0 2 2" the point (10, 5) lands at (120, 10).
bool Sketcher::RunWithNumbers(const CString& verb, const Numbers& n) {
    // Verb and count must both match before a number is read, so no branch reaches past the end of
    // n. A box with five numbers matches nothing and fails.
    const auto is = [&](const wchar_t* name, size_t count) { return verb == name && n.size() == count; };
    if (is(L"solid", 0))
        preview.in3d = true;
    else if (is(L"squeeze", 1))
        preview.squeeze = n[0];
    else if (is(L"color", 1) && n[0] >= 0 && n[0] < AcCmColor::kByLayer)
        color_ = static_cast<int>(n[0]);
    else if (is(L"place", 4))
        placement_ = AcGeMatrix3d::translation({n[0], n[1]}) * AcGeMatrix3d::scaling(n[2], n[3], 1);
    else if (is(L"rect", kRectangleNumbers))
        AddPolyline(Rectangle(n), true);
    else if (is(L"circle", 3))
        Add(std::make_unique<AcDbCircle>(AcGePoint3d(n[0], n[1]), n[2]));
    else if (is(L"box", kBoxNumbers))
        AddBox(n);
    else if (is(L"frame", kBarredFrameNumbers) || is(L"frame", kOpeningFrameNumbers))
        AddFrame(n);
    else if (is(L"doorframe", kBarredFrameNumbers))
        AddDoorFrame(n);
    else
        return false;
    return true;
}

// The way into the database for primitives: it gives them the colour and placement in force at
// this moment, so later statements do not affect them.
void Sketcher::Add(std::unique_ptr<AcDbEntity> entity) {
    entity->setColorIndex(color_);
    entity->transformBy(placement_);
    database_.append(std::move(entity));
}

void Sketcher::AddPolyline(const Path& path, bool closed) {
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->setPath(path, closed);
    Add(std::move(polyline));
}

// The point is the middle of the text; an attribute's default may be left out.
bool Sketcher::AddText(bool isAttribute, const Words& arguments) {
    // The string or tag is required, so at least four words are needed.
    if (arguments.size() <= kTextString) return false;
    const auto x = arguments[kTextX].ParseDouble();
    const auto y = arguments[kTextY].ParseDouble();
    const auto height = arguments[kTextHeight].ParseDouble();
    if (!x || !y || !height || *height <= 0) return false;
    std::unique_ptr<AcDbText> text;
    if (isAttribute) {
        auto definition = std::make_unique<AcDbAttributeDefinition>();
        definition->tag = arguments[kTag];
        definition->prompt = arguments[kTag];
        definition->textString = arguments.size() > kAttributeDefault ? arguments[kAttributeDefault] : CString();
        text = std::move(definition);
    } else {
        text = std::make_unique<AcDbText>();
        text->textString = arguments[kTextString];
    }
    // With the centred modes set below it is the alignment point that fixes the text.
    text->position = text->alignmentPoint = AcGePoint3d(*x, *y);
    text->height = *height;
    text->horizontalMode = AcDb::kTextCenter;
    text->verticalMode = AcDb::kTextVertMid;
    Add(std::move(text));
    return true;
}

void Sketcher::AddFill(const Path& path) {
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->loops = {path};
    Add(std::move(hatch));
}

// Vertices 1 to 4 are the front and 5 to 8 the back, each from the lower left anticlockwise; the y
// of the sketch becomes the z of the body. Faces count vertices from 1 and all turn outward when
// the front has the smaller y.
void Sketcher::AddBox(const Numbers& n) {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    for (const double y : {n[kFront], n[kBack]})
        for (const PathVertex& corner : Rectangle(n))
            mesh->vertices.emplace_back(corner.point.x, y, corner.point.y);
    mesh->faces = {{1, 2, 3, 4}, {8, 7, 6, 5}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 8, 4}, {4, 8, 5, 1}};
    Add(std::move(mesh));
}

// The bars are one body, so that they meet as one piece instead of as boxes that touch.
void Sketcher::AddFrame(const Numbers& n) {
    const auto opening = [&]() -> Numbers {
        if (n.size() != kBarredFrameNumbers) return Numbers(n.begin() + kOpening, n.end());
        const double bar = n[kBarWidth];
        // For a frame of 0 0 900 2100 with bars of 50 the opening is 50 50 850 2050.
        return {n[kLeft] + bar, n[kBottom] + bar, n[kRight] - bar, n[kTop] - bar};
    };
    Path inside = Rectangle(opening());
    // Rectangle runs anticlockwise, but AddPrism wants its holes clockwise.
    std::ranges::reverse(inside);
    AddPrism({Rectangle(n), inside}, n[kFront], n[kBack]);
}

// As a frame of the bar's width without its bottom bar: the two jambs and the head of a door, one body.
void Sketcher::AddDoorFrame(const Numbers& n) {
    const auto [left, bottom, right, top, front, back, bar] = std::array{n[0], n[1], n[2], n[3], n[4], n[5], n[6]};
    // A single ring is enough, since the opening reaches the bottom edge and is no hole. With 0 0
    // 900 2100 and a bar of 50, the jambs are 50 wide and the head lies between 2050 and 2100.
    AddPrism({{{{left, bottom}},
               {{left + bar, bottom}},
               {{left + bar, top - bar}},
               {{right - bar, top - bar}},
               {{right - bar, bottom}},
               {{right, bottom}},
               {{right, top}},
               {{left, top}}}},
             front, back);
}

// A closed body over loops drawn as seen from the front (the first anticlockwise, the holes clockwise), reaching from
// the y of the front to that of the back. The ends are cut into triangles whose inner edges are hidden.
void Sketcher::AddPrism(const std::vector<Path>& rings, double front, double back) {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    // Vertex indices from 0, one list for each ring: first all rings of the front, then the same
    // rings of the back. For a frame, 0 and 1 are the outer and inner ring in front, 2 and 3 those
    // behind.
    std::vector<std::vector<int>> corners;
    for (const double y : {front, back})
        for (const Path& ring : rings) {
            corners.emplace_back();
            for (const PathVertex& corner : ring) {
                corners.back().push_back(static_cast<int>(mesh->vertices.size()));
                mesh->vertices.emplace_back(corner.point.x, y, corner.point.y);
            }
        }
    const std::size_t count = rings.size();
    // Tells whether two vertices are neighbours on an outline, counting the step from last to
    // first. Each vertex belongs to one ring only, so the ring that holds the first vertex settles
    // it.
    const auto onRing = [&](int a, int b) {
        for (const std::vector<int>& ring : corners) {
            const auto at = std::ranges::find(ring, a);
            if (at == ring.end()) continue;
            const std::size_t i = static_cast<std::size_t>(at - ring.begin());
            return ring[(i + 1) % ring.size()] == b || ring[(i + ring.size() - 1) % ring.size()] == b;
        }
        return false;
    };
    for (int end = 0; end < 2; ++end) {
        const std::vector<std::vector<int>> cap(corners.begin() + end * count, corners.begin() + (end + 1) * count);
        // Points out of the body. With the front at 0 and the back at 100 the front end faces -y
        // and the back end +y; when the front has the greater y, both are swapped.
        const AcGeVector3d normal = (end == 0) == (front < back) ? -AcGeVector3d::kYAxis : AcGeVector3d::kYAxis;
        for (const std::array<int, 3>& t : TriangulateRings(mesh->vertices, cap, normal)) {
            // The fourth number stays 0, which marks a triangle. A negative number hides the edge
            // that starts at that vertex, so index 5 becomes 6 on the outline and -6 inside the
            // cap. Counting from 1 also gives every vertex a number that can carry a sign.
            std::array<int, 4> face{};
            for (int k = 0; k < 3; ++k)
                face[k] = onRing(t[k], t[(k + 1) % 3]) ? t[k] + 1 : -(t[k] + 1);
            mesh->faces.push_back(face);
        }
    }
    // One quadrilateral for each edge of each ring, including the edge that closes it. The same i
    // names matching corners in front and behind because both ends were filled from the same
    // rings. As holes run the other way round, their walls face into the opening.
    for (std::size_t r = 0; r < count; ++r) {
        const std::vector<int>& f = corners[r];
        const std::vector<int>& b = corners[count + r];
        for (std::size_t i = 0; i < f.size(); ++i) {
            const std::size_t j = (i + 1) % f.size();
            mesh->faces.push_back({f[i] + 1, b[i] + 1, b[j] + 1, f[j] + 1});
        }
    }
    Add(std::move(mesh));
}

}  // namespace

std::optional<SketchPreview> DrawSketch(const CString& text, AcDbDatabase& database, const StyleLoader& loadStyle) {
    Sketcher sketcher(database, loadStyle);
    for (const CString& line : text.Tokens(L"\r\n")) {
        const Words words = line.Tokens();
        // Blank lines have no words and are skipped. An empty text therefore succeeds with the
        // default preview.
        if (!words.empty() && !sketcher.Run(words.front(), {words.begin() + 1, words.end()})) return std::nullopt;
    }
    return sketcher.preview;
}
