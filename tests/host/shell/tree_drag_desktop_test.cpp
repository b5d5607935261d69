// A drawing dragged in the project palette's drawing tree, as a person does: held below the tree, which scrolls to
// its end, and dropped on the last category.
#include <filesystem>
#include <fstream>

#include "support/desktop.h"
#include "support/script.h"

namespace {

constexpr char kEmptyPlan[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_line((0, 0), (1000, 0))
doc.saveas("plan.dxf")
)";

// More categories than the tree shows at once.
void WriteProject(const Desk& desk) {
    std::ofstream file(desk.File("p1.nqp"));
    file << R"(<?xml version="1.0"?><Project version="1"><Group name="楼层"/><Group name="图纸">)";
    for (int i = 1; i <= 30; ++i)
        file << "<Group name=\"类别" << (i < 10 ? "0" : "") << i << "\"/>";
    file << "</Group></Project>\n";
}

// plan.dxf joins the project first under the root, and has the project recorded in it, so that opening it opens the
// project.
constexpr char kRecordTheProject[] =
    "TProjectBar|:click 14|:menu 打开工程...|:file p1.nqp|:rclick 5141 p1|:menu 添加子类别|:set 5141 临时|"
    ":rclick 5141 p1 临时|:menu 添加图纸...|:file plan.dxf|:drag 5141 p1 临时 plan.dxf before p1 类别01|"
    ":rclick 5141 p1 临时|:menu 移除|QSAVE|";

// The drawing's row is the second of the tree; the pointer is held below the tree until the tree has scrolled to
// its end, which it has once it keeps its picture for a second, then brought back to the last row.
constexpr char kDragBelowTheTree[] = R"(
    tree="165 170 335 335"
    xdotool type --delay 50 TProjectBar
    changing $tree xdotool key Return || exit 20
    xdotool mousemove 230 196 mousedown 1 sleep 0.2 mousemove 230 230 sleep 0.2 mousemove 230 520 sleep 0.5
    still $tree 4 || exit 21
    xdotool mousemove 230 319 sleep 0.3 mouseup 1 sleep 0.5
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(TreeDrag, HeldBelowTheTreeScrollsToItsEndWhereTheDrawingIsDropped) {
    const Desk desk;
    RunPython(kEmptyPlan, desk.Folder());
    WriteProject(desk);
    desk.Play(kRecordTheProject, "plan.dxf");
    ASSERT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(<File name="plan.dxf" />)"
                                                         "\n    "
                                                         R"(<Group name="类别01")"));

    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kDragBelowTheTree);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::string project = ReadFile(desk.File("p1.nqp"));
    EXPECT_GT(project.find("plan.dxf"), project.find("类别30")) << project;
}
