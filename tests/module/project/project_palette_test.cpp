// The project palette: projects made from the template, the drawing tree and the recent projects.
#include <filesystem>

#include "support/script.h"

namespace {

// Two drawings in the folder "plans", made by a first start and closed since.
void DrawTwoPlans(const Desk& desk) {
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play("LINE|0,0|5000,0||SAVEAS|:file plans/a.dxf|NEW|LINE|0,0|0,4000||SAVEAS|:file plans/b.dxf|");
}

constexpr char kNewProject[] = "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|";
constexpr char kAddBothToPlans[] = ":rclick 5141 p1 平面图|:menu 添加图纸...|:file plans/a.dxf plans/b.dxf|";

}  // namespace

TEST(ProjectPalette, NewProjectTakesTheTemplateAndRecordsItselfInTheDrawingsAdded) {
    const Desk desk;
    DrawTwoPlans(desk);
    const Drawing d = desk.Play(std::string(kNewProject) + ":get 14|:items 5141|" + kAddBothToPlans + ":items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("[14] p1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图|立面图|剖面图|详图)"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/a.dxf|plans/b.dxf)|立面图|剖面图|详图)"));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(<File name="plans/b.dxf" />)"));
    for (const char* plan : {"plans/a.dxf", "plans/b.dxf"})
        EXPECT_THAT(ReadFile(desk.File(plan)), HasSubstr("p1.nqp")) << plan;
}

TEST(ProjectPalette, RemovingADrawingOrACategoryClearsTheRecordInEveryDrawingBelow) {
    const Desk desk;
    DrawTwoPlans(desk);
    const Drawing d = desk.Play(std::string(kNewProject) + kAddBothToPlans +
                                ":rclick 5141 p1 平面图 plans/a.dxf|:menu 移除|:items 5141|"
                                ":click 5141 p1 平面图|:key 5141 delete|:items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/b.dxf)|立面图|剖面图|详图)"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(立面图|剖面图|详图)"));
    for (const char* plan : {"plans/a.dxf", "plans/b.dxf"})
        EXPECT_THAT(ReadFile(desk.File(plan)), Not(HasSubstr("p1.nqp"))) << plan;
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), Not(HasSubstr("平面图")));
}

TEST(ProjectPalette, AddingAfterADrawingKeepsTheChosenOrderAndSkipsWhatTheCategoryHolds) {
    const Desk desk;
    DrawTwoPlans(desk);
    desk.Play("SAVEAS|:file plans/c.dxf|");
    const Drawing d =
        desk.Play(std::string(kNewProject) + ":rclick 5141 p1 平面图|:menu 添加图纸...|:file plans/b.dxf|" +
                  ":rclick 5141 p1 平面图 plans/b.dxf|:menu 添加图纸...|"
                  ":file plans/c.dxf plans/b.dxf plans/a.dxf|:items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("plans/b.dxf 项已存在"));
    EXPECT_THAT(d.transcript, HasSubstr("p1(平面图(plans/b.dxf|plans/c.dxf|plans/a.dxf)|"));
}

TEST(ProjectPalette, CategoriesAreAddedAndRenamedButNeverToASiblingCategorysName) {
    const Desk desk;
    const Drawing d = desk.Play(std::string(kNewProject) +
                                ":rclick 5141 p1 平面图|:menu 添加类别|:items 5141|:set 5141 立面图|:items 5141|"
                                ":rclick 5141 p1 \"新建项目 (1)\"|:menu 重命名|:set 5141 总图|"
                                ":rclick 5141 p1 总图|:menu 添加子类别|:set 5141 一期|:items 5141|");
    // The new category comes right after the one chosen, and renaming starts at once.
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图|新建项目 (1)|立面图|剖面图|详图)"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图|总图(一期)|立面图|剖面图|详图)"));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(<Group name="总图">)"));
}

TEST(ProjectPalette, AClosedProjectReopensFromTheRecentListUnchangedAlsoAfterARestart) {
    const Desk desk;
    DrawTwoPlans(desk);
    const Drawing first = desk.Play(std::string(kNewProject) + kAddBothToPlans +
                                    ":click 14|:menu 关闭工程|:get 14|:items 5141|"
                                    ":click 14|:menu " +
                                    desk.File("p1.nqp") + "|:items 5141|");
    EXPECT_THAT(first.transcript, HasSubstr("[14] 工程管理\n命令: \n[5141] \n"));
    const std::string tree = "[5141] p1(平面图(plans/a.dxf|plans/b.dxf)|立面图|剖面图|详图)";
    EXPECT_THAT(first.transcript, HasSubstr(tree));
    const Drawing again = desk.Play("TProjectBar|:click 14|:menu " + desk.File("p1.nqp") + "|:items 5141|");
    EXPECT_THAT(again.transcript, HasSubstr(tree));
}

// With 启动时打开最近的图 the most recent project is open at the next start; without it, none is.
TEST(ProjectPalette, TheMostRecentProjectOpensAtTheStartWhenTheSettingSaysSo) {
    for (const bool opens : {false, true}) {
        const Desk desk;
        desk.Play(std::string(kNewProject) + ":click 14|:menu 关闭工程|TSetting|:cell 1059 17 1 " +
                  (opens ? "是" : "否") + "|:click 1|");
        const Drawing next = desk.Play("TProjectBar|:get 14|");
        EXPECT_THAT(next.transcript, HasSubstr(opens ? "[14] p1\n" : "[14] 工程管理\n")) << opens;
    }
}

TEST(ProjectPalette, ARecentProjectThatIsGoneLeavesTheList) {
    const Desk desk;
    desk.Play(std::string(kNewProject) + ":click 14|:menu 关闭工程|");
    std::filesystem::remove(desk.File("p1.nqp"));
    const ProcessResult gone = desk.Try("TProjectBar|:click 14|:menu " + desk.File("p1.nqp") + "|:get 14|" +
                                        ":click 14|:menu " + desk.File("p1.nqp") + "|");
    EXPECT_THAT(gone.output, HasSubstr("[14] 工程管理"));
    EXPECT_THAT(gone.errors, HasSubstr("no such menu entry"));
}

TEST(ProjectPalette, OpeningADrawingOfAnotherProjectSavesTheOpenOneAndShowsTheOther) {
    const Desk desk;
    DrawTwoPlans(desk);
    desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file q.nqp|:rclick 5141 q 平面图|:menu 添加图纸...|"
        ":file plans/b.dxf|");
    const Drawing d = desk.Play(std::string(kNewProject) + ":rclick 5141 p1 立面图|:menu 添加子类别|:set 5141 东|" +
                                "OPEN|:file plans/b.dxf|:get 14|:items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("[14] q\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] q(平面图(plans/b.dxf)|立面图|剖面图|详图)"));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(<Group name="东" />)"));
}

TEST(ProjectPalette, DrawingsAndCategoriesAreDraggedBeforeIntoAndAfterOthers) {
    const Desk desk;
    DrawTwoPlans(desk);
    desk.Play("SAVEAS|:file plans/c.dxf|");
    const Drawing d =
        desk.Play(std::string(kNewProject) +
                  ":rclick 5141 p1 平面图|:menu 添加图纸...|:file plans/a.dxf plans/b.dxf plans/c.dxf|" +
                  ":rclick 5141 p1 立面图|:menu 添加图纸...|:file plans/a.dxf|" +
                  ":drag 5141 p1 平面图 plans/c.dxf before p1 平面图 plans/a.dxf|:items 5141|" +
                  ":drag 5141 p1 平面图 plans/c.dxf after p1 平面图 plans/b.dxf|:items 5141|" +
                  // 立面图 holds a drawing of that name already, and a category cannot go into its own drawing.
                  ":drag 5141 p1 平面图 plans/a.dxf into p1 立面图|:drag 5141 p1 平面图 plans/a.dxf after p1 立面图 "
                  "plans/a.dxf|" +
                  ":drag 5141 p1 平面图 into p1 平面图 plans/c.dxf|:items 5141|" +
                  ":drag 5141 p1 平面图 plans/b.dxf into p1 剖面图|:drag 5141 p1 剖面图 before p1 平面图|:items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/c.dxf|plans/a.dxf|plans/b.dxf)|立面图(plans/a.dxf)|"));
    const std::string unchanged =
        "[5141] p1(平面图(plans/a.dxf|plans/b.dxf|plans/c.dxf)|立面图(plans/a.dxf)|剖面图|详图)";
    EXPECT_THAT(d.transcript, HasSubstr(unchanged + "\n命令: \n" + unchanged));
    EXPECT_THAT(d.transcript,
                HasSubstr("[5141] p1(剖面图(plans/b.dxf)|平面图(plans/a.dxf|plans/c.dxf)|立面图(plans/a.dxf)|详图)"));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(<Group name="剖面图">)"
                                                         "\n      "
                                                         R"(<File name="plans/b.dxf" />)"));
}

// The floor table and the drawing page's tool 生成图纸目录 wait for a project, and go again when it is closed.
TEST(ProjectPalette, TheFloorTableAndTheSheetListTakeInputOnlyWhileAProjectIsOpen) {
    const Drawing d = Desk().Play("TProjectBar|:state 1059|:state 32883|" + std::string(kNewProject) +
                                  ":state 1059|:state 32883|:click 14|:menu 关闭工程|:state 32883|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] disabled\n命令: \n[32883] disabled\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1059] enabled\n命令: \n[32883] enabled\n命令: \n[32883] disabled\n"));
}

// A drawing that cannot record the project is refused when added, with a message, and left out of the plans silently.
TEST(ProjectPalette, AReadOnlyDrawingStaysOutOfTheProject) {
    const Desk desk;
    DrawTwoPlans(desk);
    std::filesystem::permissions(desk.File("plans/a.dxf"), std::filesystem::perms::owner_read);
    const Drawing d = desk.Play(std::string(kNewProject) +
                                ":rclick 5141 p1 立面图|:menu 添加图纸...|:file plans/a.dxf plans/b.dxf|"
                                ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/a.dxf|"
                                ":cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/b.dxf|:items 5141|");
    EXPECT_THAT(d.transcript,
                HasSubstr("[box] 无法将文件:" + desk.File("plans/a.dxf") + "加入工程!请检查文件是否只读."));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/b.dxf)|立面图(plans/b.dxf)|剖面图|详图)"));
    EXPECT_THAT(ReadFile(desk.File("plans/a.dxf")), Not(HasSubstr("p1.nqp")));
}

// 全部收拢 leaves the project selected, so that Delete cannot remove a drawing that collapsing has hidden.
TEST(ProjectPalette, CollapsingAllSelectsTheProjectAndDeleteThenRemovesNothing) {
    const Desk desk;
    DrawTwoPlans(desk);
    const Drawing d = desk.Play(std::string(kNewProject) + kAddBothToPlans +
                                ":click 5141 p1 平面图 plans/a.dxf|:rclick 5141 -|:menu 全部收拢|:get 5141|"
                                ":key 5141 delete|:items 5141|");
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/a.dxf|plans/b.dxf)|"));
}
