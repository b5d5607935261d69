// What every kind of roof shares once exploded in 3D: faces that close round their bodies, on the roof layer.
#include <map>

#include "module/roofs/roof_support.h"

namespace {

// The edges of the exploded faces that only one face has, or an odd number: where a body lies open.
int OpenEdges(const Drawing& d) {
    using Corner = std::tuple<long long, long long, long long>;
    // Faces may work out a shared corner separately, so coordinates are rounded to thousandths;
    // raw doubles could differ in the last digits and split one corner into two keys.
    const auto corner = [](const Point3& p) -> Corner {
        return {std::llround(p.x * 1e3), std::llround(p.y * 1e3), std::llround(p.z * 1e3)};
    };
    std::map<std::pair<Corner, Corner>, int> sides;
    for (const auto& face : FaceCorners(d))
        for (std::size_t i = 0; i < face.size(); ++i) {
            Corner a = corner(face[i]), b = corner(face[(i + 1) % face.size()]);
            // Neighbouring faces can run along their shared edge in opposite directions; ordering
            // the ends gives both the same key.
            if (b < a) std::swap(a, b);
            ++sides[{a, b}];
        }
    // A closed box has 12 edges with two faces each and counts 0; without its lid, 4 edges have
    // one face and it counts 4. Four faces on an edge also pass.
    int open = 0;
    for (const auto& [edge, count] : sides)
        open += count % 2;
    return open;
}

}  // namespace

TEST(RoofBodies, EveryKindExplodesIntoClosedBodiesOnTheRoofLayer) {
    const std::string rectangle = PolylineScript({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}});
    const std::string corners = "0,0|12000,0|12000,8000|:esc|";
    const std::pair<const char*, std::string> kinds[] = {
        {"slope roof", rectangle + "TSlopeRoof2|6000,0|||"},
        {"slope roof with a gable",
         PolylineScript({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}}) +
             "TSlopeRoof2|4000,0|45|0|:edit 4000,0|:cell 5142 1 1 90|:click 1|"},
        {"gable roof", rectangle + "TDualSlopeRoof|0,0|-1000,4000|13000,4000|:click 1|"},
        {"lean-to gable roof", rectangle + "TDualSlopeRoof|0,0|0,0|12000,0|:click 1|"},
        {"pyramid roof", "TCuspRoof|:set 5186 6|0,0|5000,0|"},
        {"歇山屋顶", "TRectRoof|:choose 1002 歇山屋顶|" + corners},
        {"四坡屋顶", "TRectRoof|:choose 1002 四坡屋顶|" + corners},
        {"人字屋顶", "TRectRoof|:choose 1002 人字屋顶|" + corners},
        {"攒尖屋顶", "TRectRoof|:choose 1002 攒尖屋顶|" + corners},
    };
    for (const auto& [kind, script] : kinds) {
        // ATTIC is made current first, so a face that merely took the current layer would fail the
        // ROOF check.
        const Drawing d = Play("-LAYER|M|ATTIC||" + script + "VPOINT|-1,-1,1|EXPLODE|L||");
        const Entities faces = d.OfType("3DFACE");
        // Without faces the edge count would be 0 and the layer loop empty, so both checks would
        // pass on nothing.
        ASSERT_THAT(faces, Not(IsEmpty())) << kind;
        EXPECT_EQ(OpenEdges(d), 0) << kind;
        for (const Json& face : faces)
            EXPECT_EQ(face["layer"], "ROOF") << kind;
    }
}
