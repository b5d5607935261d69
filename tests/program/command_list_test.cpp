// The screen menu, the command list in docs/commands.md and what the program registers agree: every entry of the menu
// can be run, and the list names each command that can be run, with the menu's name for it.
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/modules.h"
#include "host/shell/main_window.h"
#include "program/bench.h"
#include "support/places.h"

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream file(SourcePath(relative));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Upper(std::string name) {
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

// Where a command is offered: the group and the name under which the menu shows it.
struct MenuPlace {
    std::string group, name;
    bool operator==(const MenuPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuPlace& place) {
    return out << place.group << '/' << place.name;
}

// Command, in capitals, to its place: the lines "[组名]" and "NAME 菜单名 [HELP]" of the menu's source.
std::map<std::string, MenuPlace> ScreenMenuPlaces() {
    std::map<std::string, MenuPlace> places;
    std::istringstream lines(ReadSource("data/SYS/ScreenMenu.txt"));
    std::string group;
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_first_not_of(' '));  // a group inside another is indented, with its commands
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            group = line.substr(1, line.find(']') - 1);
            continue;
        }
        // A command's help may follow its name.
        std::istringstream words(line);
        std::string command, name;
        words >> command >> name;
        places[Upper(command)] = {group, name};
    }
    return places;
}

// Command, in capitals, to the heading above its row and the row's menu column, which is empty for a command that
// the menu does not offer: the headings "## 组名" and the rows "| `NAME` | 菜单名 | ... |" of the list.
std::map<std::string, MenuPlace> ListedPlaces() {
    std::map<std::string, MenuPlace> places;
    std::istringstream lines(ReadSource("docs/commands.md"));
    const std::regex row(R"(^\| `([^`]+)` \| *([^|]*[^ |])? *\|)");
    std::string group;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("## ")) group = line.substr(3);
        if (!line.starts_with("| `")) continue;
        std::smatch match;
        if (!std::regex_search(line, match, row)) {
            ADD_FAILURE() << "a row of one command each: " << line.substr(0, 60);
            continue;
        }
        const auto [place, added] = places.emplace(Upper(match[1]), MenuPlace{group, match[2]});
        EXPECT_TRUE(added) << match[1] << " is listed twice";
    }
    return places;
}

// The module's commands and "C:" functions, in capitals; the host's own commands are told apart.
struct Runnable {
    std::set<std::string> module, host;
};

Runnable RunnableCommands() {
    Runnable runnable;
    for (const auto& command : acedRegCmds().commands())
        (command.group == kHostCommandGroup ? runnable.host : runnable.module).insert(Upper(command.name.Utf8()));
    for (const CString& name : FunctionCommandNames())
        runnable.module.insert(Upper(name.Utf8()));
    return runnable;
}

TEST(CommandList, TheMenuTheListAndTheProgramAgree) {
    RunOnBench([](Bench&) {
        const std::map<std::string, MenuPlace> menu = ScreenMenuPlaces();
        const std::map<std::string, MenuPlace> listed = ListedPlaces();
        const Runnable runnable = RunnableCommands();
        ASSERT_THAT(menu, testing::Contains(testing::Pair("TWALL", MenuPlace{"墙体", "绘制墙体"})));
        ASSERT_TRUE(runnable.host.contains("LINE"));
        for (const auto& [name, place] : menu)
            EXPECT_TRUE(runnable.module.contains(name) || runnable.host.contains(name)) << name << " cannot be run";
        for (const auto& [name, place] : listed) {
            EXPECT_TRUE(runnable.module.contains(name)) << name << " is listed but not registered";
            if (menu.contains(name)) {
                EXPECT_EQ(place, menu.at(name)) << name;
            } else {
                EXPECT_EQ(place.name, "") << name << " is not on the menu";
            }
        }
        for (const std::string& name : runnable.module)
            EXPECT_TRUE(listed.contains(name)) << name << " is registered but not listed";
        // The help page has a row for every entry of the menu that runs, functions that run as commands among them.
        const std::string page = Upper(CommandsPage().Utf8());
        for (const auto& [name, place] : menu)
            EXPECT_THAT(page, testing::HasSubstr("| " + name)) << name << " is missing from the help page";
    });
}

}  // namespace
