// Damaged settings files of the home: the start names each in one message, goes on with its defaults and leaves the
// file as it was, also at exit; a symbolic link whose file is gone stays a link, and saving its setting creates the
// file through it.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "support/script.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOneMessage[] = "以下数据文件无法读取";

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string RandomBytes() {
    std::mt19937 generator(47);
    std::string bytes(300, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

// Inside a line: a cut just after a line end, or just before one in a file that may end without a break, leaves a
// shorter file that reads whole.
std::string Truncated(const std::string& bytes) {
    const auto lineEnd = [&](size_t at) { return bytes[at] == '\n' || bytes[at] == '\r'; };
    size_t cut = bytes.size() / 2;
    while (cut > 1 && (lineEnd(cut - 1) || lineEnd(cut)))
        --cut;
    return bytes.substr(0, cut);
}

// The files of the home that a start opens, as the system saw it open them: the settings files of the home.
std::vector<std::string> FilesOpenedAtStart(const Desk& desk) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::map<int, std::string> folders;
    for (const std::string folder : {"", "SYS/", "DWB/"})
        folders[inotify_add_watch(watch, desk.HomeFile(folder).c_str(), IN_OPEN)] = folder;
    desk.Play("");
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = folders[event->wd] + (event->len ? event->name : "");
            // Hidden files are those that saves write beside their targets.
            if (event->len && !(event->mask & IN_ISDIR) && event->name[0] != '.' && fs::exists(desk.HomeFile(name)))
                opened.insert(name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return {opened.begin(), opened.end()};
}

// Text that a person may edit, a line end after each line: a cut leaves a shorter text of lines, which reads.
bool IsTextOfLines(const std::string& bytes) {
    return bytes.ends_with("\r\n") && !bytes.starts_with("<?xml") && std::ranges::none_of(bytes, [](char c) {
               return c != '\t' && c != '\r' && c != '\n' && c >= 0 && c < 0x20;
           });
}

enum class Damage { Empty, Truncated, Random, DanglingLink, ReadOnly };

// Each settings file of the home, damaged in each way, is named once in the message of the start, and a start and
// its exit leave it as it was: a link stays a link. A file that reads is never called unreadable, written or not.
TEST(UnreadableFiles, EachDamagedSettingsFileIsNamedAtStartAndLeftAsItWas) {
    const Desk desk;
    desk.Play("");
    const std::vector<std::string> files = FilesOpenedAtStart(desk);
    // The program's own and the dictionary, the tables, the lists and the texts of the package.
    for (const char* expected :
         {"settings.txt", "shipped.txt", "SYS/config.ini", "SYS/kyvdata.dbf", "SYS/KeyMap.txt", "SYS/layerdef.dat",
          "SYS/TOptionsDef.xml", "SYS/kyvspace.ini", "SYS/HatchMaterial.ini"})
        EXPECT_THAT(files, Contains(expected));
    for (const std::string& name : files) {
        const std::string path = desk.HomeFile(name);
        const std::string shipped = ReadFile(path);
        const std::string file = fs::path(name).filename();
        for (const Damage damage :
             {Damage::Empty, Damage::Truncated, Damage::Random, Damage::DanglingLink, Damage::ReadOnly}) {
            const std::string gone = desk.File("elsewhere/" + file);
            std::string damaged = shipped;
            if (damage == Damage::DanglingLink) {
                fs::remove(path);
                fs::create_symlink(gone, path);
            } else if (damage == Damage::ReadOnly) {
                fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            } else {
                damaged = damage == Damage::Empty       ? ""
                          : damage == Damage::Truncated ? Truncated(shipped)
                                                        : RandomBytes();
                WriteFile(path, damaged);
            }
            const ProcessResult result = desk.Try("NEW|");
            const std::string told = result.output.substr(0, result.output.find("命令:"));
            const auto context = testing::Message() << name << " damage " << int(damage) << ":\n" << result.output;
            EXPECT_EQ(result.status, 0) << context;
            // A cut text of lines is a shorter text, unless the program alone writes it, ending every line.
            const bool programsOwn = name.find('/') == std::string::npos;
            if (damage == Damage::ReadOnly) {
                EXPECT_EQ(Count(told, kOneMessage), 0u) << context;
            } else if (damage == Damage::Truncated && IsTextOfLines(shipped) && !programsOwn) {
                EXPECT_LE(Count(told, kOneMessage), 1u) << context;
            } else {
                EXPECT_EQ(Count(told, kOneMessage), 1u) << context;
                EXPECT_THAT(told, HasSubstr(file)) << context;
            }
            EXPECT_THAT(told, Not(HasSubstr("SYS/.lay"))) << context;
            // Said once: not again by the reader, nor by the second drawing that reads the same files.
            EXPECT_LE(Count(result.output, kOneMessage), 1u) << context;
            if (damage == Damage::DanglingLink) {
                EXPECT_TRUE(fs::is_symlink(path)) << context;
                EXPECT_FALSE(fs::exists(gone)) << context;
                fs::remove(path);
            } else {
                EXPECT_EQ(ReadFile(path), damaged) << context;
                fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
            }
            WriteFile(path, shipped);
        }
    }
    EXPECT_EQ(Count(desk.Try("").output, kOneMessage), 0u);
}

TEST(UnreadableFiles, SavingTheShortcutsOfADanglingLinkCreatesItsFileThroughTheLink) {
    const Desk desk;
    desk.Play("");
    const std::string link = desk.HomeFile("SYS/KeyMap.txt");
    const std::string gone = desk.File("office/KeyMap.txt");
    fs::create_directories(desk.File("office"));
    fs::remove(link);
    fs::create_symlink(gone, link);

    const Drawing saved = desk.Play("TCustomize|:choose 5447 #3|:cell 5142 0 0 W|:cell 5142 0 1 TWALL|:click 1|");
    EXPECT_THAT(saved.transcript, HasSubstr(kOneMessage));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_THAT(ReadFile(gone), HasSubstr("w TWALL"));

    const Drawing next = desk.Play("w|0,0|3000,0||");
    EXPECT_THAT(next.transcript, Not(HasSubstr(kOneMessage)));
    EXPECT_THAT(next.Walls(), testing::SizeIs(1));
}

// The settings dictionary is saved through a symbolic link, live or dangling, and the link stays: TSetting saves the
// user's values, TSettingEx the defaults.
TEST(UnreadableFiles, TheSettingsDictionaryIsSavedThroughItsLinks) {
    // 墙基线颜色号 in code page 936, and the value that the grid's second row gets.
    const std::string baseColor = "\tlong\t\xc7\xbd\xbb\xf9\xcf\xdf\xd1\xd5\xc9\xab\xba\xc5\t3\t";
    const std::string setColor = "TSetting|:cell 1059 1 1 3|:click 1|";
    const struct {
        const char* file;
        bool dangling;
        std::string save;
        std::string saved;
    } cases[] = {
        {"config.ini", true, setColor, baseColor},
        {"config.ini", false, setColor, baseColor},
        {"config.def", false, "TSettingEx|:click 1|", "\xcf\xb5\xcd\xb3\xb2\xce\xca\xfd\xc5\xe4\xd6\xc3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.dangling ? " dangling" : " live"));
        const Desk desk;
        desk.Play("");
        const std::string link = desk.HomeFile(std::string("SYS/") + c.file);
        const std::string target = desk.File(std::string("office/") + c.file);
        fs::create_directories(desk.File("office"));
        if (c.dangling)
            fs::remove(link);
        else
            fs::rename(link, target);
        fs::create_symlink(target, link);
        const std::string before = c.dangling ? "" : ReadFile(target);

        const Drawing saved = desk.Play(c.save);
        EXPECT_EQ(Count(saved.transcript, kOneMessage), c.dangling ? 1u : 0u) << saved.transcript;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_THAT(ReadFile(target), HasSubstr(c.saved));
        EXPECT_NE(ReadFile(target), before);

        const Drawing next = desk.Play("TSetting|:get 1059 1 1|:click 2|");
        EXPECT_THAT(next.transcript, Not(HasSubstr(kOneMessage)));
        EXPECT_THAT(next.transcript, HasSubstr(c.file == std::string("config.ini") ? "[1059] 3" : "[1059] 1"));
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

}  // namespace

namespace {

// The dialog that edits a file that cannot be read shows the shipped contents and says so; leaving it without saving
// leaves the file as it is, and saving writes what the dialog shows.
TEST(UnreadableFiles, TheEditorOfADamagedFileShowsTheShippedOneUntilItSaves) {
    const struct {
        const char* file;
        const char* look;
        const char* shown;
        const char* leave;
        const char* save;
        const char* close;
    } cases[] = {
        {"KeyMap.txt", "TCustomize|:choose 5447 #3|:get 5142|", "[5142] 1|TWALL|", ":click 2|", ":click 1|",
         ":click 2|"},
        {"kyv.pgp", "TCustomize|:choose 5447 #3|:click 5192|:get 5193|", "L|LINE|直线", ":click 2|", ":click 1|",
         ":click 2|"},
        {"kyv.ini", "TCustomize|:get 1162|", "[1162] on", ":click 2|", ":click 1|", ":click 2|"},
        {"layerdef.dat", "TLayerManager|:get 5142|", "[5142] 轴线|DOTE|1|", ":close|:answer no|", ":close|:answer yes|",
         ":close|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Desk desk;
        desk.Play("");
        const std::string path = desk.HomeFile(std::string("SYS/") + c.file);
        const std::string damaged = RandomBytes();
        WriteFile(path, damaged);
        const Drawing left = desk.Play(std::string(c.look) + c.leave);
        EXPECT_THAT(left.transcript, HasSubstr(std::string(c.file) + "：含有不是文字的字节 现显示默认值"));
        EXPECT_THAT(left.transcript, HasSubstr(c.shown));
        EXPECT_EQ(ReadFile(path), damaged);

        desk.Play(std::string(c.look) + c.save);
        const Drawing next = desk.Play(std::string(c.look) + c.close);
        EXPECT_THAT(next.transcript, Not(HasSubstr("现显示默认值")));
        EXPECT_THAT(next.transcript, HasSubstr(c.shown));
    }
}

}  // namespace
