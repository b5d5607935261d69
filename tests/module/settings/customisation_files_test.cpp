// The files that the customisation edits: the command table, the shortcut keys and the command aliases, with the
// aliases' exchange through the settings file. Each test has a home of its own.
#include <array>

#include "host/base/code_page.h"
#include "host/base/home.h"
#include "host/commands/menu_groups.h"
#include "module/settings/aliases.h"
#include "module/settings/aliases_grid.h"
#include "module/settings/command_picker.h"
#include "module/settings/command_table.h"
#include "module/settings/customize_menu.h"
#include "module/settings/key_map_file.h"
#include "module/settings/toolbar_page.h"
#include "package/dbf/dbf_table.h"
#include "support/dialog_bench.h"
#include "support/places.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Points the program at a temporary home, so that tests may overwrite, lock or delete its files.
// Messages pile up until Noted or Do hands them over, so a test that expects one text must have
// taken the earlier ones first.
class CustomisationFiles : public DialogBench {
protected:
    // Must come before anything is loaded, since the paths of the tables, keys and aliases follow
    // from the home.
    CustomisationFiles() { SetHomeDir(CString::FromUtf8(home_.Path())); }

    std::string Home(const std::string& name) const { return home_ / ("SYS/" + name); }

    // An empty kyvdata.dbf in the home, held open by `holder`.
    DbfTable* CreateCommandTable(DbfTablePtr& holder) const {
        // The pointer returned is usable only as long as the holder keeps the table open, which is
        // why the caller owns the holder.
        return holder.Create(CString::FromUtf8(Home("kyvdata.dbf")), {{L"chacmd", 'C', 20},
                                                                      {L"engcmd", 'C', 20},
                                                                      {L"explain", 'C', 20},
                                                                      {L"icon", 'C', 20},
                                                                      {L"flag", 'N', 4},
                                                                      {L"type", 'C', 20}});
    }

    // kyvdata.dbf of the group 墙体 with these names, commands, icons and flags.
    void WriteCommandTable(const std::vector<std::array<const wchar_t*, 4>>& records) const {
        // The holder ends with this function, so the table is closed again before a test loads it.
        DbfTablePtr holder;
        DbfTable* table = CreateCommandTable(holder);
        ASSERT_TRUE(table);
        for (const auto& [name, command, icon, flag] : records) {
            // A record is begun by AddNew, filled field by field and stored by Update. The flag is
            // passed as text, although its field is numeric.
            table->AddNew();
            table->SetFieldValue(L"chacmd", CString(name));
            table->SetFieldValue(L"engcmd", CString(command));
            table->SetFieldValue(L"icon", CString(icon));
            table->SetFieldValue(L"flag", CString(flag));
            table->SetFieldValue(L"type", CString(L"墙体"));
            table->Update();
        }
    }

private:
    TempDir home_;
};

std::vector<std::string> Commands(const CommandTable& table) {
    std::vector<std::string> commands;
    for (const CToolbarData& record : table.records)
        commands.push_back(record.command.Utf8());
    return commands;
}

// The commands of the screen menu's source, read here on their own: the first word of each line that is no group.
std::vector<std::string> ScreenMenuCommands() {
    std::vector<std::string> commands;
    // Reading the source without the program's own parser keeps the comparison with the table
    // independent of it.
    std::istringstream lines(ReadFile(SourcePath("data/SYS/ScreenMenu.txt")));
    for (std::string line; std::getline(lines, line);) {
        std::string command;
        std::istringstream(line) >> command;  // a group inside another is indented, with its commands
        // Blank lines, comments after a semicolon and group headings in square brackets carry no
        // command.
        if (!command.empty() && command[0] != ';' && command[0] != '[') commands.push_back(command);
    }
    return commands;
}

std::vector<std::pair<std::string, std::string>> Aliases(const AliasCategory& category) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const CommandAlias& alias : category.aliases)
        pairs.emplace_back(alias.alias.Utf8(), alias.command.Utf8());
    return pairs;
}

// In code page 936, as the host's alias file is: the categories 绘图 and 修改.
constexpr char kDraw[] = "\xbb\xe6\xcd\xbc";
constexpr char kModify[] = "\xd0\xde\xb8\xc4";

}  // namespace

TEST_F(CustomisationFiles, TheShippedCommandTableNamesTheScreenMenusCommands) {
    const CommandTable table = LoadCommandTable({.groups = true});
    // Compares the order as well as the names: a command that is missing, doubled or moved on
    // either side fails here.
    EXPECT_EQ(Commands(table), ScreenMenuCommands());
    ASSERT_FALSE(table.records.empty());
    EXPECT_EQ(table.records[0].name, L"绘制墙体");
    EXPECT_EQ(table.records[0].type, L"墙体");
    // The search ignores case and gives a pointer into the records of the table, which must
    // outlive it.
    EXPECT_EQ(table.FindCommand(L"twall"), &table.records[0]);
    EXPECT_EQ(table.groups.front(), L"墙体");
    EXPECT_EQ(table.groups.back(), L"设置");
    // A set drops repeats, so equal sizes mean that no group is listed twice.
    EXPECT_EQ(std::set(table.groups.begin(), table.groups.end()).size(), table.groups.size());
}

TEST_F(CustomisationFiles, ToolbarFlagsFollowTheToolbarsOrderAndClearTheRest) {
    const CommandTable before = LoadCommandTable();
    ASSERT_TRUE(WriteToolbarFlags(before.path, {L"门窗", L"绘制墙体"}));
    // The second write leaves out 绘制墙体, which the first one had put on the toolbar, so its flag
    // must fall back to 0 and not linger.
    ASSERT_TRUE(WriteToolbarFlags(before.path, {L"标准柱", L"门窗"}));
    const CommandTable after = LoadCommandTable({.sortedByFlag = true});
    ASSERT_EQ(after.records.size(), before.records.size());
    const auto& last = after.records;
    // Sorting by flag puts the records off the toolbar, at 0, first and the buttons last. Flags
    // start at 2: the first button gets 2 and the second 3.
    EXPECT_EQ(last[last.size() - 2].name, L"标准柱");
    EXPECT_EQ(last[last.size() - 2].flag, 2);
    EXPECT_EQ(last.back().name, L"门窗");
    EXPECT_EQ(last.back().flag, 3);
    EXPECT_EQ(after.FindName(L"绘制墙体")->flag, 0);

    // With reading alone allowed, the table can still be loaded but not written. The failure must
    // come back as false together with a message.
    std::filesystem::permissions(Home("kyvdata.dbf"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteToolbarFlags(before.path, {L"门窗"}));
    EXPECT_EQ(Noted(), "未能成功写入kyvdata.dbf文件!");
    std::filesystem::remove(Home("kyvdata.dbf"));
    // A missing table gives an empty result and a message, so callers can go on without records.
    EXPECT_THAT(LoadCommandTable({.missingCaption = L""}).records, IsEmpty());
    EXPECT_EQ(Noted(), "对不起，没有发现kyvdata.dbf文件！");
}

TEST_F(CustomisationFiles, KeysAreTrimmedLowerCasedAndWrittenBackWithAmpersands) {
    // Of the key only the first letter counts, in lower case: Wx becomes w. The two blanks before
    // TWALL part the fields as one would, and an ampersand stands for a blank inside a field.
    WriteFile(Home("KeyMap.txt"), "Wx  TWALL \xbb\xad&\xc7\xbd\r\n\r\nl LINE &\r\n");
    TKeyMapTable table;
    ASSERT_TRUE(ReadKeyMapFile(table));
    ASSERT_EQ(table.bindings.size(), 3u);
    EXPECT_EQ(table.bindings[0].key, L"w");
    EXPECT_EQ(table.bindings[0].command, L"TWALL");
    EXPECT_EQ(table.bindings[0].remark, L"画 墙");
    // An empty line is the space key, which stands for a blank.
    EXPECT_EQ(table.bindings[1].key, L" ");
    EXPECT_EQ(table.bindings[2].remark, L" ");
    // The blanks around command and remark are put in on purpose; they must be gone from the
    // written line.
    table.bindings.push_back({L"q", L"  TOpening ", L" 门窗  "});
    ASSERT_TRUE(SaveKeyMapFile(table));
    // The space key comes back as three ampersands and not as an empty line, because a blank field
    // could not be told from the separators. Reading and writing otherwise keep the order of the
    // bindings.
    EXPECT_EQ(ReadFile(Home("KeyMap.txt")),
              "w TWALL \xbb\xad&\xc7\xbd\r\n& & &\r\nl LINE &\r\nq TOpening \xc3\xc5\xb4\xb0\r\n");
    EXPECT_EQ(Noted(), "");
}

TEST_F(CustomisationFiles, AKeyFileThatCannotBeWrittenIsToldAndKept) {
    std::filesystem::permissions(Home("KeyMap.txt"), std::filesystem::perms::owner_read);
    // Reading is still allowed after the change of permissions, so the content kept here is what
    // must survive the failed save.
    const std::string shipped = ReadFile(Home("KeyMap.txt"));
    TKeyMapTable table;
    table.bindings.push_back({L"w", L"TWALL", L""});
    EXPECT_FALSE(SaveKeyMapFile(table));
    EXPECT_THAT(Noted(), HasSubstr("KeyMap.txt"));
    EXPECT_EQ(ReadFile(Home("KeyMap.txt")), shipped);
    std::filesystem::remove(Home("KeyMap.txt"));
    // Saving does not create the file: once it is gone, the save fails with another message.
    EXPECT_FALSE(SaveKeyMapFile(table));
    EXPECT_EQ(Noted(), "对不起，没有发现KeyMap.txt文件！");
}

TEST_F(CustomisationFiles, AliasFileKeepsWhatItDoesNotUnderstandAndReadsBackAsWritten) {
    // W stands before any heading and so goes to the first category. A*B shows that the comma and
    // not the first asterisk ends an alias. The line with a colon in its command, the indented
    // comment, the text without an alias and the line with an empty one are none of them taken as
    // aliases.
    WriteFile(Home("kyv.pgp"),
              std::string("; comment\r\nW,\t*TWALL\r\n;;") + kDraw +
                  "\r\n3A,        *3DARRAY\r\nXR, *EXTERNAL:1\r\nA*B, *ARRAY\r\n  ;X, *Y\r\nno alias line\r\n\r\n"
                  ",*NOALIAS\r\n");
    const std::optional<AliasFile> file = ReadAliasFile(CString::FromUtf8(Home("kyv.pgp")));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->categories.size(), 2u);
    EXPECT_EQ(file->categories[0].name, kFirstAliasCategory);
    EXPECT_THAT(Aliases(file->categories[0]), ElementsAre(std::pair("W", "TWALL")));
    EXPECT_EQ(file->categories[1].name, L"绘图");
    EXPECT_THAT(Aliases(file->categories[1]), ElementsAre(std::pair("3A", "3DARRAY"), std::pair("A*B", "ARRAY")));

    // Each line is begun by its break, so the file ends on its last alias.
    ASSERT_TRUE(WriteAliasFile(CString::FromUtf8(Home("kyv.pgp")), *file));
    // The lines that were not understood are gathered at the top in their old order, wherever they
    // stood, and the categories follow; the empty line is not kept. The first category now gets a
    // heading of its own, ACAD.
    const std::string written =
        std::string("\r\n; comment\r\nXR, *EXTERNAL:1\r\n  ;X, *Y\r\nno alias line\r\n,*NOALIAS\r\n") +
        "\r\n;;ACAD\r\nW,\t\t*TWALL\r\n\r\n;;" + kDraw + "\r\n3A,\t\t*3DARRAY\r\nA*B,\t\t*ARRAY";
    EXPECT_EQ(ReadFile(Home("kyv.pgp")), written);
    EXPECT_THAT(Noted(), HasSubstr("已修改,必须重新启动Varnel软件或\n在命令行输入reinit重新初始化PGP改动才能生效!"));
    // The inner read is finished before the write begins, so the same file can be source and
    // target. A second round must change nothing, or the file would drift with each save.
    ASSERT_TRUE(WriteAliasFile(CString::FromUtf8(Home("kyv.pgp")), *ReadAliasFile(CString::FromUtf8(Home("kyv.pgp")))));
    EXPECT_EQ(ReadFile(Home("kyv.pgp")), written);
    // Takes the message of the successful write away, so that the next check sees the failure
    // alone.
    Noted();

    std::filesystem::permissions(Home("kyv.pgp"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteAliasFile(CString::FromUtf8(Home("kyv.pgp")), *file));
    EXPECT_THAT(Noted(), AllOf(HasSubstr("kyv.pgp"), Not(HasSubstr("已修改"))));
}

TEST_F(CustomisationFiles, AliasCategoriesAreExportedByNameWithTrimmedPairs) {
    // The heading 修改 comes twice, with E under the first and M under the second; the export must
    // join them. W has blanks around it that must go.
    WriteFile(Home("kyv.pgp"), std::string("W ,  *TWALL \r\n;;") + kModify + "\r\nE,*ERASE\r\n;;" + kDraw +
                                   "\r\nL,*LINE\r\nP L,*PLINE\r\n;;" + kModify + "\r\nM,*NOSUCH\r\n;;EMPTY\r\n");
    const CommandTable commands = LoadCommandTable();
    const auto options = ExportAliasCategories(commands);
    ASSERT_TRUE(options);
    // ACAD, EMPTY, 修改 and 绘图 make four, the doubled heading counted once and the empty category
    // kept.
    ASSERT_EQ(options->size(), 4u);
    // By name: ACAD, EMPTY, then 修改 before 绘图 in code-unit order.
    const AliasCategoryOption& acad = (*options)[0];
    EXPECT_EQ(acad.name, L"ACAD");
    EXPECT_EQ(acad.aliases, L"W");
    EXPECT_EQ(acad.commands, L"TWALL");
    EXPECT_EQ(acad.comments, L"绘制墙体");
    EXPECT_EQ((*options)[1].name, L"EMPTY");
    EXPECT_EQ((*options)[1].aliases, L"");
    EXPECT_EQ((*options)[2].name, L"修改");
    // Aliases, commands and comments are lists parted by blanks, in which equal positions belong
    // together: E goes with ERASE and 删除, M with NOSUCH and 无. A command that is not in the table
    // gets 无, for a gap would shift the comments after it.
    EXPECT_EQ((*options)[2].aliases, L"E M");
    EXPECT_EQ((*options)[2].commands, L"ERASE NOSUCH");
    EXPECT_EQ((*options)[2].comments, L"删除 无");
    // "P L" would pair PLINE's name with the next alias.
    EXPECT_EQ((*options)[3].aliases, L"L");
}

// The settings file then holds an empty folder of aliases, or none.
TEST_F(CustomisationFiles, AnEmptyAliasFileExportsNoCategoryAndAMissingOneNothing) {
    WriteFile(Home("kyv.pgp"), "");
    const CommandTable commands = LoadCommandTable();
    // An empty list and no list are different answers: the file was read and held nothing, or it
    // could not be read.
    EXPECT_THAT(ExportAliasCategories(commands), testing::Optional(IsEmpty()));
    std::filesystem::remove(Home("kyv.pgp"));
    EXPECT_EQ(ExportAliasCategories(commands), std::nullopt);
}

TEST_F(CustomisationFiles, ImportReplacesOnlyItsCategoriesAndRefusesWhatWouldBreakTheFile) {
    WriteFile(Home("kyv.pgp"), std::string("; top\r\n;;") + kDraw + "\r\nL,*LINE\r\nXR, *EXTERNAL:1\r\n;;" + kModify +
                                   "\r\nE,*ERASE\r\n;;" + kDraw + "\r\nPL,*PLINE\r\n");
    // The lists are split at single blanks, so the double one after C makes an empty alias that
    // uses up the first ARC. A then meets the second ARC and the alias with the line break meets
    // LINE. The last alias has no command left.
    ASSERT_TRUE(ImportAliasCategories({
        {L"绘图", L"C  A B\nX Q,R", L"CIRCLE ARC ARC LINE", L"圆 弧 弧 线"},
        {L"新", L"W", L"TWALL", L"墙"},
        {L"bad\nname", L"Z", L"ZOOM", L""},
    }));
    // Both blocks of 绘图 are replaced by one in the place of the first, so L and PL go. 修改 is not
    // in the import and stays, 新 is added at the end, and XR stays because kept lines belong to no
    // category.
    EXPECT_EQ(ReadFile(Home("kyv.pgp")), std::string("\r\n; top\r\nXR, *EXTERNAL:1\r\n\r\n;;") + kDraw +
                                             "\r\nC,\t\t*CIRCLE\r\nA,\t\t*ARC\r\n\r\n;;" + kModify +
                                             "\r\nE,\t\t*ERASE\r\n\r\n;;\xd0\xc2\r\nW,\t\t*TWALL");
    const std::string noted = Noted();
    // A line break is shown as a question mark in the message, so a refused alias or category name
    // stays on one line.
    EXPECT_THAT(noted, HasSubstr("绘图: B?X LINE"));
    EXPECT_THAT(noted, HasSubstr("bad?name"));
    EXPECT_THAT(noted, HasSubstr("已修改,必须重新启动Varnel软件或\n重新初始化PGP改动才能生效!"));
}

TEST_F(CustomisationFiles, ExportedAliasesImportIntoAnotherHomeAsTheyWere) {
    const CommandTable commands = LoadCommandTable();
    const auto shipped = ExportAliasCategories(commands);
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->empty());
    const std::string before = ReadFile(Home("kyv.pgp"));
    // Stands in for another user's home: its aliases and its comment have nothing to do with the
    // exported ones.
    WriteFile(Home("kyv.pgp"), "; another user's\r\n;;ACAD\r\nQ,*QUIT\r\n");
    ASSERT_TRUE(ImportAliasCategories(*shipped));
    const auto again = ExportAliasCategories(commands);
    ASSERT_TRUE(again);
    std::vector<std::string> texts[2];
    // ACAD belongs to the other user's file, so it is left out of the comparison; the remaining
    // categories must agree in names, aliases and commands.
    for (int i = 0; i < 2; ++i)
        for (const AliasCategoryOption& o : i == 0 ? *shipped : *again)
            if (o.name != L"ACAD") texts[i].push_back((o.name + L"|" + o.aliases + L"|" + o.commands).Utf8());
    EXPECT_EQ(texts[0], texts[1]);
    // The other user's category and comment stay.
    EXPECT_THAT(ReadFile(Home("kyv.pgp")), AllOf(HasSubstr("; another user's"), HasSubstr("Q,\t\t*QUIT")));
    EXPECT_NE(before, "");
}

TEST_F(CustomisationFiles, ThePickerOpensAtTheCellsCommandAndGivesTheChosenOne) {
    CCommandDlg picker;
    // The lower-case command must still be found, so that the dialog opens at its group and name.
    picker.currentCommand = L"topening";
    picker.OnSelect(CCommandDlg::kGroups, [] { Shoot("command_picker"); });
    // DoModal does not return before the dialog closes, so its steps are queued beforehand. The
    // last one presses OK.
    Queue(L"get 5203|get 5185|get 2013|choose 5203 柱子|get 2013|click 1");
    ASSERT_EQ(picker.DoModal(), IDOK);
    // The first three readings are taken as the dialog opens. After the change to the group 柱子 its
    // first command is selected without a further click.
    EXPECT_EQ(Noted(), "[5203] 门窗 [5185] 门窗 [2013] 门窗 [2013] 标准柱");
    EXPECT_EQ(picker.chosenCommand, L"TInsColu");
    // What goes in as a command comes out as the display name; the command itself is in
    // chosenCommand.
    EXPECT_EQ(picker.currentCommand, L"标准柱");

    CCommandDlg unknown;
    // A command that the table lacks selects neither group nor name, and OK then gives an empty
    // command instead of some first entry.
    unknown.currentCommand = L"NOSUCH";
    Queue(L"get 5203|items 5185|click 1");
    ASSERT_EQ(unknown.DoModal(), IDOK);
    EXPECT_EQ(Noted(), "[5203]  [5185] ");
    EXPECT_EQ(unknown.chosenCommand, L"");
}

TEST_F(CustomisationFiles, AToolbarButtonWithoutItsPictureIsToldByThePicturesNameAndListed) {
    WriteCommandTable({{L"缺图", L"NOPIC", L"nosuch", L"2"}, {L"墙", L"TWALL", L"twall", L"3"}});
    CSetToolbarPage page;
    page.Create();
    // The missing picture is named as the table's icon field has it, nosuch, ahead of the list.
    // The button is listed all the same, so it can still be moved or taken off.
    EXPECT_EQ(Do(L"items 6219"), "nosuch [6219] 缺图|墙");
}

// A name with a blank is the whole name: its first word, another record's name here, would add the wrong button.
TEST_F(CustomisationFiles, AButtonWhoseNameHasABlankIsAddedAndWrittenWhole) {
    WriteCommandTable({{L"墙", L"TWALL", L"twall", L"0"}, {L"墙 加粗", L"TWALLBOLD", L"twall", L"0"}});
    CSetToolbarPage page;
    page.Create();
    Do(L"choose 6218 墙 加粗");
    // Moves the chosen command to the toolbar list, which is read next; the table changes only
    // with WriteFlags.
    Do(L"click 6194");
    EXPECT_EQ(Do(L"items 6219"), "[6219] 墙 加粗");
    ASSERT_TRUE(page.WriteFlags());
    std::vector<std::pair<std::string, int>> flags;
    for (const CToolbarData& record : LoadCommandTable().records)
        flags.emplace_back(record.name.Utf8(), record.flag);
    // As the one button on the toolbar the long name gets the first flag, 2, and the record that
    // is just its first word stays at 0.
    EXPECT_THAT(flags, ElementsAre(std::pair<std::string, int>{"墙", 0}, std::pair<std::string, int>{"墙 加粗", 2}));
}

// The window's toolbar is built from the loaded group: after the rewrite it holds the chosen buttons in the order of
// their flags, in place of the shipped ones that the table no longer has on the toolbar.
TEST_F(CustomisationFiles, TheRewrittenMenuLoadsItsButtonsInTheToolbarsOrder) {
    // The flags run against the order of the records on purpose: 分段 with 2 must come before 墙 with
    // 3, and 柱 with 0 must not appear.
    WriteCommandTable({{L"墙", L"TWALL", L"twall", L"3"},
                       {L"柱", L"TINSCOLU", L"tinscolu", L"0"},
                       {L"分段", L"TPARTWALL", L"tpartwall", L"2"}});
    // The shipped source is UTF-8; the home's copy is in code page 936, as the program installs it.
    WriteFile(Home("kyv.mns"), EncodeText(CString::FromUtf8(ReadFile(SourcePath("data/SYS/kyv.mns")))));
    // The rewrite also loads the menu again, so the groups read below are already the new ones.
    ASSERT_TRUE(RewriteCustomMenu(LoadCommandTable().records));
    std::vector<std::string> names;
    // Other loaded groups are passed over, since the rewrite concerns the package's own.
    for (const MenuGroup& group : LoadedMenuGroups())
        if (group.name == kPackageMenuGroup)
            for (const MenuButton& button : group.buttons)
                names.push_back(button.name.Utf8() + " " + button.command.Utf8());
    EXPECT_THAT(names, ElementsAre("分段 TPARTWALL", "墙 TWALL"));
}

TEST_F(CustomisationFiles, ThePickerListsGroupsOnceAndANameGivesItsFirstCommand) {
    DbfTablePtr holder;
    DbfTable* table = CreateCommandTable(holder);
    ASSERT_TRUE(table);
    // Walls and WALLS differ in case alone and must make one group, under the first spelling. 墙
    // names two commands in two groups, and the last record has no name to list.
    for (const auto& [name, command, group] : {std::array<const wchar_t*, 3>{L"墙", L"FIRST", L"Walls"},
                                               {L"线", L"LINE", L"WALLS"},
                                               {L"墙", L"SECOND", L"Other"},
                                               {L"", L"UNNAMED", L"Other"}}) {
        table->AddNew();
        table->SetFieldValue(L"chacmd", CString(name));
        table->SetFieldValue(L"engcmd", CString(command));
        table->SetFieldValue(L"type", CString(group));
        table->Update();
    }
    // Closes the table, which the picker opens for itself.
    holder = {};
    CCommandDlg picker;
    picker.currentCommand = L"second";
    Queue(L"items 5203|items 5185|click 1");
    ASSERT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(Noted(), "[5203] Walls|Other [5185] 墙");
    // The dialog opens at SECOND in the group Other, but OK looks the command up by the name 墙,
    // and the first record of that name wins.
    EXPECT_EQ(picker.chosenCommand, L"FIRST");
}

// The alias grid in a dialog of its own, filled from a file of two categories.
class AliasGrid : public CustomisationFiles {
protected:
    // The grid is built from the command table, so commands has to stay declared before it:
    // members are initialised in the order of their declaration, whatever this list says.
    AliasGrid() : commands(LoadCommandTable()), grid(commands) {
        dialog.Create();
        // The dialog must exist before the grid can take its place in it.
        grid.Create(&dialog, kSlot);
        AliasFile file;
        // Filled like this, the rows are 0 绘图, 1 L, 2 W, 3 修改 and 4 E. The row numbers in the
        // tests below count from here and shift with each insertion.
        file.categories = {{L"绘图", {{L"L", L"LINE"}, {L"W", L"TWALL"}}}, {L"修改", {{L"E", L"ERASE"}}}};
        grid.Fill(file);
    }

    // Also the number by which the script lines address the grid, as in get 10.
    static constexpr int kSlot = 10;
    TestDialog dialog{ui::Column{ui::Slot{kSlot, 500, 240}, ui::OkCancel{}}};
    const CommandTable commands;
    WDGridPgp grid;
};

TEST_F(AliasGrid, ShowsCategoriesWithTheirAliasesAndWritesBackWhatHasBoth) {
    // A row reads as alias, command and the command's name; a category has its name in the first
    // column and nothing in the others. Filling the grid does not count as a change.
    EXPECT_EQ(Do(L"get 10"), "[10] 绘图||; L|LINE|直线; W|TWALL|绘制墙体; 修改||; E|ERASE|删除");
    EXPECT_FALSE(grid.IsModified());
    // A category's command cannot be edited; an alias row's name is the table's.
    EXPECT_EQ(Do(L"cell 10 0 1 X|cell 10 2 2 X"), "!cell 0 1 cannot be edited !cell 2 2 cannot be edited");
    // The new alias goes in before the clicked row 2 and pushes W to 3. The new category comes
    // after the clicked one with its aliases, at row 4, and not between them.
    Do(L"click 10 2|rclick 10 2|menu 插入行(Ins)|cell 10 2 0 P|rclick 10 0|menu 插入类别|cell 10 4 0 视图");
    Shoot("alias_grid");
    EXPECT_EQ(Do(L"get 10"), "[10] 绘图||; L|LINE|直线; P||; W|TWALL|绘制墙体; 视图||; 修改||; E|ERASE|删除");
    EXPECT_TRUE(grid.IsModified());
    const AliasFile file = grid.ToFile({L"; kept"});
    ASSERT_EQ(file.categories.size(), 3u);
    // P was given no command, so it is shown in the grid but not written. The category 视图 is
    // written although it is empty, and the kept lines are passed through.
    EXPECT_THAT(Aliases(file.categories[0]), ElementsAre(std::pair("L", "LINE"), std::pair("W", "TWALL")));
    EXPECT_EQ(file.categories[1].name, L"视图");
    EXPECT_THAT(file.keptLines, ElementsAre(L"; kept"));
}

TEST_F(AliasGrid, InsertionKeepsCategoriesAtTheTopAndAliasesUnderACategory) {
    // Ins on a category would put a row that is no category at the top level.
    EXPECT_EQ(Do(L"click 10 0|key 10 ins|get 10"),
              "不允许插入行! [10] 绘图||; L|LINE|直线; W|TWALL|绘制墙体; 修改||; E|ERASE|删除");
    EXPECT_FALSE(grid.IsModified());
    // On an alias it adds one before it, in the same category.
    EXPECT_EQ(Do(L"click 10 2|key 10 ins|cell 10 2 0 P|get 10"),
              "[10] 绘图||; L|LINE|直线; P||; W|TWALL|绘制墙体; 修改||; E|ERASE|删除");
    // Level 1 is an alias and level 0 a category, so this proves that the new row hangs under 绘图.
    EXPECT_EQ(grid.GetRow(2).GetLevel(), 1);
    // Nothing goes under an alias.
    EXPECT_EQ(grid.TryInsertChild(grid.GetRow(1), 0), nullptr);
    EXPECT_EQ(Noted(), "不允许在子行插入类别!");
    // The refusal must leave no trace: the five rows of the start and P make six.
    EXPECT_EQ(grid.GetRowNum(), 6);
    // Under a category, the index counts its children.
    ASSERT_NE(grid.TryInsertChild(grid.GetRow(4), 0, {L"R", L"REDO"}), nullptr);
    EXPECT_EQ(Do(L"get 10 5 0"), "[10] R");
}

TEST_F(AliasGrid, AnAliasThatAnotherRowHasIsTakenOnlyWhenConfirmed) {
    // The small w collides with W in the other category, so the case is ignored and the whole grid
    // is searched. After the refusal the cell does not hold the new alias; Esc comes before the
    // second try.
    EXPECT_EQ(Do(L"cell 10 4 0 w|answer cancel|get 10 4 0"), "与目录绘图下的TWALL命令冲突,是否设置? [10] ");
    EXPECT_EQ(Do(L"key 10 esc|cell 10 4 0 w|answer ok|get 10 4 0"), "与目录绘图下的TWALL命令冲突,是否设置? [10] w");
    // Its own alias again is no conflict.
    EXPECT_EQ(Do(L"cell 10 1 0 l|get 10 1 0"), "[10] l");
}

TEST_F(AliasGrid, TheCommandsButtonPicksACommandAndItsName) {
    // A click on the command column of row 2 opens the picker within the same run of steps. Its
    // choice fills both the command and the name, while the alias W stays.
    EXPECT_EQ(Do(L"click 10 2 1|choose 5203 柱子|click 1|get 10"),
              "[10] 绘图||; L|LINE|直线; W|TInsColu|标准柱; 修改||; E|ERASE|删除");
    EXPECT_TRUE(grid.IsModified());
}

TEST_F(AliasGrid, WithoutACurrentRowANewAliasEndsTheLastCategory) {
    // With no row selected there is nothing to insert before, so the alias goes to the end as row
    // 5, under 修改.
    grid.InsertAlias();
    EXPECT_EQ(Do(L"cell 10 5 0 Q|get 10"), "[10] 绘图||; L|LINE|直线; W|TWALL|绘制墙体; 修改||; E|ERASE|删除; Q||");
    EXPECT_EQ(grid.GetRow(5).GetLevel(), 1);
    grid.Clear();
    // Without any category there is no parent for an alias, so nothing is added and a message says
    // why.
    grid.InsertAlias();
    EXPECT_EQ(Noted(), "没有指定插入位置!");
}
