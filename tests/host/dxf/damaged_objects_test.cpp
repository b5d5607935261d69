// Drawings whose building objects another program damaged: they open with one message, keep what others see, and
// hand commands only whole objects.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include "support/script.h"

namespace {

// A room of four walls with a door in the first, a column at a corner and the room itself.
const std::string kPlan =
    "TWALL|0,0|6000,0|6000,4000|0,4000|C|:esc|TOPENING|1500,0|:esc|TINSCOLU|6000,0|:esc|"
    "TUpdSpace|:check 5154 off|ALL||SAVEAS|:file plan.dxf";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("not in the drawing: " + from);
    return text.replace(at, from.size(), to);
}

// The line on which the record of the object with that handle begins.
int LineOfHandle(const std::string& text, const std::string& handle) {
    const std::size_t at = text.find("\n  5\n" + handle + "\n");
    if (at == std::string::npos) throw std::runtime_error("no handle " + handle);
    const std::size_t type = text.rfind("\n  0\n", at);
    return 2 + static_cast<int>(std::count(text.begin(), text.begin() + type, '\n'));
}

std::size_t CountOf(const Entities& entities, const std::string& type) {
    return std::ranges::count_if(entities, [&](const Json& entity) { return entity["type"].Text() == type; });
}

TEST(DamagedObjects, OpeningThatLostItsDataLeavesItsWallWhole) {
    const Desk desk;
    // The first wall is the object that the reader finds damaged.
    const std::string firstWall = desk.Play(kPlan).Walls().at(0)["handle"].Text();
    std::string text = ReadFile(desk.File("plan.dxf"));
    std::erase(text, '\r');
    // The opening's extended data, as a program that does not know it drops it.
    const std::regex ours("1001\nVARNEL\n1000\nKYV_OPENING\n(1000\n[^\n]*\n)*");
    text = std::regex_replace(text, ours, "", std::regex_constants::format_first_only);
    WriteFile(desk.File("stripped.dxf"), text);

    // The first wall still listed the opening: a wall drawn across it breaks it, and the pieces stay sound.
    const Drawing d = desk.Play("TWALL|3000,-2000|3000,2000|:esc|:esc", "stripped.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象已损坏，未能完整读入；第一个在第 " +
                                        std::to_string(LineOfHandle(text, firstWall)) + " 行"));
    EXPECT_THAT(d.Openings(), IsEmpty());
    EXPECT_EQ(CountOf(d.entities, "INSERT"), 1);
    EXPECT_THAT(d.Walls(), SizeIs(7));
    EXPECT_THAT(d.Walls(), Contains(Runs(0, 0, 3000, 0)));
}

// The message that names an object of ours read with a field at its default.
std::string ResetSaid(int line, const std::string& type, const std::string& field) {
    return "第 " + std::to_string(line) + " 行的 " + type + " 对象中 " + field + " 的值已损坏，已改用默认值。";
}

// A room whose slab is no number and whose hatch is beyond any scale: it reopens as a room, keeps its outline and
// area, and the one message names both fields.
TEST(DamagedObjects, RoomWithTwoDamagedFieldsKeepsItsOutlineAndArea) {
    const Desk desk;
    const Drawing whole = desk.Play(kPlan);
    const std::string text = ReadFile(desk.File("plan.dxf"));
    WriteFile(desk.File("room.dxf"), Replaced(Replaced(text, "slabThickness:r120", "slabThickness:rinf"),
                                              "hatchScale:r100", "hatchScale:r1e308"));

    const Drawing d = desk.Play(":shot room.png", "room.dxf");
    EXPECT_THAT(
        d.transcript,
        testing::ContainsRegex("第 [0-9]+ 行的 KYV_SPACE 对象中 slabThickness、hatchScale 的值已损坏，已改用默认值。"));
    ASSERT_THAT(d.OfType("KYV_SPACE"), SizeIs(1));
    const Json room = d.OfType("KYV_SPACE")[0];
    const Json before = whole.OfType("KYV_SPACE")[0];
    EXPECT_EQ(room["outline"], before["outline"]);
    EXPECT_EQ(room["area"], before["area"]);
    EXPECT_LT(room["hatchScale"].Number(), 1e8);
    EXPECT_TRUE(room["slabThickness"].IsNumber());
}

// A door of a width beyond any building keeps its wall and its place in it, at the width that a new door has; the
// message names the door, its line and the field, and nothing is counted as lost.
TEST(DamagedObjects, DoorOfAWidthBeyondTheBoundIsKeptAndNamed) {
    const Desk desk;
    const std::string door = desk.Play(kPlan).Openings().at(0)["handle"].Text();
    std::string text = ReadFile(desk.File("plan.dxf"));
    std::erase(text, '\r');
    WriteFile(desk.File("door.dxf"), Replaced(text, "width:r900", "width:r1e300"));

    const Drawing d = desk.Play("TWALL|3000,-2000|3000,2000|:esc|:esc", "door.dxf");
    EXPECT_THAT(d.transcript, HasSubstr(ResetSaid(LineOfHandle(text, door), "KYV_OPENING", "width")));
    EXPECT_THAT(d.transcript, Not(HasSubstr("未能完整读入")));
    ASSERT_THAT(d.Openings(), SizeIs(1));
    const Json opening = d.Openings()[0];
    EXPECT_EQ(opening["width"].Number(), 900);
    int listings = 0;
    for (const Json& wall : d.Walls())
        for (const Json& listed : wall["openings"].Items())
            listings += listed.Text() == opening["handle"].Text();
    EXPECT_EQ(listings, 1);
}

// A door that names another wall than the one that lists it: the link is dropped on both sides, so that a move
// takes the door alone and leaves no wall with a hole for it.
TEST(DamagedObjects, LinkThatTheOtherSideDoesNotReturnIsDroppedOnBothSides) {
    const Desk desk;
    const Drawing whole = desk.Play(kPlan);
    const std::string door = whole.Openings().at(0)["handle"].Text();
    const std::string listing = whole.Openings().at(0)["wall"].Text();
    const std::string other = whole.Walls().at(1)["handle"].Text();
    ASSERT_NE(listing, other);
    const std::string text = ReadFile(desk.File("plan.dxf"));
    WriteFile(desk.File("disagree.dxf"), Replaced(text, "wall:h" + listing + ",", "wall:h" + other + ","));

    const Drawing d = desk.Play("MOVE|1500,0||0,0|0,1000", "disagree.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("2 个对象已损坏，未能完整读入"));
    ASSERT_THAT(d.Openings(), SizeIs(1));
    EXPECT_EQ(d.Openings()[0]["wall"], Json::Parse("null"));
    EXPECT_THAT(d.Openings()[0], IsAt(1500, 1000));
    for (const Json& wall : d.Walls())
        EXPECT_THAT(wall["openings"].Items(), IsEmpty());
}

TEST(DamagedObjects, OpeningListedTwiceByItsWallIsListedOnce) {
    const Desk desk;
    desk.Play(kPlan);
    const std::string text = ReadFile(desk.File("plan.dxf"));
    std::smatch listed;
    ASSERT_TRUE(std::regex_search(text, listed, std::regex("openings:\\[(h[0-9A-Fa-f]+,)\\]")));
    WriteFile(desk.File("twice.dxf"),
              Replaced(text, listed[0], "openings:[" + listed[1].str() + listed[1].str() + "]"));

    const Drawing d = desk.Play("TWALL|3000,-2000|3000,2000|:esc|:esc", "twice.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象已损坏，未能完整读入"));
    ASSERT_THAT(d.Openings(), SizeIs(1));
    int listings = 0;
    for (const Json& wall : d.Walls())
        for (const Json& opening : wall["openings"].Items())
            listings += opening.Text() == d.Openings()[0]["handle"].Text();
    EXPECT_EQ(listings, 1);
}

struct Mutation {
    const char* from;
    const char* to;
    const char* type;  // of the object that must be refused
};

// The field that a mutation changes: what comes before its first colon.
std::string FieldOf(const Mutation& mutation) {
    const std::string from = mutation.from;
    return from.substr(0, from.find(':'));
}

// The message names the object's type and the field, which may be that of a record in a list, as "columns.count".
testing::Matcher<std::string> NamesTheField(const Mutation& mutation) {
    return testing::ContainsRegex(std::string(" 行的 ") + mutation.type + " 对象中 ([a-zA-Z]+\\.)?" +
                                  FieldOf(mutation) + " 的值已损坏，已改用默认值。");
}

// A field of the wrong kind, out of its range or no number: the object is kept with that field at its default, and
// the message names it.
TEST(DamagedObjects, BadFieldsKeepTheObjectWithTheFieldAtItsDefault) {
    const Mutation mutations[] = {
        {"side:i0", "side:i", "KYV_OPENING"},              // a character lost
        {"side:i0", "side:i9", "KYV_OPENING"},             // out of its range
        {"width:r900", "width:rinf", "KYV_OPENING"},       // not finite
        {"kind:i0", "kind:i-1", "KYV_OPENING"},            //
        {"left:r120", "left:rnan", "KYV_WALL"},            //
        {"left:r120", "left:r1e999", "KYV_WALL"},          // beyond a double
        {"usage:i0", "usage:i5", "KYV_WALL"},              //
        {"end:p6000/0/0", "end:p6000/inf/0", "KYV_WALL"},  // a point
        {"shape:i1", "shape:i8", "KYV_COLUMN"},            //
        {"position:p6000/0/0", "position:p6000/-nan/0", "KYV_COLUMN"},
        {"areaType:i0", "areaType:i6", "KYV_SPACE"},  //
        {"slabThickness:r120", "slabThickness:rinf", "KYV_SPACE"},
        {"hatchScale:r100", "hatchScale:r0", "KYV_SPACE"},  // a size of none
        {"height:r3000", "height:r-1", "KYV_WALL"},
        {"width:r900", "width:r-1", "KYV_OPENING"},
        {"outline:[[r120,", "outline:[[b2,", "KYV_SPACE"},  // an element of the wrong kind
        {"outline:[[r120,", "outline:[[r-inf,", "KYV_SPACE"},
    };
    const Desk desk;
    const Drawing whole = desk.Play(kPlan);
    const std::string text = ReadFile(desk.File("plan.dxf"));
    EXPECT_THAT(desk.Play("", "plan.dxf").transcript, Not(HasSubstr("已损坏")));
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(std::string(mutation.from) + " -> " + mutation.to);
        WriteFile(desk.File("damaged.dxf"), Replaced(text, mutation.from, mutation.to));
        const Drawing d = desk.Play("", "damaged.dxf");
        EXPECT_THAT(d.transcript, NamesTheField(mutation));
        EXPECT_THAT(d.transcript, Not(HasSubstr("未能完整读入")));
        EXPECT_EQ(CountOf(d.entities, mutation.type), CountOf(whole.entities, mutation.type));
        EXPECT_EQ(CountOf(d.entities, "INSERT"), 0);
        const std::string dump = ReadFile(desk.File("final.json"));
        for (const char* bad : {"inf", "nan"})
            EXPECT_THAT(dump, Not(HasSubstr(bad)));
    }
}

// Fields whose text lost its start, its first piece or only the brace that opens it, are no record: the object is
// named at opening, not read with every field at its default.
TEST(DamagedObjects, FieldsThatLostTheirStartAreNamed) {
    const Desk desk;
    desk.Play(kPlan);
    const std::string text = ReadFile(desk.File("plan.dxf"));
    const std::string piece = "302\r\n";
    const std::size_t first = text.find("KYV_CONFIG\r\n" + piece) + std::string("KYV_CONFIG\r\n").size();
    const std::size_t second = text.find(piece, first + piece.size());  // the pieces follow the class
    ASSERT_LT(second, text.size());
    const std::string wall = "1000\r\n{transparency:";
    ASSERT_NE(text.find(wall), std::string::npos);
    const std::pair<const char*, std::string> cases[] = {
        {"the drawing's settings without their first piece", std::string(text).erase(first, second - first)},
        {"the drawing's settings without their brace", std::string(text).erase(first + piece.size(), 1)},
        {"a wall's fields without their brace", Replaced(text, wall, "1000\r\ntransparency:")},
    };
    for (const auto& [damage, damaged] : cases) {
        SCOPED_TRACE(damage);
        WriteFile(desk.File("damaged.dxf"), damaged);
        EXPECT_THAT(desk.Play("", "damaged.dxf").transcript, HasSubstr("1 个对象已损坏，未能完整读入"));
    }
}

// The drawing's settings whose entry lost its link: they are found again, at the scale of the drawing, and the opening
// names the damage.
TEST(DamagedObjects, SettingsWhoseEntryLostItsLinkAreFoundAgain) {
    const Desk desk;
    desk.Play(kPlan);
    const std::string text = Replaced(ReadFile(desk.File("plan.dxf")), "KYV_CONFIG\r\n302\r\n{printScale:r100,",
                                      "KYV_CONFIG\r\n302\r\n{printScale:r50,");
    const std::string entry = "  3\r\nKYV_CONFIG\r\n350\r\n";
    const std::size_t link = text.find(entry) + entry.size() - std::string("350\r\n").size();
    ASSERT_LT(link, text.size());
    WriteFile(desk.File("damaged.dxf"),
              std::string(text).erase(link, text.find('\n', text.find('\n', link) + 1) + 1 - link));
    const Drawing d = desk.Play("TWALL|10000,0|10000,3000||", "damaged.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象已损坏，未能完整读入"));
    EXPECT_THAT(d.Walls().back(), With("printScale", 50));
}

// Patches, band windows and curtain walls, whose fields and links are checked as a wall's are.
TEST(DamagedObjects, LaterObjectsAreCheckedLikeWalls) {
    const Desk desk;
    desk.Play(
        "TWALL|0,0|8000,0|8000,3000|0,3000|C|4000,0|4000,3000||TAddPatch||1000,0|1000,-500|1500,-500|1500,0||"
        "TBanWin|3000,0|8000,2000|ALL||TCurtainWall|0,5000|3000,5000|:click 1|SAVEAS|:file later.dxf");
    std::string text = ReadFile(desk.File("later.dxf"));
    std::erase(text, '\r');
    std::smatch patch;
    ASSERT_TRUE(std::regex_search(text, patch, std::regex("KYV_WALL_PATCH\n1000\n([0-9A-F]+)\n")));

    // The patch's own usage, wherever its record's text is broken into lines.
    std::string usage = text;
    const std::size_t patchUsage = usage.find("usage:i0,", patch.position(0));
    ASSERT_NE(patchUsage, std::string::npos);
    WriteFile(desk.File("usage.dxf"), usage.replace(patchUsage, 9, "usage:i99,"));
    const Drawing refused = desk.Play("", "usage.dxf");
    EXPECT_THAT(refused.transcript, HasSubstr("KYV_WALL_PATCH 对象中 usage 的值已损坏，已改用默认值"));
    EXPECT_THAT(refused.OfType("KYV_WALL_PATCH"), SizeIs(1));
    WriteFile(desk.File("alignment.dxf"), Replaced(text, "alignment:i1,", "alignment:i9,"));
    const Drawing unaligned = desk.Play("", "alignment.dxf");
    EXPECT_THAT(unaligned.transcript, HasSubstr("KYV_CURTAIN_WALL 对象中 alignment 的值已损坏，已改用默认值"));
    EXPECT_THAT(unaligned.CurtainWalls(), SizeIs(1));

    // A stretch of the band that names the patch as its wall.
    const std::string run =
        std::regex_replace(text, std::regex("runs:\\[\\{wall:h[0-9A-Fa-f]+,"), "runs:[{wall:h" + patch[1].str() + ",",
                           std::regex_constants::format_first_only);
    ASSERT_NE(run, text);
    WriteFile(desk.File("run.dxf"), run);
    const Drawing dropped = desk.Play("", "run.dxf");
    EXPECT_THAT(dropped.transcript, HasSubstr("已损坏"));
    EXPECT_THAT(dropped.OfType("KYV_CORNER_WINDOW"), SizeIs(1));
    EXPECT_THAT(ReadFile(desk.File("final.json")), Not(HasSubstr("\"wall\": \"" + patch[1].str() + "\"")));
    EXPECT_THAT(desk.Play("TWALL|3500,-1000|3500,1000|:esc|:esc", "run.dxf").OfType("KYV_CORNER_WINDOW"), SizeIs(1));
}

// One object of most kinds, apart from each other.
const std::string kKinds =
    kPlan.substr(0, kPlan.find("|SAVEAS")) +
    "|TCurtainWall|0,10000|3000,10000|:click 1|TStep|20000,0|23000,0|:esc|"
    "TCuspRoof|:set 5186 4|30000,0,800|35000,5000,300|"
    "PLINE|40000,0|44000,0|44000,3000|40000,3000|C|THandRail|42000,0|50|1000|R|TRECT|20000,10000|23000,12000|:esc|"
    "PLINE|0,-20000|6000,-20000|6000,-16000|0,-16000|C|TSLAB|0,-18000|||-120|"
    "PLINE|40000,-20000|50000,-20000|50000,-12000|40000,-12000|C|TFIREZONECREATE|:click 40217|40000,-16000||:esc|"
    "SAVEAS|:file kinds.dxf";

// The text with the first `from` in the fields of the first object of the type replaced. The fields come in pieces
// of one code, which are joined first, so that no field lies across two.
std::string ReplacedIn(std::string text, const std::string& type, const std::string& from, const std::string& to) {
    const std::size_t object = text.find("\n" + type + "\r\n");
    if (object == std::string::npos) throw std::runtime_error("no " + type);
    const std::size_t fields = text.find("1000\r\n{", object);
    const std::size_t end = std::min(text.find("\r\n  0\r\n", fields), text.find("\r\n1001\r\n", fields));
    std::string joined = text.substr(fields, end - fields);
    for (std::size_t at; (at = joined.find("\r\n1000\r\n")) != std::string::npos;)
        joined.erase(at, 8);
    const std::size_t at = joined.find(from);
    if (at == std::string::npos) throw std::runtime_error("not in " + type + ": " + from);
    return text.replace(fields, end - fields, joined.replace(at, from.size(), to));
}

// Counts beyond their type or their dialog's range, indexes and kinds out of range, and absurd sizes: each object
// opens at once with that field at its default, with the message, and the drawing explodes in 3D.
TEST(DamagedObjects, OutOfRangeCountsIndexesAndSizesOfEveryKind) {
    const Mutation mutations[] = {
        {"stepNum:i3", "stepNum:i-2147483649", "KYV_STEP"},
        {"stepNum:i3", "stepNum:i101", "KYV_STEP"},
        {"outline:[[r20000,", "outline:[[r1e308,", "KYV_STEP"},
        {"count:i6", "count:i-6", "KYV_CURTAIN_WALL"},
        {"count:i6", "count:i2000000000", "KYV_CURTAIN_WALL"},
        {"height:r3000", "height:r-1e308", "KYV_CURTAIN_WALL"},
        {"sides:i4", "sides:i2147483648", "KYV_CUSPROOF"},
        {"sides:i4", "sides:i2", "KYV_CUSPROOF"},
        {"radius:r7071.067811865475", "radius:r1e308", "KYV_CUSPROOF"},
        {"areaDecimals:i2", "areaDecimals:i2147483648", "KYV_FIREZONE"},
        {"areaDecimals:i2", "areaDecimals:i-1", "KYV_FIREZONE"},
        {"outline:[[r40000,", "outline:[[r-1e308,", "KYV_FIREZONE"},
        {"style:i2,", "style:i9,", "KYV_HANDRAIL"},
        {"width:r50", "width:r1e308", "KYV_HANDRAIL"},
        {"diagonal:i0", "diagonal:i-1", "KYV_RECT"},
        {"length:r3000", "length:r1e308", "KYV_RECT"},
        {"center:p21500/11000/0", "center:p1e308/11000/0", "KYV_RECT"},
        {"outline:[[r0,", "outline:[[r1e308,", "KYV_SLAB"},
        {"catalog:i1,", "catalog:i0,", "KYV_WALL"},
        {"left:r120", "left:r1e308", "KYV_WALL"},
        {"side:i0", "side:i4294967296", "KYV_OPENING"},
        {"width:r900", "width:r1e308", "KYV_OPENING"},
        {"shape:i1", "shape:i-2147483649", "KYV_COLUMN"},
        {"position:p6000/0/0", "position:p6000/-1e308/0", "KYV_COLUMN"},
        {"areaType:i0", "areaType:i-1", "KYV_SPACE"},
    };
    const Desk desk;
    const Drawing whole = desk.Play(kKinds);
    const std::string text = ReadFile(desk.File("kinds.dxf"));
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(std::string(mutation.type) + " " + mutation.from + " -> " + mutation.to);
        WriteFile(desk.File("damaged.dxf"), ReplacedIn(text, mutation.type, mutation.from, mutation.to));
        const auto start = std::chrono::steady_clock::now();
        const Drawing d = desk.Play(":dump opened.json|VPOINT|-1,-1,1|EXPLODE|ALL||", "damaged.dxf");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_THAT(d.transcript, NamesTheField(mutation));
        EXPECT_THAT(d.transcript, Not(HasSubstr("内部错误")));
        const Drawing opened = desk.Dump("opened.json");
        EXPECT_EQ(CountOf(opened.entities, mutation.type), CountOf(whole.entities, mutation.type));
    }
}

// Edits that would leave a building object beyond its bounds, by a transform, a copy or a typed property: each object
// stays as it was and no copy is made, the command says so, and the drawing still explodes in 3D. A property's prompt
// refuses a size beyond any building before the edit is tried.
TEST(DamagedObjects, EditsBeyondTheBoundsLeaveEveryKindAsItWas) {
    const std::string kept = "个对象的尺寸或坐标将超出允许的范围，已保持原样";
    const std::pair<const char*, std::string> edits[] = {
        {"SCALE|ALL||0,0|1e7", kept},      {"MOVE|ALL||0,0|@1e8,1e8", kept},           {"ROTATE|ALL||-1e8,0|90", kept},
        {"COPY|ALL||0,0|@1e8,1e8|", kept}, {"TChHeight|ALL||1e12|:esc", "数值太大！"},
    };
    const auto ours = [](const Drawing& d) {
        Entities objects;
        for (const Json& entity : d.entities)
            if (entity["type"].Text().starts_with("KYV_")) objects.push_back(entity);
        return objects;
    };
    const Desk desk;
    desk.Play(kKinds.substr(0, kKinds.find("SAVEAS")) +
              "TLStair|60000,0|:esc|TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|70000,0|82000,0|82000,8000|:esc|"
              "TDormer|76000,0||:click 1|76000,1500|:esc|SAVEAS|:file kinds.dxf");
    const Entities opened = ours(desk.Play("", "kinds.dxf"));
    std::vector<std::string> kinds;
    for (const Json& object : opened)
        kinds.push_back(object["type"].Text());
    ASSERT_THAT(kinds, testing::IsSupersetOf({"KYV_LINESTAIR", "KYV_DORMER", "KYV_SLAB", "KYV_FIREZONE", "KYV_WALL"}));
    for (const auto& [edit, said] : edits) {
        SCOPED_TRACE(edit);
        const Drawing d = desk.Play(std::string(edit) + "|:dump edited.json|VPOINT|-1,-1,1|EXPLODE|ALL||", "kinds.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(said));
        EXPECT_THAT(d.transcript, Not(HasSubstr("内部错误")));
        EXPECT_EQ(ours(desk.Dump("edited.json")), opened);
    }
}

}  // namespace
