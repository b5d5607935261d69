#include "host/dxf/reader.h"

#include <algorithm>
#include <deque>
#include <set>

#include "host/db/layout.h"
#include "host/db/objects.h"
#include "host/db/saved_views.h"
#include "host/dxf/entity_reader.h"
#include "host/dxf/field_text.h"
#include "host/dxf/proxy.h"
#include "host/dxf/saving.h"
#include "host/dxf/skeleton.h"

namespace dxf {
namespace {

// The start of a group's code line in `source`, the text that holds it.
const char* LineStart(const Group& group, std::string_view source) {
    const char* at = group.value.data();
    for (int lines = 0; lines < 2; ++lines) {
        if (lines == 1 && at > source.data()) --at;
        while (at > source.data() && at[-1] != '\n')
            --at;
    }
    return at;
}

std::string_view LineEndOf(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// The type of an object by the markers of its classes, or empty.
std::string_view TypeByMarkers(Groups groups) {
    constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"AcDbLayout", "LAYOUT"},
        {"AcDbDictionaryWithDefault", "ACDBDICTIONARYWDFLT"},
        {"AcDbDictionary", "DICTIONARY"},
        {"AcDbXrecord", "XRECORD"},
        {"AcDbGroup", "GROUP"},
        {"AcDbPlotSettings", "PLOTSETTINGS"},
        {"AcDbMaterial", "MATERIAL"},
        {"AcDbMlineStyle", "MLINESTYLE"},
        {"AcDbSortentsTable", "SORTENTSTABLE"},
    };
    for (const auto& [marker, type] : kTypes)
        if (std::ranges::any_of(groups,
                                [&](const Group& group) { return group.code == kSubclass && group.Word() == marker; }))
            return type;
    return {};
}

// The link of a dictionary's entry.
bool IsEntry(const Group& group) {
    return group.code == kEntryLink || group.code == kOwnedObject;
}

class DrawingReader {
public:
    DrawingReader(AcDbDatabase& database, std::string_view text, bool hasHandles)
        : database_(database), loading_(database), reader_(text), text_(text), hasHandles_(hasHandles) {}

    ReadDamage Read() {
        database_.beginLoading();
        while (reader_.NextType() != "EOF")
            ReadSection();
        entities_.ReadBlocks();
        ReadObjects();
        for (const auto& read : lateObjects_)
            read();
        for (const auto& link : loading_.links)
            link();
        KeepDefaultVariables();
        NameLayouts();
        GiveSheetsTheirLayouts();
        entities_.RestoreFields();
        ReachAcross(database_);
        database_.endLoading(std::max(seed_, loading_.highestHandle + 1));
        return {std::move(loading_.damaged), std::move(loading_.reset)};
    }

private:
    // Reads the next record, unless it is of that type or ends the section.
    bool ReadUnless(std::string_view end, Record& record) {
        if (reader_.NextType() == end || reader_.NextType() == "ENDSEC") return false;
        loading_.Read(reader_, record);
        return true;
    }

    std::string_view TextUpTo(std::string_view end) {
        std::string_view text;
        for (Record record; ReadUnless(end, record);)
            text = {text.empty() ? record.text.data() : text.data(), record.text.data() + record.text.size()};
        return text;
    }

    void ReadSection() {
        Record section;
        reader_.Read(section);
        if (section.Type() == "ENDSEC") return;
        if (section.groups.front().code != kType || section.Type() != "SECTION")
            throw Damage{L"此处应为段的开始", section.text.data()};
        std::string_view name = section.All().Word(kName);
        const auto isSectionName = [](std::string_view word) {
            return word == "HEADER" || word == "CLASSES" || word == "TABLES" || word == "BLOCKS" ||
                   word == "ENTITIES" || word == "OBJECTS";
        };
        // A section whose name is damaged is known by its first record, or by the name whose code became a type's.
        // Either way the drawing counts as damaged.
        const char* head = section.text.data();
        if (!isSectionName(name) && isSectionName(reader_.NextType())) {
            reader_.Read(section);
            name = section.Type();
            loading_.damaged.push_back(head);
        }
        if (!isSectionName(name)) {
            const std::string_view first = reader_.NextType();
            if (first == "TABLE") name = "TABLES";
            if (first == "BLOCK") name = "BLOCKS";
            if (first == "CLASS") name = "CLASSES";
            if (first == "DICTIONARY") name = "OBJECTS";  // the root dictionary comes first
            if (isSectionName(name)) loading_.damaged.push_back(head);
        }
        std::string* kept = nullptr;
        if (name == "HEADER") {
            ReadHeader(section.All());
        } else if (name == "CLASSES") {
            loading_.file.classes += TextUpTo("ENDSEC");
        } else if (name == "TABLES") {
            for (Record head; ReadUnless("ENDSEC", head);)
                ReadTable(head);
        } else if (name == "BLOCKS") {
            for (Record head; ReadUnless("ENDSEC", head);)
                ReadBlock(head);
        } else if (name == "ENTITIES") {
            entities_.ReadSpaces(reader_);
        } else if (name == "OBJECTS") {
            const bool isFirst = objects_.empty();
            for (Record record; ReadUnless("ENDSEC", record);)
                if (ContinuesDictionary(record))
                    continue;
                else if (IsTypeName(record.Type()))
                    TakeObjectsApart(record, record.text.data(), record.text.data());
                else
                    loading_.damaged.push_back(record.text.data());  // a value that lost its code to the type's
            if (isFirst) MendDictionaries(section);
        } else if (name.empty()) {
            // Other readers refuse a section without a name, and nothing tells what it holds.
            loading_.damaged.push_back(section.text.data());
            TextUpTo("ENDSEC");
        } else {
            kept = &loading_.file.otherSections.append(section.text).append(TextUpTo("ENDSEC"));
        }
        Record end;
        loading_.Read(reader_, end);
        if (end.Type() != "ENDSEC") throw Damage{L"段没有结束", end.text.data()};
        if (kept) *kept += end.text;
        if (name == "HEADER") ReadHeader(end.All());  // some programs end it early, go on, and end it again
    }

    // The root dictionary that lost its type line ran into the start of the section. A dictionary that lost its
    // handle, or whose handle's code became a type's, takes the handle that its members name as their owner's and
    // no record has. Either way the drawing counts as damaged.
    void MendDictionaries(const Record& section) {
        const std::string_view lineEnd = LineEndOf(section.text);
        // From the line of the group's code to the end of the text that holds it.
        const auto from = [](const Group& group, std::string_view text) {
            return std::string_view(LineStart(group, text), text.data() + text.size());
        };
        // A record that was taken apart or put together before was noted then.
        const auto remade = [&](std::string text, const char* where) {
            if (!std::less()(where, text_.data()) && std::less()(where, text_.data() + text_.size()))
                loading_.damaged.push_back(where);
            return ParseRecords(takenApart_.emplace_back(std::move(text))).front();
        };
        std::span<const Group> rest =
            std::span(section.groups).subspan(std::min<std::size_t>(2, section.groups.size()));
        if (!rest.empty() && rest.front().Word() == "DICTIONARY") rest = rest.subspan(1);
        const bool ranIntoSection =
            std::ranges::any_of(rest, [](const Group& group) { return group.Word() == "AcDbDictionary"; });
        if (ranIntoSection) {
            const std::string_view root = from(rest.front(), section.text);
            objects_.insert(objects_.begin(),
                            remade(std::string("  0").append(lineEnd).append("DICTIONARY").append(lineEnd).append(root),
                                   root.data()));
        }
        std::unordered_set<Handle> handles;
        for (const Record& record : objects_)
            handles.insert(record.OwnHandle());
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const Record& dictionary = objects_[i];
            const bool isDictionary = dictionary.Type() == "DICTIONARY" || dictionary.Type() == "ACDBDICTIONARYWDFLT";
            if (!isDictionary || dictionary.OwnHandle() != 0) continue;
            const std::string_view body =
                dictionary.groups.size() > 1 ? from(dictionary.groups[1], dictionary.text) : std::string_view();
            std::string head = std::string("  0").append(lineEnd).append(dictionary.Type()).append(lineEnd);
            const Record* next = i + 1 < objects_.size() ? &objects_[i + 1] : nullptr;
            const Group* marker = next ? next->All().Find(kSubclass) : nullptr;
            if (next && next->OwnHandle() == 0 && Group{kHandle, next->Type()}.AsHandle() && marker &&
                marker->Word() == "AcDbDictionary") {
                // The code of the handle became a type's: the handle's line, and the rest of the dictionary.
                const std::string_view rest = next->text.substr(next->text.find('\n') - (lineEnd.size() - 1));
                const char* where = next->text.data();
                objects_[i] = remade(head.append(body).append("  5").append(rest), where);
                objects_.erase(objects_.begin() + static_cast<long>(i) + 1);
                continue;
            }
            std::map<Handle, int> owners;  // how many of its members name each as their owner
            for (const Group& group : dictionary.groups)
                if (IsEntry(group))
                    for (const Record& record : objects_)
                        if (record.OwnHandle() == group.AsHandle() && record.Owner() != 0 &&
                            !handles.contains(record.Owner()))
                            ++owners[record.Owner()];
            if (owners.empty()) continue;
            const Handle handle = std::ranges::max_element(owners, {}, &std::pair<const Handle, int>::second)->first;
            handles.insert(handle);
            GroupWriter out;
            out.Pointer(kHandle, handle);
            objects_[i] = remade(head.append(out.text).append(body), dictionary.text.data());
        }
    }

    // An object whose type line is damaged or gone runs into the one before it, which would then hold two handles and
    // the fields of both. The two are read apart, the second by its type under another code or by the markers of its
    // classes; one whose type cannot be told is dropped. Either way the drawing counts as damaged.
    // `origin` is where `base`, a place in the record's text, stands in the file.
    void TakeObjectsApart(const Record& record, const char* base, const char* origin) {
        const std::vector<Group>& groups = record.groups;
        const std::string_view source = record.text;
        const auto inFile = [&](const char* at) { return origin + (at - base); };
        const auto isHead = [](const Group& group) {
            return group.code == kOwner || group.code == kBrace || group.code == kOwnedObject;
        };
        // A second handle, after the first, with an owner or links and then a marker or the end: the head of another
        // object.
        std::size_t at = 0;
        bool hasHandle = false;
        for (std::size_t i = 1; i < groups.size() && at == 0; ++i) {
            if (groups[i].code != kHandle) continue;
            std::size_t next = i + 1;
            while (next < groups.size() && isHead(groups[next]))
                ++next;
            if (hasHandle && next > i + 1 && (next == groups.size() || groups[next].code == kSubclass)) at = i;
            hasHandle = true;
        }
        if (at == 0) return objects_.push_back(record);
        const Groups rest(groups.data() + at, groups.size() - at);
        const Group& before = groups[at - 1];
        std::string_view type = TypeByMarkers(rest);
        const bool hasTypeLine =
            at > 2 && IsTypeName(before.Word()) &&
            (type.empty() ? std::ranges::none_of(before.Word(), [](char c) { return c >= 'a' && c <= 'z'; })
                          : before.Word() == type);
        if (hasTypeLine) type = before.Word();
        const std::size_t cut = hasTypeLine ? at - 1 : at;
        const std::string_view text(LineStart(groups[at], source), source.data() + source.size());
        loading_.damaged.push_back(inFile(text.data()));

        Record first;
        first.groups.assign(groups.begin(), groups.begin() + static_cast<long>(cut));
        first.text = std::string_view(source.data(), LineStart(groups[cut], source));
        objects_.push_back(first);
        if (type.empty()) return;
        const std::string_view lineEnd = LineEndOf(source);
        std::string& made = takenApart_.emplace_back();
        made.append("  0").append(lineEnd).append(type).append(lineEnd);
        const std::size_t headSize = made.size();
        made.append(text);
        TakeObjectsApart(ParseRecords(made).front(), made.data() + headSize, inFile(text.data()));
    }

    // A dictionary whose entry lost the code of its name, or of its link, to a type's is cut short there; the record
    // that the name or link then begins holds nothing but the rest of its entries, and goes back into it.
    bool ContinuesDictionary(const Record& record) {
        if (objects_.empty()) return false;
        const Record& dictionary = objects_.back();
        if (dictionary.Type() != "DICTIONARY" && dictionary.Type() != "ACDBDICTIONARYWDFLT") return false;
        const Groups rest = record.All().subspan(1);
        const bool onlyEntries = !rest.empty() && std::ranges::all_of(rest, [](const Group& group) {
            return group.code == kEntryName || IsEntry(group);
        });
        if (!onlyEntries) return false;
        const Groups entries = dictionary.All();
        const bool isLink = entries.back().code == kEntryName && rest.front().code == kEntryName &&
                            Group{kHandle, record.Type()}.AsHandle() != 0;
        const bool isName = IsEntry(rest.front()) && entries.back().code != kEntryName;
        if (!isLink && !isName) return false;
        const auto link = std::ranges::find_if(entries, IsEntry);
        const int code = isName ? kEntryName : link != entries.end() ? link->code : kEntryLink;
        std::string& made = takenApart_.emplace_back(dictionary.text);
        const std::string digits = std::to_string(code);
        made.append(3 - std::min<std::size_t>(3, digits.size()), ' ')
            .append(digits)
            .append(record.text.substr(record.text.find('\n') - (LineEndOf(record.text).size() - 1)));
        loading_.damaged.push_back(record.text.data());
        objects_.back() = ParseRecords(made).front();
        return true;
    }

    // ---- Header

    void ReadHeader(Groups section) {
        for (Groups rest = section.From(kVariable); !rest.empty();) {
            const Groups values = Groups(rest.subspan(1)).Before(kVariable);
            const std::string_view name = rest.front().Word();
            if (name == "$HANDSEED")
                seed_ = values.HandleAt(kHandle);
            else if (name != "$ACADVER" && name != "$DWGCODEPAGE" && !values.empty())
                loading_.links.push_back([this, name, groups = std::vector(values.begin(), values.end())] {
                    ReadVariable(DecodeValue(name).TrimLeft(L"$").Upper(), groups);
                });
            rest = rest.subspan(1 + values.size());
        }
    }

    // A name may repeat, as those of the custom properties do; the database holds the first.
    void ReadVariable(const CString& name, Groups groups) {
        GroupWriter out;
        out.Raw(groups);
        const TypedValues values = ReadTypedValues(groups, database_);
        if (variables_.insert(name).second) database_.setHeaderVar(name, values);
        loading_.file.header.push_back({name, std::move(out.text), values});
    }

    // Our defaults, such as the units, are not forced on a file that says nothing about them.
    void KeepDefaultVariables() {
        for (const CString& name : database_.headerVarNames())
            if (!variables_.contains(name)) loading_.file.header.push_back({name, {}, *database_.headerVar(name)});
    }

    // Notes the object as damaged where the file holds it. One that was taken apart or put together from the file's
    // text was noted then.
    void NoteDamaged(AcDbObjectId id) {
        const auto place = places_.find(id);
        if (place != places_.end() && !std::less()(place->second, text_.data()) &&
            std::less()(place->second, text_.data() + text_.size()))
            loading_.damaged.push_back(place->second);
    }

    // A layout without a name takes that of its entry, or a free one; the drawing counts as damaged.
    void NameLayouts() {
        const TAcDbObjectPtr<AcDbDictionary> root(database_.namedObjectsDictionaryId());
        const TAcDbObjectPtr<AcDbDictionary> layouts(root ? root->getAt(L"ACAD_LAYOUT") : AcDbObjectId());
        if (!layouts) return;
        for (AcDbDictionary::Entry& entry : layouts->entries) {
            const TAcDbObjectPtr<AcDbLayout> layout(entry.id, AcDb::kForWrite);
            if (!layout || !layout->name.Trimmed().IsEmpty()) continue;
            CString name = entry.name;
            for (int n = 1; name.Trimmed().IsEmpty() || FindLayout(database_, name); ++n)
                name = Format(L"Layout%d", n);
            layout->name = entry.name = name;
            NoteDamaged(entry.id);
        }
    }

    // A paper space without a layout is a sheet that no tab shows, and other readers throw it away with all on it.
    // It takes the layout that its record names if that lost its link to it, else a new one at the end of the tabs.
    // Either way the drawing counts as damaged.
    void GiveSheetsTheirLayouts() {
        const TAcDbObjectPtr<AcDbDictionary> root(database_.namedObjectsDictionaryId());
        const TAcDbObjectPtr<AcDbDictionary> layouts(root ? root->getAt(L"ACAD_LAYOUT") : AcDbObjectId(),
                                                     AcDb::kForWrite);
        if (!layouts || Layouts(database_).empty()) return;
        for (const AcDbObjectId block : database_.records(SymbolTable::Block)) {
            const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
            if (!record->isLayout() || LayoutOfBlock(database_, block)) continue;
            const bool isModel = block == database_.modelSpaceId();
            NoteDamaged(block);
            if (const TAcDbObjectPtr<AcDbLayout> loose(LooseLayoutOf(*record, isModel), AcDb::kForWrite); loose) {
                loose->block = block;
                continue;
            }
            const AcDbObjectIdArray tabs = Layouts(database_);
            auto layout = std::make_unique<AcDbLayout>();
            layout->tabOrder = isModel ? 0 : TAcDbObjectPtr<AcDbLayout>(tabs.back())->tabOrder + 1;
            layout->name = isModel ? CString(L"Model") : CString();
            for (int n = 1; layout->name.IsEmpty() || FindLayout(database_, layout->name); ++n)
                layout->name = Format(L"Layout%d", n);
            layout->block = block;
            const CString name = layout->name;
            EnsureSheetViewport(layouts->setAt(name, std::move(layout)));
        }
    }

    // A layout without a block of its own, for the block: the one that the block's record links to, or the model's.
    AcDbObjectId LooseLayoutOf(const AcDbBlockTableRecord& record, bool isModel) const {
        const auto isLoose = [&](AcDbObjectId id) {
            return IsLayoutWithoutBlock(id) && TAcDbObjectPtr<AcDbLayout>(id)->isModel() == isModel;
        };
        if (const KeptRecord* kept = KeptRecordOf(record)) {
            const RecordParts parts(ParseRecords(kept->text).front(), RecordKind::TableRecord);
            const AcDbObjectId named = database_.idForHandle(Groups(parts.body).HandleAt(340));
            if (isLoose(named)) return named;
        }
        if (isModel)
            for (const AcDbObjectId id : Layouts(database_))
                if (isLoose(id)) return id;
        return {};
    }

    // ---- Tables and blocks

    void ReadTable(const Record& head) {
        if (head.Type() == "ENDTAB") return;
        if (head.Type() != "TABLE") throw Damage{L"此处应为表的开始", head.text.data()};
        std::string_view name = head.All().Word(kName);
        // A table whose name is damaged is known by its records, as long as no other table is.
        if (!FindTableKind(name) && FindTableKind(reader_.NextType()) &&
            !loading_.file.tables.contains(reader_.NextType())) {
            name = reader_.NextType();
            loading_.damaged.push_back(head.text.data());
        }
        if (name.empty()) {
            // Nothing tells what a table without a name holds, and other readers refuse it: it is left out.
            loading_.damaged.push_back(head.text.data());
            for (Record read; reader_.NextType() != "TABLE" && ReadUnless("ENDTAB", read);)
                continue;
            return;
        }
        KeptTable& kept = loading_.file.tables[std::string(name)];
        const TableKind* kind = FindTableKind(name);
        // A file that gives no handles at all, as some programs write, is not damaged for that.
        recordsHaveHandles_ = hasHandles_ && head.OwnHandle() != 0;
        // The head, and the first record if it ran into the head.
        std::vector<std::pair<Record, const char*>> parts = TakeApart(head, head.text, name);
        kept.head = parts.front().first.text;
        for (std::size_t i = 1; i < parts.size(); ++i)
            ReadTableRecord(name, kind, kept, parts[i].first, parts[i].second);
        std::size_t lastKept = std::string::npos;  // where the last record that is only kept begins among them
        Handle lastKeptHandle = 0;
        const char* last = head.text.data();  // where the last record begins in the file
        for (Record read; reader_.NextType() != "TABLE" && ReadUnless("ENDTAB", read);) {
            for (const auto& [record, where] : TakeApart(read, read.text, read.Type())) {
                last = where;
                // A value that lost its code to a type cut the record before it short, which is kept no longer, nor
                // is a link to it.
                const bool isValue = kind ? !SameWord(record.Type(), kind->name) : !IsTypeName(record.Type());
                if (isValue && lastKept != std::string::npos) {
                    kept.records.resize(lastKept);
                    loading_.file.fileHandles.erase(lastKeptHandle);
                }
                const std::size_t before = kept.records.size();
                ReadTableRecord(name, kind, kept, record, where);
                lastKept = kept.records.size() > before ? before : std::string::npos;
                lastKeptHandle = record.OwnHandle();
            }
        }
        // The end whose code became a name's is held by the last record.
        if (reader_.NextType() != "ENDTAB") loading_.damaged.push_back(last);
    }

    // A table record whose type line is damaged or gone runs into the one before it, which would then hold two
    // names, two handles and the next one's links. The two are read apart, and the drawing counts as damaged.
    // `source` is where the record stands in the file; each part comes with where it begins there.
    // `type` is that of the records of the table, in the file too.
    std::vector<std::pair<Record, const char*>> TakeApart(const Record& record, std::string_view source,
                                                          std::string_view type) {
        constexpr std::string_view kRecordMarker = "AcDbSymbolTableRecord";
        const std::vector<Group>& groups = record.groups;
        const auto isMarker = [&](const Group& group) {
            return group.code == kSubclass && group.Word() == kRecordMarker;
        };
        const auto first = std::ranges::find_if(groups, [&](const Group& group) {
            return isMarker(group) || (group.code == kSubclass && group.Word() == "AcDbSymbolTable");
        });
        const auto second = first == groups.end() ? first : std::find_if(first + 1, groups.end(), isMarker);
        if (second == groups.end()) return {{record, source.data()}};
        // Back over the head of the one that was run into: its handle, owner and links.
        const auto isHead = [](const Group& group) {
            return group.code == kHandle || group.code == kDimStyleHandle || group.code == kOwner ||
                   group.code == kBrace || group.code == kOwnedObject;
        };
        auto start = second;
        while (start - 1 > first && isHead(start[-1]))
            --start;
        const bool hasTypeLine = start - 1 > first && SameWord(start[-1].Word(), type);  // under another code
        const auto cut = hasTypeLine ? start - 1 : start;
        const auto lineOf = [&](const Group& group) { return LineStart(group, source); };
        const char* end = source.data() + source.size();
        const std::string_view rest(lineOf(*start), end);
        loading_.damaged.push_back(rest.data());

        Record next;
        next.groups.push_back({kType, hasTypeLine ? start[-1].value : type});
        next.groups.insert(next.groups.end(), start, groups.end());
        const std::string_view lineEnd = LineEndOf(source);
        std::string& text = takenApart_.emplace_back();
        text.append("  0").append(lineEnd).append(next.Type()).append(lineEnd).append(rest);
        next.text = text;
        if (const Handle handle = next.OwnHandle()) {
            loading_.file.fileHandles.insert(handle);
            loading_.highestHandle = std::max(loading_.highestHandle, handle);
        }

        Record before;
        before.groups.assign(groups.begin(), cut);
        before.text = std::string_view(source.data(), lineOf(*cut));
        std::vector<std::pair<Record, const char*>> parts{{before, source.data()}};
        for (auto& part : TakeApart(next, rest, type))
            parts.push_back(std::move(part));
        return parts;
    }

    void ReadTableRecord(std::string_view name, const TableKind* kind, KeptTable& kept, const Record& record,
                         const char* where) {
        const std::string_view recordName = record.Body().Word(kName);
        // One that lost its handle is saved with a new one.
        if (recordsHaveHandles_ && record.OwnHandle() == 0) loading_.damaged.push_back(where);
        if (kind && !SameWord(record.Type(), kind->name)) {
            // As when a value took the place of a type: no reader takes a record of another table.
            loading_.damaged.push_back(where);
            loading_.file.fileHandles.erase(record.OwnHandle());
        } else if (kind && kind->table && !recordName.empty()) {
            ReadTableRecord(loading_.names.Id(*kind->table, recordName), record, where);
        } else if (!kind || (!kind->table && !recordName.empty()) || name == "STYLE") {
            kept.records += record.text;  // a style without a name stands for a shape file
        } else {
            // Nothing can name it, nor another program read it; nor may a link lead to it, as it is not saved.
            loading_.damaged.push_back(where);
            loading_.file.fileHandles.erase(record.OwnHandle());
        }
        if (name == "VPORT" && SameWord(recordName, "*Active")) ReadActiveViewport(record.Body());
    }

    void ReadActiveViewport(Groups groups) {
        SavedViewport view;
        view.lowerLeft = groups.Point(10);
        view.upperRight = groups.Point(11, {1, 1, 0});
        view.center = groups.Point(12);
        view.height = groups.Real(40);
        view.direction = groups.Vector(16, {0, 0, 1});
        view.target = groups.Point(17);
        view.lens = groups.Real(42, kDefaultLens);
        view.frontClip = groups.Real(43);
        view.backClip = groups.Real(44);
        view.twist = groups.Real(51) * kPi / 180;
        view.mode = groups.Int(71);
        view.renderMode = groups.Int(281);
        database_.attachment<SavedViewports>().viewports.push_back(view);
    }

    void ReadTableRecord(AcDbObjectId id, const Record& record, const char* where) {
        const TAcDbObjectPtr<AcDbSymbolTableRecord> object(id);
        if (!object || object->keptData()) return;
        places_.emplace(id, where);
        const RecordParts parts(record, RecordKind::TableRecord);
        database_.setHandle(id, parts.handle);
        loading_.NoteExtensionDictionary(id, parts.links);
        ReadModelled(*object, record, parts);
        const bool isUnread = loading_.NoteUnread(*CodecOf(*object), parts.body, where, record.Type());
        const bool isRenamed = !object->name.EqualsNoCase(Groups(parts.body).Text(kName));
        // Without a signature, it is written anew.
        if (isRenamed || isUnread) loading_.Keep(*object, std::string(record.text));
    }

    void ReadModelled(AcDbObject& object, const Record& record, const RecordParts& parts) {
        const Codec& codec = *CodecOf(object);
        codec.read(object, {parts.body, {}, loading_.names});
        loading_.Keep(object, std::string(record.text), codec.Signature(object, parts.body));
        loading_.ReadXData(object, parts.xdata);
    }

    void ReadBlock(const Record& begin) {
        const std::string_view name = begin.Body().Word(kName);
        if (begin.Type() != "BLOCK" || name.empty()) throw Damage{L"此处应为图块的开始", begin.text.data()};
        const std::string_view contents = TextUpTo("ENDBLK");
        Record end;
        if (!ReadUnless("ENDSEC", end)) throw Damage{L"图块没有结束", begin.text.data()};

        const AcDbObjectId id = loading_.names.Id(SymbolTable::Block, name);
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(id);
        if (!block || !definedBlocks_.insert(id).second) return;
        block->origin = begin.Body().Point(10);
        block->comments = begin.Body().Text(kBlockDescription);
        if (begin.Body().Int(kFlags) & (kExternalBlock | kOverlaidBlock)) block->pathName = begin.Body().Text(1);
        block->isOverlaid = block->isFromExternalReference() && begin.Body().Int(kFlags) & kOverlaidBlock;
        const KeptRecord* kept = KeptRecordOf(*block);
        std::string text = kept ? kept->text : "0\nBLOCK_RECORD\n";
        loading_.Keep(*block, text.append(begin.text).append(end.text), kept ? kept->signature : 0);
        entities_.DeclareBlock(id, contents);
    }

    // ---- Objects. The database takes the dictionaries, xrecords and groups that hang from the root dictionary.

    void ReadObjects() {
        for (const Record& record : objects_)
            untaken_.emplace(record.OwnHandle(), &record);
        std::vector<std::pair<AcDbObjectId, const Record*>> dictionaries;
        if (!objects_.empty() && objects_.front().Type() == "DICTIONARY") {
            Take(database_.namedObjectsDictionaryId(), objects_.front());
            dictionaries.emplace_back(database_.namedObjectsDictionaryId(), &objects_.front());
        }
        for (std::size_t i = 0; i < loading_.extensionDictionaries.size() || !dictionaries.empty();) {
            if (dictionaries.empty()) TakeExtensionDictionary(loading_.extensionDictionaries[i++], dictionaries);
            if (dictionaries.empty()) continue;
            const auto [id, record] = dictionaries.back();
            dictionaries.pop_back();
            ReadDictionary(id, *record, dictionaries);
        }
        if (!objects_.empty() && objects_.front().Type() == "DICTIONARY") FindLostLayoutDictionary(objects_.front());
        ListLostLayouts();
        KeepOtherObjects();
    }

    // A root dictionary that a damaged group cut short lacks the entry of the layouts: their dictionary is the one
    // that the root owns and lists no longer.
    void FindLostLayoutDictionary(const Record& rootRecord) {
        const AcDbObjectId rootId = database_.namedObjectsDictionaryId();
        TAcDbObjectPtr<AcDbDictionary> root(rootId, AcDb::kForWrite);
        if (!root || root->getAt(L"ACAD_LAYOUT")) return;
        const Record* layouts = UnlistedLayouts(rootRecord, true);
        if (!layouts) return;
        const AcDbObjectId made = database_.addObject(std::make_unique<AcDbDictionary>(), rootId);
        Take(made, *layouts);
        root->entries.push_back({L"ACAD_LAYOUT", made});
        std::vector<std::pair<AcDbObjectId, const Record*>> dictionaries{{made, layouts}};
        while (!dictionaries.empty()) {
            const auto [id, record] = dictionaries.back();
            dictionaries.pop_back();
            ReadDictionary(id, *record, dictionaries);
        }
    }

    // Layouts that their dictionary no longer lists, as when a damaged group cut its entries off, go back to it
    // under their own names.
    void ListLostLayouts() {
        const TAcDbObjectPtr<AcDbDictionary> root(database_.namedObjectsDictionaryId());
        const AcDbObjectId id = root ? root->getAt(L"ACAD_LAYOUT") : AcDbObjectId();
        TAcDbObjectPtr<AcDbDictionary> layouts(id, AcDb::kForWrite);
        if (!layouts) return;
        for (const Record& record : objects_) {
            if (taken_.contains(&record) || record.Type() != "LAYOUT" || record.Owner() != id.handle()) continue;
            const Groups body = record.Body();
            const auto marker = std::ranges::find_if(
                body, [](const Group& group) { return group.code == kSubclass && group.Word() == "AcDbLayout"; });
            const Groups own = body.subspan(marker - body.begin());
            const CString name = own.empty() ? CString() : own.Text(1);
            if (const AcDbObjectId made = ReadMember(record, id)) layouts->entries.push_back({name, made});
        }
    }

    // The dictionary becomes the object's when the file has it and says nothing of another owner.
    void TakeExtensionDictionary(const std::pair<AcDbObjectId, Handle>& link,
                                 std::vector<std::pair<AcDbObjectId, const Record*>>& dictionaries) {
        const auto [owner, handle] = link;
        const auto found = untaken_.find(handle);
        if (found == untaken_.end() || found->second->Type() != "DICTIONARY") return;
        const Record& record = *found->second;
        if (record.Owner() != 0 && record.Owner() != owner.handle()) return;
        const TAcDbObjectPtr<AcDbObject> object(owner, AcDb::kForWriteOnLockedLayer);
        if (!object) return;
        const AcDbObjectId made = database_.addObject(std::make_unique<AcDbDictionary>(), owner);
        object->setExtensionDictionary(made);
        Take(made, record);
        dictionaries.emplace_back(made, &record);
    }

    void KeepOtherObjects() {
        // Some programs do not say who owns an object; then it is the dictionary that lists it.
        std::unordered_map<Handle, Handle> listedBy;
        for (const Record& record : objects_)
            for (const Group& group : record.groups)
                if (IsEntry(group)) listedBy.emplace(group.AsHandle(), record.OwnHandle());
        for (const Record& record : objects_) {
            if (taken_.contains(&record)) continue;
            const Handle handle = record.OwnHandle();
            if (handle == 0) {
                // Nothing can link to it nor say that it owns it, and other readers throw it away.
                loading_.damaged.push_back(record.text.data());
                continue;
            }
            if (record.Type() == "MLINESTYLE" && !IsWholeMultilineStyle(RecordParts(record, RecordKind::Object).body))
                loading_.damaged.push_back(record.text.data());  // kept for the multilines, and not saved
            const Handle owner = record.Owner();
            loading_.file.objects.push_back({std::string(record.text), handle, owner ? owner : listedBy[handle]});
        }
    }

    void Take(AcDbObjectId id, const Record& record) {
        untaken_.erase(record.OwnHandle());
        taken_.insert(&record);
        places_.emplace(id, record.text.data());
        database_.setHandle(id, record.OwnHandle());
    }

    void ReadDictionary(AcDbObjectId id, const Record& record,
                        std::vector<std::pair<AcDbObjectId, const Record*>>& more) {
        const TAcDbObjectPtr<AcDbDictionary> dictionary(id);
        const RecordParts parts(record, RecordKind::Object);
        loading_.Keep(*dictionary, std::string(record.text));
        loading_.ReadXData(*dictionary, parts.xdata);
        for (const auto& [name, handle, where] : EntriesOf(parts.body, parts.handle)) {
            const bool isGroups = id == database_.namedObjectsDictionaryId() && name.EqualsNoCase(L"ACAD_GROUP");
            const auto found = untaken_.find(handle);
            const Record* member = found == untaken_.end() ? nullptr : found->second;
            const bool isOwned = member && (member->Owner() == 0 || member->Owner() == parts.handle);
            const bool isLayouts = IsLayouts(id, name);
            if (isLayouts && !(isOwned && member->Type() == "DICTIONARY")) {
                // A link to nothing, or to something else, is mended to the dictionary of layouts that the root
                // owns, else dropped; either way the drawing counts as damaged.
                if (const Record* layouts = UnlistedLayouts(record)) {
                    const AcDbObjectId made = database_.addObject(std::make_unique<AcDbDictionary>(), id);
                    Take(made, *layouts);
                    dictionary->entries.push_back({name, made});
                    more.emplace_back(made, layouts);
                }
                loading_.damaged.push_back(where);
            } else if (isGroups) {
                // A second entry of the name, as when a damaged file lost the name of the next, lists nothing.
                if (!member || member->Type() != "DICTIONARY" || hasGroups_) continue;
                hasGroups_ = true;
                Take(database_.groupDictionaryId(), *member);
                more.emplace_back(database_.groupDictionaryId(), member);
            } else if (const AcDbObjectId made = isOwned ? ReadMember(*member, id) : AcDbObjectId()) {
                dictionary->entries.push_back({name, made});
                if (member->Type() == "DICTIONARY") more.emplace_back(made, member);
            } else {
                dictionary->entries.push_back({name, {}});
                loading_.links.push_back([this, owner = dictionary.get(), at = dictionary->entries.size() - 1, handle] {
                    owner->entries[at].id = database_.idForHandle(handle);
                });
            }
        }
    }

    bool IsLayouts(AcDbObjectId dictionary, const CString& name) const {
        return dictionary == database_.namedObjectsDictionaryId() && name.EqualsNoCase(L"ACAD_LAYOUT");
    }

    // The dictionary of layouts that the root owns although its entry names another handle: the one that holds
    // layouts, is owned by the root and is listed by none of its entries.
    // Once all dictionaries are read, one that no entry took counts as unlisted.
    struct Entry {
        CString name;
        Handle handle;
        const char* where;  // in the file
    };

    // The entries of a dictionary as its groups list them. An entry that lost its name can be found by none; other
    // readers would give it the next one's. One that lost its link takes the member that names the dictionary as its
    // owner and that no entry lists, when it is the only such entry and that the only such member: without it a
    // member as the drawing's settings would be lost without a word. Either way the drawing counts as damaged.
    std::vector<Entry> EntriesOf(Groups body, Handle owner) {
        std::vector<Entry> entries;
        std::vector<std::size_t> linkless;
        std::unordered_set<Handle> listed;
        const Group* name = nullptr;  // of the entry whose link is to follow
        const auto loseLink = [&] {
            loading_.damaged.push_back(name->value.data());
            if (name->Text().IsEmpty()) return;
            linkless.push_back(entries.size());
            entries.push_back({name->Text(), 0, name->value.data()});
        };
        for (const Group& group : body) {
            if (group.code == 3) {
                if (name) loseLink();
                name = &group;
            } else if (IsEntry(group)) {
                const Group* named = std::exchange(name, nullptr);
                if (!named || named->Text().IsEmpty()) {
                    loading_.damaged.push_back(group.value.data());
                    continue;
                }
                entries.push_back({named->Text(), group.AsHandle(), group.value.data()});
                listed.insert(group.AsHandle());
            }
        }
        if (name) loseLink();
        const Record* unlisted = nullptr;
        int count = 0;
        if (linkless.size() == 1 && owner != 0)
            for (const auto& [handle, record] : untaken_)
                if (record->Owner() == owner && !listed.contains(handle) && count++ == 0) unlisted = record;
        if (count == 1) entries[linkless.front()].handle = unlisted->OwnHandle();
        std::erase_if(entries, [](const Entry& entry) { return entry.handle == 0; });
        return entries;
    }

    const Record* UnlistedLayouts(const Record& root, bool isReadingDone = false) const {
        std::unordered_set<Handle> listed;
        for (const Group& group : root.groups)
            if (IsEntry(group) && !isReadingDone) listed.insert(group.AsHandle());
        for (const Record& record : objects_) {
            const Handle handle = record.OwnHandle();
            if (record.Type() != "DICTIONARY" || record.Owner() != root.OwnHandle() || listed.contains(handle) ||
                !untaken_.contains(handle))
                continue;
            for (const Group& group : record.groups) {
                const auto member = IsEntry(group) ? untaken_.find(group.AsHandle()) : untaken_.end();
                if (member != untaken_.end() && member->second->Type() == "LAYOUT") return &record;
            }
        }
        return nullptr;
    }

    // Null for a type that the database does not hold.
    AcDbObjectId ReadMember(const Record& record, AcDbObjectId owner) {
        const std::string_view type = record.Type();
        if (type != "DICTIONARY" && type != "XRECORD" && type != "GROUP" && type != "LAYOUT" && type != "SORTENTSTABLE")
            return {};
        const RecordParts parts(record, RecordKind::Object);
        auto object = type == "XRECORD" ? Revive(record, parts) : nullptr;
        if (!object) {
            object = AcRxClass::find(CString::FromUtf8(type))->create();
            if (type != "DICTIONARY")
                lateObjects_.push_back([=, this, &record, made = object.get()] { ReadModelled(*made, record, parts); });
        }
        const AcDbObjectId id = database_.addObject(std::move(object), owner);
        Take(id, record);
        loading_.NoteExtensionDictionary(id, parts.links);
        return id;
    }

    // Null unless the xrecord stands for an object of ours.
    std::unique_ptr<AcDbObject> Revive(const Record& record, const RecordParts& parts) {
        const Groups body = parts.body;
        if (body.Word(kObjectMarkCode) != kObjectMark) return nullptr;
        const AcRxClass* objectClass = AcRxClass::find(body.Text(kObjectClassCode));
        auto object = objectClass ? objectClass->create() : nullptr;
        const std::string fields = JoinPieces(kObjectPieceCode, body);
        if (!object || CodecOf(*object) || AcDbEntity::cast(object.get())) return nullptr;
        const auto values = FieldsFromText(fields, database_, [](Handle) { return AcDbObjectId(); });
        if (!values || loading_.NoteLoaded(*object, WriteFields(*object, *values), record.text.data())) {
            loading_.damaged.push_back(record.text.data());
            loading_.refused.insert(record.OwnHandle());
            return nullptr;
        }
        loading_.Keep(*object, std::string(record.text));
        loading_.ReadXData(*object, parts.xdata);
        lateObjects_.push_back([this, fields, made = object.get(), where = record.text.data()] {
            bool leadsNowhere = false;
            const auto link = [this, &leadsNowhere](Handle handle) {
                leadsNowhere = leadsNowhere || loading_.LeadsNowhere(handle);
                return loading_.Linked(handle);
            };
            const FieldsLoaded loaded = WriteFields(*made, *FieldsFromText(fields, database_, link));
            const bool refused = loading_.NoteLoaded(*made, loaded, where);
            if (leadsNowhere || loaded.linksDropped || refused) loading_.damaged.push_back(where);
        });
        return object;
    }

    AcDbDatabase& database_;
    Loading loading_;
    EntityReader entities_{loading_};
    RecordReader reader_;
    std::string_view text_;            // the whole file
    bool hasHandles_;                  // whether every record must have a handle, as from R2000 on
    bool recordsHaveHandles_ = false;  // those of the table being read
    Handle seed_ = 0;
    std::set<CString> variables_;
    std::unordered_set<AcDbObjectId> definedBlocks_;
    std::vector<Record> objects_;
    std::unordered_map<Handle, const Record*> untaken_;
    std::unordered_set<const Record*> taken_;
    std::unordered_map<AcDbObjectId, const char*> places_;  // where the records of the objects begin

    std::vector<std::function<void()>> lateObjects_;  // run before the links, to which they add
    bool hasGroups_ = false;                          // whether the root's dictionary of groups was read
    std::deque<std::string> takenApart_;              // the text of records that ran into others
};

}  // namespace

ReadDamage ReadDrawing(AcDbDatabase& database, std::string_view text, const FileFormat& format) {
    FileFormat& saved = database.attachment<KeptFile>().format;
    saved = format;
    if (format.version < kR2000) saved.version = kR2018;
    return DrawingReader(database, text, format.version >= kR2000).Read();
}

}  // namespace dxf
