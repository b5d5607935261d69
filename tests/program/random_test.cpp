// VARNEL_FIRST_SEED and VARNEL_SEEDS choose the rounds of a longer run, or the one that failed.
#include <gmock/gmock.h>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/object_ptr.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "program/random_user.h"
#include "support/json.h"

namespace {

// Bounds the lines of a round and is also the count given to UNDO at its end, so the two change
// together.
constexpr int kActionsInRound = 250;
// Copies upon copies of the plan, each wall crossing hundreds, would take minutes.
constexpr std::size_t kMostEntities = 150;
constexpr unsigned kRoundsOfShortRun = 4;

// An unset variable gives the usual value; text that does not start with a number makes std::stoul
// throw.
unsigned Setting(const char* name, unsigned usual) {
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : usual;
}

// A number or a point is judged by itself, any other field by its children, down to the leaves. A
// field without children counts as finite.
bool IsFinite(const FieldValue& field) {
    if (const auto* number = std::get_if<double>(&field.value)) return std::isfinite(*number);
    // One infinite or NaN coordinate makes the whole sum infinite or NaN, so a single test covers
    // all three.
    if (const auto* point = std::get_if<AcGePoint3d>(&field.value))
        return std::isfinite(point->x + point->y + point->z);
    return std::ranges::all_of(field.children, IsFinite);
}

void ExpectFiniteFields() {
    for (const AcDbObjectId id : acdbCurDwg()->entities()) {
        const TAcDbObjectPtr<AcDbObject> object(id);
        EXPECT_TRUE(IsFinite(ReadFields(*object))) << ToJson(*object);
    }
}

void ExpectSameAfterSaving(const std::string& dump) {
    AcDbDatabase opened;
    const std::optional<DxfError> error = ReadDxf(opened, WriteDxf(*acdbCurDwg()));
    ASSERT_FALSE(error) << error->Text().Utf8();
    // A file holds angles in degrees, so their last digits may differ.
    const std::vector<Json> saved = Json::Parse(dump).Items();
    const std::vector<Json> read = Json::Parse(ModelSpaceToJson(opened)).Items();
    // Checked first, because the loop indexes both lists by the length of the saved one.
    ASSERT_EQ(saved.size(), read.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        ASSERT_EQ(saved[i], read[i]) << "after saving and opening";
}

void PlayRound(Bench& bench, unsigned seed) {
    bench.OpenPlan();
    const std::string first = CurrentDump();
    AcApDocument* const plan = curDoc();
    RandomUser user(bench, seed);
    int actions = 0;
    bench.Play([&]() -> std::optional<CString> {
        // An empty result ends the play. The size is looked at before each line, so one last
        // command may still take the drawing past the limit.
        if (actions == kActionsInRound || acdbCurDwg()->entities().size() > kMostEntities) return {};
        ++actions;
        return user.NextLine();
    });
    std::cout << "seed " << seed << ": " << actions << " actions\n";

    // Some commands turn to another drawing.
    ASSERT_THAT(acDocManagerPtr()->documents(), testing::Contains(plan));
    // The dump, the checks and the undoing below all work on the current drawing, so the plan has
    // to be that again.
    acDocManagerPtr()->activateDocument(plan);
    const std::string last = CurrentDump();
    ExpectFiniteFields();
    ExpectSameAfterSaving(last);
    // Draws what the round left from an oblique direction. The picture is compared with nothing.
    bench.Play(L"VPOINT|-1,-1,1|:shot solid.png|");
    bench.Play(Format(L"UNDO|%d|", kActionsInRound));
    EXPECT_EQ(FirstDifference(first, CurrentDump()), "") << "after undoing everything";
}

TEST(RandomUse, LeavesADrawingThatSavesAndUndoes) {
    const unsigned firstSeed = Setting("VARNEL_FIRST_SEED", 1);
    // The end is not played itself: a first seed of 17 with one seed plays round 17 alone.
    const unsigned endSeed = firstSeed + Setting("VARNEL_SEEDS", kRoundsOfShortRun);
    for (unsigned seed = firstSeed; seed < endSeed; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunOnBench([&](Bench& bench) { PlayRound(bench, seed); });
    }
}

}  // namespace
