/*
 * Gathers what a view shows as primitives with a frame round them, and carries them to a text file
 * and back. MakeSlide collects them, WriteSlide puts out a signature, the view's numbers, a record
 * for each primitive and an end word, and ParseSlide reads the same sequence for PaintSlide to
 * draw. The format is spelled out once in the writing functions and once in the reading ones, so a
 * field changed in one has to change at the same place in the other.
 */
#include "host/ui/paint/slide.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <sstream>

#include "host/db/database.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

constexpr char kSignature[] = "varnel-slide 1";
constexpr char kEnd[] = "end";
// Significant digits, not decimals: a third is written as 0.3333333333333.
constexpr int kDigits = 13;
constexpr size_t kMostPatternStrokes = 5000;
// In the order of Primitive::Kind.
constexpr std::array<std::string_view, 8> kKindNames{"path", "fill", "pattern", "mask",
                                                     "face", "text", "point",   "pick"};

void AddPatternStrokes(const Primitive& pattern, std::vector<Primitive>& primitives) {
    std::vector<AcGePoint3d> pairs;
    PatternSegments(pattern, pairs, kMostPatternStrokes);
    // Each two points in a row make one stroke; an odd last point would be left out.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        Primitive& stroke = primitives.emplace_back();
        stroke.traits.color = pattern.traits.color;
        stroke.path = {{pairs[i]}, {pairs[i + 1]}};
    }
}

// The part common to both boxes: (-5, 0) to (3, 4) and (0, 0) to (10, 10) give (0, 0) to (3, 4).
// Boxes that do not meet give b, never an inverted box.
AcDbExtents Overlap(const AcDbExtents& a, const AcDbExtents& b) {
    if (!a.Intersects2d(b)) return b;
    return {{std::max(a.minPoint().x, b.minPoint().x), std::max(a.minPoint().y, b.minPoint().y)},
            {std::min(a.maxPoint().x, b.maxPoint().x), std::min(a.maxPoint().y, b.maxPoint().y)}};
}

void WriteNumbers(std::ostream& out, std::initializer_list<double> numbers) {
    for (const double number : numbers)
        out << ' ' << number;
}

void WritePath(std::ostream& out, const Path& path) {
    out << ' ' << path.size();
    for (const auto& [point, angle] : path)
        WriteNumbers(out, {point.x, point.y, point.z, angle});
}

void WritePrimitive(std::ostream& out, const Primitive& primitive) {
    // Only the colour and the hidden edges are hexadecimal; the stream has to be back in decimal
    // before the counts that follow.
    out << kKindNames[static_cast<size_t>(primitive.kind)] << ' ' << std::hex << primitive.traits.color.rgb() << ' '
        << primitive.hiddenEdges << std::dec << ' ' << primitive.closed << ' ' << primitive.width << ' '
        << primitive.loops.size();
    WritePath(out, primitive.path);
    for (const Path& loop : primitive.loops)
        WritePath(out, loop);
    if (primitive.kind == Primitive::Kind::Text) {
        const TextRun& run = primitive.text;
        WriteNumbers(out, {run.origin.x, run.origin.y, run.origin.z});
        WriteNumbers(out, {run.height, run.rotation, run.widthFactor, run.oblique});
        // Quoting keeps spaces in the text and escapes its quotes and backslashes, so that it
        // reads back as one field.
        out << ' ' << run.mirrored << ' ' << std::quoted(run.text.Utf8());
    }
    out << '\n';
}

Path ReadPath(std::istream& in) {
    size_t count = 0;
    in >> count;
    Path path;
    PathVertex vertex;
    // The count comes from the file, so nothing is reserved for it: the path grows only by
    // vertices really read, and a count too large ends in a failed stream.
    while (path.size() < count && in >> vertex.point.x >> vertex.point.y >> vertex.point.z >> vertex.angle) {
        if (std::abs(vertex.angle) > kTwoPi) in.setstate(std::ios::failbit);
        path.push_back(vertex);
    }
    return path;
}

// Leaves the stream failed when the record is damaged.
Primitive ReadPrimitive(std::istream& in, const std::string& kindName) {
    Primitive primitive;
    const auto kind = std::ranges::find(kKindNames, kindName);
    primitive.kind = static_cast<Primitive::Kind>(kind - kKindNames.begin());
    // An unknown word gives an index past the names, which this failure keeps from being used.
    // Patterns are refused too, because MakeSlide stores their strokes instead.
    if (kind == kKindNames.end() || primitive.kind == Primitive::Kind::Pattern) in.setstate(std::ios::failbit);
    unsigned rgb = 0;
    size_t loops = 0;
    in >> std::hex >> rgb >> primitive.hiddenEdges >> std::dec >> primitive.closed >> primitive.width >> loops;
    // Red is in the highest byte: ff8000 gives 255, 128, 0.
    primitive.traits.color.setRGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    primitive.path = ReadPath(in);
    while (in && primitive.loops.size() < loops)
        primitive.loops.push_back(ReadPath(in));
    if (primitive.kind == Primitive::Kind::Text) {
        TextRun& run = primitive.text;
        std::string text;
        in >> run.origin.x >> run.origin.y >> run.origin.z >> run.height >> run.rotation >> run.widthFactor >>
            run.oblique >> run.mirrored >> std::quoted(text);
        run.text = CString::FromUtf8(text);
    }
    return primitive;
}

}  // namespace

Slide MakeSlide(const AcDbDatabase& database, const View& view, double aspect) {
    const AcGePoint3d center(view.centerX, view.centerY);
    // A height of 10 and an aspect of 1.5 give a window 15 wide and 10 high round the centre.
    const AcGeVector3d half(view.height * aspect / 2, view.height / 2);
    const AcDbExtents window(center - half, center + half);
    const AcGeMatrix3d toDisplay = view.WorldToDisplay();
    Slide slide{view, {}, {}};
    DrawEntities(database.entities(), OptionsFor(view), [&](const Primitive& primitive) {
        AcDbExtents box;
        AddDisplayExtents(primitive, toDisplay, box);
        if (!box.Intersects2d(window)) return;
        // The whole box counts here, even what lies outside the window; Overlap trims the sum at
        // the end. The primitives themselves are kept uncut and untransformed, so painting needs
        // the view's direction and twist again.
        slide.frame.addExt(box);
        if (primitive.kind == Primitive::Kind::Pattern) return AddPatternStrokes(primitive, slide.primitives);
        slide.primitives.push_back(primitive);
    });
    slide.frame = Overlap(slide.frame, window);
    return slide;
}

FileResult WriteSlide(const Slide& slide, const CString& path) {
    std::ostringstream out;
    out << std::setprecision(kDigits) << kSignature << '\n';
    const AcGeVector3d& direction = slide.view.direction;
    const AcGePoint3d low = slide.frame.minPoint();
    const AcGePoint3d high = slide.frame.maxPoint();
    WriteNumbers(out, {direction.x, direction.y, direction.z, slide.view.twist, low.x, low.y, high.x, high.y});
    out << '\n';
    for (const Primitive& primitive : slide.primitives)
        WritePrimitive(out, primitive);
    out << kEnd << '\n';
    return WriteWholeFile(path, out.str());
}

std::optional<Slide> ReadSlide(const CString& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? ParseSlide(*bytes) : std::nullopt;
}

std::optional<Slide> ParseSlide(const std::string& bytes) {
    if (!bytes.starts_with(kSignature)) return std::nullopt;
    std::istringstream in(bytes.substr(std::string_view(kSignature).size()));
    Slide slide;
    AcGeVector3d& direction = slide.view.direction;
    AcGePoint3d low;
    AcGePoint3d high;
    in >> direction.x >> direction.y >> direction.z >> slide.view.twist >> low.x >> low.y >> high.x >> high.y;
    if (direction.isZeroLength()) return std::nullopt;
    slide.frame = {low, high};
    // A damaged record leaves the stream failed, so the next word cannot be read and the loop ends
    // without a slide. A file cut short ends the same way, as only the end word returns one.
    for (std::string word; in >> word;) {
        if (word == kEnd) return slide;
        slide.primitives.push_back(ReadPrimitive(in, word));
    }
    return std::nullopt;
}

void PaintSlide(CDC& dc, const Slide& slide) {
    PaintFitted(dc, slide.primitives, slide.view, slide.frame);
}
