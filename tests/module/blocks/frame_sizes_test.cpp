// The sheet sizes and margins of title frames, and where a frame's parts go, worked out by hand from the sizes.
#include <gmock/gmock.h>

#include <numbers>

#include "module/blocks/frame_geometry.h"
#include "module/blocks/frame_sizes.h"
#include "support/places.h"

using testing::ElementsAre;

namespace {

std::vector<int> PageCounts() {
    std::vector<int> counts;
    for (const TFrameGroup& group : g_frameGroups)
        counts.push_back(static_cast<int>(group.pages.size()));
    return counts;
}

// The folder is local to this function, so the loader has to read the file before it returns. What
// it read stays in g_frameGroups and g_frameEdges, for later tests too, until another load.
void LoadXml(const std::string& text) {
    const TempDir folder;
    WriteFile(folder / "ttitleframe.xml", text);
    LoadTitleFrameXml(CString::FromUtf8(folder / "ttitleframe.xml"));
}

testing::Matcher<const AcGePoint3d&> At(double x, double y) {
    return testing::AllOf(testing::Field(&AcGePoint3d::x, testing::DoubleNear(x, 1e-9)),
                          testing::Field(&AcGePoint3d::y, testing::DoubleNear(y, 1e-9)));
}

// The rotation is in radians and compared as written: pi / 2 and pi / 2 - 2 * pi count as
// different.
MATCHER_P4(Placed, item, x, y, rotation, "") {
    return arg.item == item && std::abs(arg.position.x - x) < 1e-9 && std::abs(arg.position.y - y) < 1e-9 &&
           std::abs(arg.rotation - rotation) < 1e-9;
}

// The longer side comes first for portrait sheets too, since the layout swaps the sides by
// orientation. sizeIndex counts from A0 as 0 and has to fit the texts, because the margins follow
// the index.
TitleFrameChoice Sheet(const wchar_t* length, const wchar_t* width, int sizeIndex,
                       FrameOrientation orientation = FrameOrientation::Landscape) {
    TitleFrameChoice choice;
    choice.lengthText = length;
    choice.widthText = width;
    choice.sizeIndex = sizeIndex;
    choice.orientation = orientation;
    return choice;
}

}  // namespace

TEST(FrameSizes, WithoutAFileTheStandardTableServes) {
    LoadTitleFrameXml(L"/nonexistent/ttitleframe.xml");
    EXPECT_THAT(PageCounts(), ElementsAre(9, 7, 11, 8, 3));
    // With no margin records, the margins depend on the size index alone: 10 for A0 and A2, 5 for
    // A3 and A4, and 10 again for 7, an index past the five groups.
    EXPECT_TRUE(g_frameEdges.empty());
    const std::pair<int, FrameMargins> margins[] = {
        {0, {25, 10, 10, 10}}, {2, {25, 10, 10, 10}}, {3, {25, 5, 5, 5}}, {4, {25, 5, 5, 5}}, {7, {25, 10, 10, 10}}};
    for (const auto& [size, expected] : margins) {
        const FrameMargins found = GetFrameMargins(size);
        EXPECT_EQ(found.top, expected.top) << size;
        EXPECT_EQ(found.right, expected.right) << size;
        EXPECT_EQ(found.binding, 25) << size;
    }
    // The width chooses the base size, the length the extension: 1338 is A0 and an eighth (1189 +
    // 149) beside 841, but A2 and five quarters (594 + 744) beside 420. A pair outside the table
    // is named by its two texts as given, so 1000.0 keeps its decimal.
    const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*> names[] = {
        {L"1189", L"841", L"A0"},     {L"1000", L"700", L"1000*700"}, {L"1000.0", L"700", L"1000.0*700"},
        {L"1338", L"841", L"A0+1/8"}, {L"1338", L"420", L"A2+5/4"},   {L"445", L"210", L"A4+1/2"}};
    for (const auto& [length, width, name] : names)
        EXPECT_EQ(GetSizeName(length, width), name) << name;
    EXPECT_TRUE(IsStandardSheet(L"841", L"594"));
    EXPECT_FALSE(IsStandardSheet(L"1000", L"700"));
}

TEST(FrameSizes, AFileGivesGroupsAndCarriesMarginsOn) {
    LoadXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<FRAMES>
  <GROUP name="B1" idx="2" width="500" topedge="15" aedge="30">
    <PAGE name="B1" length="700"/><PAGE name="B1 wide" width="550" length="800"/>
  </GROUP>
  <GROUP name="B0" idx="1" width="700"><PAGE name="B0" length="1000"/></GROUP>
  <GROUP name="B9" idx="2" width="100"><PAGE name="B9" length="100"/></GROUP>
  <GROUP name="A2" idx="3" width="420" rightedge="12"/>
</FRAMES>)");
    // Four groups in the file leave three, ordered by idx and not by their place in the file: B0,
    // B1, A2.
    ASSERT_EQ(g_frameGroups.size(), 3u);
    EXPECT_EQ(FrameGroupAt(0)->name, L"B0");
    const TFrameGroup& b1 = *FrameGroupAt(1);  // the later group of idx 2 is left out
    EXPECT_EQ(b1.name, L"B1");
    // A page's own width wins; a page without one takes its group's 500.
    EXPECT_EQ(b1.pages[1].widthText, L"550");
    EXPECT_EQ(b1.pages[0].widthText, L"500");
    EXPECT_TRUE(FrameGroupAt(2)->pages.empty());
    // Every group adds a margin record, and one that gives no margin keeps the one before.
    ASSERT_EQ(g_frameEdges.size(), 4u);
    EXPECT_EQ(g_frameEdges[1].topedge, 15);
    EXPECT_EQ(g_frameEdges[1].aedge, 30);
    // Margins carry on one by one: A2 gives only rightedge, so that becomes 12 while the top edge
    // stays at the 15 of B1.
    EXPECT_EQ(g_frameEdges[3].topedge, 15);
    EXPECT_EQ(g_frameEdges[3].rightedge, 12);
    EXPECT_EQ(GetFrameMargins(2).right, 12);  // looked up by the name A2, not by position
    EXPECT_EQ(GetFrameMargins(2).binding, 30);
    EXPECT_EQ(GetSizeName(L"800", L"550"), L"B1 wide");

    // A width beyond any sheet is kept as the widest whole number.
    LoadXml(R"(<FRAMES><GROUP name="C0" idx="1" width="1e20"><PAGE name="C0" length="1000"/></GROUP></FRAMES>)");
    // A load replaces the groups of the one before, so the three above are gone.
    ASSERT_EQ(g_frameGroups.size(), 1u);
    EXPECT_EQ(FrameGroupAt(0)->width, std::numeric_limits<int>::max());
    // The tables are global and outlive this test, so the standard ones are put back.
    LoadTitleFrameXml(L"/nonexistent/ttitleframe.xml");
}

TEST(FrameGeometry, InnerFramesFollowTheOrientation) {
    LoadTitleFrameXml(L"/nonexistent/ttitleframe.xml");
    const AcGePoint3d base(1000, 2000);
    // The base is the centre of the sheet. The inner frame is 594 - 25 - 10 = 559 wide and 420 -
    // 10 - 10 = 400 high, and the wider binding margin on the left moves its centre right by (25 -
    // 10) / 2 = 7.5.
    const FrameLayout a2 = ComputeFrameLayout(Sheet(L"594", L"420", 2), base);
    EXPECT_EQ(a2.sheetX, 594);
    EXPECT_EQ(a2.sheetY, 420);
    EXPECT_EQ(a2.innerWidth, 559);
    EXPECT_EQ(a2.innerHeight, 400);
    EXPECT_THAT(a2.innerCenter, At(1007.5, 2000));
    // Upright, the binding margin lies at the top: the height loses 25 + 10 and the centre goes
    // down by 7.5.
    const FrameLayout upright = ComputeFrameLayout(Sheet(L"594", L"420", 2, FrameOrientation::Portrait), base);
    EXPECT_EQ(upright.sheetX, 420);
    EXPECT_EQ(upright.innerWidth, 400);
    EXPECT_EQ(upright.innerHeight, 559);
    EXPECT_THAT(upright.innerCenter, At(1000, 1992.5));
    const FrameLayout a3 = ComputeFrameLayout(Sheet(L"420", L"297", 3), base);
    EXPECT_EQ(a3.innerWidth, 390);
    EXPECT_EQ(a3.innerHeight, 287);
}

TEST(FrameGeometry, BarsGoToTheCornersOfTheInnerFrame) {
    LoadTitleFrameXml(L"/nonexistent/ttitleframe.xml");
    const std::map<CString, std::pair<double, double>> sizes{
        {L"across", {180, 60}}, {L"upright", {30, 400}}, {L"attachment", {30, 100}}, {L"a2", {40, 60}}};
    // An item not in the map makes at() throw, so ticket and title must be placed without being
    // measured.
    const ItemMeasure measure = [&](const CString& item) { return std::optional(sizes.at(item)); };
    constexpr double kPi = std::numbers::pi;

    // A1 landscape around the origin: inner frame from (-395.5, -287) to (410.5, 287), 806 wide.
    TitleFrameChoice a1 = Sheet(L"841", L"594", 1);
    a1.countersignItem = L"ticket";
    a1.standardTitle = false;
    a1.longTitle = true;
    a1.longTitleItem = L"across";
    a1.rightAligned = false;
    a1.attachment = true;
    a1.attachmentItem = L"a2";
    // The bars come in the order countersign, title, attachment. Not right aligned, the title
    // stands at 410.5 - 626 = -215.5, just its own 180 from the left inner edge, and the
    // attachment takes the right corner.
    EXPECT_THAT(PlaceFrameBars(a1, {}, measure),
                ElementsAre(Placed(L"ticket", -395.5, 287, kPi / 2), Placed(L"across", 410.5 - (806 - 180), -287, 0),
                            Placed(L"a2", 410.5, -287, 0)));
    // Now the attachment goes to the left end, at 410.5 - 766 = -355.5, its width of 40 from the
    // inner edge.
    a1.rightAligned = true;
    EXPECT_THAT(PlaceFrameBars(a1, {}, measure)[2], Placed(L"a2", 410.5 - (806 - 40), -287, 0));

    // Upright bar: the attachment sits in the upper right corner above it, 574 above the corner.
    a1.longTitleItem = L"upright";
    // The attachment is 100 high, so it goes to 287 - 100 = 187. rightAligned is still true but
    // moves neither item here.
    a1.attachmentItem = L"attachment";
    EXPECT_THAT(PlaceFrameBars(a1, {}, measure),
                ElementsAre(testing::_, Placed(L"upright", 410.5, -287, 0), Placed(L"attachment", 410.5, 187, 0)));

    // Without a long title, or where the institute forbids it, there is no attachment.
    a1.attachmentAllowed = false;
    EXPECT_THAT(PlaceFrameBars(a1, {}, measure), testing::SizeIs(2));
    a1.attachmentAllowed = true;
    // The attachment flag is still set but has no effect without a long title, and standardTitle
    // is false, so the countersign is left alone.
    a1.longTitle = false;
    EXPECT_THAT(PlaceFrameBars(a1, {}, measure), ElementsAre(Placed(L"ticket", -395.5, 287, kPi / 2)));

    // Portrait A2: the countersign stands upright at the inner upper right corner, the title at the lower right.
    TitleFrameChoice a2 = Sheet(L"594", L"420", 2, FrameOrientation::Portrait);
    // The inner frame is 400 by 559 around (0, -7.5), so x runs from -200 to 200 and y from -287
    // to 272.
    a2.countersignItem = L"ticket";
    a2.standardTitleItem = L"title";
    EXPECT_THAT(PlaceFrameBars(a2, {}, measure),
                ElementsAre(Placed(L"ticket", 200, 272, 0), Placed(L"title", 200, -287, 0)));
    EXPECT_TRUE(PlaceFrameBars(a2, {}, measure)[1].tagged);
    EXPECT_FALSE(PlaceFrameBars(a2, {}, measure)[0].tagged);
}

TEST(FrameGeometry, CenteringMarksByTheirStyle) {
    LoadTitleFrameXml(L"/nonexistent/ttitleframe.xml");
    const ItemMeasure measure = [](const CString&) { return std::optional(std::pair<double, double>{100, 30}); };
    constexpr double kPi = std::numbers::pi;
    TitleFrameChoice a2 = Sheet(L"594", L"420", 2);
    // Style 0 puts the marks on the sheet's edges, at half of 594 and 420. One block serves top
    // and bottom, given half a turn at the bottom.
    a2.marks = CenteringMarks{L"tb", L"l", L"TB", 0};
    EXPECT_THAT(PlaceCenteringMarks(a2, {}, measure),
                ElementsAre(Placed(L"tb", 0, 210, 0), Placed(L"tb", 0, -210, kPi), Placed(L"l", -297, 0, 0),
                            Placed(L"TB", 297, 0, 3 * kPi / 2)));
    // Style 2 moves the top and bottom marks clear of a long title bar 100 wide.
    a2.marks->style = 2;
    a2.longTitleItem = L"long";
    EXPECT_THAT(
        PlaceCenteringMarks(a2, {}, measure),
        ElementsAre(Placed(L"tb", (25 - 10 - 100) / 2.0, 200, 0), Placed(L"tb", (25 - 10 - 100) / 2.0, -200, kPi),
                    Placed(L"l", -272, 0, 0), Placed(L"TB", 287, 0, 3 * kPi / 2)));
}
