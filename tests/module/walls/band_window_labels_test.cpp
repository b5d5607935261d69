#include "host/base/home.h"
#include "host/base/settings.h"
#include "module/openings/edit/label_text.h"
#include "package/entities/openings/label_rules.h"
#include "support/project_floors.h"

namespace {

TEST(LabelText, SizeCodePrefixAndNumber) {
    const std::pair<const wchar_t*, bool> lacksCode[] = {
        {L"C1518", false}, {L"C15", true},  {L"C15A8", true}, {L"", false},        {L"C1A18", false},
        {L"C0018", true},  {L"1518", true}, {L"DK3", true},   {L"MC-1821", false}, {L"C15-8", true}};
    for (const auto& [label, lacks] : lacksCode)
        EXPECT_EQ(LabelLacksSizeCode(label), lacks) << CString(label).Utf8();

    const std::tuple<const wchar_t*, const wchar_t*, int> parts[] = {
        {L"M-12", L"M", 12}, {L"M12", L"M", 12},  {L"12", L"", 12}, {L"DK007", L"DK", 7},
        {L"DK", L"DK", 0},   {L"C2-1", L"C2", 1}, {L"", L"", 0}};
    for (const auto& [label, prefix, number] : parts) {
        EXPECT_EQ(GetLabelPrefix(label), prefix) << CString(label).Utf8();
        EXPECT_EQ(GetLabelNumber(label), number) << CString(label).Utf8();
    }
}

// Six walls in a row, 4000 long; a band window that stays in one wall would be an ordinary opening.
const std::string kSixWalls = "TWALL|0,0|4000,0|8000,0|12000,0|16000,0|20000,0|24000,0|||";

void NumberLabels(const Desk& desk) {
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    TLabelSetDataTable rules;
    rules.bySequence = true;
    TOpeningLabelData().Write(rules);
    FlushSettings();
}

// With numbered labels, a band window of a size already labelled takes that label; any other size takes one more than
// the highest number. Labels that end in a size code are neither taken nor counted.
TEST(BandWindowLabels, SameSizeSharesItsLabelAndANewSizeCountsOn) {
    const Desk desk;
    NumberLabels(desk);

    const Entities windows = desk.Play(kSixWalls +
                                       "TBanWin|3000,0|5000,0|ALL||"
                                       "TBanWin|:set 5370 DC7|7600,0|8500,0|ALL||"
                                       "TBanWin|:set 5370 DC9915|11000,0|13000,0|ALL||"
                                       "TBanWin|:set 5370 自动编号|15000,0|17000,0|ALL||"
                                       "TBanWin|19500,0|20500,0|ALL||")
                                 .OfType("KYV_CORNER_WINDOW");
    EXPECT_THAT(windows, ElementsAre(With("label", "DC1"), With("label", "DC7"), With("label", "DC9915"),
                                     With("label", "DC1"), With("label", "DC8")));
}

// The other floors of the project count as well, when this one has no band window yet.
TEST(BandWindowLabels, OtherFloorsCount) {
    const Desk desk;
    NumberLabels(desk);
    desk.Play(kSixWalls + "TBanWin|:set 5370 DC5|3000,0|5000,0|ALL||SAVEAS|:file upper.dxf|");
    desk.Play("SAVEAS|:file ground.dxf|");
    JoinProject(
        desk, "ground.dxf",
        "<Floor name='upper.dxf' floors='2' height='3000'/><Floor name='ground.dxf' floors='1' height='3000'/>");
    const Drawing d = desk.Play(
        kSixWalls + "TBanWin|:set 5370 自动编号|7000,0|9000,0|ALL||TBanWin|11500,0|12500,0|ALL||", "ground.dxf");
    EXPECT_THAT(d.OfType("KYV_CORNER_WINDOW"), ElementsAre(With("label", "DC5"), With("label", "DC6")));
}

}  // namespace
