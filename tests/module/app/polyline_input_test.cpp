// The path that the architect draws point by point, of lines and arcs, as the building outline takes it: that command
// keeps the path's vertices and arcs as they were drawn, after a drag that only moves them.
#include <cmath>

#include "support/script.h"

namespace {

using testing::IsEmpty;

// Each vertex from the first, with the included angle of the segment that starts there.
struct Vertex {
    double dx, dy, angle;
};

std::vector<Vertex> Shape(const Json& outline) {
    std::vector<Vertex> shape;
    const Json& first = outline[0];
    for (const Json& node : outline.Items())
        shape.push_back({node[0].Number() - first[0].Number(), node[1].Number() - first[1].Number(), node[2].Number()});
    return shape;
}

// The arc over a chord of 3000 whose radius is the pointer's distance from its end.
const double kRadius2000 = 2 * std::asin(3000.0 / 4000);
// Through the chord's ends and a point 1000 off its middle.
const double kSagitta1000 = 2 * std::asin(1500.0 / 1625);

Entities Drawn(const std::string& path) {
    // After the path comes the point where its drag puts it down.
    return Play("TBuildOutLine|:click 40194|" + path + "|0,0|:esc").OfType("LWPOLYLINE");
}

}  // namespace

TEST(PolylineInput, LinesAndArcsAsTheyWereDrawn) {
    const struct {
        std::string path;
        std::vector<Vertex> shape;
    } cases[] = {
        // An arc asks A again for the next one: the segment after it is straight.
        {"0,0|A|3000,0|1500,-1000|3000,2000|", {{0, 0, kSagitta1000}, {3000, 0, 0}, {3000, 2000, 0}}},
        // A radius: the minor arc, bulging to the pointer's side.
        {"0,0|A|3000,0|R|3000,-2000|3000,2000|", {{0, 0, kRadius2000}, {3000, 0, 0}, {3000, 2000, 0}}},
        {"0,0|A|3000,0|R|3000,2000|3000,3000|", {{0, 0, -kRadius2000}, {3000, 0, 0}, {3000, 3000, 0}}},
        // Shorter than half the chord, the radius leaves the segment as it was.
        {"0,0|A|3000,0|R|3000,-1000|3000,2000|", {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}}},
        // Esc at the point on the arc ends only that arc.
        {"0,0|A|3000,0|:esc|3000,2000|", {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}}},
        // U takes back the arc's end, and the path goes on straight from the vertex before it.
        {"0,0|3000,0|A|6000,0|4500,-1000|U|3000,3000|", {{0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}}},
        // U at the start point keeps it; A then L is straight again.
        {"0,0|U|A|L|3000,0|", {{0, 0, 0}, {3000, 0, 0}}},
    };
    for (const auto& c : cases) {
        const Entities drawn = Drawn(c.path);
        ASSERT_EQ(drawn.size(), 1u) << c.path;
        const std::vector<Vertex> shape = Shape(drawn[0]["outline"]);
        ASSERT_EQ(shape.size(), c.shape.size()) << c.path;
        for (size_t i = 0; i < shape.size(); ++i) {
            EXPECT_NEAR(shape[i].dx, c.shape[i].dx, 1e-6) << c.path << " " << i;
            EXPECT_NEAR(shape[i].dy, c.shape[i].dy, 1e-6) << c.path << " " << i;
            EXPECT_NEAR(shape[i].angle, c.shape[i].angle, 1e-9) << c.path << " " << i;
        }
    }
}

TEST(PolylineInput, PickedHeightsAreDroppedAndTooShortOrCancelledPathsGiveNothing) {
    const Entities high = Drawn("0,0,500|3000,0,800|3000,2000,900|");
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0]["elevation"], 0);
    EXPECT_THAT(high[0]["outline"].Items(), Each(testing::Truly([](const Json& node) { return node[2] == 0; })));
    // Enter with the start point alone, or Esc at the next point.
    EXPECT_THAT(Play("TBuildOutLine|:click 40194|0,0||:esc").OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(Play("TBuildOutLine|:click 40194|0,0|3000,0|:esc|:esc").OfType("LWPOLYLINE"), IsEmpty());
}
