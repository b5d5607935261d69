// A multi-view block reference shows its plan block in plan and its 3D block in 3D, where it stands.
#include <cmath>

#include "host/db/draw.h"
#include "host/db/object_ptr.h"
#include "support/multi_view_plan.h"

using testing::ElementsAre;

namespace {

// The ends of the lines that the entity draws, rounded.
std::vector<std::string> Ends(const AcDbEntity& entity, ViewKind view) {
    std::vector<std::string> ends;
    for (const Primitive& primitive : RecordPrimitives(entity, {view}))
        for (const auto& vertex : primitive.path)
            ends.push_back(std::to_string(int(std::round(vertex.point.x))) + "," +
                           std::to_string(int(std::round(vertex.point.y))));
    return ends;
}

}  // namespace

TEST(MultiViewInsert, ShowsItsPlanBlockInPlanAndItsModelBlockIn3D) {
    const MultiViewPlan plan;
    const TAcDbObjectPtr<TDbMultiViewInsert> reference(plan.multiView);
    EXPECT_THAT(Ends(*reference, ViewKind::Plan), ElementsAre("2000,0", "3000,0"));
    EXPECT_THAT(Ends(*reference, ViewKind::Model3D), ElementsAre("2000,0", "2000,500"));
}
