// Each option of 基本设定, applied, changes how the objects that read it are drawn; only the display mode regenerates.
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/annotation/dimension2.h"
#include "package/entities/annotation/leader.h"
#include "package/entities/openings/opening.h"
#include "support/script.h"

namespace {

// A room of outer walls with insulation, a door with casings, a bay window with both boards, the room found, then a
// note with a leader and a dimension of the south wall, 6000 long. The door is labelled in lower case.
const std::string kPlan =
    "TWALL|0,0|6000,0|6000,4000|0,4000|C||TMARKWALL|ALL|||TAddInsulate|E|ALL||"
    "TOpening|:click 32844|3000,50||TBayOpening|:check 5150 on|:check 5151 on|1500,3950||"
    "TOpSlot|:set 5135 150|ALL||0,900|TUpdSpace|:check 5154 off|ALL||";

class BasicReaders : public testing::Test {
protected:
    static void SetUpTestSuite() {
        desk_ = new Desk;
        desk_->Play(kPlan + "SAVEAS|:file " + desk_->File("plan.dxf") + "|");
        AcDbDatabase plan;
        const CString path = CString::FromUtf8(desk_->File("plan.dxf"));
        ASSERT_FALSE(ReadDxfFile(plan, path));
        for (const AcDbObjectId id : plan.entities())
            if (TAcDbObjectPtr<TDbOpening> door(id, AcDb::kForWrite); door && door->label.Find(L"MLC") == 0)
                door->label = L"mlc1";
        auto note = std::make_unique<TDbSymbMultiLeader>();
        note->SetText1(L"保温");
        note->AddLeader({6000, 2000});
        note->SetLocation({7000, 3000});
        note->SetPScale(100);
        plan.append(std::move(note));
        auto dimension =
            std::make_unique<TDbDimension2>(std::vector<AcGePoint3d>{{0, 0}, {6000, 0}}, AcGePoint3d(0, -1500), 0);
        dimension->SetPScale(100);
        plan.append(std::move(dimension));
        ASSERT_FALSE(WriteDxfFile(plan, path));
    }
    static void TearDownTestSuite() { delete desk_; }

    // The plan after the lines, with its objects but the walls exploded: their own graphics as plain lines and texts.
    // The walls stay, for the openings draw what they borrow of them.
    static Drawing Exploded(const std::string& lines) {
        return desk_->Play(lines + "EXPLODE|ALL|R|0,2000|6000,1000|500,0|5000,4000||", "plan.dxf");
    }

    static Desk* desk_;
};

Desk* BasicReaders::desk_ = nullptr;

std::set<std::string> Texts(const Drawing& d) {
    std::set<std::string> texts;
    for (const Json& text : d.OfType("TEXT"))
        texts.insert(text["text"].Text());
    return texts;
}

double LongestLevelLine(const Drawing& d) {
    double longest = 0;
    for (const Json& line : d.OfType("LINE"))
        if (std::abs(line["start"].Items()[1].Number() - line["end"].Items()[1].Number()) < 1e-9)
            longest = std::max(longest, std::abs(line["end"].Items()[0].Number() - line["start"].Items()[0].Number()));
    return longest;
}

// The note's line starts at its location, (7000, 3000).
double NoteLength(const Drawing& d) {
    for (const Json& line : d.OfType("LINE"))
        if (line["start"].Items()[0].Number() == 7000 && line["start"].Items()[1].Number() == 3000)
            return line["end"].Items()[0].Number() - 7000;
    return 0;
}

TEST_F(BasicReaders, EachOptionChangesTheObjectsThatReadIt) {
    const Drawing before = Exploded("");
    ASSERT_THAT(Texts(before), testing::IsSupersetOf({"MLC1", "房间", "21.66", "6000"}));
    const auto apply = [](const std::string& page) { return Exploded("TOptions|" + page + ":click 1|"); };

    EXPECT_THAT(Texts(apply(":check 1167 off|")), Contains("mlc1"));
    // Without the insulation the boards and casings lose the lines of theirs.
    EXPECT_LT(apply(":check 5532 off|").entities.size(), before.entities.size());
    EXPECT_THAT(Texts(apply(":choose 56405 仅显示编号|")), AllOf(Not(Contains("房间")), Contains("1001")));
    EXPECT_THAT(Texts(apply(":check 56406 off|")), Not(Contains("21.66")));
    EXPECT_THAT(Texts(apply(":check 56407 on|")), Contains("21.66m"));
    EXPECT_THAT(Texts(apply(":choose 1011 #1|")), Contains("21.7"));
    EXPECT_THAT(Texts(apply(":choose 1010 #1|")), AllOf(Contains("6"), Not(Contains("6000"))));
    // 2 × (1 − 0.3) × 3.5 mm of paper at 1:100 more on either end.
    EXPECT_NEAR(NoteLength(apply(":set 5447 1|")) - NoteLength(before), 490, 1e-6);
    EXPECT_GT(NoteLength(before), 0);
}

TEST_F(BasicReaders, OnlyTheDisplayModeRegeneratesAndTheFileKeepsThePlan) {
    const Drawing shown = Exploded("TOptions|:choose 56436 #1|:click 1|");
    EXPECT_THAT(shown.transcript, HasSubstr("命令: REGEN"));
    EXPECT_EQ(LongestLevelLine(shown), LongestLevelLine(Exploded("")));
    EXPECT_THAT(Exploded("TOptions|:check 1167 off|:set 5447 1|:click 1|").transcript, Not(HasSubstr("REGEN")));
}

}  // namespace
