// Reading the title-block sets of an institute edition.
#include <gmock/gmock.h>

#include "module/blocks/institute_sets.h"
#include "support/places.h"

using testing::ElementsAre;

TEST(InstituteSets, SetsSwitchesAndWidthsAreRead) {
    const TempDir folder;
    WriteFile(folder / "TSpecialtyOffice.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Varnel专版 version="1">
  <会签栏 ticket="0"/>
  <图幅可用 A0="1" A1="1" A2="0" A3="1" A4="1"/>
  <图框线宽 A0="1.4" A1="" X="0.7" A3="1" A4="1"/>
  <显示图签边线 borderLine="否"/>
  <院别 name="">
    <通长标题栏 dwb="Skipped"><横栏 breadth="0" longtitle="x"/></通长标题栏>
  </院别>
  <院别 name="一所">
    <对中标志 dwb="Marks"><上下图块 blockid="00000001"/><标注形式 style="3"/><右图块 blockid="00000002"/></对中标志>
    <通长标题栏 dwb="Titles">
      <竖栏 breadth="1" longtitle="00000011"/>
      <横栏 breadth="2" longtitle="00000012"/>
      <横栏 breadth="" longtitle="00000013"/>
    </通长标题栏>
    <默认会签栏 dwb="Ignored"><竖栏 breadth="1" tickettitle="00000021"/></默认会签栏>
  </院别>
</Varnel专版>)");
    // What holds for the whole edition comes back through this argument, the sets of each 院别 as
    // the result.
    InstituteSwitches switches;
    const std::vector<CSpecialtyOffice> sets =
        ReadSpecialtyOffices(CString::FromUtf8(folder / "TSpecialtyOffice.xml"), switches);
    // The first 院别 has an empty name and is left out together with its title bars.
    ASSERT_EQ(sets.size(), 1u);
    const CSpecialtyOffice& set = sets.front();
    EXPECT_EQ(set.name, L"一所");
    EXPECT_FALSE(switches.countersignAllowed);
    // The file says nothing of attachments, so they stay allowed.
    EXPECT_TRUE(switches.attachmentAllowed);
    EXPECT_FALSE(switches.sizeAvailable[2]);
    EXPECT_FALSE(switches.borderLine);
    // Widths go by attribute name, not position: the empty A1 and the absent A2 stay at 1.0, and
    // the 0.7 of X is passed over.
    EXPECT_THAT(switches.lineWidths, ElementsAre(1.4, 1.0, 1.0, 1.0, 1.0));
    EXPECT_TRUE(set.hasCenteringMarks);
    EXPECT_EQ(set.topBottomMark, L"00000001");
    EXPECT_EQ(set.rightMark, L"00000002");
    EXPECT_EQ(set.markStyle, 0);  // 3 is no style
    EXPECT_EQ(set.longTitleLibrary, L"Titles");
    // Three bars are listed, but the one with an empty breadth is dropped.
    EXPECT_EQ(set.longTitles.size(), 2u);
    // The first argument is 0 for 竖栏 and 1 for 横栏, the second is the breadth.
    EXPECT_EQ(set.FindLongTitle(0, 1), L"00000011");
    EXPECT_EQ(set.FindLongTitle(1, 2), L"00000012");
    // Breadth 1 exists only as a 竖栏, and the search does not fall back on the other kind.
    EXPECT_EQ(set.FindLongTitle(1, 1), L"");
    EXPECT_TRUE(set.HasHorizontalLongTitle());
    EXPECT_EQ(set.FindTicketTitle(0, 1), L"00000021");
}
