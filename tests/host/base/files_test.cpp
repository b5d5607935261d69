/*
 * Checks the host's file functions against real files: code pages, path lookup, whole-file
 * replacement with backups, text lines, ini files, shipped data, settings and pictures. Most tests
 * share a fixture with a temporary folder of their own; they lay out raw files there, call the
 * function under test and compare the bytes and names left on disk. Several list the whole folder
 * afterwards, so that a stray temporary file fails them too. Some change the process itself,
 * through its file size limit, a signal setting, a forked child or the home folder, so the order
 * of their steps matters.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/base/picture_file.h"
#include "host/base/settings.h"
#include "support/places.h"

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

namespace {

class Files : public testing::Test {
protected:
    // Slashes, backslashes and letter case in `name` reach the tested function as written; an
    // empty name gives the folder itself.
    CString Path(const std::string& name) const { return CString::FromUtf8(dir / name); }
    TempDir dir;
};

TEST(CodePage, ConvertsAndSurvivesWhatItCannotConvert) {
    // The emoji has no place in the code page and becomes one question mark. The expected text is
    // split because a hex escape would take the following "a" as another digit.
    EXPECT_EQ(EncodeText(L"砖a\U0001F600"),
              "\xD7\xA9"
              "a?");
    // D7 A9 is one character. FF cannot begin one, and the last D7 lacks its second byte, so each
    // turns into U+FFFD while the hyphen between them survives.
    EXPECT_EQ(DecodeText("\xD7\xA9\xFF-\xD7").Str(), L"砖\uFFFD-\uFFFD");
    EXPECT_EQ(DecodeText("\xE9", 1252).Str(), L"é");
    EXPECT_EQ(DecodeText("a\xE9", 7).Str(), L"a\uFFFD");
    // Four bytes would end inside the second character (1 + 2 + 2 = 5), so the cut falls back to
    // three.
    EXPECT_EQ(CutChineseText("a\xD7\xA9\xD7\xA9", 4), "a\xD7\xA9");
}

TEST_F(Files, PathsTakeBackslashesAndAnyCase) {
    WriteFile(dir / "SYS/Plan.v2.dxf", "x");
    EXPECT_EQ(NativePath(Path("sys\\PLAN.V2.DXF")), dir / "SYS/Plan.v2.dxf");
    // Nothing matches New.txt, so only the folder takes its spelling from the disk and the last
    // part stays as asked.
    EXPECT_EQ(NativePath(Path("sys\\New.txt")), dir / "SYS/New.txt");
    EXPECT_EQ(RelativePath(Path("sys/plan.v2.dxf"), Path("other/")).Str(), L"../SYS/Plan.v2.dxf");
    EXPECT_EQ(ListFiles(Path("sys"), L".DXF").size(), 1u);
    // The dot in the folder's name is no extension: only the last part of the path is searched for
    // one.
    EXPECT_EQ(ReplaceExtension(L"a.b\\c", L".bak").Str(), L"a.b/c.bak");
}

TEST_F(Files, OfNamesThatDifferInCaseAlwaysTheSameOneIsTaken) {
    for (const char* name : {"plan.dxf", "PLAN.dxf", "Plan.dxf", "墙体A.txt", "墙体a.TXT", "墙A.txt"})
        WriteFile(dir / name, "x");
    // No name matches exactly and three match when case is ignored. PLAN.dxf comes first in byte
    // order, a choice that does not depend on how the folder happens to be listed.
    EXPECT_EQ(NativePath(Path("pLaN.DxF")), dir / "PLAN.dxf");
    // Only the ASCII letters fold: 墙体 is not 墙.
    EXPECT_EQ(NativePath(Path("墙体A.txt")), dir / "墙体A.txt");
    EXPECT_EQ(NativePath(Path("墙体A.Txt")), dir / "墙体A.txt");
    EXPECT_EQ(NativePath(Path("墙A.TXT")), dir / "墙A.txt");
    EXPECT_EQ(NativePath(Path("墙B.txt")), dir / "墙B.txt");
    // A name must match in full: plan.dxf does not stand in for plans.dxf.
    EXPECT_EQ(NativePath(Path("plans.dxf")), dir / "plans.dxf");
}

TEST_F(Files, ReplacingKeepsBackupLinkAndPermissions) {
    WriteFile(dir / "real.dxf", "old");
    fs::permissions(dir / "real.dxf", fs::perms(0640));
    fs::create_symlink("real.dxf", dir / "plan.dxf");
    // The save goes through the link, so the backup is named after the target, real.bak, and the
    // new file takes over the old one's mode.
    ASSERT_TRUE(WriteWholeFile(Path("plan.dxf"), "new", Backup::Keep));
    EXPECT_EQ(ReadFile(dir / "real.dxf"), "new");
    EXPECT_EQ(ReadFile(dir / "real.bak"), "old");
    EXPECT_EQ(fs::status(dir / "real.dxf").permissions(), fs::perms(0640));
}

// A link in one folder to a drawing in another: the link stays, and the backup goes beside the drawing.
TEST_F(Files, BackupOfALinkedFileLiesBesideIt) {
    WriteFile(dir / "office/real.dxf", "old");
    fs::create_directory(dir / "desk");
    fs::create_symlink("../office/real.dxf", dir / "desk/plan.dxf");
    ASSERT_TRUE(WriteWholeFile(Path("desk/plan.dxf"), "new", Backup::Keep));
    EXPECT_TRUE(fs::is_symlink(dir / "desk/plan.dxf"));
    EXPECT_EQ(ReadFile(dir / "office/real.dxf"), "new");
    EXPECT_EQ(ReadFile(dir / "office/real.bak"), "old");
    // The link alone: neither a backup nor a temporary file was left beside it.
    EXPECT_EQ(ListFiles(Path("desk")).size(), 1u);
}

// Names up to the longest that a folder takes are written, kept and backed up like short ones.
TEST_F(Files, LongestNamesCanBeWritten) {
    // 251 + 4 = 255 bytes, the usual limit for a name on Linux. A hidden name formed like
    // .plan.dxf.varnel.tmp adds 12 more, so it cannot be used here unshortened.
    const std::string name = std::string(251, 'x') + ".dxf";
    WriteFile(dir / name, "old");
    ASSERT_TRUE(WriteWholeFile(Path(name), "new", Backup::Keep));
    EXPECT_EQ(ReadFile(dir / name), "new");
    EXPECT_EQ(ReadFile(dir / (std::string(251, 'x') + ".bak")), "old");
    EXPECT_EQ(ListFiles(Path("")).size(), 2u);
}

TEST_F(Files, FailedWriteLeavesOnlyTheOldFile) {
    WriteFile(dir / "plan.dxf", "old");
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 10 bytes. The hard one stays, since the process may raise its
    // limit again only as far as that.
    const rlimit small{10, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const FileResult result = WriteWholeFile(Path("plan.dxf"), std::string(100, 'x'), Backup::Keep);
    // Restored before any expectation, as every later write of this process would be held to 10
    // bytes too.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_TRUE(result.error.Contains(L"plan.dxf"));

    // Replacing a file by renaming needs no write permission on the file itself, so a read-only
    // drawing has to be refused deliberately.
    fs::permissions(dir / "plan.dxf", fs::perms::owner_read);
    EXPECT_FALSE(WriteWholeFile(Path("plan.dxf"), "new"));
    EXPECT_EQ(ReadFile(dir / "plan.dxf"), "old");
    // The first attempt asked for a backup, yet no plan.bak may remain after a failure.
    EXPECT_EQ(ListFiles(Path("")).size(), 1u);
}

TEST_F(Files, KilledSaveLeavesNothingThatTheNextSaveKeeps) {
    WriteFile(dir / "plan.dxf", "old");
    for (int kill = 0; kill < 3; ++kill) {
        // The kill has to hit a child, so that no destructor tidies up and the test itself lives
        // on.
        const pid_t saver = fork();
        if (saver == 0) {
            SafeFileWriter writer(Path("plan.dxf"), Backup::Keep);
            // The size is checked after three rounds: 1000 bytes rather than 3000 shows that each
            // saver starts the file afresh.
            writer.Write(std::string(1000, 'x'));
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // What the three kills left is one file, which the next save takes over.
    EXPECT_EQ(fs::file_size(dir / ".plan.dxf.varnel.tmp"), 1000u);

    ASSERT_TRUE(WriteWholeFile(Path("plan.dxf"), "new", Backup::Keep));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre("plan.dxf", "plan.bak"));
    EXPECT_EQ(ReadFile(dir / "plan.dxf"), "new");
    // The backup holds the user's last whole drawing, not the half-written one.
    EXPECT_EQ(ReadFile(dir / "plan.bak"), "old");
}

// Of the hidden files in the folder, a save takes away those that nobody writes: not the one that a running save
// holds, nor one made a moment ago, which may not be locked yet.
TEST_F(Files, ASaveRemovesWhatKilledSavesOfOtherFilesLeft) {
    const auto make = [&](const std::string& name, std::chrono::seconds age) {
        WriteFile(dir / name, "x");
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - age);
    };
    make(".a.dxf.varnel.tmp", std::chrono::seconds(60));
    make(".sheet.pdf.varnel.tmp", std::chrono::seconds(60));
    make(".running.dxf.varnel.tmp", std::chrono::seconds(60));
    make(".new.dxf.varnel.tmp", std::chrono::seconds(0));
    // The link has the name of a leftover but points to a file that does not exist; it must be
    // neither followed nor removed.
    fs::create_symlink(dir / "a.dxf", dir / ".link.dxf.varnel.tmp");
    const int running = open((dir / ".running.dxf.varnel.tmp").c_str(), O_RDONLY);
    // A flock lock belongs to this opening of the file, so the save meets it as a stranger's
    // although both run in one process.
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    ASSERT_TRUE(WriteWholeFile(Path("plan.dxf"), "new"));
    close(running);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename());
    // Gone are the two that are old and unlocked, whatever the extension of the file they were
    // meant for.
    EXPECT_THAT(left, testing::UnorderedElementsAre("plan.dxf", ".running.dxf.varnel.tmp", ".new.dxf.varnel.tmp",
                                                    ".link.dxf.varnel.tmp"));
}

TEST_F(Files, OddTargetsAreRefusedByTheirOwnNameInChinese) {
    WriteFile(dir / "plan.dxf", "old");
    // A folder sits where the backup would go, so the save must give up before it touches
    // plan.dxf.
    fs::create_directory(dir / "plan.bak");
    fs::create_directory(dir / "folder");
    fs::create_symlink("gone.dxf", dir / "link.dxf");
    const struct {
        std::string path;
        // Not always the path asked for: the message names the obstacle, such as the backup's
        // folder or the link's missing target.
        std::string named;  // in the message
        std::string reason;
    } cases[] = {
        {dir / "folder/", dir / "folder/", "文件夹"},
        {dir / "plan.dxf", dir / "plan.bak", "这是一个文件夹"},
        {dir / "link.dxf", "gone.dxf", "符号链接"},
        {"/dev/full", "/dev/full", "设备"},
    };
    for (const auto& odd : cases) {
        const FileResult result = WriteWholeFile(CString::FromUtf8(odd.path), "new", Backup::Keep);
        EXPECT_THAT(result.error.Utf8(), AllOf(HasSubstr(odd.named), HasSubstr(odd.reason))) << odd.path;
    }
    EXPECT_EQ(ReadFile(dir / "plan.dxf"), "old");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre("plan.dxf", "plan.bak", "folder", "link.dxf"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_TRUE(fs::is_empty(dir / "plan.bak"));
}

TEST_F(Files, LinesAreChineseWithCrLfUnlessThatLosesText) {
    ASSERT_TRUE(WriteTextLines(Path("a.txt"), {L"砖", L""}));
    EXPECT_EQ(ReadFile(dir / "a.txt"), "\xD7\xA9\r\n\r\n");
    // U+20000 does not fit the two-byte Chinese code page, so the file is written in another
    // encoding, which the reader must recognise unaided.
    const std::vector<CString> rare{L"", L"砖\U00020000"};
    ASSERT_TRUE(WriteTextLines(Path("a.txt"), rare));
    EXPECT_TRUE(ReadTextLines(Path("a.txt")) == rare);
}

// Files that a person edits end their lines as the editor does: CR LF, LF, CR alone or a mix, the last one maybe not.
TEST_F(Files, LinesEndWithCrLfLfOrCrAlone) {
    // CR LF counts as one break but CR CR as two, and a break at the very end opens no further
    // line. An empty file therefore has no lines, while two bare breaks make two empty ones.
    const struct {
        std::string bytes;
        std::vector<CString> lines;
    } cases[] = {
        {"a\rb\r", {L"a", L"b"}},
        {"a\r\rb", {L"a", L"", L"b"}},
        {"a\r\nb\nc\rd", {L"a", L"b", L"c", L"d"}},
        {"\xEF\xBB\xBF\xE7\xA0\x96\r\n\r\n", {L"砖", L""}},
        {"\r\n\r\n", {L"", L""}},
        {"", {}},
    };
    for (const auto& file : cases) {
        WriteFile(dir / "a.txt", file.bytes);
        EXPECT_TRUE(ReadTextLines(Path("a.txt")) == file.lines) << testing::PrintToString(file.bytes);
    }
}

TEST_F(Files, IniFileKeepsCommentsAndOrder) {
    WriteFile(dir / "a.ini", "; note\n[Space]\nMin = 12x\n\n[Other]\nMax=1\n");
    IniFile ini(Path("a.ini"));
    EXPECT_EQ(ini.GetInt(L"space", L"MIN"), 12);
    // Max stands only in [Other], so [Space] yields the default.
    EXPECT_EQ(ini.GetInt(L"space", L"Max", 7), 7);
    ini.Set(L"SPACE", L"min", 3);
    // Kept as it is, the line break would turn [b] into a section of its own; it becomes a space,
    // and quotes protect the leading blank.
    ini.Set(L"Space", L"Max", L" a\n[b]");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(dir / "a.ini"), "; note\r\n[Space]\r\nMin=3\r\nMax=\" a [b]\"\r\n\r\n[Other]\r\nMax=1\r\n");
}

TEST_F(Files, UpdateReplacesOnlyFilesThatTheUserLeftAlone) {
    const auto ship = [&](const std::string& version) {
        for (const char* name : {"shipped/SYS/kept", "shipped/SYS/edited"})
            WriteFile(dir / name, version);
        ASSERT_TRUE(InstallShippedData(Path("shipped"), Path("home")));
    };
    ship("1");
    WriteFile(dir / "home/SYS/edited", "mine");
    ship("2");
    // A second update in a row shows that `kept` still counts as untouched after being replaced,
    // and `edited` still as the user's after being passed over.
    ship("3");
    EXPECT_EQ(ReadFile(dir / "home/SYS/kept"), "3");
    EXPECT_EQ(ReadFile(dir / "home/SYS/edited"), "mine");

    // A link whose file is gone stays a link, also when it was never edited.
    fs::remove(dir / "home/SYS/kept");
    fs::create_symlink(dir / "elsewhere/kept", dir / "home/SYS/kept");
    ship("4");
    EXPECT_TRUE(fs::is_symlink(dir / "home/SYS/kept"));
    // Nothing may be written through the dangling link either.
    EXPECT_FALSE(fs::exists(dir / "elsewhere/kept"));
}

// As on a disk that ignores case, shipped folders that differ in case alone become one in the home, also in a first
// start.
TEST_F(Files, ShippedNamesThatDifferInCaseAloneAreOneInTheHome) {
    WriteFile(dir / "shipped/SYS/kept", "1");
    WriteFile(dir / "shipped/sys/other", "2");
    WriteFile(dir / "shipped/sys/KEPT", "3");
    ASSERT_TRUE(InstallShippedData(Path("shipped"), Path("home")));
    // Which spelling stays depends on the order in which the shipped folder is read.
    std::vector<std::string> installed;
    // Names are compared in lower case, as either spelling may have won.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "home"))
        if (entry.is_regular_file())
            installed.push_back(
                CString::FromUtf8(entry.path().lexically_relative(dir / "home").native()).Lower().Utf8());
    EXPECT_THAT(installed, testing::UnorderedElementsAre("sys/kept", "sys/other", "shipped.txt"));
    // The second kept found the first in its place, as a file of the user's.
    EXPECT_EQ(std::ranges::count(ReadFile(dir / "home/shipped.txt"), '\n'), 2);
}

TEST_F(Files, UnwritableHomeIsReportedAndShippedDataServes) {
    // A plain file in the place of the parent folder makes creating the home impossible, whatever
    // the permissions.
    WriteFile(dir / "file", "");
    EXPECT_FALSE(SetHomeDir(Path("file/home")));
    EXPECT_TRUE(FileExists(SystemDir() + L"DataStore.dbf"));
}

TEST_F(Files, SettingsAreSavedAtExitAndMergedWithOtherRuns) {
    ASSERT_TRUE(SetHomeDir(Path("home")));
    double width = 0;
    EXPECT_FALSE(ReadSetting(L"A\\B", L"Width", width));
    // The child exits without flushing, so Width reaches the disk only through what runs at exit.
    // The parent never has it in memory, and its own flush below must not drop it.
    EXPECT_EXIT((WriteSetting(L"A\\B", L"Width", 0.1 + 0.2), std::exit(0)), testing::ExitedWithCode(0), "");
    // The key contains the separator, and the value both a real line break and the literal text
    // %0A; the two must not be confused when read back.
    WriteSetting(L"A", L"x=y", L"砖\n%0A");
    ASSERT_TRUE(FlushSettings());

    fs::rename(dir / "home", dir / "later");
    // Under its new name the folder is set as the home afresh, so that the values are looked for
    // in its files.
    ASSERT_TRUE(SetHomeDir(Path("later")));
    CString text;
    EXPECT_TRUE(ReadSetting(L"\\a\\\\b\\", L"WIDTH", width) && ReadSetting(L"A", L"x=y", text));
    // Exact equality: the sum is 0.30000000000000004, so rounding it when saving would fail.
    EXPECT_EQ(width, 0.1 + 0.2);
    EXPECT_EQ(text.Str(), L"砖\n%0A");
}

TEST_F(Files, TgaWithoutFooterBecomesJpeg) {
    // An 18-byte header for one uncompressed 24-bit pixel, then its blue, green and red bytes. The
    // length is given because the text contains zeros.
    WriteFile(dir / "red.TGA", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\0\0\xFF", 21));
    const auto picture = ReadPicture(Path("red.tga"));
    ASSERT_TRUE(picture);
    // Blue 0, green 0, red FF becomes opaque red, with alpha in the top byte.
    EXPECT_THAT(picture->pixels, testing::ElementsAre(0xFFFF0000));
    ASSERT_TRUE(WritePicture(Path("red.jpg"), *picture));
    EXPECT_THAT(ReadFile(dir / "red.jpg"), testing::StartsWith("\xFF\xD8"));
}

}  // namespace
