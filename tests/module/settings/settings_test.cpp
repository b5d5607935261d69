// TSetting, TSettingEx and TLoadConfig: edited values reach what reads them, also at the next start, and a damaged file
// is written over only when its editor saves.
#include "support/script.h"

namespace {

// A wall with its base lines shown, exploded: the base line is the one line not of the layer's colour.
const std::string kExplodedWallBase = "TWALL|0,0|6000,0|||TogWallBase|EXPLODE|3000,0||";

std::vector<int> LineColors(const Drawing& d) {
    std::vector<int> colors;
    for (const Json& line : d.OfType("LINE"))
        colors.push_back(int(line["color"].Number()));
    return colors;
}

// The settings as a user may have them, in UTF-8 with its mark; the 编号 folder lacks 默认字高.
const std::string kDefaultsWithoutLabelHeight =
    "\xEF\xBB\xBF"
    "dictionary\t系统参数配置\t1\n"
    "folder\t墙体\t\n\tlong\t墙基线颜色号\t1\t\n"
    "folder\t门窗\t\n\tfolder\t编号\t门窗编号\n";

}  // namespace

TEST(Settings, AnEditedValueReachesItsReaderAndTheNextStart) {
    const Desk desk;
    const Drawing d = desk.Play("TSetting|:cell 1059 1 1 3|:click 1|" + kExplodedWallBase);
    EXPECT_THAT(LineColors(d), UnorderedElementsAre(256, 256, 256, 256, 3));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/config.ini")),
                HasSubstr("\tlong\t\xc7\xbd\xbb\xf9\xcf\xdf\xd1\xd5\xc9\xab\xba\xc5\t3\t"));
    // Read again at the start, and shown again in the editor.
    const Drawing again = desk.Play(kExplodedWallBase + "TSetting|:get 1059 1 1|");
    EXPECT_THAT(LineColors(again), Contains(3));
    EXPECT_THAT(again.transcript, HasSubstr("[1059] 3"));
}

TEST(Settings, CancelAndRestoredDefaultsLeaveTheFileAsItWasUntilOk) {
    const Desk desk;
    desk.Play("TSetting|:cell 1059 1 1 5|:click 1|");
    const std::string saved = ReadFile(desk.HomeFile("SYS/config.ini"));
    const Drawing d = desk.Play("TSetting|:cell 1059 1 1 7|:click 2|TSetting|:click 5189|:get 1059 1 1|:click 2|" +
                                kExplodedWallBase);
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 1"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/config.ini")), saved);
    EXPECT_THAT(LineColors(d), Contains(5));
}

// The editor of a damaged file opens on the defaults and says so; the file stays as it is until OK. TSetting takes
// the defaults of the shipped file in place of a damaged config.def, which only TSettingEx writes.
TEST(Settings, TheEditorOfADamagedFileOpensOnTheDefaultsAndWritesItOnlyOnOk) {
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
        const char* edit;
    } cases[] = {
        {"SYS/config.ini", "dictionary\tx\t1\nlong\ta\tb\t\n", "第 2 行：“b”不是整数", "TSetting"},
        {"SYS/config.def", "folder\tx\t\n", "第 1 行不是设置字典的开头", "TSettingEx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Desk desk;
        WriteFile(desk.HomeFile(c.file), c.bytes);
        const Drawing cancelled = desk.Play(
            std::string(c.edit) + "|:get 1059 1 1|:click 2|TSetting|:get 1059 1 1|:click 2|TOptions|:click 2|");
        EXPECT_THAT(cancelled.transcript, HasSubstr("[box] 设置文件"));
        EXPECT_THAT(cancelled.transcript, HasSubstr(c.message));
        EXPECT_THAT(cancelled.transcript, HasSubstr("现显示默认值"));
        EXPECT_THAT(Gotten(cancelled.transcript), ElementsAre("[1059] 1", "[1059] 1"));
        EXPECT_EQ(ReadFile(desk.HomeFile(c.file)), c.bytes);

        const Drawing mended = desk.Play(std::string(c.edit) + "|:cell 1059 1 1 4|:click 1|");
        EXPECT_THAT(ReadFile(desk.HomeFile(c.file)),
                    HasSubstr("\tlong\t\xc7\xbd\xbb\xf9\xcf\xdf\xd1\xd5\xc9\xab\xba\xc5\t4\t"));
        const Drawing next = desk.Play(std::string(c.edit) + "|:get 1059 1 1|:click 2|");
        EXPECT_THAT(next.transcript, Not(HasSubstr("已损坏")));
        EXPECT_THAT(Gotten(next.transcript), ElementsAre("[1059] 4"));
    }
}

// TSettingEx keeps the comments at the head of the file and raises the version.
TEST(Settings, TheStructureEditorKeepsTheCommentsAtTheHead) {
    const Desk desk;
    const std::string head = "; one\r\n;two\r\n";
    WriteFile(desk.HomeFile("SYS/config.def"), head + "dictionary\tx\t1\r\nfolder\tw\t\r\n\tlong\ta\t1\t\r\n");
    desk.Play("TSettingEx|:click 1|");
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/config.def")),
              head +
                  "dictionary\t\xcf\xb5\xcd\xb3\xb2\xce\xca\xfd\xc5\xe4\xd6\xc3\t2\r\nfolder\tw\t\r\n\tl"
                  "ong\ta\t1\t\r\n");
}

TEST(Settings, AnItemAddedWithTheStructureEditorIsEditedAndRead) {
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/config.def"), kDefaultsWithoutLabelHeight);
    // The user's file saved once carries the version of these defaults.
    desk.Play("TSetting|:cell 1059 1 1 2|:click 1|");
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/config.ini")), HasSubstr("\t1\r\n"));
    // Row 4 is the blank row of the empty folder 编号; the new row is put before it, inside the folder.
    desk.Play(
        "TSettingEx|:rclick 1059 4|:menu 插入行(Ins)|:cell 1059 4 0 默认字高|:cell 1059 4 2 浮点型|"
        ":cell 1059 4 3 门窗编号的字高|:click 1|");
    // The saved defaults are of a new version, so their tree is shown with the user's values and the new item, which
    // the user's file lacks.
    const Drawing d = desk.Play(
        "TSetting|:get 1059|:cell 1059 4 1 5|:click 1|"
        "TWALL|0,0|6000,0|||TOpening|:click 32817|3000,50||");
    EXPECT_THAT(d.transcript, HasSubstr("墙基线颜色号|2|; 门窗||; 编号||门窗编号; 默认字高|0|门窗编号的字高"));
    // The label stands its height times 0.7 of paper from the wall's face, 120 from the base line, at 1:100.
    ASSERT_THAT(d.Openings(), SizeIs(1));
    EXPECT_THAT(d.Openings()[0], With("labelPosition", IsPoint(3000, -(5 * 100 * 0.7 + 120))));
}
