// Edges shown while a balcony or a step is drawn stand where the edge is, in a turned UCS too.
#include "host/editor/view.h"
#include "module/accessories/outline_clip.h"
#include "support/editor_fixture.h"

namespace {

TEST_F(Editor, AnEdgePreviewTakesWorldPointsUnderATurnedUcs) {
    SetCurrentUcs(AcGeMatrix3d::rotation(M_PI / 6, AcGeVector3d::kZAxis));
    ShowEdge(TGGeCurveSegment(AcGePoint3d(1000, -120), AcGePoint3d(4000, -120)), 1, true);
    const auto& vectors = curDoc()->graphics.vectors;
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_TRUE(vectors[0].from.IsEqual2d(AcGePoint3d(1000, -120), 1e-9));
    EXPECT_TRUE(vectors[0].to.IsEqual2d(AcGePoint3d(4000, -120), 1e-9));
    EXPECT_TRUE(vectors[0].dashed);
    // An arc is shown as short chords that run along it.
    ShowEdge(TGGeCurveSegment(AcGePoint3d(3000, 0), AcGePoint3d(-3000, 0), M_PI), 7);
    ASSERT_GT(vectors.size(), 2u);
    for (std::size_t i = 1; i < vectors.size(); ++i)
        EXPECT_NEAR(vectors[i].from.Distance2d(AcGePoint3d()), 3000, 1e-6);
}

}  // namespace
