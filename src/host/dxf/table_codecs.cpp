// Table records, xrecords and groups.
#include "host/db/dimension_style.h"
#include "host/db/objects.h"
#include "host/dxf/codec.h"

namespace dxf {
namespace {

// Bits of a layer's group 70. WriteLayer replaces these three and leaves the others as the file
// had them.
enum LayerFlag { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4 };
enum RecordFlag { kDependent = 16, kResolved = 32 };

// Starts a table record with its marker, name and flags. The two bits of a dependent record follow
// the record and not the flags passed in: flags of 52 on a record that is not dependent go out as
// 4, and on a dependent one 4 goes out as 52.
void WriteHead(const AcDbSymbolTableRecord& record, std::string_view subclass, int flags, GroupWriter& out) {
    out.Raw(kSubclass, subclass);
    out.Text(kName, record.name);
    out.Int(kFlags, record.isDependent() ? flags | kDependent | kResolved : flags & ~(kDependent | kResolved));
}

void ReadLayer(AcDbLayerTableRecord& layer, const Source& in) {
    // The sign tells whether the layer is on: -3 is colour 3 on a layer that is off. Zero and
    // numbers from kByLayer upward are no colour for a layer, which then gets the foreground
    // colour.
    const std::int64_t index = in.Int(62, AcCmColor::kForeground);
    const bool isInPalette = index != 0 && std::abs(index) < AcCmColor::kByLayer;
    layer.color = ReadColor(in, isInPalette ? static_cast<int>(std::abs(index)) : AcCmColor::kForeground);
    // Taken from the number as read, so a layer keeps its off state even when the colour itself
    // was refused.
    layer.isOff = index < 0;
    layer.isFrozen = in.Int(kFlags) & kFrozen;
    layer.isFrozenInNewViewports = in.Int(kFlags) & kFrozenInNewViewports;
    layer.isLocked = in.Int(kFlags) & kLocked;
    // A missing group means that the layer plots, and so WriteLayer writes it only for one that
    // does not.
    layer.isPlottable = in.Int(290, 1) != 0;
    layer.lineWeight = in.Int(370, AcDb::kLnWtByLwDefault);
    // The continuous linetype is not looked up and leaves the field as it was. WriteLayer passes
    // that same name to WriteName.
    if (!SameWord(in.Word(6), "Continuous")) layer.linetype = in.names.Id(SymbolTable::Linetype, in.Word(6));
}

void WriteLayer(const AcDbLayerTableRecord& layer, Target& to) {
    // Bits that the layer object has no field for survive from the record that was read.
    const int otherFlags = to.kept.Int(kFlags) & ~(kFrozen | kFrozenInNewViewports | kLocked);
    const int flags = otherFlags | (layer.isFrozen ? kFrozen : 0) |
                      (layer.isFrozenInNewViewports ? kFrozenInNewViewports : 0) | (layer.isLocked ? kLocked : 0);
    WriteHead(layer, "AcDbLayerTableRecord", flags, to.out);
    const bool hasColor = !layer.color.isByBlock() && !layer.color.isByLayer();
    // The reverse of ReadLayer: colour 3 on a layer that is off is written as -3. A layer cannot
    // take its colour from a layer or block, so those two kinds fall back to the foreground
    // colour.
    to.out.Int(62, (hasColor ? layer.color.colorIndex() : AcCmColor::kForeground) * (layer.isOff ? -1 : 1));
    // Follows the palette number and does not replace it, so a reader that knows only the palette
    // still finds a colour.
    if (layer.color.isTrueColor()) to.out.Int(420, layer.color.rgb());
    WriteName(to.out, 6, layer.linetype, L"Continuous");
    if (!layer.isPlottable) to.out.Int(290, 0);
    to.out.Int(370, layer.lineWeight);
}

void ReadLinetype(AcDbLinetypeTableRecord& linetype, const Source& in) {
    linetype.description = in.Text(3);
    linetype.dashes = ReadReals(in, 49);
}

void WriteLinetype(const AcDbLinetypeTableRecord& linetype, Target& to) {
    WriteHead(linetype, "AcDbLinetypeTableRecord", to.kept.Int(kFlags), to.out);
    to.out.Text(3, linetype.description);
    // The alignment is given as the character code of the letter, 65.
    to.out.Int(72, 'A');
    to.out.Int(73, std::ssize(linetype.dashes));
    // Gaps are negative dashes, so the pattern length adds absolute values: 0.5 and -0.25 make
    // 0.75.
    double length = 0;
    for (const double dash : linetype.dashes)
        length += std::abs(dash);
    to.out.Real(40, length);
    for (const double dash : linetype.dashes) {
        to.out.Real(49, dash);
        // Zero marks a plain dash, without a shape or text in it.
        to.out.Int(74, 0);
    }
}

void ReadStyle(AcDbTextStyleTableRecord& style, const Source& in) {
    style.fileName = in.Text(3);
    style.bigFontFileName = in.Text(4);
    style.textSize = in.Real(40);
    style.xScale = in.Real(41, 1);
    style.obliquingAngle = ReadAngle(in, 50);
}

void WriteStyle(const AcDbTextStyleTableRecord& style, Target& to) {
    WriteHead(style, "AcDbTextStyleTableRecord", to.kept.Int(kFlags), to.out);
    to.out.Real(40, style.textSize);
    to.out.Real(41, style.xScale);
    WriteAngle(to.out, 50, style.obliquingAngle);
    // This group and the next are not in the style object. They come from the record as it was
    // read, with 0 and 2.5 as defaults.
    to.out.Int(71, to.kept.Int(71));
    to.out.Real(42, to.kept.Real(42, 2.5));
    to.out.Text(3, style.fileName);
    to.out.Text(4, style.bigFontFileName);
}

// Its name is all that the model takes from such a record.
template <class Record>
void ReadNameOnly(Record&, const Source&) {}

void WriteApplication(const AcDbRegAppTableRecord& application, Target& to) {
    WriteHead(application, "AcDbRegAppTableRecord", to.kept.Int(kFlags), to.out);
}

// Writes no flags, unlike the records that go through WriteHead.
void WriteBlockRecord(const AcDbBlockTableRecord& block, Target& to) {
    to.out.Raw(kSubclass, "AcDbBlockTableRecord");
    to.out.Text(kName, block.name);
}

constexpr int kCloningFlag = 280;

// Skips the marker and then one cloning flag, each only if it stands first. Of the codes 100, 280,
// 1, 280 the data is the last two: a later 280 is a value of the record and must not be lost.
Groups XrecordData(Groups body) {
    if (!body.empty() && body.front().code == kSubclass) body = body.subspan(1);
    return !body.empty() && body.front().code == kCloningFlag ? Groups(body.subspan(1)) : body;
}

void ReadXrecord(AcDbXrecord& record, const Source& in) {
    record.values = ReadTypedValues(XrecordData(in), in.names.database);
}

void WriteXrecord(const AcDbXrecord& record, Target& to) {
    // What XrecordData left out. The flag is looked up only here, or a 280 among the data could be
    // taken for it.
    const Groups head = to.kept.first(to.kept.size() - XrecordData(to.kept).size());
    to.out.Raw(kSubclass, "AcDbXrecord");
    to.out.Int(kCloningFlag, head.Int(kCloningFlag, 1));
    WriteTypedValues(record.values, to.out);
}

void ReadGroup(AcDbGroup& group, const Source& in) {
    group.description = in.Text(300);
    group.isAnonymous = in.Int(70) != 0;
    // A missing group counts as selectable.
    group.isSelectable = in.Int(71, 1) != 0;
    for (const Group& member : in)
        if (member.code == 340) group.members.push_back(in.names.database.idForHandle(member.AsHandle()));
}

void WriteGroup(const AcDbGroup& group, Target& to) {
    to.out.Raw(kSubclass, "AcDbGroup");
    to.out.Text(300, group.description);
    to.out.Int(70, group.isAnonymous);
    to.out.Int(71, group.isSelectable);
    // Members that are no longer valid are left out, so that no link leads nowhere.
    for (const AcDbObjectId member : group.members)
        if (member.isValid()) to.out.Pointer(340, member.handle());
}

// The block, then pairs of an entity and the handle under which it is drawn.
void ReadSortents(AcDbSortentsTable& table, const Source& in) {
    AcDbDatabase& database = in.names.database;
    table.blockId = database.idForHandle(in.HandleAt(kOwner));
    // The test adds to the index and does not subtract from the size, which would wrap round for
    // an empty record. A pair counts only when the handle directly follows its entity: 331, 331, 5
    // gives one entry, from the second and third groups.
    for (std::size_t i = 0; i + 1 < in.size(); ++i)
        if (in[i].code == 331 && in[i + 1].code == kHandle)
            table.entries.push_back({database.idForHandle(in[i].AsHandle()), in[i + 1].AsHandle()});
}

void WriteSortents(const AcDbSortentsTable& table, Target& to) {
    to.out.Raw(kSubclass, "AcDbSortentsTable");
    to.out.Pointer(kOwner, LinkTo(table.blockId));
    for (const auto& [entity, sortHandle] : table.entries) {
        // Entity and sort handle go together, since a handle alone would break the pairs that
        // ReadSortents looks for.
        if (!entity.isValid()) continue;
        to.out.Pointer(331, entity.handle());
        to.out.Pointer(kHandle, sortHandle);
    }
}

}  // namespace

namespace {

// Old files name the arrow blocks (5 to 7) where newer ones link to them (342 to 344).
constexpr int kFirstArrowName = 5;
constexpr int kLastArrowName = 7;
// The difference is 337, so 5 becomes 342, 6 becomes 343 and 7 becomes 344.
constexpr int kArrowNameToLink = 342 - kFirstArrowName;

bool IsArrowName(int code) {
    return code >= kFirstArrowName && code <= kLastArrowName;
}

// The dimension variables that a style holds as values; its links stay with the record that was read.
std::vector<int> DimensionVariableCodes() {
    // Name and flags are listed because the codec is given this list too. ReadDimStyle passes over
    // them, as they are no variables.
    std::vector<int> codes{kName, kFlags, 3, 4, 5, 6, 7, 371, 372};
    for (const auto& [first, last] :
         {std::pair(40, 49), std::pair(71, 79), std::pair(140, 149), std::pair(170, 179), std::pair(270, 299)})
        for (int code = first; code <= last; ++code)
            codes.push_back(code);
    return codes;
}

void ReadDimStyle(AcDbDimStyleTableRecord& style, const Source& in) {
    // Built at the first call and shared by later ones. Values are stored as text, so that
    // WriteDimStyle can write them as they were spelled.
    static const std::vector<int> kCodes = DimensionVariableCodes();
    // A number that no variable holds leaves it at its default.
    for (const Group& group : in)
        if (group.code != kName && group.code != kFlags && std::ranges::count(kCodes, group.code) > 0 &&
            group.HoldsItsKind())
            style.variables.push_back({group.code, group.Text()});
}

void WriteDimStyle(const AcDbDimStyleTableRecord& style, Target& to) {
    WriteHead(style, "AcDbDimStyleTableRecord", to.kept.Int(kFlags), to.out);
    // May be null for a style outside a database. The names of its arrows then cannot be resolved
    // and are left out.
    const AcDbDatabase* database = style.database();
    for (const DimensionVariable& variable : style.variables) {
        if (!IsArrowName(variable.code)) {
            to.out.Text(variable.code, variable.value);
            continue;
        }
        // The name is tried as it stands and then with an underscore before it, as built-in arrow
        // blocks are named. If neither block exists, no link is written.
        AcDbObjectId block = database ? database->blockId(variable.value) : AcDbObjectId();
        if (block.isNull() && database) block = database->blockId(L"_" + variable.value);
        if (block) to.out.Pointer(variable.code + kArrowNameToLink, block.handle());
    }
}

}  // namespace

// The dimension style shares its code list with ReadDimStyle, so a code added there is known in
// both places.
std::vector<Codec> TableCodecs() {
    return {
        MakeCodec("LAYER", ReadLayer, WriteLayer, {2, 6, 62, 70, 290, 370, 420}),
        MakeCodec("LTYPE", ReadLinetype, WriteLinetype, {}),
        MakeCodec("STYLE", ReadStyle, WriteStyle, {}),
        MakeCodec("APPID", ReadNameOnly<AcDbRegAppTableRecord>, WriteApplication, {2, 70}),
        MakeCodec("DIMSTYLE", ReadDimStyle, WriteDimStyle, DimensionVariableCodes()),
        MakeCodec("BLOCK_RECORD", ReadNameOnly<AcDbBlockTableRecord>, WriteBlockRecord, {2}),
        MakeCodec("XRECORD", ReadXrecord, WriteXrecord, {}),
        MakeCodec("GROUP", ReadGroup, WriteGroup, {}),
        MakeCodec("SORTENTSTABLE", ReadSortents, WriteSortents, {}),
    };
}

}  // namespace dxf
