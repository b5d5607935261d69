/*
 * Each line of text is cut into plain and raised spans, and measuring, wrapping and drawing all
 * work from those same spans. LineBox places a line round the origin according to the alignment.
 * Box, and through it the mask, joins these boxes, while DrawLine starts its pen at the lower left
 * corner of one. Callers move the result into place with a transformation such as that of
 * PlacedAt.
 */
#include "package/entities/annotation/lettering.h"

#include <algorithm>

#include "host/db/text.h"
#include "package/entities/entity_base.h"
#include "package/services/config.h"

namespace {

// In text heights.
constexpr double kSuperscriptSize = 0.6;
constexpr double kSuperscriptRise = 0.5;
constexpr double kMaskMargin = 0.2;

constexpr wchar_t kSuperscriptSwitch[] = L"^U";
constexpr int kSwitchLength = 2;
constexpr int kAlignmentsInARow = 3;

struct Span {
    CString text;
    bool raised = false;

    double Size() const { return raised ? kSuperscriptSize : 1; }
};

// Each switch starts a new span, so spans with an odd index are raised: "m^U2^U" gives "m", a
// raised "2" and an empty plain span. The loop also runs when `from` equals the length, so even an
// empty line has one span and back() is valid.
std::vector<Span> SpansOf(const CString& line) {
    std::vector<Span> spans;
    for (int from = 0; from <= line.GetLength();) {
        const int found = line.Find(kSuperscriptSwitch, from);
        const int end = found < 0 ? line.GetLength() : found;
        spans.push_back({ExpandTextCodes(line.Mid(from, end - from)), spans.size() % 2 == 1});
        from = end + kSwitchLength;
    }
    return spans;
}

bool IsIdeograph(wchar_t character) {
    constexpr wchar_t kFirstIdeograph = 0x2E80;
    return character >= kFirstIdeograph;
}

// `at` must lie between 1 and the length less one. Spaces stay at the end of the line they close,
// and a switch stays with the text before it. Raised text is not broken because each line is
// parsed afresh, and its second half would come out unraised.
bool MayBreakBefore(const CString& text, int at) {
    const std::wstring_view closing = L" ^),.，。、；：！？）";
    if (text[at - 1] == L'(' || text[at - 1] == L'（' || closing.find(text[at]) != closing.npos) return false;
    if (SpansOf(text.Left(at)).back().raised) return false;
    return text[at - 1] == L' ' || IsIdeograph(text[at - 1]) || IsIdeograph(text[at]);
}

// A word that is too long sticks out.
void WrapParagraph(const CString& text, double height, double width, std::vector<CString>& lines) {
    int start = 0;
    int lastBreak = 0;
    // Greedy wrapping: a line is closed at the last permitted break once the text up to the next
    // one is too wide. If "aa bb" fits but "aa bb cc" does not, the lines are "aa bb" and "cc". An
    // empty paragraph still gives one empty line.
    const auto upTo = [&](int end) { return text.Mid(start, end - start).TrimRight(); };
    for (int at = 1; width > 0 && at <= text.GetLength(); ++at) {
        if (at < text.GetLength() && !MayBreakBefore(text, at)) continue;
        if (lastBreak > start && LetteringWidth(upTo(at), height) > width + KyvGeLib::g_fZero) {
            lines.push_back(upTo(lastBreak));
            start = lastBreak;
        }
        lastBreak = at;
    }
    lines.push_back(text.Mid(start));
}

AcDbExtents LineBox(const Lettering& lettering, int index) {
    // The alignment becomes 0 to 8, its remainder by 3 the column and its quotient the row. Bottom
    // center is 7: column 1 shifts the line left by half its width, and row 2 lifts the block
    // until its last line stands on the X axis.
    const int place = std::clamp<int>(lettering.alignment, kAlignTopLeft, kAlignBottomRight) - kAlignTopLeft;
    const double pitch = lettering.height * (1 + lettering.gap);
    const double allLines = lettering.height + pitch * static_cast<double>(lettering.lines.size() - 1);
    const double width = LetteringWidth(lettering.lines[index], lettering.height);
    const double left = -width * (place % kAlignmentsInARow) / 2;
    const double top = allLines * (place / kAlignmentsInARow) / 2 - pitch * index;
    return {{left, top - lettering.height}, {left + width, top}};
}

}  // namespace

AcDbExtents Lettering::Box() const {
    AcDbExtents box;
    for (int i = 0; i < std::ssize(lines); ++i)
        box.addExt(LineBox(*this, i));
    return box;
}

void Lettering::Draw(DrawSink& sink) const {
    for (int i = 0; i < std::ssize(lines); ++i)
        DrawLine(sink, i);
}

void Lettering::DrawLine(DrawSink& sink, int index) const {
    AcGePoint3d pen = LineBox(*this, index).minPoint();
    for (const Span& span : SpansOf(lines[index])) {
        // In a text 3.5 high, a superscript is 2.1 high and stands 1.75 above the foot of the
        // line.
        const AcGeVector3d rise(0, span.raised ? height * kSuperscriptRise : 0);
        const TextRun run{.text = span.text, .origin = pen + rise, .height = height * span.Size(), .style = style};
        sink.Text(run);
        pen.x += run.width();
    }
}

void Lettering::DrawMask(DrawSink& sink) const {
    if (!lines.empty()) sink.Mask({ToPath(TGGeRectAngle(Box().Grown(height * kMaskMargin)).AsPoly2D())});
}

double LetteringWidth(const CString& line, double height) {
    double width = 0;
    for (const Span& span : SpansOf(line))
        width += TextWidth(span.text, height * span.Size());
    return width;
}

std::vector<CString> BreakIntoLines(const CString& text, double height, double width) {
    std::vector<CString> lines;
    for (CString paragraph : text.Split(L'\n'))
        WrapParagraph(paragraph.TrimRight(L"\r"), height, width, lines);
    return lines;
}

double PaperScale(const AcDbEntity& entity) {
    return TEntityBase::Cast(&entity)->GetPScale();
}

AcGeMatrix3d PlacedAt(const AcGePoint3d& point, double rotation) {
    // The rotation is applied first, about the origin of the Lettering, and the result is then
    // moved to the point.
    return AcGeMatrix3d::translation(point.asVector()) * AcGeMatrix3d::rotation(rotation);
}

double MapTextRotation(double rotation, const AcGeMatrix3d& matrix) {
    const double mapped = matrix.MapAngle(rotation);
    // Directions beyond 90° and up to 270° count as upside down; the tolerance keeps 90° itself
    // out. A text at 0° mirrored to 180° is turned back to 0°, but one that is merely rotated to
    // 180° stays so.
    const bool upsideDown = WrapAngle(mapped - kHalfPi - KyvGeLib::_angSnap) < kPi;
    return matrix.MirrorsPlan() && upsideDown ? WrapAngle(mapped + kPi) : mapped;
}
