// A save writes each record once, in its section, with its groups balanced: a save of the save is the same file, and
// another reader's audit of it has nothing to mend.
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/dxf/groups.h"
#include "support/script.h"

namespace {

class SaveAgain : public testing::Test {
protected:
    std::string Python(const std::string& code) const {
        return RunPython("import sys; sys.dont_write_bytecode = True; sys.path.append('" +
                             SourcePath("tests/host/dxf") + "')\nfrom drawings import *\n" + code,
                         desk.Folder());
    }

    // Opens the drawing, saves it as NAME-1.dxf, saving it once more must give the same bytes; opens that save and
    // saves it as NAME-2.dxf. Returns what the opening said of damage, or nothing if the drawing did not open.
    std::optional<DamagedObjects> SaveTwice(const std::string& source, const std::string& name) const {
        AcDbDatabase drawing;
        if (const auto error = ReadDxfFile(drawing, CString::FromUtf8(source))) {
            ADD_FAILURE() << source << ": " << error->Text().Utf8();
            return std::nullopt;
        }
        const std::string first = WriteDxf(drawing);
        EXPECT_TRUE(WriteDxf(drawing) == first) << source << " differs when saved twice from one opening";
        WriteFile(desk.File(name + "-1.dxf"), first);
        AcDbDatabase saved;
        EXPECT_FALSE(ReadDxf(saved, first)) << source;
        WriteFile(desk.File(name + "-2.dxf"), WriteDxf(saved));
        return DamagedObjectsOf(drawing);
    }

    // The faults of each save that SaveTwice made, one line each: "SOURCE: FAULT".
    std::string Faults(const std::vector<std::pair<std::string, std::string>>& saves) const {
        std::string list;
        for (const auto& [name, source] : saves)
            list += name + "|" + source + "\n";
        WriteFile(desk.File("saves"), list);
        return Python(R"(
for line in open('saves', encoding='utf-8'):
    name, source = line.rstrip('\n').split('|')
    for fault in faults_of_save(name + '-1.dxf', name + '-2.dxf')[:3]:
        print(source + ': ' + fault))");
    }

    Desk desk;
};

// The drawings at hand: ezdxf's of every version, Varnel's own example, the project's files and, one in 25 unless
// VARNEL_ALL_DRAWINGS is set, those of another program's library.
TEST_F(SaveAgain, EverySampleDrawingSavesStablyAndPassesTheAudit) {
    Python("for v in 'R12', 'R2000', 'R2004', 'R2007', 'R2010', 'R2013', 'R2018': make(v + '.dxf', v)");
    desk.Play(ReadFile(SourcePath("examples/apartment.scr")));
    std::vector<std::string> sources;
    for (const auto& entry : std::filesystem::directory_iterator(desk.Folder()))
        if (entry.path().extension() == ".dxf") sources.push_back(entry.path());
    for (const std::string folder : {"data", "tests"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SourcePath(folder)))
            if (entry.path().extension() == ".dxf") sources.push_back(entry.path());
    std::set<std::string> library;
    if (std::filesystem::exists("/usr/share/librecad"))
        for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/librecad"))
            if (entry.path().extension() == ".dxf") library.insert(entry.path());
    const int step = std::getenv("VARNEL_ALL_DRAWINGS") ? 1 : 25;
    int index = 0;
    for (const std::string& file : library)
        if (index++ % step == 0) sources.push_back(file);

    std::vector<std::pair<std::string, std::string>> saves;
    for (const std::string& source : sources) {
        const std::string name = "save" + std::to_string(saves.size());
        const auto said = SaveTwice(source, name);
        if (!said) continue;
        // A sound drawing is not taken for a damaged one.
        EXPECT_EQ(said->Text().Utf8(), "") << source;
        saves.emplace_back(name, std::filesystem::path(source).filename());
    }
    EXPECT_GT(saves.size(), 10U);
    EXPECT_EQ(Faults(saves), "");
}

// Each damage, named at opening and saved: balanced, audited, with all entities of the model and every sheet, and the
// layouts that the sheets had where the file still tells them.
TEST_F(SaveAgain, DamagedDrawingsSaveStablyAndPassTheAudit) {
    struct Case {
        const char* damage;
        const char* layouts = "['Layout1', 'Model', '二层']";  // of the save, sorted
        const char* pictured = "";  // the type of the entity that lost what it needs, saved as its picture
    };
    const Case cases[] = {
        {"block record without its type"},
        {"block record type under another code"},
        {"block record table without its name"},
        {"image marker replaced"},
        // The rest of the line, which began at its handle, is no entity.
        {"line whose handle lost its code to a type"},
        // The sheet keeps what is on it, under a new name.
        {"layout missing", "['Layout1', 'Layout2', 'Model']"},
        {"sheet record without its handle"},
        // The multileader style that links to it loses the link.
        {"text style cut short after its handle"},
        // The dimension takes the plain style.
        {"dimension style without its name"},
        {"name of the tables made a record"},
        {"end of the block records made a name"},
        // Nothing tells what it held: it is left out.
        {"empty table without its name"},
        // It takes the handle that its picture names as its owner's, and the image keeps its definition.
        {"dictionary of pictures without its handle"},
        {"multiline style cut short before its name", "['Layout1', 'Model', '二层']", "MLINE"},
        {"multiline style without the offset of its last line", "['Layout1', 'Model', '二层']", "MLINE"},
        // It takes the name of its entry.
        {"layout without its name"},
        // A coordinate without the other is no point to other readers.
        {"layout without the height of its lower corner"},
        {"vertex of a face mesh without its y"},
        // The dictionary takes its placeholder again as its default.
        {"entry of the default plot style made a record"},
        // A new one takes its place.
        {"default plot style without its handle"},
        // The root dictionary that ran into the start of the section, or lost its handle, is itself again.
        {"root dictionary without its type"},
        {"root dictionary without its handle"},
        {"root dictionary whose handle lost its code to a type"},
        // Nothing can find an entry without its name: the entry goes, the dictionary it named stays.
        {"root entry without its name"},
        // The one member that the root owns and no entry lists takes the name again.
        {"root entry without its link"},
        // The record that the name or the link began holds the rest of the entries, which go back into the root.
        {"root entry name made a record"},
        {"root entry link made a record"},
        // It takes the handle that its layouts name as their owner's.
        {"dictionary of layouts without its handle"},
        // One that ran into the one before is read apart from it.
        {"layout without its type"},
        {"layout type under another code"},
        {"dictionary of plot styles without its type"},
    };
    Python("make('plan.dxf', 'R2018')");
    std::vector<std::pair<std::string, std::string>> saves;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.damage);
        const std::string name = "damaged" + std::to_string(saves.size());
        Python("damage('plan.dxf', '" + name + ".dxf', '" + test.damage + "')");
        const auto said = SaveTwice(desk.File(name + ".dxf"), name);
        ASSERT_TRUE(said);
        EXPECT_GT(said->firstLine, 0) << "the opening says nothing";
        saves.emplace_back(name, test.damage);
        EXPECT_EQ(Python("print(layout_names('" + name +
                         "-1.dxf'))\n"
                         "assert root_names('" +
                         name +
                         "-1.dxf') == root_names('plan.dxf')\n"
                         "assert entity_types('" +
                         name + "-1.dxf') == [t.replace('" + test.pictured + "', 'INSERT') if '" + test.pictured +
                         "' else t for t in entity_types('plan.dxf')]"),
                  std::string(test.layouts) + "\n");
    }
    EXPECT_EQ(Faults(saves), "");
}

// The values of each record of a save, by its handle, the code and how many groups of that code came before.
using SavedValues = std::map<std::tuple<std::string, int, int>, std::string>;

SavedValues ValuesOf(const std::string& text) {
    SavedValues values;
    for (const dxf::Record& record : dxf::ParseRecords(text)) {
        const dxf::Group* handle = record.All().Find(record.Type() == "DIMSTYLE" ? 105 : dxf::kHandle);
        if (!handle) continue;
        std::map<int, int> seen;
        for (const dxf::Group& group : record.All())
            values[{std::string(handle->Word()), group.code, seen[group.code]++}] = group.Word();
    }
    return values;
}

// Values that no field of the group's code holds: one that is none, a whole one beyond the bits of its code, and, for
// 16 bits, one that few of their fields take, such as a colour index beyond the palette.
std::vector<std::string> NumbersNotHeld(int code) {
    if (dxf::KindOf(code) == dxf::ValueKind::Real) return {"nan"};
    switch (dxf::WholeNumberBits(code)) {
        case 16:
            return {"-inf", "32768", "300"};
        case 32:
            return {"-inf", "2147483648"};
    }
    return {"-inf"};
}

// Every number of every table record and entity, models, blocks and sheets, made one that no field holds. Each is
// refused, or named at opening with a save that opens and passes the audit, or saved as it stands. Every STEPth number
// unless VARNEL_ALL_DRAWINGS is set.
TEST_F(SaveAgain, NumbersThatNoFieldHoldsAreNamedOrSavedAsTheyStand) {
    Python("make('plan.dxf', 'R2018')");
    const std::string source = ReadFile(desk.File("plan.dxf"));
    std::vector<std::string> lines;
    {
        std::istringstream text(source);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
    }
    std::string plain;
    {
        AcDbDatabase drawing;
        ASSERT_FALSE(ReadDxf(drawing, source));
        plain = WriteDxf(drawing);
    }
    const SavedValues plainValues = ValuesOf(plain);
    const std::size_t step = std::getenv("VARNEL_ALL_DRAWINGS") ? 1 : 7;

    struct Number {
        std::size_t line;  // of the value
        std::string type, handle;
        int code = 0, occurrence = 0;
    };
    std::vector<Number> numbers;
    std::string section, type, handle;
    std::map<int, int> seen;
    std::vector<Number> ofRecord;
    const auto endRecord = [&] {
        for (Number& number : ofRecord)
            number.handle = handle;
        if (!handle.empty()) numbers.insert(numbers.end(), ofRecord.begin(), ofRecord.end());
        ofRecord.clear();
        seen.clear();
        handle.clear();
    };
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        const std::string value(dxf::Group{code, lines[i + 1]}.Word());
        if (code == 0) {
            endRecord();
            type = value;
        } else if (code == 2 && type == "SECTION") {
            section = value;
        } else if (code == (type == "DIMSTYLE" ? 105 : dxf::kHandle)) {
            handle = value;
        }
        const bool isRecord = (section == "TABLES" || section == "BLOCKS" || section == "ENTITIES") &&
                              type != "SECTION" && type != "TABLE" && type != "ENDTAB" && type != "BLOCK" &&
                              type != "ENDBLK" && type != "SEQEND";
        const dxf::ValueKind kind = dxf::KindOf(code);
        const int occurrence = seen[code]++;
        if (isRecord && (kind == dxf::ValueKind::Real || kind == dxf::ValueKind::Integer))
            ofRecord.push_back({i + 1, type, "", code, occurrence});
    }
    endRecord();
    ASSERT_GT(numbers.size(), 500U);

    std::vector<std::pair<std::string, std::string>> saves;
    std::string silent;
    int refused = 0;
    for (std::size_t n = 0; n < numbers.size(); n += step) {
        const Number& number = numbers[n];
        const auto plainValue = plainValues.find({number.handle, number.code, number.occurrence});
        for (const std::string& bad : NumbersNotHeld(number.code)) {
            std::vector<std::string> mutated = lines;
            mutated[number.line] = bad;
            std::string text;
            for (const std::string& line : mutated)
                text += line + "\n";
            const std::string what = number.type + " " + number.handle + " group " + std::to_string(number.code) +
                                     " (line " + std::to_string(number.line + 1) + ") " + bad;
            AcDbDatabase drawing;
            if (ReadDxf(drawing, text)) {
                ++refused;
                continue;
            }
            const std::string saved = WriteDxf(drawing);
            if (!DamagedObjectsOf(drawing).Text().IsEmpty()) {
                const std::string name = "number" + std::to_string(saves.size());
                WriteFile(desk.File(name + "-1.dxf"), saved);
                AcDbDatabase again;
                if (const auto error = ReadDxf(again, saved)) {
                    ADD_FAILURE() << what << ": " << error->Text().Utf8();
                    continue;
                }
                WriteFile(desk.File(name + "-2.dxf"), WriteDxf(again));
                saves.emplace_back(name, what);
                continue;
            }
            // Said nothing: the save must hold it as it stood, where a plain save holds the value as it was read.
            const dxf::Group original{number.code, lines[number.line]};
            if (plainValue == plainValues.end() ||
                dxf::Group{number.code, plainValue->second}.Real() != original.Real())
                continue;
            const SavedValues values = ValuesOf(saved);
            const auto found = values.find(plainValue->first);
            if (found == values.end() || found->second != bad)
                silent += what + " is saved as " + (found == values.end() ? "nothing" : found->second) + "\n";
        }
    }
    EXPECT_EQ(silent, "");
    EXPECT_EQ(Faults(saves), "");
    EXPECT_GT(saves.size(), 10U) << refused << " refused";
}

// Files that another program damaged in one group of a section: the group gone, or its code made the start of a
// record, or a record's start made a name. Each one that opens is saved twice and audited. Every STEPth line unless
// VARNEL_ALL_DRAWINGS is set.
class MutatedDrawings : public SaveAgain,
                        public testing::WithParamInterface<std::tuple<const char*, const char*, std::size_t>> {};

TEST_P(MutatedDrawings, ThatOpenSaveStablyAndPassTheAudit) {
    const auto [section, next, sampled] = GetParam();
    Python("make('plan.dxf', 'R2018')");
    std::vector<std::string> lines;
    {
        std::istringstream text(ReadFile(desk.File("plan.dxf")));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
    }
    const auto lineOf = [&](const char* type, const char* name) {
        for (std::size_t i = 0; i + 3 < lines.size(); i += 2)
            if (lines[i + 1] == type && lines[i + 3] == name) return i;
        return lines.size();
    };
    const std::size_t begin = lineOf("SECTION", section);
    const std::size_t end = std::string(next) == "EOF" ? lines.size() - 2 : lineOf("SECTION", next);
    ASSERT_LT(begin, end);
    ASSERT_LE(end, lines.size());
    const std::size_t step = std::getenv("VARNEL_ALL_DRAWINGS") ? 2 : sampled;
    const char* only = std::getenv("VARNEL_MUTATED_LINE");  // to look at the damage of one line, with VARNEL_KEEP

    std::vector<std::pair<std::string, std::string>> saves;
    int refused = 0;
    for (std::size_t at = begin; at < end; at += step) {
        if (only && std::to_string(at + 1) != only) continue;
        for (const bool isDeleted : {true, false}) {
            std::vector<std::string> mutated = lines;
            if (isDeleted)
                mutated.erase(mutated.begin() + static_cast<long>(at), mutated.begin() + static_cast<long>(at) + 2);
            else
                mutated[at] = mutated[at].find_first_not_of(' ') == mutated[at].find('0') ? "  2" : "  0";
            std::string text;
            for (const std::string& line : mutated)
                text += line + "\n";
            AcDbDatabase drawing;
            if (ReadDxf(drawing, text)) {
                ++refused;
                continue;
            }
            const std::string name = "mutated" + std::to_string(saves.size());
            const std::string first = WriteDxf(drawing);
            WriteFile(desk.File(name + "-1.dxf"), first);
            AcDbDatabase saved;
            if (const auto error = ReadDxf(saved, first)) {
                ADD_FAILURE() << "line " << at + 1 << ": " << error->Text().Utf8();
                continue;
            }
            WriteFile(desk.File(name + "-2.dxf"), WriteDxf(saved));
            saves.emplace_back(name, (isDeleted ? "without the group at line " : "with the code changed at line ") +
                                         std::to_string(at + 1));
        }
    }
    EXPECT_GT(saves.size(), 3U * static_cast<std::size_t>(refused));
    EXPECT_EQ(Faults(saves), "");
}

INSTANTIATE_TEST_SUITE_P(SaveAgain, MutatedDrawings,
                         testing::Values(std::make_tuple("TABLES", "BLOCKS", 22),
                                         std::make_tuple("OBJECTS", "EOF", 22)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) == "TABLES" ? "Tables" : "Objects";
                         });

}  // namespace
