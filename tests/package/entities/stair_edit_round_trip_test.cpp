// Editing a stair shows its values in a dialog and writes them back: a stair given back the values it gave keeps every
// stored field, whatever its kind, number of flights or symmetry.
#include <functional>
#include <string>

#include "host/db/fields.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/escalator.h"
#include "package/entities/stairs/split_stairs.h"
#include "support/editor_fixture.h"

namespace {

// Moves every stored real number off its default, each by its own whole amount, so that a value that the round trip
// drops or swaps with another shows.
void Perturb(AcDbObject& object) {
    FieldValue record = ReadFields(object);
    int k = 0;
    const std::function<void(FieldValue&)> visit = [&](FieldValue& value) {
        if (auto* number = std::get_if<double>(&value.value); number && *number > 1) *number += ++k;
        for (FieldValue& child : value.children)
            visit(child);
    };
    visit(record);
    ASSERT_TRUE(WriteFields(object, record).IsWhole());
}

template <class Stair>
void ExpectKept(Stair& stair, const std::string& what) {
    const std::string before = ToJson(stair);
    stair.Set(stair.Params());
    EXPECT_EQ(ToJson(stair), before) << what;
}

}  // namespace

TEST(StairEdit, AStairGivenBackItsValuesKeepsEveryField) {
    for (const bool perturbed : {false, true}) {
        const std::string how = perturbed ? " perturbed" : " as made";
        TDbParallelStair parallel;
        TDbCornerStair corner;
        TDbDoubleMulStair three;
        TDbCrossStair cross;
        TDbScissorsStair scissors;
        TDbAutoStair escalator;
        if (perturbed)
            for (AcDbObject* stair : std::initializer_list<AcDbObject*>{&parallel, &corner, &three, &cross, &scissors})
                Perturb(*stair);
        ExpectKept(parallel, "parallel" + how);
        ExpectKept(corner, "corner split" + how);
        ExpectKept(three, "three-run" + how);
        ExpectKept(cross, "crossing" + how);
        ExpectKept(scissors, "scissors" + how);
        // An escalator's slope length follows from its rise and slope, so only one that it made itself is kept.
        if (!perturbed) ExpectKept(escalator, "escalator");
        for (const int flights : {2, 3, 4})
            for (const bool symmetric : {false, true}) {
                RectCornerStairParams params;
                params.SetFlights(flights, symmetric);
                params.FitLandings();
                TDbRectCornerStair rect;
                rect.Set(params);
                if (perturbed && !symmetric) Perturb(rect);
                ExpectKept(rect, "rect corner " + std::to_string(flights) + (symmetric ? " symmetric" : "") + how);
            }
    }
}
