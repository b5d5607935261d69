// Drawings whose building objects another program damaged: they open with one message, keep what others see, and
// hand commands only whole objects.
#include <gmock/gmock.h>

#include <algorithm>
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
    desk.Play(kPlan);
    std::string text = ReadFile(desk.File("plan.dxf"));
    std::erase(text, '\r');
    // The opening's extended data, as a program that does not know it drops it.
    const std::regex ours("1001\nVARNEL\n1000\nKYV_OPENING\n(1000\n[^\n]*\n)*");
    text = std::regex_replace(text, ours, "", std::regex_constants::format_first_only);
    WriteFile(desk.File("stripped.dxf"), text);

    // The first wall still listed the opening: a wall drawn across it breaks it, and the pieces stay sound.
    const Drawing d = desk.Play("TWALL|3000,-2000|3000,2000|:esc|:esc", "stripped.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象已损坏，未能完整读入；第一个在第 " +
                                        std::to_string(LineOfHandle(text, "2C")) + " 行"));
    EXPECT_THAT(d.Openings(), IsEmpty());
    EXPECT_EQ(CountOf(d.entities, "INSERT"), 1);
    EXPECT_THAT(d.Walls(), SizeIs(7));
    EXPECT_THAT(d.Walls(), Contains(Runs(0, 0, 3000, 0)));
}

struct Mutation {
    const char* from;
    const char* to;
    const char* type;  // of the object that must be refused
};

TEST(DamagedObjects, BadFieldsKeepTheObjectAsAPlainReference) {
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
        EXPECT_THAT(d.transcript, HasSubstr("个对象已损坏，未能完整读入；第一个在第"));
        EXPECT_EQ(CountOf(d.entities, mutation.type) + 1, CountOf(whole.entities, mutation.type));
        EXPECT_EQ(CountOf(d.entities, "INSERT"), 1);
        const std::string dump = ReadFile(desk.File("final.json"));
        for (const char* bad : {"inf", "nan"})
            EXPECT_THAT(dump, Not(HasSubstr(bad)));
    }
}

}  // namespace
