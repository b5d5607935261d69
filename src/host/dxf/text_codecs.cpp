// Texts, attributes and block references.
#include <algorithm>

#include "host/db/block_reference.h"
#include "host/dxf/codec.h"

namespace dxf {
namespace {

// Bits of group 71 in a text or attribute.
enum TextFlag { kBackwards = 2, kUpsideDown = 4 };
// A text holds its vertical mode in 73, an attribute in 74, which is why ReadTextValues is told
// the code.
constexpr int kTextVerticalCode = 73;
constexpr int kAttributeVerticalCode = 74;

template <class Enum>
Enum ReadEnum(Groups in, int code, Enum first, Enum last) {
    // A missing group gives the first value and one out of range the nearest, so the cast never
    // makes a value outside the two limits.
    return static_cast<Enum>(std::clamp<int>(in.Int(code, first), first, last));
}

void ReadTextValues(AcDbText& text, const Source& in, int verticalCode) {
    // Read first, because both points below are converted to world coordinates with it.
    text.normal = in.Normal();
    text.thickness = in.Real(39);
    text.textString = in.Text(1);
    text.position = ToWorld(in.Point(10), text.normal);
    // WriteTextValues leaves this point out for text that is left aligned on its baseline. The
    // position then stands in for it.
    text.alignmentPoint = in.Find(11) ? ToWorld(in.Point(11), text.normal) : text.position;
    // A missing height leaves the one that the new object came with.
    text.height = in.Real(40, text.height);
    text.widthFactor = in.Real(41, 1);
    text.rotation = ReadAngle(in, 50);
    text.oblique = ReadAngle(in, 51);
    text.textStyle = in.names.Id(SymbolTable::TextStyle, in.Word(7));
    text.mirroredInX = in.Int(71) & kBackwards;
    text.mirroredInY = in.Int(71) & kUpsideDown;
    text.horizontalMode = ReadEnum(in, 72, AcDb::kTextLeft, AcDb::kTextFit);
    text.verticalMode = ReadEnum(in, verticalCode, AcDb::kTextBase, AcDb::kTextTop);
}

void WriteTextValues(const AcDbText& text, GroupWriter& out) {
    out.Raw(kSubclass, "AcDbText");
    WriteThickness(out, text.thickness);
    out.Point(10, ToPlane(text.position, text.normal));
    out.Real(40, text.height);
    out.Text(1, text.textString);
    WriteAngle(out, 50, text.rotation);
    out.Real(41, text.widthFactor);
    if (text.oblique != 0) WriteAngle(out, 51, text.oblique);
    WriteName(out, 7, text.textStyle, L"Standard");
    out.Int(71, (text.mirroredInX ? kBackwards : 0) | (text.mirroredInY ? kUpsideDown : 0));
    out.Int(72, text.horizontalMode);
    // Only other alignments need the second point.
    if (text.horizontalMode != AcDb::kTextLeft || text.verticalMode != AcDb::kTextBase)
        out.Point(11, ToPlane(text.alignmentPoint, text.normal));
    WriteNormal(out, text.normal);
}

void ReadText(AcDbText& text, const Source& in) {
    ReadTextValues(text, in, kTextVerticalCode);
}

void WriteText(const AcDbText& text, Target& to) {
    WriteTextValues(text, to.out);
    // The marker appears twice in a text: the vertical mode belongs to the second part, behind the
    // values that attributes share.
    to.out.Raw(kSubclass, "AcDbText");
    to.out.Int(kTextVerticalCode, text.verticalMode);
}

// Declared ahead because a multi-line attribute writes its paragraphs with it.
void WriteMTextValues(const AcDbMText& text, GroupWriter& out);

// A multi-line attribute says so in its type, and its paragraphs follow as an embedded object.
constexpr int kAttributeTypeCode = 71;
constexpr int kMultiLineAttribute = 2;

template <class Attribute>
void ReadAttribute(Attribute& attribute, const Source& in) {
    // The groups after the tag use codes of the text again, for an attribute of several lines.
    const bool hasSubclasses = in.Find(kSubclass);
    // With markers, only the groups before the tag are read as text. A record without them is read
    // whole.
    ReadTextValues(attribute, {hasSubclasses ? in.Before(kName) : Groups(in), {}, in.names}, kAttributeVerticalCode);
    // Read again from the full record, since this group follows the tag and the shortened source
    // above does not reach it.
    attribute.verticalMode = ReadEnum(in, kAttributeVerticalCode, AcDb::kTextBase, AcDb::kTextTop);
    attribute.tag = in.Text(kName);
    attribute.flags = in.Int(kFlags);
}

template <class Attribute>
void WriteTag(const Attribute& attribute, Target& to) {
    to.out.Text(kName, attribute.tag);
    to.out.Int(kFlags, attribute.flags);
    to.out.Int(kAttributeVerticalCode, attribute.verticalMode);
    // Looked for only behind the tag, and copied as it was read because the attribute has no field
    // for it.
    if (const Group* locked = to.kept.From(kName).Find(280)) to.out.Raw(*locked);
}

void WriteAttribute(const AcDbAttribute& attribute, Target& to) {
    WriteTextValues(attribute, to.out);
    to.out.Raw(kSubclass, "AcDbAttribute");
    WriteTag(attribute, to);
    // A single-line attribute ends here. For the other kind the type must come before the embedded
    // marker, and the paragraph values after it.
    if (!attribute.mtext) return;
    to.out.Int(kAttributeTypeCode, kMultiLineAttribute);
    to.out.Raw(kEmbeddedObject, "Embedded Object");
    WriteMTextValues(*attribute.mtext, to.out);
}

void ReadDefinition(AcDbAttributeDefinition& definition, const Source& in) {
    ReadAttribute(definition, in);
    definition.prompt = in.Text(3);
}

void WriteDefinition(const AcDbAttributeDefinition& definition, Target& to) {
    WriteTextValues(definition, to.out);
    // Prompt and tag follow this marker, so ReadAttribute still finds the text values in front of
    // the tag.
    to.out.Raw(kSubclass, "AcDbAttributeDefinition");
    to.out.Text(3, definition.prompt);
    WriteTag(definition, to);
}

void ReadMText(AcDbMText& text, const Source& in) {
    // Pieces in group 3 come first and group 1 holds the rest. They are joined before decoding, so
    // that a sequence divided between two pieces is still read as one.
    std::string contents;
    for (const Group& group : in)
        if (group.code == 3) contents += group.value;
    if (const Group* last = in.Find(1)) contents += last->value;
    text.contents = DecodeValue(contents);
    text.location = in.Point(10);
    text.normal = in.Normal();
    text.textHeight = in.Real(40, text.textHeight);
    text.width = in.Real(41);
    // A direction vector wins over the angle. It is given in world coordinates and must be brought
    // into the text's plane before its angle means a rotation.
    text.rotation = in.Find(11) ? ToPlane(in.Point(11), text.normal).asVector().Angle() : ReadAngle(in, 50);
    text.lineSpacingFactor = in.Real(44, 1);
    text.attachment = ReadEnum(in, 71, AcDbMText::kTopLeft, AcDbMText::kBottomRight);
    text.textStyle = in.names.Id(SymbolTable::TextStyle, in.Word(7));
}

// Splits long contents so that ReadMText can join them again: 600 plain letters become two groups
// 3 of 250 bytes and a group 1 of 100. The text is taken by value because the line breaks are
// replaced in it.
void WriteContents(CString contents, GroupWriter& out) {
    constexpr std::size_t kPieceBytes = 250;
    contents.Replace(L"\n", L"\\P");
    const std::string encoded = EncodeValue(contents);
    std::string_view rest = encoded;
    while (rest.size() > kPieceBytes) {
        std::size_t size = kPieceBytes;
        // A cut must fall neither inside a UTF-8 character, whose later bytes start with the bits
        // 10, nor between a caret and the character it belongs to. The byte at the cut exists, as
        // the rest is longer than a piece.
        const auto cutsCharacter = [&] { return (rest[size] & 0xC0) == 0x80 || rest[size - 1] == '^'; };
        // Stops at one byte, so each round takes something and the outer loop ends.
        while (size > 1 && cutsCharacter())
            --size;
        out.Raw(3, rest.substr(0, size));
        rest.remove_prefix(size);
    }
    // Written even when nothing is left, so empty contents still have their group.
    out.Raw(1, rest);
}

// Writes no marker, because MTEXT and the embedded object of an attribute each put their own in
// front.
void WriteMTextValues(const AcDbMText& text, GroupWriter& out) {
    out.Point(10, text.location);
    out.Real(40, text.textHeight);
    out.Real(41, text.width);
    out.Int(71, text.attachment);
    WriteContents(text.contents, out);
    WriteName(out, 7, text.textStyle, L"Standard");
    WriteNormal(out, text.normal);
    // The rotation goes out as a unit vector in world coordinates, the form that ReadMText
    // prefers: 90 degrees in the ground plane is the vector 0, 1, 0.
    out.Point(11, ToWorld(AcGePoint3d().Polar(text.rotation, 1), text.normal));
    out.Real(44, text.lineSpacingFactor);
}

void WriteMText(const AcDbMText& text, Target& to) {
    to.out.Raw(kSubclass, "AcDbMText");
    WriteMTextValues(text, to.out);
}

void ReadReference(AcDbBlockReference& reference, const Source& in) {
    reference.blockTableRecord = in.names.Id(SymbolTable::Block, in.Word(kName));
    reference.normal = in.Normal();
    reference.position = ToWorld(in.Point(10), reference.normal);
    reference.scaleFactors = {in.Real(41, 1), in.Real(42, 1), in.Real(43, 1)};
    reference.rotation = ReadAngle(in, 50);
    // A missing or zero count means a single column, and the same goes for rows below.
    reference.columns = std::max(in.Int(70), 1);
    reference.rows = std::max(in.Int(71), 1);
    reference.columnSpacing = in.Real(44);
    reference.rowSpacing = in.Real(45);
    // Whether attributes follow is told by their records, and written so; a flag that is neither is damaged.
    if (!HoldsFlag(in, 66)) in.Reset(66);
}

void WriteReference(const AcDbBlockReference& reference, Target& to) {
    // More than one column or row makes the reference an array, with another marker and four more
    // groups.
    const bool isArray = reference.columns > 1 || reference.rows > 1;
    to.out.Raw(kSubclass, isArray ? "AcDbMInsertBlock" : "AcDbBlockReference");
    if (!reference.attributes.empty()) to.out.Int(66, 1);
    WriteName(to.out, kName, reference.blockTableRecord, L"");
    to.out.Point(10, ToPlane(reference.position, reference.normal));
    // Factors of 1 are left out, as ReadReference assumes 1 for a missing one.
    if (reference.scaleFactors.x != 1) to.out.Real(41, reference.scaleFactors.x);
    if (reference.scaleFactors.y != 1) to.out.Real(42, reference.scaleFactors.y);
    if (reference.scaleFactors.z != 1) to.out.Real(43, reference.scaleFactors.z);
    if (reference.rotation != 0) WriteAngle(to.out, 50, reference.rotation);
    if (isArray) {
        to.out.Int(70, reference.columns);
        to.out.Int(71, reference.rows);
        to.out.Real(44, reference.columnSpacing);
        to.out.Real(45, reference.rowSpacing);
    }
    WriteNormal(to.out, reference.normal);
}

}  // namespace

// The lists name the groups that the read functions take. ATTRIB and ATTDEF give none, although
// their readers share most of the text's code.
std::vector<Codec> TextCodecs() {
    return {
        MakeCodec("INSERT", ReadReference, WriteReference, {2, 10, 41, 42, 43, 44, 45, 50, 66, 70, 71, 210}, true),
        MakeCodec("TEXT", ReadText, WriteText, {1, 7, 10, 11, 39, 40, 41, 50, 51, 71, 72, 73, 210}),
        MakeCodec("MTEXT", ReadMText, WriteMText, {1, 3, 7, 10, 11, 40, 41, 42, 43, 44, 50, 71, 210}),
        MakeCodec("ATTRIB", ReadAttribute<AcDbAttribute>, WriteAttribute, {}),
        MakeCodec("ATTDEF", ReadDefinition, WriteDefinition, {}),
    };
}

}  // namespace dxf
