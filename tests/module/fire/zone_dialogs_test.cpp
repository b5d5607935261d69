// The compartment commands' dialogs keep their values from one start of the program to the next.
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

TEST(ZoneDialogs, ValuesSurviveARestart) {
    const Desk desk;
    const Drawing first = desk.Play(
        "TFireZoneSetting|:check 7018 off|:choose 7029 #3|:set 7026 250|:click 1|"
        // 取消 after a click on 轴网 keeps the boxes, which that click took.
        "TFireZoneShow|:check 40238 on|:check 40239 off|:click 2|"
        // The name list of the compartment dialog, edited: a new name goes to 其他.
        "TFireZoneCreate|:focus 7044|:click 7063|:set 7072 门厅\\n仓库|:click 1|:items 7064|:esc");
    EXPECT_THAT(first.transcript, HasSubstr("[7064] 门厅|仓库\n"));

    const Drawing again = desk.Play(
        "TFireZoneSetting|:get 7018|:get 7019|:get 7029|:get 7026|:click 2|"
        "TFireZoneShow|:get 40238|:get 40239|:get 40240|:click 2|"
        "TFireZoneCreate|:focus 7044|:items 7064|:esc");
    EXPECT_THAT(again.transcript,
                AllOf(HasSubstr("[7018] off\n"), HasSubstr("[7019] off\n"), HasSubstr("[7029] 0.000\n"),
                      HasSubstr("[7026] 250\n"), HasSubstr("[40238] on\n"), HasSubstr("[40239] off\n"),
                      HasSubstr("[40240] on\n"), HasSubstr("[7064] 门厅|仓库\n")));
    // In code page 936 with CR LF.
    EXPECT_EQ(
        ReadFile(desk.HomeFile("SYS/firezonename.txt")),
        "[\xCC\xFC]\r\n\xC3\xC5\xCC\xFC\r\n[\xCA\xD2]\r\n[\xCE\xC0]\r\n[\xC6\xE4\xCB\xFB]\r\n\xB2\xD6\xBF\xE2\r\n");
}

TEST(ZoneDialogs, AnOutlineWidthBeyondTheBoundIsNeverStored) {
    const Desk desk;
    // The width is checked as it is typed; the bound refuses it as the field is left, and 确定 must not store it.
    const Drawing played = desk.Play(
        "TFireZoneSetting|:set 7026 1000000000|:get 7026|:set 7026 -1|:get 7026|:click 1|"
        "TFireZoneSetting|:get 7026|:click 2");
    EXPECT_THAT(played.transcript, HasSubstr("[box] 数值太大！\n[7026] 300\n[box] 请输入≥0的数值！\n[7026] 300\n"));
    EXPECT_THAT(played.transcript, HasSubstr("命令: TFireZoneSetting\n[7026] 300\n"));
    EXPECT_THAT(played.transcript, Not(HasSubstr("数值太大！\n[box] 数值太大！")));
}

// The outline width is kept in millimetres and shown in the drawing's unit.
TEST(ZoneDialogs, AMetreDrawingShowsTheOutlineWidthInMetres) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing metres =
        desk.Play("TFireZoneSetting|:get 7026|:items 7026|:set 7026 0.25|:get 7026|:click 1", "metres.dxf");
    EXPECT_THAT(Gotten(metres.transcript),
                ElementsAre("[7026] 0.3", "[7026] 0.1|0.15|0.2|0.25|0.3|0.35|0.4|0.45|0.5|0.55|0.6", "[7026] 0.25"));
    EXPECT_THAT(desk.Play("TFireZoneSetting|:get 7026|:click 2").transcript, HasSubstr("[7026] 250\n"));
}

}  // namespace
