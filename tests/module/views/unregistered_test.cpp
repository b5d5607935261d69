// Routines that no command runs: erasing by a sample, clipping by a window and a pick by type and layer.
#include "host/db/surfaces.h"
#include "host/editor/selection.h"
#include "module/views/commands.h"
#include "module/views/outlines.h"
#include "support/editor_fixture.h"

namespace {

// Each line adds its start and then its end, in drawing order, and other entities are skipped. An
// ElementsAre on the result therefore checks the number of lines and their direction too.
std::vector<std::pair<double, double>> LineEnds(const AcDbDatabase& drawing) {
    std::vector<std::pair<double, double>> ends;
    for (const AcDbObjectId id : drawing.entities())
        if (const TAcDbObjectPtr<AcDbLine> line(id); line) {
            ends.emplace_back(line->start.x, line->start.y);
            ends.emplace_back(line->end.x, line->end.y);
        }
    return ends;
}

using Corner = std::pair<double, double>;

}  // namespace

TEST_F(Editor, DeleteBySampleErasesWhatIsLikeTheLastSampleUnlessCancelled) {
    Line(0, 0, 1000, 0, L"A");
    Line(0, 1000, 1000, 1000, L"A");
    Line(0, 2000, 1000, 2000, L"B");
    // The second sample replaces the first; Esc keeps everything.
    Type(L"ALL||500,2000");
    // The key is queued behind the typed input, so it arrives when both the objects and a sample
    // have been given.
    steps.push_back([] { FeedKey(kKeyEscape); });
    DeleteBySample();
    EXPECT_THAT(acdbCurDwg()->entities(), testing::SizeIs(3));
    // The last sample is the line at 500,0 on layer A, so both lines of A go and the one on B
    // stays, although B was sampled first.
    Type(L"ALL||500,2000|500,0|");
    DeleteBySample();
    EXPECT_THAT(LineEnds(*acdbCurDwg()), testing::ElementsAre(Corner(0, 2000), Corner(1000, 2000)));
}

TEST_F(Editor, AWindowClipsLinesToWhatLiesInside) {
    Line(-1000, 500, 2000, 500);
    Line(5000, 0, 6000, 0);
    // The line at y = 500 runs from -1000 to 2000 and is cut at the window's sides, x = 0 and x =
    // 1000.
    Type(L"0,0|1000,1000|ALL|");
    TClipWindow();
    // What lies wholly outside goes.
    EXPECT_THAT(LineEnds(*acdbCurDwg()), testing::ElementsAre(Corner(0, 500), Corner(1000, 500)));
}

TEST_F(Editor, APickByTypeTakesTheLayerUntilTheSwitchIsTurnedOff) {
    Line(0, 0, 1000, 0, L"A");
    Line(0, 1000, 1000, 1000, L"B");
    Type(L"500,0|ALL|");
    PickReferenceByTypeAndLayer();
    EXPECT_THAT(PickFirstSelection().Ids(), testing::SizeIs(1));
    // The first result is cleared so that the second count comes from the second pick alone.
    acedSSSetFirst({});
    // C comes before the sample and turns the layer filter off, so the line on B matches by its
    // type.
    Type(L"C|500,0|ALL|");
    PickReferenceByTypeAndLayer();
    EXPECT_THAT(PickFirstSelection().Ids(), testing::SizeIs(2));
    EXPECT_THAT(transcript, testing::HasSubstr("请选择一参考图元或 [打开图层过滤(C)] <退出>:"));
}

TEST_F(Editor, A3dFaceIsCutInTwoByTheUprightPlaneThroughALine) {
    auto face = std::make_unique<AcDbFace>();
    face->corners = {AcGePoint3d(0, 0), AcGePoint3d(1000, 0), AcGePoint3d(1000, 1000), AcGePoint3d(0, 1000)};
    face->setColorIndex(2);
    acdbCurDwg()->append(std::move(face));
    Line(0, 3000, 100, 3000);  // thin: no faces, not cut
    // The cut runs along x = 400 and passes both edges of the face, leaving pieces of 400 by 1000
    // and 600 by 1000.
    Type(L"ALL||400,-100|400,1100");
    Cut3DObjects();
    double area = 0;
    int pieces = 0;
    for (const AcDbObjectId id : acdbCurDwg()->entities())
        if (const TAcDbObjectPtr<AcDbFace> piece(id); piece) {
            ++pieces;
            EXPECT_EQ(piece->colorIndex(), 2);
            // The cross products around the four corners add up to twice the signed area; the
            // absolute value makes the winding irrelevant. The pieces must total 400000 + 600000 =
            // 1e6.
            double twice = 0;
            for (int i = 0; i < 4; ++i)
                twice += piece->corners[i].x * piece->corners[(i + 1) % 4].y -
                         piece->corners[(i + 1) % 4].x * piece->corners[i].y;
            area += std::abs(twice) / 2;
        }
    EXPECT_EQ(pieces, 2);
    EXPECT_NEAR(area, 1e6, 1e-3);
    EXPECT_THAT(acdbCurDwg()->entitiesOfClass(AcDbLine::desc()), testing::SizeIs(1));
}
