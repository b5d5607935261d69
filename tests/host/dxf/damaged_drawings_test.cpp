// Drawings whose structure another program damaged: they open with the one message that names the line, every
// command then works, and what is saved loads in another reader without repairs.
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "support/script.h"

namespace {

// ezdxf's audit of a saved file: its errors and fixes, then the names of its layouts.
std::string Audit(const Desk& desk, const std::string& file) {
    return RunPython(
        "import ezdxf\n"
        "doc = ezdxf.readfile('" +
            file +
            "')\n"
            "audit = doc.audit()\n"
            "print([e.message for e in audit.errors + audit.fixes], sorted(doc.layouts.names()))\n",
        desk.Folder());
}

int LineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(DamagedDrawings, DanglingLayoutDictionaryIsMendedOrDropped) {
    const Desk desk;
    desk.Play("SAVEAS|:file empty.dxf");
    const std::string text = ReadFile(desk.File("empty.dxf"));
    std::smatch entry;
    ASSERT_TRUE(std::regex_search(text, entry, std::regex("ACAD_LAYOUT\r\n350\r\n([0-9A-F]+)\r\n")));
    const std::string dangling = std::string(text).replace(entry.position(1), entry.length(1), "FFFF");
    const int line = LineOf(text, entry.position(1));
    // Without the dictionary that the entry named: the layouts that it listed have no owner either.
    std::string lost = dangling;
    const std::size_t record = lost.find("  0\r\nDICTIONARY\r\n  5\r\n" + entry[1].str() + "\r\n");
    ASSERT_NE(record, std::string::npos);
    lost.erase(record, lost.find("\r\n  0\r\n", record) + 2 - record);

    const std::pair<std::string, std::string> cases[] = {{"dangling.dxf", dangling}, {"lost.dxf", lost}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(desk.File(name), bytes);
        const Drawing d = desk.Play("TILEMODE|0|LAYOUT|N|二层|LAYOUT|S|二层|TILEMODE|1|SAVEAS|:file saved.dxf", name);
        EXPECT_THAT(d.transcript,
                    HasSubstr("1 个对象已损坏，未能完整读入；第一个在第 " + std::to_string(line) + " 行"));
        EXPECT_THAT(d.transcript, Not(HasSubstr("错误")));
        EXPECT_EQ(Audit(desk, "saved.dxf"), "[] ['Layout1', 'Model', '二层']\n");
        EXPECT_THAT(desk.Play("", "saved.dxf").transcript, Not(HasSubstr("已损坏")));
    }
}

// A header value outside its variable's range takes the default of a drawing that lacks it, and can be changed.
TEST(DamagedDrawings, HeaderValueOutOfRangeTakesItsDefault) {
    struct Case {
        const char* variable;
        const char* groups;  // of the damaged value
        const char* saved;   // the groups after TILEMODE was set to 0
    };
    const Case cases[] = {
        {"TILEMODE", " 70\r\n2", " 70\r\n0\r\n"},
        {"TILEMODE", " 70\r\n-1", " 70\r\n0\r\n"},
        {"TILEMODE", " 70\r\n99999999999999999999", " 70\r\n0\r\n"},
        {"LUPREC", " 70\r\n2147483648", " 70\r\n0\r\n"},
        {"LTSCALE", " 40\r\n-5", " 40\r\n1.0\r\n"},
    };
    const Desk desk;
    desk.Play("SAVEAS|:file empty.dxf");
    const std::string text = ReadFile(desk.File("empty.dxf"));
    const std::size_t after = text.find("  9\r\n", text.find("$ACADVER"));
    ASSERT_NE(after, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + c.groups);
        const std::string variable = std::string("  9\r\n$") + c.variable + "\r\n";
        WriteFile(desk.File("header.dxf"), std::string(text).insert(after, variable + c.groups + "\r\n"));
        const Drawing d = desk.Play("TILEMODE|0|SAVEAS|:file saved.dxf", "header.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("图形变量 ") + c.variable + " 的值已损坏，已改用默认值。"));
        const std::string saved = ReadFile(desk.File("saved.dxf"));
        const std::size_t at = saved.find(variable);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(saved.substr(at + variable.size(), std::string(c.saved).size()), c.saved);
    }
}

// What other readers refuse or repair: whole numbers of a viewport that are none and a view without height or lens,
// named and saved at their defaults, a layer and a layout without a name.
TEST(DamagedDrawings, SavedDamagedInputPassesAnotherReadersAudit) {
    const Desk desk;
    desk.Play("TILEMODE|0|MVIEW|20,20|200,150|SAVEAS|:file sheet.dxf");
    RunPython(R"(
import re
text = open('sheet.dxf', newline='').read()
records = text.split('\r\n  0\r\n')
for i, record in enumerate(records):
    if record.startswith('VIEWPORT\r\n'):
        pairs = record.split('\r\n')
        for k in range(1, len(pairs) - 1, 2):
            if pairs[k].strip() in ('68', '69', '72', '90', '71', '74', '79', '170', '281'):
                pairs[k + 1] = ('nan', 'inf', '-inf')[k % 3]
            if pairs[k].strip() in ('42', '45'):
                pairs[k + 1] = '0'
        records[i] = '\r\n'.join(pairs)
    if record.startswith('LAYER\r\n  5\r\n') and '\r\n  2\r\n0\r\n' in record:
        unnamed = re.sub(r'^(LAYER\r\n  5\r\n)[0-9A-F]+', r'\g<1>FF00', record).replace('\r\n  2\r\n0\r\n', '\r\n  2\r\n\r\n')
        records.insert(i + 1, unnamed)
text = '\r\n  0\r\n'.join(records).replace('\r\n  1\r\nLayout1\r\n', '\r\n  1\r\n\r\n', 1)
open('damaged.dxf', 'w', newline='').write(text)
)",
              desk.Folder());
    const Drawing d = desk.Play("TILEMODE|1|TILEMODE|0|SAVEAS|:file saved.dxf", "damaged.dxf");
    // The layer and the layout without a name.
    EXPECT_THAT(d.transcript, HasSubstr("2 个对象已损坏，未能完整读入"));
    // The viewport, with each of those values at its default.
    std::smatch viewport;
    ASSERT_TRUE(std::regex_search(d.transcript, viewport, std::regex("VIEWPORT 对象中 (.*) 的值已损坏，已改用默认值")));
    EXPECT_EQ(viewport[1].str(),
              "组码 68、组码 69、组码 72、组码 90、组码 281、组码 71、组码 74、组码 79、组码 170、组码 45、组码 42");
    EXPECT_EQ(Audit(desk, "saved.dxf"), "[] ['Layout1', 'Model']\n");
}

}  // namespace
