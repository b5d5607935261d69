// Shortcut keys and command aliases through the real program: a key of KeyMap.txt and an alias that the settings
// import brings both run their commands, the alias after REINIT, and both again at the next start.
#include "support/script.h"

namespace {

// The shipped settings file with one more alias category, 我的, whose alias WQ stands for TWALL.
std::string SettingsWithAlias(const Desk& desk) {
    desk.Play("");
    std::string text = ReadFile(desk.HomeFile("SYS/TOptionsDef.xml"));
    const std::string folder = "<目录 name=\"普通快捷键\">";
    const std::size_t at = text.find(folder);
    EXPECT_NE(at, std::string::npos);
    return text.insert(at + folder.size(), "<选项 name=\"我的\" cmdname=\"TWALL\" comment=\"绘制墙体\">WQ</选项>");
}

const std::string kImportAliases =
    "TOptions|:click 5189|:file aliases.xml|:check 5441 Varnel软件设置 off|"
    ":check 5441 Varnel软件设置 自定义 快捷键 普通快捷键 我的 on|:click 1|:click 1|";

}  // namespace

TEST(Shortcuts, AKeyOfTheFileAndAnImportedAliasRunTheirCommandsAlsoAtTheNextStart) {
    const Desk desk;
    WriteFile(desk.File("aliases.xml"), SettingsWithAlias(desk));
    // Any case, the first letter of a longer field, "&" for a blank in the remark.
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "Qx TWALL \xbb\xad&\xc7\xbd\r\n");
    EXPECT_THAT(desk.Play("Q|0,0|3000,0||").Walls(), SizeIs(1));

    // The host takes a changed alias file at REINIT only.
    const ProcessResult before = desk.Try(kImportAliases + "WQ|");
    EXPECT_EQ(before.status, 1);
    EXPECT_THAT(before.errors, HasSubstr("WQ"));
    const Drawing imported = desk.Play("REINIT|WQ|0,0|3000,0||");
    EXPECT_THAT(imported.Walls(), SizeIs(1));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/kyv.pgp")), testing::EndsWith(";;\xce\xd2\xb5\xc4\r\nWQ,\t\t*TWALL"));

    const Drawing next = desk.Play("WQ|0,0|3000,0||q|0,1000|3000,1000||");
    EXPECT_THAT(next.Walls(), SizeIs(2));
}
