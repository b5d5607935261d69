// The table of plot weights by colour that the settings give.
#include <gmock/gmock.h>

#include "host/editor/plot_style.h"

// Walls and columns (colour 9) print heavy out of the box, hatches (8) fine, the rest at 0.25 mm.
TEST(PlotWeights, TheTableByColourReadsItsTextOrChangesNothing) {
    PlotWeightTable table;
    EXPECT_EQ(table.WeightOf(9), 50);
    EXPECT_EQ(table.WeightOf(8), 13);
    EXPECT_EQ(table.WeightOf(7), 25);

    ASSERT_TRUE(table.Set(L" 2=1.0，9=0.7,\t250=0.35 ", 0.18));
    EXPECT_EQ(table.WeightOf(2), 100);
    EXPECT_EQ(table.WeightOf(9), 70);
    EXPECT_EQ(table.WeightOf(250), 35);
    EXPECT_EQ(table.WeightOf(8), 18);
    for (const wchar_t* wrong : {L"9=", L"=0.5", L"x=1", L"300=0.5", L"9=3", L"9=0.5=1", L"9 0.5", L"9=-0.1"})
        EXPECT_FALSE(table.Set(wrong, 0.25)) << CString(wrong).Utf8();
    EXPECT_FALSE(table.Set(L"", -1));
    EXPECT_EQ(table.WeightOf(9), 70);
    EXPECT_EQ(table.WeightOf(8), 18);
}
