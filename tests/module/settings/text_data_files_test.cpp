// The text files of the home that an office may edit by hand: a last line without its line end is a line, a line may
// end with CR alone, the file may be UTF-8 with a byte order mark, and an empty line means nothing, so each file reads
// as it did with them. Each file is tried in every reader that a probe reaches: the start, the settings export, layers,
// rooms, fire zones, the layer manager, cameras and the plan converter.
#include <filesystem>
#include <map>
#include <regex>

#include "host/base/code_page.h"
#include "support/script.h"

namespace {

namespace fs = std::filesystem;

const std::string kProbe =
    "TOptions|:click 5198|:file export.xml|:click 2|"
    "TWALL|0,0|6000,0|6000,4000|0,4000|C||"
    "TUpdSpace|:check 5154 off|:check 56446 on|:get 56445|:get 5069|ALL||"
    "TObjEdit|L|:focus 1061|:items 1063|:click 2|"
    "TFireZoneCreate|:focus 7044|:items 7064|:esc|"
    "TLayerManager|:items 5157|:choose 5157 GB18112|:get 5142|:choose 5157 Varnel|:get 5142|:close|"
    "TCamera|0,-6000|0,4000||"
    "LINE|0,-500|100,-500||PC2z73|-10,-510|200,-490||"
    "ZOOM|E|:shot plan.png|:dump plan.json|SAVEAS|:file plan.dxf|";

// All that the probe shows of how it read the home, part by part.
using Seen = std::map<std::string, std::string>;

Seen SeenBy(const Desk& desk, const ProcessResult& run) {
    const std::string dxf = ReadFile(desk.File("plan.dxf"));
    const size_t tables = dxf.find("\r\nTABLES\r\n");
    return {
        {"transcript", run.output + run.errors},
        {"export", ReadFile(desk.File("export.xml"))},
        {"dump", ReadFile(desk.File("plan.json"))},
        {"picture", ReadFile(desk.File("plan.png"))},
        {"tables", tables == std::string::npos ? "" : dxf.substr(tables, dxf.find("\r\nENDSEC\r\n", tables) - tables)}};
}

// The parts that differ, the transcript in full.
std::string Differences(const Seen& seen, const Seen& expected) {
    std::string differences;
    for (const auto& [part, text] : seen)
        if (text != expected.at(part)) differences += part == "transcript" ? "transcript:\n" + text : part + "\n";
    return differences;
}

// Text that a person may edit: a line end after each line, no bytes that are no text, no markup.
bool IsTextOfLines(const std::string& bytes) {
    return bytes.ends_with("\r\n") && !bytes.starts_with("<?xml") && std::ranges::none_of(bytes, [](char c) {
               return c != '\t' && c != '\r' && c != '\n' && c >= 0 && c < 0x20;
           });
}

std::string WithEmptyLineInTheMiddle(const std::string& bytes) {
    const size_t middle = bytes.find("\r\n", bytes.size() / 2);
    return bytes.substr(0, middle + 2) + "\r\n" + bytes.substr(middle + 2);
}

}  // namespace

TEST(TextDataFiles, ReadAsTheyStandWithoutTheLastLineEndAndWithAnEmptyLine) {
    const Desk desk;
    desk.Play("");
    const fs::path home = desk.HomeFile("");
    const fs::path started = desk.File("started");
    fs::copy(home, started, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const auto probe = [&](const std::string& name, const std::string& bytes) {
        fs::remove_all(home);
        fs::copy(started, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        if (!name.empty()) WriteFile(desk.HomeFile(name), bytes);
        return SeenBy(desk, desk.Try(kProbe));
    };
    const Seen asShipped = probe("", "");
    ASSERT_THAT(asShipped.at("transcript"), HasSubstr("[1063] 客厅"));

    std::vector<std::string> tried;
    for (const auto& entry : fs::directory_iterator(started / "SYS")) {
        const std::string bytes = ReadFile(entry.path());
        if (!IsTextOfLines(bytes) || entry.path().extension() == ".dxf") continue;
        const std::string name = "SYS/" + entry.path().filename().string();
        tried.push_back(name);
        SCOPED_TRACE(name);
        // The probe reads the file: garbage in it shows. Not for the room search's limits, whose shipped values are
        // those that it takes without the file, nor for the hatches of materials, which only walls converted from
        // another program's plan read.
        if (!name.ends_with("kyvspace.ini") && !name.ends_with("HatchMaterial.ini")) {
            EXPECT_NE(Differences(probe(name, "\x01\x02 garbage"), asShipped), "");
        }
        EXPECT_EQ(Differences(probe(name, bytes.substr(0, bytes.size() - 2)), asShipped), "");
        // Saved as UTF-8 with a byte order mark, as some editors do.
        EXPECT_EQ(Differences(probe(name, "\xEF\xBB\xBF" + DecodeText(bytes, kCodePageChinese).Utf8()), asShipped), "");
        // Lines ended by CR alone, as some editors save them.
        EXPECT_EQ(Differences(probe(name, std::regex_replace(bytes, std::regex("\r\n"), "\r")), asShipped), "");
        // An empty line of the shortcut keys is the space key's entry.
        if (!name.ends_with("KeyMap.txt")) {
            EXPECT_EQ(Differences(probe(name, WithEmptyLineInTheMiddle(bytes)), asShipped), "");
        }
    }
    EXPECT_THAT(tried, testing::IsSupersetOf(
                           {"SYS/layerdef.dat", "SYS/OrmakNotCreat.txt", "SYS/KeyMap.txt", "SYS/config.def"}));
}

// A layer standard written by hand may end on a row of key, name and colour alone, without a line end: its layer is
// taken with the defaults of the rest, as any other row of three fields.
TEST(TextDataFiles, ALayerStandardEndingOnAShortRowWithoutALineEndReads) {
    const Desk desk;
    desk.Play("");
    const std::string path = desk.HomeFile("SYS/layerdef.dat");
    WriteFile(path, ReadFile(path) + "TEST_ROW TEST_LAYER 5");
    const Drawing d = desk.Play("TLayerManager|:get 5142|:close|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("layerdef.dat")));
    EXPECT_THAT(d.transcript, HasSubstr("; TEST_ROW|TEST_LAYER|5|CONTINUOUS|"));
}
