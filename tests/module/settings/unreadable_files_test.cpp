// Damaged settings files of the home: the start names each in one message, goes on with its defaults and leaves the
// file as it was; a symbolic link whose file is gone stays a link, and saving its setting creates the file through it.
#include <filesystem>
#include <random>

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

enum class Damage { Empty, Truncated, Random, DanglingLink };

TEST(UnreadableFiles, EachDamagedSettingsFileIsNamedAtStartAndLeftAsItWas) {
    const Desk desk;
    desk.Play("");
    const char* files[] = {
        "KeyMap.txt",        "kyv.pgp",    "kyv.ini",    "TOptionsDef.xml", "kyvdata.dbf", "FireProofStandardOrmak.db",
        "OrmakNotCreat.txt", "config.ini", "config.def", "LayerGroup.XML",  "kyv.mns",     "layerdef.dat"};
    for (const char* name : files) {
        const std::string path = desk.HomeFile(std::string("SYS/") + name);
        const std::string shipped = ReadFile(path);
        for (const Damage damage : {Damage::Empty, Damage::Truncated, Damage::Random, Damage::DanglingLink}) {
            const std::string gone = desk.File(std::string("elsewhere/") + name);
            std::string damaged;
            if (damage == Damage::DanglingLink) {
                fs::remove(path);
                fs::create_symlink(gone, path);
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
            EXPECT_EQ(Count(told, kOneMessage), 1u) << context;
            EXPECT_THAT(told, HasSubstr(name)) << context;
            EXPECT_THAT(told, Not(HasSubstr("SYS/.lay"))) << context;
            // Said once: not again by the reader, nor by the second drawing that reads the same files.
            EXPECT_EQ(Count(result.output, kOneMessage), 1u) << context;
            if (damage == Damage::DanglingLink) {
                EXPECT_TRUE(fs::is_symlink(path)) << context;
                EXPECT_FALSE(fs::exists(gone)) << context;
                fs::remove(path);
            } else {
                EXPECT_EQ(ReadFile(path), damaged) << context;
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
