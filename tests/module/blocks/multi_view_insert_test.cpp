// A multi-view block reference planted in a drawing: drawn and saved, counted with the block it shows in plan, and
// edited in 图块编辑 as the kind it is.
#include "package/entities/blocks/multi_view_insert.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/dxf/dxf_file.h"
#include "support/script.h"

namespace {

// P, a line from (0, 0) to (1000, 0), is shown at (0, 0) by a plain reference and at (2000, 0) by a multi-view
// reference, whose 3D block M holds a line from (0, 0) to (0, 500).
struct Planted {
    AcDbDatabase drawing;
    AcDbObjectId multiView;

    Planted() {
        acdbSetWorkingDatabase(&drawing);
        const auto block = [&](const CString& name, AcGePoint3d end) {
            EntityList lines;
            lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(), end));
            return drawing.addBlock(name, std::move(lines));
        };
        const AcDbObjectId plan = block(L"P", {1000, 0, 0});
        const AcDbObjectId model = block(L"M", {0, 500, 0});
        drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), plan));
        auto reference = std::make_unique<TDbMultiViewInsert>();
        reference->blockTableRecord = plan;
        reference->modelBlock = model;
        reference->position = {2000, 0, 0};
        multiView = drawing.append(std::move(reference));
    }
    ~Planted() { acdbSetWorkingDatabase(nullptr); }
};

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
    const Planted planted;
    const TAcDbObjectPtr<TDbMultiViewInsert> reference(planted.multiView);
    EXPECT_THAT(Ends(*reference, ViewKind::Plan), ElementsAre("2000,0", "3000,0"));
    EXPECT_THAT(Ends(*reference, ViewKind::Model3D), ElementsAre("2000,0", "2000,500"));
}

TEST(MultiViewInsert, CountedSavedAndEditedAsItsOwnKind) {
    Planted planted;
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(planted.drawing, CString::FromUtf8(desk.File("plan.dxf"))));
    // Other programs see the plan block where the reference stands.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("plan.dxf")
for insert in doc.modelspace().query("INSERT"):
    for e in insert.virtual_entities(): print(round(e.dxf.start[0]), round(e.dxf.end[0]))
)",
                        desk.Folder()),
              "0 1000\n2000 3000\n");
    const Drawing counted = desk.Play("TBlkStatistics||:items 6304", "plan.dxf");
    EXPECT_THAT(counted.transcript, HasSubstr("[6304] P/2\n"));
    // Scaled by 2 about its bottom centre, (2500, 0): the line now runs from 1500 to 3500.
    const Drawing edited = desk.Play("TObjEdit|2500,0|:set 1007 2|:click 1|SAVEAS|:file out.dxf", "plan.dxf");
    const Entities kept = edited.OfType("KYV_MVINSERT");
    ASSERT_THAT(kept, SizeIs(1));
    EXPECT_THAT(kept[0], With("position", IsPoint(1500, 0, 0)));
    EXPECT_EQ(kept[0]["scale"][0], 2);
    EXPECT_EQ(desk.Play("", "out.dxf").OfType("KYV_MVINSERT").size(), 1u);
}
