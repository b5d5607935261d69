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
    print(*record.values())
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

namespace {

// Building.dbf as another tool may leave it: its field names in capitals, and its second record deleted.
constexpr char kWriteCapitalTable[] = R"(
import struct
fields = [(b'FLOOR', b'C', 64), (b'DWGFILE', b'C', 64), (b'HEIGHT', b'N', 10)]
records = [(b' ', '9', 'old/a.dxf', 100), (b'*', '8', 'old/gone.dxf', 200), (b' ', '7', 'old/b.dxf', 300),
           (b' ', '6', 'old/c.dxf', 400)]
size = 1 + sum(width for _, _, width in fields)
out = struct.pack('<B3BIHH20x', 3, 126, 1, 1, len(records), 33 + 32 * len(fields), size)
for name, kind, width in fields:
    out += name.ljust(11, b'\0') + kind + b'\0' * 4 + bytes([width, 0]) + b'\0' * 14
out += b'\r'
for flag, floor, drawing, height in records:
    out += flag + floor.encode().ljust(64) + drawing.encode().ljust(64) + str(height).encode().rjust(10)
open('Building.dbf', 'wb').write(out + b'\x1a')
)";

constexpr char kTwoMoreFloors[] =
    ":cell 1059 3 0 5|:cell 1059 3 1 3000|:cell 1059 3 2 plans/f5.dxf|"
    ":cell 1059 4 0 6|:cell 1059 4 1 3000|:cell 1059 4 2 plans/f6.dxf|";

}  // namespace

// Five floors overwrite the three records that are not deleted and append two; the names of the fields are read and
// written in any case, and an import replaces every floor of the table, a framed one too.
TEST(FloorTableFile, MoreFloorsAreAppendedToATableWithCapitalFieldNames) {
    const Desk desk;
    RunPython(kWriteCapitalTable, desk.Folder());
    const Drawing d = desk.Play(std::string(kThreeFloors) + kTwoMoreFloors + ":click 14|:menu 导出楼层表|" +
                                ":cell 1059 0 2 plans/b1.dxf<框选>|:click 14|:menu 导入楼层表...|:get 1059|");
    EXPECT_EQ(RunPython(kReadTable, desk.Folder()),
              "['FLOOR', 'DWGFILE', 'HEIGHT']\n-1 plans/b1.dxf 3300\n1~3 plans/std.dxf 3000\n4 plans/top.dxf 2850\n"
              "5 plans/f5.dxf 3000\n6 plans/f6.dxf 3000\n");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] -1|3300|plans/b1.dxf; 1~3|3000|plans/std.dxf; 4|2850|plans/top.dxf; "
                                        "5|3000|plans/f5.dxf; 6|3000|plans/f6.dxf\n"));
}

// A table that cannot be written is refused both ways, and the floors stay as they were.
TEST(FloorTableFile, AReadOnlyTableIsNeitherWrittenNorImported) {
    const Desk desk;
    desk.Play(std::string(kThreeFloors) + ":click 14|:menu 导出楼层表|:click 14|:menu 保存工程|");
    std::filesystem::permissions(desk.File("Building.dbf"), std::filesystem::perms::owner_read);
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 打开工程...|:file p1.nqp|:cell 1059 0 0 -2|:click 14|:menu 导出楼层表|"
        ":click 14|:menu 导入楼层表...|:get 1059|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 打开楼层表<BUINDING.DBF>出错！"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 打开楼层表<BUINDING.DBF>出错!"));
    EXPECT_THAT(d.transcript,
                HasSubstr("[1059] -2|3300|plans/b1.dxf; 1~3|3000|plans/std.dxf; 4|2850.5|plans/top.dxf\n"));
}
