#include <fstream>

#include "support/script.h"

namespace {

TEST(SavePlugin, CopiesTheProgramWhereChosenOrSaysItIsMissing) {
    const Desk desk;
    EXPECT_THAT(desk.Play("TSavexe|").transcript, HasSubstr("[box] 未找到Harvane.exe文件!"));
    std::ofstream(desk.HomeFile("SYS/Harvane.exe"), std::ios::binary) << std::string("MZ\0\x90program", 11);
    desk.Play("TSavexe|:file " + desk.File("given.exe") + "|");
    EXPECT_EQ(ReadFile(desk.File("given.exe")), std::string("MZ\0\x90program", 11));
}

}  // namespace
