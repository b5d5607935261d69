// A multi-view block reference in a saved drawing: other programs see its plan block, block statistics count it with
// that block, and 图块编辑 edits it as the kind it is.
#include "host/dxf/dxf_file.h"
#include "support/multi_view_plan.h"
#include "support/script.h"

TEST(MultiViewInsert, CountedSavedAndEditedAsItsOwnKind) {
    MultiViewPlan plan;
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan.drawing, CString::FromUtf8(desk.File("plan.dxf"))));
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
