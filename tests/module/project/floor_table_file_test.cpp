// The floor table written to and read from Building.dbf, with dbfread as the independent reader.
#include <filesystem>

#include "support/script.h"

namespace {

constexpr char kThreeFloors[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
    ":cell 1059 0 0 -1|:cell 1059 0 1 3300|:cell 1059 0 2 plans/b1.dxf|"
    ":cell 1059 1 0 1~3|:cell 1059 1 1 3000|:cell 1059 1 2 plans/std.dxf|"
    ":cell 1059 2 0 4|:cell 1059 2 1 2850.5|:cell 1059 2 2 plans/top.dxf|";

constexpr char kReadTable[] = R"(
from dbfread import DBF
table = DBF('Building.dbf', encoding='cp936')
print([field.name for field in table.fields])
for record in table:
    print(record['Floor'], record['DwgFile'], record['Height'])
)";

}  // namespace

// A height field has no decimals: 2850.5 is written as printf rounds it, half to even.
TEST(FloorTableFile, ExportsTheRowsThatDbfreadReadsAndImportsThemBack) {
    const Desk desk;
    const Drawing d = desk.Play(std::string(kThreeFloors) + ":click 14|:menu 导出楼层表|" +
                                ":cell 1059 1 0 9|:click 14|:menu 导入楼层表...|:get 1059|");
    EXPECT_THAT(d.transcript, HasSubstr("成功导出楼层表!"));
    EXPECT_EQ(RunPython(kReadTable, desk.Folder()),
              "['Floor', 'DwgFile', 'Height']\n-1 plans/b1.dxf 3300\n1~3 plans/std.dxf 3000\n4 plans/top.dxf 2850\n");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] -1|3300|plans/b1.dxf; 1~3|3000|plans/std.dxf; 4|2850|plans/top.dxf"));
}

TEST(FloorTableFile, FewerFloorsLeaveTheOtherRecordsDeleted) {
    const Desk desk;
    desk.Play(std::string(kThreeFloors) + ":click 14|:menu 导出楼层表|:click 1059 2 0|:key 1059 delete|" +
              ":click 14|:menu 导出楼层表|");
    EXPECT_EQ(RunPython(kReadTable, desk.Folder()),
              "['Floor', 'DwgFile', 'Height']\n-1 plans/b1.dxf 3300\n1~3 plans/std.dxf 3000\n");
}

TEST(FloorTableFile, RefusesFramedFloorsAndTextsTheTableWouldCutAndWritesNothing) {
    const Desk desk;
    const std::string longName = "plans/" + std::string(30, 'a') + "三十二个字节的中文名称在这里很长.dxf";
    const Drawing d =
        desk.Play(std::string(kThreeFloors) + ":cell 1059 2 2 " + longName + "|:click 14|:menu 导出楼层表|" +
                  ":cell 1059 2 2 plans/top.dxf<框选>|:click 14|:menu 导出楼层表|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 楼层 4 的层号或文件名长于 64 个字节，无法导出楼层表。"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 导出楼层表失败，存在局部楼层"));
    EXPECT_FALSE(std::filesystem::exists(desk.File("Building.dbf")));
}
