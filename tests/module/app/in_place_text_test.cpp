// A double click on a text edits it where it stands: Enter or a click beside it takes the new words as one step that
// U undoes, Esc leaves it as it was; a paragraph text's field takes several lines. The field shows the colours and
// the font height of 在位编辑.
#include <algorithm>

#include "host/base/picture_file.h"
#include "host/db/text.h"
#include "package/entities/annotation/text.h"
#include "support/desktop.h"
#include "support/play_in.h"

namespace {

// A plain text at the origin, 500 high; the package's text 客厅 at 0,-2000 and a note of two lines at 0,-4000, 350
// high on 1:100.
void AddTexts(AcDbDatabase& plan) {
    plan.append(std::make_unique<AcDbText>(AcGePoint3d(0, 0, 0), L"墙体说明", 500));
    auto room = std::make_unique<TDbText>();
    room->SetText(L"客厅");
    room->SetLocation({0, -2000});
    room->SetPScale(100);
    plan.append(std::move(room));
    auto note = std::make_unique<TDbMText>();
    note->SetText(L"说明：\r\n一层");
    note->SetLocation({0, -4000});
    note->SetPScale(100);
    plan.append(std::move(note));
}

std::vector<std::string> Texts(const Drawing& d) {
    std::vector<std::string> texts;
    for (const Json& entity : d.entities)
        texts.push_back(entity["text"].Text());
    return texts;
}

}  // namespace

TEST(InPlaceText, EnterTakesTheEditAsOneStepAndEscLeavesTheTextAsItWas) {
    AcDbDatabase plan;
    AddTexts(plan);
    struct Case {
        const char* lines;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {":edit 200,100|:set 1001 门窗说明|:key 1001 enter|", {"门窗说明", "客厅", "说明：\r\n一层"}},
        {":edit 100,-1900|:set 1001 卧室|:key 1001 enter|", {"墙体说明", "卧室", "说明：\r\n一层"}},
        // In a paragraph Enter breaks a line, and Ctrl+Enter ends the edit.
        {":edit 100,-3900|:set 1001 说明：\\n二层|:key 1001 enter|:key 1001 ctrl+enter|",
         {"墙体说明", "客厅", "说明：\r\n二层\r\n"}},
        {":edit 200,100|:set 1001 门窗说明|:esc|", {"墙体说明", "客厅", "说明：\r\n一层"}},
        // An emptied text would vanish and could no longer be picked.
        {":edit 200,100|:set 1001 \"\"|:key 1001 enter|", {"墙体说明", "客厅", "说明：\r\n一层"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Texts(PlayIn(plan, std::string("ZOOM|E|") + c.lines)), c.texts);
    }
    // One step each: U after the edit gives the old words back, and after a cancelled edit it undoes the step before.
    // On a locked layer the text stays, and the user is told.
    const Drawing locked = PlayIn(plan, "-LAYER|LO|0||ZOOM|E|:edit 200,100|:set 1001 门窗说明|:key 1001 enter|");
    EXPECT_THAT(Texts(locked), ElementsAre("墙体说明", "客厅", "说明：\r\n一层"));
    EXPECT_THAT(locked.transcript, HasSubstr("锁定图层请解锁后再操作!"));
    const Drawing undone = PlayIn(plan,
                                  "ZOOM|E|:edit 200,100|:set 1001 门窗说明|:key 1001 enter|"
                                  ":edit 100,-1900|:set 1001 卧室|:esc|U|");
    EXPECT_EQ(Texts(undone), (std::vector<std::string>{"墙体说明", "客厅", "说明：\r\n一层"}));
}

TEST(InPlaceText, TheFieldShowsTheChosenColoursAndFontHeight) {
    AcDbDatabase plan;
    AddTexts(plan);
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    // Yellow on dark blue, 30 pixels high.
    desk.Play(
        "TCustomize|:click 5231|:set 110 255|:set 111 255|:set 112 0|:click 1|"
        ":click 5230|:set 110 0|:set 111 0|:set 112 160|:click 1|:set 5234 30|:click 1|");
    desk.Play("ZOOM|E|:edit 200,100|:shot " + desk.File("field.png") + "|:esc|", "plan.dxf");
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(desk.File("field.png")));
    ASSERT_TRUE(picture);
    int ground = 0, text = 0, tallest = 0;
    for (int x = 0; x < picture->width; ++x) {
        int column = 0;
        for (int y = 0; y < picture->height; ++y) {
            const std::uint32_t rgb = picture->pixels[y * picture->width + x] & 0xFFFFFF;
            ground += rgb == 0x0000A0;
            text += rgb == 0xFFFF00;
            column += rgb == 0x0000A0;
        }
        tallest = std::max(tallest, column);
    }
    EXPECT_GT(text, 100);
    EXPECT_GT(ground, 5000);
    EXPECT_GT(tallest, 30);  // the field holds a line of 30 pixels
    EXPECT_LT(tallest, 60);
}

namespace {

// A double click on the text with the pointer, new words typed over it, and a click beside the field. The words are
// ASCII: to type another letter xdotool maps it to a spare key for a moment, and a program that reads the keyboard's
// map late gets the letter mapped next.
constexpr char kEditWithThePointer[] = R"(
    xdotool mousemove 770 400 sleep 0.3 click --repeat 2 --delay 80 1 sleep 0.8
    xdotool key ctrl+a sleep 0.2 type 'Room 101'
    xdotool sleep 0.3 mousemove 700 720 sleep 0.3 click 1 sleep 0.5
)";

}  // namespace

TEST(InPlaceTextDesktop, AClickBesideTheFieldTakesTheTypedWords) {
    const Desk desk;
    AcDbDatabase plan;
    plan.append(std::make_unique<AcDbText>(AcGePoint3d(0, 0, 0), L"墙体说明", 500));
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kEditWithThePointer + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(Texts(desk.Play("", "plan.dxf")), std::vector<std::string>{"Room 101"});
}
