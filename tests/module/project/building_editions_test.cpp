// The building record of each edition: kyv.ini names the edition, which adds the city and climate zone, or the
// footprint area and whether the building is crowded.
#include "support/places.h"
#include "support/script.h"

namespace {

// A desk whose kyv.ini holds this [Product] line, or none.
void SetEdition(const Desk& desk, const std::string& line) {
    // The empty run comes first, so whatever it leaves in the desk's home folder is in place
    // before kyv.ini is written and cannot replace the edition's line afterwards.
    desk.Play("");
    // An empty line gives a [Product] section without a ProductId. Calling this again on the same
    // desk switches the edition between two runs, as the city test does.
    WriteFile(desk.HomeFile("SYS/kyv.ini"), "[Product]\r\nEName=Varnel建筑\r\n" + line + "\r\n");
}

}  // namespace

// Each edition is told by a pair of controls: a script that asks for the shown one runs through,
// and one that asks for the absent one stops with an error. Editions 14 and 16 both have 57322,
// and only 57327 tells them apart.
TEST(BuildingEditions, KyvIniChoosesTheLayoutAndAnythingElseIsTheGenericOne) {
    struct Case {
        std::string line;
        // The text is pasted behind ":state ", so a second control brings its own command:
        // "57322|:state 57327" becomes ":state 57322|:state 57327|".
        std::string shown;   // controls the dialog has
        std::string absent;  // the first that it lacks
    };
    const std::vector<Case> cases{
        {"", "57326", "57303"},
        {"ProductId=abc", "57319", "57322"},
        {"ProductId=9", "57321", "57327"},
        {"ProductId=14", "57322|:state 57327", "57303"},
        {"ProductId=15", "57303|:state 57304", "57322"},
        {"ProductId=16", "57322", "57327"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new desk for each case keeps one edition's kyv.ini from reaching the next.
        const Desk desk;
        SetEdition(desk, c.line);
        desk.Play("ORMAKINFO|:click 57334|:state " + c.shown + "|");
        EXPECT_THAT(desk.Try("ORMAKINFO|:click 57334|:state " + c.absent + "|").errors,
                    HasSubstr("no control " + c.absent));
    }
}

TEST(BuildingEditions, TheCityAndClimateZoneAreStoredAndLostWhenAnotherEditionSavesTheRecord) {
    const Desk desk;
    SetEdition(desk, "ProductId=15");
    // 57303 is read before a choice is made, for its default, and again after 57305 has opened the
    // saved record, for the stored value.
    const Drawing d = desk.Play(
        "ORMAKINFO|:click 57334|:items 57304|:get 57303|:choose 57303 广东 深圳市|:choose 57304 夏热冬暖地区|"
        ":set 57326 甲|:click 1|:items 57333|:click 57305|:get 57303|:get 57304|:click 2|SAVEAS|:file a.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[57304] 严寒地区|寒冷地区|夏热冬冷地区|夏热冬暖地区|温和地区\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[57303] 北京\n"));
    EXPECT_THAT(d.transcript,
                HasSubstr("[57333] 建筑用途：居住建筑|所在城市：深圳市|所属气候区：夏热冬暖地区|建筑类别："));
    EXPECT_THAT(d.transcript, HasSubstr("[57303] 深圳市\n[57304] 夏热冬暖地区\n"));

    // The generic edition opens the record and confirms it with nothing changed; that alone drops
    // the city and zone, because its dialog has no controls for them.
    SetEdition(desk, "");
    const Drawing generic =
        desk.Play("ORMAKINFO|:click 57329 甲|:items 57333|:click 57305|:click 1|QSAVE|", desk.File("a.dxf"));
    EXPECT_THAT(generic.transcript, Not(HasSubstr("所在城市")));
    SetEdition(desk, "ProductId=15");
    const Drawing again =
        desk.Play("ORMAKINFO|:click 57329 甲|:items 57333|:click 57305|:get 57304|", desk.File("a.dxf"));
    EXPECT_THAT(again.transcript, Not(HasSubstr("所在城市")));
    // With no zone left in the record, the dialog falls back to 严寒地区, the first entry of the list.
    EXPECT_THAT(again.transcript, HasSubstr("[57304] 严寒地区\n"));
}

TEST(BuildingEditions, APublicBuildingMayBeCrowdedAndItsFootprintAreaIsCheckedWithTheOtherFields) {
    const Desk desk;
    SetEdition(desk, "ProductId=14");
    // The first :click 1 meets a wrong area alone, the second a wrong area and a wrong storey
    // count; the third, with 3 and 1200, saves.
    const Drawing d = desk.Play(
        "ORMAKINFO|:click 57334|:state 57327|:choose 5162 公共建筑 商业|:state 57327|:set 57326 商场|"
        ":set 57322 -5|:check 57327 on|:click 1|:set 57319 -1|:click 1|:set 57319 3|:set 57322 1200|:click 1|"
        ":items 57333|:click 57305|:get 57322|:get 57327|:choose 5162 居住建筑 住宅|:state 57327|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[57327] disabled\n[57327] enabled\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 占地面积请输入>0的数!\n"));
    // Two wrong fields share one message that lists them, while the area alone has a message of
    // its own.
    EXPECT_THAT(d.transcript, HasSubstr("[box] 建筑层数,占地面积,输入不符合要求，请重新输入!\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[57333] 建筑用途：商业|建筑类别：一类高层公共建筑|耐火等级：一级|地上层数：3|"
                                        "占地面积：1200m2|是否为人员密集建筑：是\n"));
    // The crowded box was stored as on, yet choosing a residential use disables it again.
    EXPECT_THAT(d.transcript, HasSubstr("[57322] 1200\n[57327] on\n[57327] disabled\n"));
}

TEST(BuildingEditions, TheOtherFootprintEditionStoresTheAreaUncheckedAndNeverCrowded) {
    const Desk desk;
    SetEdition(desk, "ProductId=16");
    const Drawing d = desk.Play(
        "ORMAKINFO|:click 57334|:set 57326 A|:set 57322 -5|:click 1|:items 57333|:click 57305|:get 57322|:click 2|");
    // The same -5 that edition 14 refuses is saved here without a message.
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    // This layout has no crowded box, but the summary still has the entry, with 否.
    EXPECT_THAT(d.transcript, HasSubstr("|是否为人员密集建筑：否\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[57322] -5\n"));
}

TEST(BuildingEditions, TheRecordEditionsLeaveTheOpeningCheckOutOfTheFloorTable) {
    for (const auto& [line, state] : std::vector<std::pair<std::string, std::string>>{{"", "enabled"},
                                                                                      {"ProductId=5", "enabled"},
                                                                                      {"ProductId=12", "hidden"},
                                                                                      {"ProductId=14", "hidden"},
                                                                                      {"ProductId=15", "hidden"},
                                                                                      {"ProductId=16", "hidden"}}) {
        SCOPED_TRACE(line);
        const Desk desk;
        SetEdition(desk, line);
        // Both states are matched as one piece of the transcript, so 32882 is hidden while its
        // neighbour 32877 stays enabled in the same floor table.
        EXPECT_THAT(
            desk.Play("TProjectBar|:click 14|:menu 新建工程...|:file p.nqp|:state 32882|:state 32877|").transcript,
            HasSubstr("[32882] " + state + "\n命令: \n[32877] enabled"));
    }
}
