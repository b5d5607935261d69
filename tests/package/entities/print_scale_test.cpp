// The print scale that a new package object takes: that of the drawing that it goes into.
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"
#include "support/places.h"

namespace {

using PrintScale = Editor;

std::unique_ptr<TDbWall> Wall() {
    return std::make_unique<TDbWall>(TGGeCurveSegment(AcGePoint3d(0, 0), AcGePoint3d(6000, 0)));
}

double ScaleOf(AcDbObjectId id) {
    return TAcDbObjectPtr<TDbWall>(id)->GetPScale();
}

}  // namespace

TEST_F(PrintScale, AnObjectBuiltForAnotherDrawingTakesThatDrawingsScale) {
    InstallPrintScaleOnEntry();
    // The current drawing is at 1:50; the other one at 1:100.
    ASSERT_TRUE(DocSetPScale(50));
    AcDbDatabase other;
    const AcDbObjectId there = other.append(Wall());
    EXPECT_EQ(ScaleOf(there), 100);
    // Built for the current drawing, or given a scale, it keeps it.
    EXPECT_EQ(ScaleOf(acdbCurDwg()->append(Wall())), 50);
    auto given = Wall();
    given->SetPScale(200);
    EXPECT_EQ(ScaleOf(other.append(std::move(given))), 200);
    // A scale read from a file is the object's own.
    const TempDir folder;
    const CString file = CString::FromUtf8(folder.Path() + "/other.dxf");
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), file));
    AcDbDatabase read;
    ASSERT_FALSE(ReadDxfFile(read, file));
    std::vector<double> scales;
    for (const AcDbObjectId id : read.entities())
        if (TAcDbObjectPtr<TDbWall>(id)) scales.push_back(ScaleOf(id));
    EXPECT_THAT(scales, testing::ElementsAre(50));
}
