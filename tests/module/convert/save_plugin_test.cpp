/*
 * Runs the TSavexe command with its source file absent, present, and present with a read-only
 * target, checking the message shown or the bytes copied.
 */
#include <filesystem>
#include <fstream>

#include "support/script.h"

namespace {

TEST(SavePlugin, CopiesTheProgramWhereChosenOrSaysItIsMissing) {
    const Desk desk;
    EXPECT_THAT(desk.Play("TSavexe|").transcript, HasSubstr("[box] 未找到Harvane.exe文件!"));
    // The length 11 keeps the bytes after the embedded zero; without it the string would end at
    // "MZ".
    std::ofstream(desk.HomeFile("SYS/Harvane.exe"), std::ios::binary) << std::string("MZ\0\x90program", 11);
    desk.Play("TSavexe|:file " + desk.File("given.exe") + "|");
    EXPECT_EQ(ReadFile(desk.File("given.exe")), std::string("MZ\0\x90program", 11));
    // A read-only target stays as it was, and the user hears so.
    std::ofstream(desk.File("locked.exe")) << "old";
    // Replaces all permission bits, so no write permission remains.
    std::filesystem::permissions(desk.File("locked.exe"), std::filesystem::perms::owner_read);
    EXPECT_THAT(desk.Play("TSavexe|:file " + desk.File("locked.exe") + "|").transcript,
                HasSubstr("[box] 复制Varnel插件文件失败!"));
    EXPECT_EQ(ReadFile(desk.File("locked.exe")), "old");
}

}  // namespace
