/*
 * Turns a database and what was kept of its file into the text of a DXF file. WriteDrawing first
 * has the missing parts added, then DrawingWriter builds the sections almost backwards: objects,
 * entities with blocks, tables and at last the header. The order matters because the parts share
 * one Saving, which hands out handles and gathers application names that the tables and the header
 * must list. Objects of the database are written through their codecs, with help from their kept
 * text, and the rest is copied from the kept text without links that lead nowhere. The pieces are
 * put in file order and encoded only at the end.
 */
#include "host/dxf/writer.h"

#include <algorithm>
#include <map>
#include <variant>

#include "host/db/layout.h"
#include "host/db/objects.h"
#include "host/db/saved_views.h"
#include "host/dxf/entity_writer.h"
#include "host/dxf/field_text.h"
#include "host/dxf/skeleton.h"

namespace dxf {
namespace {

constexpr std::string_view kSectionEnd = "0|ENDSEC";
constexpr std::string_view kWithDefault = "AcDbDictionaryWithDefault";

// Gives values in their written form, so that WriteHeader can compare them by what would stand in
// the file.
std::string ValuesText(const TypedValues& values) {
    GroupWriter out;
    WriteTypedValues(values, out);
    return std::move(out.text);
}

// Opens a section only. The matching end is written by the caller, sometimes at the start of the
// next piece.
void BeginSection(std::string_view name, GroupWriter& out) {
    out.Raw(kType, "SECTION");
    out.Raw(kName, name);
}

// Kept text has the line ends and the comments of its file.
void WriteKeptText(std::string_view text, GroupWriter& out) {
    for (const Record& record : ParseRecords(text))
        out.Raw(record.All());
}

// Serves for one call of Write, since its members gather text, handles and names as they go.
class DrawingWriter {
public:
    explicit DrawingWriter(AcDbDatabase& database) : database_(database), saving_(database), file_(saving_.file) {}

    // Each section is written after those that tell what it must list.
    std::vector<std::string> Write() {
        // The pieces overlap the sections: this one starts by closing ENTITIES, as the text of the
        // entities holds no end of its own.
        GroupWriter end;
        end.Listed(kSectionEnd);
        WriteObjects(end);
        WriteKeptText(file_.otherSections, end);
        end.Raw(kType, "EOF");

        // Fills both the blocks and the entities, and the list of added blocks that the block
        // record table needs below.
        entities_.WriteAll();
        // Closes BLOCKS and opens ENTITIES at the end of the same piece, so that the entities can
        // follow it directly.
        entities_.blocks.Listed(kSectionEnd);
        BeginSection("ENTITIES", entities_.blocks);

        GroupWriter tables;
        // Must come after objects and entities, whose extended data and blocks add records to the
        // tables.
        WriteTables(tables);
        BeginSection("BLOCKS", tables);

        GroupWriter start;
        // Comes after the others because the handle seed in it must lie beyond the handles given
        // out so far.
        WriteHeader(start);
        BeginSection("CLASSES", start);
        WriteKeptText(file_.classes, start);
        start.Listed(kSectionEnd);

        std::vector<std::string> pieces;
        // Here the pieces take the order of the file. They were built as UTF-8 and change to the
        // file's encoding now.
        for (GroupWriter* piece : {&start, &tables, &entities_.blocks, &entities_.entities, &end})
            pieces.push_back(FromUtf8(std::move(piece->text), file_.format));
        return pieces;
    }

private:
    // ---- Header

    void WriteHeader(GroupWriter& out) const {
        BeginSection("HEADER", out);
        out.Raw(kVariable, "$ACADVER");
        // Version 1015 gives AC1015, and below, code page 1252 gives ANSI_1252.
        out.Text(1, Format(L"AC%d", file_.format.version));
        out.Raw(kVariable, "$DWGCODEPAGE");
        out.Text(
            3, file_.format.codePage == kCodePageUtf8 ? CString(L"UTF-8") : Format(L"ANSI_%d", file_.format.codePage));
        const std::map<CString, TypedValues> paper = PaperLimits();
        // The limits of the sheet take precedence over the database's values. The result points
        // into one of the two, or is null for a variable that neither knows.
        const auto valueOf = [&](const CString& name) {
            const auto own = paper.find(name);
            return own != paper.end() ? &own->second : database_.headerVar(name);
        };
        std::set<CString> written;
        // Follows the order of the file. A variable that still has its value keeps its text as it
        // was spelled, and one that changed is written anew. A name without values is dropped.
        for (const KeptVariable& kept : file_.header) {
            const TypedValues* values = valueOf(kept.name);
            // A second occurrence of a name is never written from the value, only copied.
            const bool isRepeated = !written.insert(kept.name).second;
            if (!values) continue;
            if (!isRepeated && ValuesText(*values) != ValuesText(kept.values)) {
                WriteVariable(kept.name, *values, out);
            } else if (!kept.text.empty()) {
                out.Text(kVariable, L"$" + kept.name);
                out.text += kept.text;
            }
        }
        // Variables that the file did not hold follow those it did. The set of written names keeps
        // each of them from appearing twice.
        for (const CString& name : database_.headerVarNames())
            if (written.insert(name).second) WriteVariable(name, *valueOf(name), out);
        for (const auto& [name, values] : paper)
            if (written.insert(name).second) WriteVariable(name, values, out);
        // Written from the current state and not copied, since saving may have given out new
        // handles.
        out.Raw(kVariable, "$HANDSEED");
        out.Pointer(kHandle, saving_.HandleSeed());
        out.Listed(kSectionEnd);
    }

    // Other programs take the paper of the sheet from the paper space limits: those of the layout that the paper space
    // block belongs to, the one that a file opens on. A lower corner that the file had is kept, as the layout keeps its
    // own; the model's limits are left as they were.
    std::map<CString, TypedValues> PaperLimits() const {
        const TAcDbObjectPtr<AcDbLayout> sheet(LayoutOfBlock(database_, database_.paperSpaceId()));
        // A layout that was added for this saving has no object in the database, so its size comes
        // from SheetOfFile. Without a layout, or with the model's, the limits are left alone.
        const bool isAdded = file_.addedLayouts.contains(database_.paperSpaceId());
        if (!isAdded && (!sheet || sheet->isModel())) return {};
        const Paper paper = isAdded ? SheetOfFile(database_) : Paper{sheet->paperWidth, sheet->paperHeight};
        constexpr int kPointCode = 10;
        // A sheet of 420 by 297 gives an upper corner of 420, 297.
        std::map<CString, TypedValues> limits{{L"PLIMMAX", {{kPointCode, AcGePoint3d(paper.width, paper.height, 0)}}}};
        // Only filled in where the database has none, so an existing corner is not moved to the
        // origin.
        if (!database_.headerVar(L"PLIMMIN")) limits[L"PLIMMIN"] = {{kPointCode, AcGePoint3d()}};
        return limits;
    }

    // The drawing limits are points of two coordinates, for model and paper space alike, so both
    // endings are tested. Such a variable must hold at least one value.
    static void WriteVariable(const CString& name, const TypedValues& values, GroupWriter& out) {
        out.Text(kVariable, L"$" + name);
        if (name.EndsWith(L"LIMMIN") || name.EndsWith(L"LIMMAX"))
            out.Point2d(10, values.front().asPoint().x, values.front().asPoint().y);
        else
            WriteTypedValues(values, out);
    }

    // ---- Tables

    void WriteTables(GroupWriter& out) {
        // The applications are known only when all other records are written.
        std::map<std::string_view, std::string> texts;
        for (const TableKind& kind : TableKinds())
            if (kind.table != SymbolTable::RegApp) texts[kind.name] = Table(kind);
        texts["APPID"] = Table(*FindTableKind("APPID"));
        BeginSection("TABLES", out);
        // The texts were made in another order than the file needs, and this puts them back into
        // that of TableKinds.
        for (const TableKind& kind : TableKinds())
            out.text += texts[kind.name];
        // Tables of a kind unknown here are copied with their head and records, and get their end
        // mark again.
        for (const auto& [name, table] : file_.tables) {
            if (FindTableKind(name)) continue;
            WriteKeptText(table.head + table.records, out);
            out.Raw(kType, "ENDTAB");
        }
        out.Listed(kSectionEnd);
    }

    std::string Table(const TableKind& kind) {
        const auto found = file_.tables.find(kind.name);
        // A copy, as the viewport records may be replaced in it while the kept file stays
        // unchanged.
        KeptTable kept = found == file_.tables.end() ? KeptTable() : found->second;
        if (kind.name == "VPORT") kept.records = ViewportRecords(database_, kept.records);
        const RecordParts head =
            kept.head.empty() ? RecordParts() : RecordParts(ParseRecords(kept.head).front(), RecordKind::Object);
        // Settled before the records are written, as each of them names the table as its owner.
        const Handle table = saving_.Reuse(head.handle);

        GroupWriter records;
        // Records go to a writer of their own first, because the head in front of them states
        // their number.
        const int count = WriteRecords(kind, kept.records, table, records);
        GroupWriter out;
        out.Raw(kType, "TABLE");
        out.Raw(kName, kind.name);
        out.Pointer(kHandle, table);
        out.Raw(head.links);
        out.Listed("330|0|100|AcDbSymbolTable");
        // The group is a 16-bit number, so 40000 records are stated as 32767. All of them are
        // still written.
        out.Int(kFlags, std::min(count, 0x7FFF));
        if (kind.name == "DIMSTYLE") out.Raw(kSubclass, "AcDbDimStyleTable");
        saving_.WriteXData(head.xdata, out);
        out.text += records.text;
        out.Raw(kType, "ENDTAB");
        return std::move(out.text);
    }

    // Returns their number.
    int WriteRecords(const TableKind& kind, const std::string& keptText, Handle table, GroupWriter& out) {
        // Three sources in turn: records that the database models, those kept as text, and those
        // that saving made necessary. A kind without a table in the database has none of the
        // first.
        const AcDbObjectIdArray modelled = kind.table ? database_.records(*kind.table) : AcDbObjectIdArray();
        for (const AcDbObjectId id : modelled)
            WriteRecord(*TAcDbObjectPtr<AcDbSymbolTableRecord>(id), table, out);
        const std::vector<Record> kept = ParseRecords(keptText);
        for (const Record& record : kept)
            WriteKeptRecord(kind, record, table, out);
        // Asked for only now, because the extended data of the records above may have named
        // further applications.
        const auto added = AddedRecords(kind);
        for (const auto& [name, handle] : added) {
            BeginRecord(kind.name, handle, table, {}, out);
            out.Raw(kSubclass, kind.subclass);
            out.Text(kName, name);
            if (kind.table == SymbolTable::RegApp) out.Int(kFlags, 0);
        }
        return static_cast<int>(modelled.size() + kept.size() + added.size());
    }

    // Blocks come from the entity writer, which must have run before. For applications, each name
    // used without a record gets one, and ACAD is listed in any case. Calling this for
    // applications hands out new handles.
    std::vector<std::pair<CString, Handle>> AddedRecords(const TableKind& kind) {
        if (kind.table == SymbolTable::Block) return entities_.addedBlocks;
        std::vector<std::pair<CString, Handle>> added;
        if (kind.table != SymbolTable::RegApp) return added;
        saving_.applications.insert(L"ACAD");
        for (const CString& name : saving_.applications)
            if (!name.IsEmpty() && !database_.findRecord(SymbolTable::RegApp, name))
                added.emplace_back(name, saving_.NewHandle());
        return added;
    }

    void BeginRecord(std::string_view type, Handle handle, Handle table, Groups links, GroupWriter& out) const {
        saving_.WriteHead(type, handle, table, links, out);
        out.Raw(kSubclass, "AcDbSymbolTableRecord");
    }

    void WriteRecord(const AcDbSymbolTableRecord& record, Handle table, GroupWriter& out) {
        // The pointer is followed unchecked, so each class of table record in the database needs a
        // codec.
        const Codec& codec = *CodecOf(record);
        Kept kept(record, RecordKind::TableRecord, database_);
        // A second name, as the end of a table whose code was damaged, would be taken for the record's by others.
        if (std::ranges::count(kept.parts.body, kName, &Group::code) > 1) kept.signature = 0;
        // Kept text that belongs to another handle must not lend its links to this record, as for
        // a copy of a record.
        const bool isOwn = kept.IsOf(record.handle());
        BeginRecord(codec.type, record.handle(), table, isOwn ? Groups(kept.parts.links) : Groups(), out);
        saving_.WriteBody(codec, record, kept, out);
        // A link of the file that leads nowhere is not written, so it is as good as none.
        const auto lacksLink = [&](int code) {
            const Group* link = isOwn ? Groups(kept.parts.body).Find(code) : nullptr;
            return !link || !saving_.Holds(link->AsHandle());
        };
        // A layer needs a link to a plot style. Its own is kept if the target is saved, and the
        // drawing's default steps in otherwise.
        if (record.table() == SymbolTable::Layer && lacksLink(390)) out.Pointer(390, plotStyle_);
        // A block record links to its layout by 340. For a layout added at saving the handle comes
        // from the kept file, and for others the database is asked below. Either way a working
        // link of the file is not written twice.
        const auto layout = file_.addedLayouts.find(record.objectId());
        if (layout != file_.addedLayouts.end() && lacksLink(340)) out.Pointer(340, layout->second);
        if (record.table() == SymbolTable::Block && layout == file_.addedLayouts.end() && lacksLink(340))
            if (const AcDbObjectId own = LayoutOfBlock(database_, record.objectId())) out.Pointer(340, own.handle());
        saving_.WriteXData(record, out);
    }

    // Writes a record that the database does not model, from its text. The handle is kept where
    // possible, so that links to it still lead here, and the owner is the table as it is now
    // written.
    void WriteKeptRecord(const TableKind& kind, const Record& record, Handle table, GroupWriter& out) {
        const RecordParts parts(record, RecordKind::TableRecord);
        BeginRecord(kind.name, saving_.Reuse(parts.handle), table, parts.links, out);
        // Groups before the record's own marker are damaged ones, as a handle whose code became a name's.
        Groups body = parts.body;
        // With a marker, what stands before it is dropped. Without one, the marker of the table's
        // kind is supplied and the whole body stays.
        const auto marker = std::ranges::find(body, kSubclass, &Group::code);
        if (marker == body.end())
            out.Raw(kSubclass, kind.subclass);
        else
            body = body.subspan(marker - body.begin());
        for (std::size_t i = 0; i < body.size(); ++i) {
            const Group& group = body[i];
            if (IsPartOfBrokenPoint(body, i)) continue;
            // Groups 5 to 7 of a dimension style hold names of blocks, which WriteArrowLink turns
            // into links.
            const bool namesArrow = kind.name == "DIMSTYLE" && group.code >= 5 && group.code <= 7;
            namesArrow ? WriteArrowLink(group, out) : out.Raw(group);
        }
        saving_.WriteXData(parts.xdata, out);
    }

    // R12 names a dimension style's arrow blocks; later versions link to them.
    void WriteArrowLink(const Group& name, GroupWriter& out) const {
        // Adds 337, so that a name in 6 becomes a link in 343.
        constexpr int kNameToLink = 342 - 5;
        // Looks for the name itself and then for the one with an underscore, as WriteDimStyle
        // does. An unknown block writes nothing.
        AcDbObjectId block = database_.blockId(name.Text());
        if (block.isNull()) block = database_.blockId(L"_" + name.Text());
        if (block) out.Pointer(name.code + kNameToLink, block.handle());
    }

    // ---- Objects

    // Dictionaries first, each followed by what it holds, whether the database models it or only keeps its text:
    // which of them the database models differs between a drawing that was completed for saving and the file read
    // back, and the order must not.
    void WriteObjects(GroupWriter& out) {
        BeginSection("OBJECTS", out);
        std::unordered_map<Handle, std::vector<std::size_t>> keptOf;  // by owner, in the order of the file
        for (std::size_t i = 0; i < file_.objects.size(); ++i) {
            // Must be filled before any dictionary is written, because IsListed asks it whether an
            // entry leads to a kept object.
            keptOwners_.emplace(file_.objects[i].handle, file_.objects[i].owner);
            keptOf[file_.objects[i].owner].push_back(i);
        }
        // When a handle occurs twice, the first object in the file is the one found by it.
        std::unordered_map<Handle, std::size_t> keptByHandle;
        for (std::size_t i = 0; i < file_.objects.size(); ++i)
            keptByHandle.emplace(file_.objects[i].handle, i);

        // An id, or the handle of a kept object.
        std::vector<std::variant<AcDbObjectId, Handle>> queue{database_.namedObjectsDictionaryId()};
        for (const AcDbObjectId dictionary : database_.extensionDictionaries())
            queue.emplace_back(dictionary);
        std::unordered_set<AcDbObjectId> written;
        std::unordered_set<std::size_t> keptWritten;
        // Marks the object before testing it, so each is considered once, whether it is written or
        // refused. The result tells the caller whether to queue what the object owns.
        const auto writeKept = [&](std::size_t index) {
            if (!keptWritten.insert(index).second || !saving_.IsWritten(file_.objects[index])) return false;
            WriteKeptObject(file_.objects[index], out);
            return true;
        };
        // Takes the owner by value, because the caller passes a handle that lies in the queue, and
        // adding to the queue may move its elements.
        const auto queueKeptOf = [&](Handle owner) {
            if (const auto held = keptOf.find(owner); held != keptOf.end())
                for (const std::size_t index : held->second)
                    queue.emplace_back(file_.objects[index].handle);
        };
        // The queue grows while it is worked through, so it is read by index and its size is asked
        // anew each round. Objects that own each other do not keep it going, as each is written
        // once.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            if (const Handle* handle = std::get_if<Handle>(&queue[i])) {
                const auto found = keptByHandle.find(*handle);
                if (found != keptByHandle.end() && writeKept(found->second)) queueKeptOf(*handle);
                continue;
            }
            const AcDbObjectId id = std::get<AcDbObjectId>(queue[i]);
            const TAcDbObjectPtr<AcDbObject> object(id);
            if (!object || IsLayoutWithoutBlock(id) || !written.insert(id).second) continue;
            WriteObject(*object, out);
            // Only a dictionary of the database leads on to further objects. Other objects of it
            // end here.
            if (object->isA() != AcDbDictionary::desc()) continue;
            for (const auto& entry : static_cast<const AcDbDictionary&>(*object).entries) {
                // Entities and table records have sections of their own and must not appear among
                // the objects.
                if (!IsListed(*object, entry) || IsKindOf<AcDbEntity>(entry.id) ||
                    IsKindOf<AcDbSymbolTableRecord>(entry.id))
                    continue;
                // An entry that is not valid but belongs to this database may stand for an object
                // kept as text, which is found by its handle.
                if (entry.id.isValid() || entry.id.database() != &database_)
                    queue.emplace_back(entry.id);
                else
                    queue.emplace_back(entry.id.handle());
            }
            // Objects that were added for this saving hang on the root dictionary and follow its
            // own entries.
            if (object->objectId() == database_.namedObjectsDictionaryId())
                for (const auto& [name, handle] : file_.addedRootEntries)
                    queue.emplace_back(handle);
        }
        // Takes the kept objects that no dictionary led to, in the order of the file. Those
        // already handled are passed over by writeKept.
        for (std::size_t i = 0; i < file_.objects.size(); ++i)
            writeKept(i);
        out.Listed(kSectionEnd);
    }

    // Decides both which entries a dictionary writes and which objects WriteObjects follows, so
    // that the two agree.
    bool IsListed(const AcDbObject& dictionary, const AcDbDictionary::Entry& entry) const {
        // An added entry replaces one of the same name in the root dictionary. WriteDictionary
        // writes the added one itself, and listing both would repeat the name.
        if (dictionary.objectId() == database_.namedObjectsDictionaryId() &&
            std::ranges::count(file_.addedRootEntries, entry.name, &std::pair<CString, Handle>::first) > 0)
            return false;
        // A group is listed only while at least one of its members is valid.
        if (const TAcDbObjectPtr<AcDbGroup> group{entry.id})
            return std::ranges::any_of(group->members, &AcDbObjectId::isValid);
        const bool isOurs = entry.id.database() == &database_;
        if (isOurs && IsLayoutWithoutBlock(entry.id)) return false;
        // An entry without a valid object still counts if its handle belongs to a kept object that
        // is saved.
        return entry.id.isValid() ||
               (isOurs && keptOwners_.contains(entry.id.handle()) && saving_.Holds(entry.id.handle()));
    }

    void WriteObject(const AcDbObject& object, GroupWriter& out) {
        const Kept kept(object, RecordKind::Object, database_);
        const Codec* codec = CodecOf(object);
        const bool isDictionary = object.isA() == AcDbDictionary::desc();
        // An object has a codec, or is a dictionary, or travels as an xrecord.
        const std::string_view type = codec ? codec->type : isDictionary ? "DICTIONARY" : "XRECORD";
        const Groups links = kept.IsOf(object.handle()) ? Groups(kept.parts.links) : Groups();
        saving_.WriteHead(type, object.handle(), object.ownerId().handle(), links, out);
        if (codec) {
            saving_.WriteBody(*codec, object, kept, out);
        } else if (isDictionary) {
            WriteDictionary(static_cast<const AcDbDictionary&>(object), kept.parts.body, out);
        } else {
            // Wraps an object without a codec in a plain xrecord: a mark, its class name, and its
            // fields as text in pieces.
            out.Listed("100|AcDbXrecord|280|1");
            out.Raw(kObjectMarkCode, kObjectMark);
            out.Text(kObjectClassCode, object.dxfName());
            WritePieces(kObjectPieceCode, FieldsToText(object), out);
        }
        saving_.WriteXData(object, out);
    }

    void WriteDictionary(const AcDbDictionary& dictionary, Groups kept, GroupWriter& out) const {
        out.Raw(kSubclass, "AcDbDictionary");
        // Copied only if the file had it, while 281 is written in any case, with 1 as its default.
        if (const Group* ownsHard = kept.Find(280)) out.Raw(*ownsHard);
        out.Int(281, kept.Int(281, 1));
        // Entries are linked with 360 if the kept dictionary did so, otherwise with 350. One code
        // serves the whole dictionary, also for entries added since.
        const auto writeEntry = [&out, code = kept.Find(360) ? 360 : 350](const CString& name, Handle handle) {
            out.Text(3, name);
            out.Pointer(code, handle);
        };
        for (const auto& entry : dictionary.entries)
            if (IsListed(dictionary, entry)) writeEntry(entry.name, entry.id.handle());
        if (dictionary.objectId() != database_.namedObjectsDictionaryId()) return;
        for (const auto& [name, handle] : file_.addedRootEntries)
            writeEntry(name, handle);
    }

    // Copies an object that is known only as text, group by group, and leaves out what would not
    // hold in the new file.
    void WriteKeptObject(const KeptObject& object, GroupWriter& out) {
        const Record record = ParseRecords(object.text).front();
        const RecordParts parts(record, RecordKind::Object);
        saving_.WriteHead(record.Type(), saving_.Reuse(object.handle), object.owner, parts.links, out);
        // Groups that are no handles pass, as does the null handle. Other handles pass only if
        // their target is saved.
        const auto holds = [&](const Group& group) {
            return KindOf(group.code) != ValueKind::Handle || group.AsHandle() == 0 || saving_.Holds(group.AsHandle());
        };
        const bool hasDefault = record.Type() == "ACDBDICTIONARYWDFLT";
        // The default is taken out of the copy here and written once at the end by WriteDefault,
        // or it could appear twice.
        const auto isOfDefault = [&](const Group& group) {
            return hasDefault && (group.code == 340 || (group.code == kSubclass && group.Word() == kWithDefault));
        };
        const Groups body = parts.body;
        // Supplies the first marker if the body does not begin with it, since the entries belong
        // to that part.
        if (hasDefault && (body.empty() || body.front().Word() != "AcDbDictionary"))
            out.Raw(kSubclass, "AcDbDictionary");
        for (std::size_t i = 0; i < body.size(); ++i) {
            // The name of an entry that is not saved goes with it.
            const bool namesLost = hasDefault && body[i].code == 3 && i + 1 < body.size() && !holds(body[i + 1]);
            // A second handle, as of a record that ran into this one, would be taken for its own.
            const bool isHandle = body[i].code == kHandle;
            if (holds(body[i]) && !IsPartOfBrokenPoint(body, i) && !isOfDefault(body[i]) && !namesLost && !isHandle)
                out.Raw(body[i]);
        }
        if (hasDefault) WriteDefault(parts.body, out);
        saving_.WriteXData(parts.xdata, out);
    }

    // A dictionary with a default ends with the marker and the link to it. One that lost either, as to a damaged
    // group, links to its default if it is saved, else to its first entry or the drawing's default plot style:
    // other readers make up one of their own.
    void WriteDefault(Groups body, GroupWriter& out) const {
        constexpr int kDefault = 340;
        const auto isHeld = [&](const Group& group) { return saving_.Holds(group.AsHandle()); };
        Handle chosen = 0;
        // The last saved link wins here, and the entries are tried only if there was none. In that
        // second loop the first one found stays.
        for (const Group& group : body)
            if (group.code == kDefault && isHeld(group)) chosen = group.AsHandle();
        for (const Group& group : body)
            if (chosen == 0 && (group.code == 350 || group.code == 360) && isHeld(group)) chosen = group.AsHandle();
        if (chosen == 0 && saving_.Holds(plotStyle_)) chosen = plotStyle_;
        // With nothing to link to, the marker is left out as well.
        if (chosen == 0) return;
        out.Raw(kSubclass, kWithDefault);
        out.Pointer(kDefault, chosen);
    }

    // The first default plot style that the file holds: one whose dictionary a damaged file lost is not saved, and a
    // link to it would lead nowhere.
    Handle WrittenPlotStyle() const {
        // The type is read from the start of the object's text, without parsing all of it.
        for (const KeptObject& object : file_.objects)
            if (RecordReader(object.text).NextType() == "ACDBPLACEHOLDER" && saving_.IsWritten(object))
                return object.handle;
        return 0;
    }

    AcDbDatabase& database_;
    // Must be declared before the three members that follow, because their initial values are made
    // from it.
    Saving saving_;
    const KeptFile& file_;
    EntityWriter entities_{saving_};
    // Found once at construction, so the kept file must be complete by then.
    Handle plotStyle_ = WrittenPlotStyle();
    // The owner of each kept object by its handle, empty until WriteObjects fills it.
    std::unordered_map<Handle, Handle> keptOwners_;
};

}  // namespace

// The file is completed before the writer exists, as the writer looks up the default plot style
// when it is constructed. The database's kept file is changed by this.
std::vector<std::string> WriteDrawing(AcDbDatabase& database) {
    CompleteFile(database);
    return DrawingWriter(database).Write();
}

}  // namespace dxf
