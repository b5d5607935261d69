// Saving a drawing where no drawing can go: the user is told why, in Chinese, and nothing is made.
#include <gmock/gmock.h>

#include <filesystem>

#include "support/script.h"

namespace {

TEST(SavePaths, OddPathsAreRefusedWithThePathThatFailed) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    const std::pair<std::string, std::string> cases[] = {
        {desk.File("plans/"), "无法写入文件 " + desk.File("plans/") + "：这是文件夹的路径"},
        {"/dev/full", "无法写入文件 /dev/full：这是设备或其他特殊文件"},
    };
    for (const auto& [path, message] : cases) {
        const ProcessResult result = desk.Try("LINE|0,0|100,0||SAVEAS|:file " + path + "|");
        EXPECT_EQ(result.status, 1) << path;
        EXPECT_THAT(result.output + result.errors, HasSubstr(message));
    }
    EXPECT_TRUE(std::filesystem::is_empty(desk.File("plans")));
    EXPECT_FALSE(std::filesystem::exists("/dev/full.dxf"));
}

}  // namespace
