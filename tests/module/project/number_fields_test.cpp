// The numeric fields and cells of the project palette's floor table, the building palette's floor grid and the
// building record, each with six values that a user may type: each either makes a floor, a frame or a record that is
// kept, or is refused with a message and the old value.
#include "support/number_field_table.h"

namespace {

// A project of one floor, 1 at 3000, kept in its file and opened again.
const std::string kProject =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3000|";
const std::string kProjectSaved = ":click 14|:menu 保存工程|";
const std::string kProjectOpened = ":click 14|:menu 关闭工程|:click 14|:menu 打开工程...|:file p1.nqp|";
const std::string kBadFloorNumber = "请输入层号，如 3、2~5 或 -2~-1！";
// 0 and the basements are floors; a text that reads as no floor number would be left out of the building.
const Outcomes kProjectFloorNumber = {Made("0|3000|"),     Made("-10|3000|"),   No(kBadFloorNumber),
                                      No(kBadFloorNumber), No(kBadFloorNumber), No(kBadFloorNumber)};

// Building A with the frame of floor 1 at 3000; 更新楼层表 reads the grid again from the frames.
const std::string kBuilding =
    "LINE|0,0|10000,0||ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
    "TNewFloorRect|0,0|5000,4000|100,100|";
const std::string kFramesRead = ":click 57312|";
// A frame's floor number is any text, as 屋顶 is one; an empty one is given the next number by a new frame.
const Outcomes kFrameNumber = {Made("0|3000||"),     Made("-10|3000||"), Made("1e12|3000||"),
                               Made("1e308|3000||"), Made("abc|3000||"), Made("|3000||")};

// The record's own checks name the field, which keeps what was typed; an empty field is stored empty.
const std::string kRecord = "ORMAKINFO|:click 57334|:set 57326 A|";
const std::string kRecordOpened = ":click 57305|";
Outcomes RecordField(const std::string& message, bool zero, bool negative) {
    const auto typed = [&](const char* text, bool made) { return made ? Made(text) : No(message, text); };
    return {typed("0", zero),     typed("-10", negative), No(message, "1e12"),
            No(message, "1e308"), No(message, "abc"),     Made("")};
}

const Row kRows[] = {
    {"FloorTableHeight", kProject, 1059, "1|3000|", When::Left, kProjectSaved, kProjectOpened, Sizes(), "0 1", "3000"},
    {"FloorTableNumber", kProject, 1059, "1|3000|", When::Left, kProjectSaved, kProjectOpened, kProjectFloorNumber,
     "0 0", "1"},
    {"BuildingFloorHeight", kBuilding, 144514, "1|3000||", When::Left, "", kFramesRead, Sizes(), "0 1", "3000"},
    {"BuildingFloorNumber", kBuilding, 144514, "1|3000||", When::Left, "", kFramesRead, kFrameNumber, "0 0", "1"},
    {"BuildingFloors", kRecord, 57319, "", When::Ok, ":click 1|", kRecordOpened,
     RecordField("地上层数请输入>=0的整数!", true, false)},
    {"BuildingHeight", kRecord, 57320, "", When::Ok, ":click 1|", kRecordOpened,
     RecordField("建筑高度请输入>0的数!", false, false)},
    {"BuildingHeightDifference", kRecord, 57321, "", When::Ok, ":click 1|", kRecordOpened,
     RecordField("室内外高度差请输入数值!", true, true)},
};

class ProjectNumberFields : public testing::TestWithParam<Row> {};

TEST_P(ProjectNumberFields, EachValueMakesAFloorOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FloorsAndBuildings, ProjectNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
