#include "host/db/text.h"

#include <algorithm>
#include <cwctype>

#include "host/db/fields.h"
#include "host/db/plane.h"

namespace {

constexpr double kLinePitch = 5.0 / 3;  // of paragraphs, in text heights

bool IsWide(wchar_t character) {
    constexpr wchar_t kFirstWide = 0x2E80;
    return character >= kFirstWide;
}

bool IsOneOf(wchar_t character, std::wstring_view characters) {
    return characters.find(character) != std::wstring_view::npos;
}

// Shows `shown` with the text's place, size and style.
void DrawAs(const AcDbText& text, const CString& shown, DrawSink& sink) {
    const bool stretched = text.horizontalMode == AcDb::kTextAlign || text.horizontalMode == AcDb::kTextFit;
    const bool plain = text.horizontalMode == AcDb::kTextLeft && text.verticalMode == AcDb::kTextBase;
    TextRun run{ExpandTextCodes(shown),
                EnterPlane(sink, text.normal, plain || stretched ? text.position : text.alignmentPoint),
                text.height,
                text.rotation + (text.mirroredInX ? kPi : 0),
                text.widthFactor > 0 ? text.widthFactor : 1,
                text.oblique,
                text.mirroredInX != text.mirroredInY,
                text.textStyle};
    if (stretched) {
        const double length = text.position.distanceTo(text.alignmentPoint);
        if (length > 0 && run.width() > 0)
            (text.horizontalMode == AcDb::kTextFit ? run.widthFactor : run.height) *= length / run.width();
        return sink.Text(run);
    }
    if (text.horizontalMode == AcDb::kTextMid) return sink.Text(run, TextAlignX::Center, TextAlignY::Middle);
    sink.Text(run, TextAlignX(std::clamp<int>(text.horizontalMode, 0, AcDb::kTextRight)),
              TextAlignY(std::clamp<int>(text.verticalMode, 0, AcDb::kTextTop)));
}

// Appends what the formatting code after the backslash at `at` shows, and returns the place of its last character.
int ReadFormatCode(const CString& contents, int at, CString& plain) {
    const wchar_t code = contents[at + 1];
    if (IsOneOf(code, L"ACcFfHQTWpS")) {
        const int found = contents.Find(L';', at);
        const int end = found < 0 ? contents.GetLength() : found;
        if (code == L'S')
            for (const wchar_t c : contents.Mid(at + 2, end - at - 2))
                plain += IsOneOf(c, L"^#") ? L'/' : c;
        return end;
    }
    if (IsOneOf(code, L"PNX"))
        plain += L'\n';
    else if (code == L'~')
        plain += L' ';
    else if (code != 0 && !IsOneOf(code, L"LlOoKk"))
        plain += code;
    return at + 1;
}

// Breaks after blanks and round Chinese characters. A word that is too long sticks out.
void Wrap(const CString& paragraph, double height, double width, std::vector<CString>& lines) {
    int start = 0;
    int lastBreak = 0;
    double used = 0;
    for (int i = 0; i < paragraph.GetLength(); ++i) {
        const wchar_t c = paragraph[i];
        if (IsWide(c) || IsWide(paragraph[i - 1]) || paragraph[i - 1] == L' ') lastBreak = i;
        used += CharacterWidth(c, height);
        if (used <= width + KyvGeLib::g_distZero || c == L' ' || lastBreak <= start) continue;
        lines.push_back(paragraph.Mid(start, lastBreak - start).TrimRight());
        start = lastBreak;
        used = TextWidth(paragraph.Mid(start, i + 1 - start), height);
    }
    lines.push_back(paragraph.Mid(start));
}

}  // namespace

double CharacterWidth(wchar_t character, double height) {
    if (IsWide(character) || IsOneOf(character, L"MWmw@%")) return height;
    if (IsOneOf(character, L" .,:;!|'`ijlIt()[]²³°")) return height * 0.4;
    return height * (character >= L'A' && character <= L'Z' ? 0.8 : 0.7);
}

double TextWidth(const CString& text, double height, double widthFactor) {
    double width = 0;
    for (const wchar_t character : text)
        width += CharacterWidth(character, height);
    return width * widthFactor;
}

double TextRun::width() const {
    return TextWidth(text, height, widthFactor);
}

CString ExpandTextCodes(const CString& text) {
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t code = text[i] == L'%' && text[i + 1] == L'%' ? wchar_t(std::towlower(text[i + 2])) : 0;
        if (std::iswdigit(code) && std::iswdigit(text[i + 3]) && std::iswdigit(text[i + 4])) {
            if (const int number = text.Mid(i + 2, 3).ToInt()) shown += wchar_t(number);
            i += 4;
        } else if (IsOneOf(code, L"dcp%uo")) {
            const std::size_t symbol = std::wstring_view(L"dcp%").find(code);
            if (symbol != std::wstring_view::npos) shown += L"°Ø±%"[symbol];
            i += 2;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// ---- Single lines

void AcDbText::Draw(DrawSink& sink) const {
    DrawAs(*this, textString, sink);
}

void AcDbText::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("text", textString);
    fields("position", position);
    fields("alignmentPoint", alignmentPoint);
    fields("height", height);
    fields("rotation", rotation);
    fields("widthFactor", widthFactor);
    fields("oblique", oblique);
    fields("horizontalMode", horizontalMode);
    fields("verticalMode", verticalMode);
    fields("mirroredInX", mirroredInX);
    fields("mirroredInY", mirroredInY);
    fields("style", textStyle);
    fields("normal", normal);
    fields("thickness", thickness);
}

void AcDbText::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    const TextRun placed = TransformedRun({{}, {}, height, rotation, widthFactor, 0, mirroredInY, {}}, map.inPlane);
    position.transformBy(matrix);
    alignmentPoint.transformBy(matrix);
    height = placed.height;
    rotation = placed.rotation;
    widthFactor = placed.widthFactor;
    mirroredInY = placed.mirrored;
    map.ApplyTo(*this);
}

void AcDbAttribute::Draw(DrawSink& sink) const {
    if (flags & kInvisible) return;
    if (mtext)
        mtext->Draw(sink);
    else
        AcDbText::Draw(sink);
}

void AcDbAttribute::Fields(FieldVisitor& fields) {
    AcDbText::Fields(fields);
    fields("tag", tag);
    fields("flags", flags);
    fields("mtext", mtext);
}

void AcDbAttribute::transformBy(const AcGeMatrix3d& matrix) {
    AcDbText::transformBy(matrix);
    if (mtext) mtext->transformBy(matrix);
}

void AcDbAttributeDefinition::Draw(DrawSink& sink) const {
    if (!(flags & kConstant))
        DrawAs(*this, tag, sink);
    else if (!(flags & kInvisible))
        AcDbText::Draw(sink);
}

void AcDbAttributeDefinition::Fields(FieldVisitor& fields) {
    AcDbText::Fields(fields);
    fields("tag", tag);
    fields("flags", flags);
    fields("prompt", prompt);
}

// ---- Paragraphs

CString AcDbMText::text() const {
    CString plain;
    for (int i = 0; i < contents.GetLength(); ++i) {
        if (contents[i] == L'\\')
            i = ReadFormatCode(contents, i, plain);
        else if (!IsOneOf(contents[i], L"{}\r"))
            plain += contents[i];
    }
    return ExpandTextCodes(plain);
}

std::vector<CString> AcDbMText::lines() const {
    if (!(width > 0)) return text().Split(L'\n');
    std::vector<CString> wrapped;
    for (const CString& paragraph : text().Split(L'\n'))
        Wrap(paragraph, textHeight, width, wrapped);
    return wrapped;
}

void AcDbMText::Draw(DrawSink& sink) const {
    const auto all = lines();
    const int place = std::clamp<int>(attachment, kTopLeft, kBottomRight) - kTopLeft;
    const double pitch = textHeight * kLinePitch * lineSpacingFactor;
    const double totalHeight = textHeight + pitch * (double(all.size()) - 1);
    const AcGeVector3d up = AcGeVector3d::FromAngle(rotation).Left();
    TextRun run{{}, EnterPlane(sink, normal, location), textHeight, rotation, 1, 0, false, textStyle};
    run.origin += up * (totalHeight * (place / 3) / 2);
    for (const CString& line : all) {
        run.text = line;
        sink.Text(run, TextAlignX(place % 3), TextAlignY::Top);
        run.origin -= up * pitch;
    }
}

void AcDbMText::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("contents", contents);
    fields.Derived("text", text());
    fields("position", location);
    fields("normal", normal);
    fields("height", textHeight);
    fields("width", width);
    fields("rotation", rotation);
    fields("lineSpacing", lineSpacingFactor);
    fields("attachment", attachment);
    fields("style", textStyle);
}

// Paragraphs cannot be stored backwards; a mirror leaves them readable, in the mirrored box.
void AcDbMText::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    const TextRun placed = TransformedRun({{}, {}, textHeight, rotation, 1, 0, false, {}}, map.inPlane);
    location.transformBy(matrix);
    normal = map.normal;
    width *= (map.inPlane * AcGeVector3d::FromAngle(rotation)).length();
    textHeight = placed.height;
    rotation = placed.mirrored ? WrapAngle(placed.rotation + kPi) : placed.rotation;
    if (placed.mirrored) attachment = AttachmentPoint(attachment + 2 - (attachment - kTopLeft) % 3 * 2);
}
