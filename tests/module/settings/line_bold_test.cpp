// TLineBold: the width of thickened lines.
#include "host/db/curves.h"
#include "host/db/tables.h"
#include "support/play_in.h"

TEST(LineBold, ThickenedLinesOfAMaterialWithoutItsOwnWidthTakeTheBoldWidth) {
    // Bricks, row 4, thickened with a width of 0; 0.5 of paper at 1:100 is 50.
    const Drawing d = Play(
        "TOptions|:choose 5424 加粗填充|:check 1112 on|:cell 1059 4 6 0|:click 1|TLineBold|0|-1|0.5|"
        "TWALL|0,0|6000,0|||EXPLODE|3000,0||TLineBold||");
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.4>:0\n值必须为正且非零。\n墙柱粗线的宽度<0.4>:-1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.5>:"));
    const Entities lines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(lines, SizeIs(4));
    for (const Json& line : lines)
        EXPECT_EQ(line["vertices"].Items()[0]["startWidth"].Number(), 50);
}

// The tick block's first polyline is widened with the bold lines; a tick block of another first object is left alone.
TEST(LineBold, TheTickBlocksPolylineTakesTheNewWidth) {
    const auto tickWidth = [](const std::string& file) {
        AcDbDatabase saved;
        EXPECT_FALSE(ReadDxfFile(saved, CString::FromUtf8(file)));
        const TAcDbObjectPtr<AcDbBlockTableRecord> tick(saved.blockId(L"_ArchTick"));
        const TAcDbObjectPtr<AcDbPolyline> line(tick->entities().front());
        return line ? line->vertices.front().startWidth : -1.0;
    };
    AcDbDatabase plan;
    EntityList tick;
    auto line = std::make_unique<AcDbPolyline>();
    line->vertices = {{-100, -100}, {100, 100}};
    tick.push_back(std::move(line));
    plan.addBlock(L"_ArchTick", std::move(tick));
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    desk.Play("TLineBold|0.5|SAVEAS|:file wide.dxf|", "plan.dxf");
    EXPECT_EQ(tickWidth(desk.File("wide.dxf")), 0.5);
    // Esc keeps the width the tick has.
    desk.Play("TLineBold|:esc|SAVEAS|:file kept.dxf|", "plan.dxf");
    EXPECT_EQ(tickWidth(desk.File("kept.dxf")), 0);
}
