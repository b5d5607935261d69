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

// Inside a line: a cut just after a line end leaves a shorter file that reads whole.
std::string Truncated(const std::string& bytes) {
    size_t cut = bytes.size() / 2;
    while (cut > 1 && (bytes[cut - 1] == '\n' || bytes[cut - 1] == '\r'))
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

}  // namespace
