#include "support/script.h"

namespace {

TEST(Example, TheFlatsHaveTheirAreasAndPassAnotherReadersAudit) {
    const Desk desk;
    const Drawing d = desk.Play(ReadFile(SourcePath("examples/apartment.scr")));
    EXPECT_THAT(d.Openings(), SizeIs(20));
    // 4020 by 3420 between the wall faces.
    EXPECT_THAT(d.Rooms(), Contains(AllOf(With("name", "厨房"), With("area", 13.7484))).Times(2));
    EXPECT_THAT(d.Rooms(), Not(Contains(With("name", "房间"))));
    EXPECT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    EXPECT_EQ(desk.Play("", "apartment.dxf").entities, d.entities);
    EXPECT_EQ(RunPython("import ezdxf\naudit = ezdxf.readfile('apartment.dxf').audit()\n"
                        "print(len(audit.errors), len(audit.fixes))",
                        desk.Folder()),
              "0 0\n");
}

}  // namespace
