// Reading layer standards: short rows are completed, and drawing layers find their roles.
#include <gmock/gmock.h>

#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/path.h"
#include "module/layers/layer_standard_files.h"
#include "support/places.h"

using testing::ElementsAre;
using testing::Pair;

TEST(LayerStandardFiles, ShortRowsAreCompleted) {
    using Fields = std::vector<CString>;
    const std::vector<std::pair<Fields, Fields>> cases = {
        {{L"K", L"L", L"7"}, {L"K", L"L", L"7", L"CONTINUOUS", L"", L"默认", L"是"}},
        {{L"K", L"L", L"7", L"DASH"}, {L"K", L"L", L"7", L"DASH", L"", L"默认", L"是"}},
        {{L"K", L"L", L"7", L"DASH", L"D"}, {L"K", L"L", L"7", L"DASH", L"D", L"默认", L"是"}},
        // Six fields have no description.
        {{L"K", L"L", L"7", L"DASH", L"0.25", L"否"}, {L"K", L"L", L"7", L"DASH", L"", L"0.25", L"否"}},
    };
    for (auto [fields, completed] : cases) {
        EXPECT_TRUE(CompleteLayerStandardRow(fields));
        EXPECT_EQ(fields, completed);
    }
    Fields two{L"图层标准", L"X"};
    EXPECT_FALSE(CompleteLayerStandardRow(two));
}

TEST(LayerStandardFiles, PairsSkipTheLayerThatMatchedLastLayerZeroAndTheHeader) {
    const TempDir home;
    ASSERT_TRUE(SetHomeDir(CString::FromUtf8(home.Path())));
    // Upper-case file name in place of the shipped one: found all the same.
    ASSERT_TRUE(RemoveFile(CString::FromUtf8(home / "SYS/layerdef.dat")));
    WriteFile(home / "SYS/LAYERDEF.DAT",
              "\xcd\xbc\xb2\xe3\xb1\xea\xd7\xbc T\r\nK1 WALL 7\r\nK2 WALL 7\r\nK3 DOOR 7\r\nK4 WALL 7\r\nK5 0 7\r\n");
    // The header names the standard T; a layer T is no row of it.
    EXPECT_THAT(GetStandardLayerPairs({L"WALL", L"DOOR", L"0", L"T"}),
                ElementsAre(Pair(L"K1", L"WALL"), Pair(L"K3", L"DOOR"), Pair(L"K4", L"WALL")));
    EXPECT_THAT(GetXrefStandardLayerPairs({L"ref|DOOR"}), ElementsAre(Pair(L"K3", L"ref|DOOR")));
}

TEST(LayerStandardFiles, TheShippedStandardsAreNeverWritten) {
    // A home that cannot be made leaves the shipped SYS folder as the user's.
    const TempDir home;
    WriteFile(home / "SYS", "");
    EXPECT_FALSE(SetHomeDir(CString::FromUtf8(home.Path())));
    ASSERT_TRUE(SystemDir().StartsWith(ShippedDataDir()));
    const CString current = LayerStandardPath(L"layerdef.dat");
    const std::optional<std::string> before = ReadWholeFile(current);
    ASSERT_TRUE(before);

    const FileResult written = WriteLayerStandardFile(LayerStandardPath(L"NEW"), {L"图层标准 NEW"});
    EXPECT_THAT(written.error.Utf8(), testing::HasSubstr("不能修改随程序安装的文件"));
    EXPECT_FALSE(FileExists(LayerStandardPath(L"NEW")));
    EXPECT_FALSE(CopyLayerStandardFile(LayerStandardPath(L"GB18112"), current));
    EXPECT_FALSE(WriteLayerStandardFile(current, {}));
    EXPECT_EQ(ReadWholeFile(current), before);
}
