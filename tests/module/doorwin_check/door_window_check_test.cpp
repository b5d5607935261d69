// The door and window check, played through the program: the tree, the grid, the status and the write-back.
#include "check_plan.h"

namespace {

struct PlanDesk : Desk {
    explicit PlanDesk(double unit = 1) {
        WritePlanOfAllKinds(File("plan.dxf"), unit);
        WriteReferencedPlan(File("ref.dxf"));
    }
    Drawing Check(const std::string& lines) const { return Play("XREF|A|ref.dxf|0,40000|1|1|0|" + lines, "plan.dxf"); }
};

constexpr char kAllKinds[] =
    "[2114] 本DWG全部门窗(门(M0921[1]|M1021[1]|M1521[1])|门连窗(MC1524[1])|子母门(ZM1521[1])|组合门窗(ZH2024[1])|"
    "窗(C1515[%d])|弧窗(HC1515[1])|凸窗(TC1518[1])|转角窗(ZJC1215[1])|带形窗(DC1215[1])|老虎窗(LC0909[1])|"
    "洞口(D1020[1]))|本DWG冲突门窗(窗(C1515[%d]))";

std::string Printed(const char* format, int a, int b) {
    char text[1024];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST(DoorWindowCheck, EveryKindIsListedWithTheConflictsAndTheUnlabelledUnderTheScopeSwitches) {
    // The block's window counts once although it is inserted twice; the referenced drawing's window counts too.
    // Elevator and partition doors, and a text off the label layer, never take part.
    const struct {
        const char* blocks;
        const char* texts;
        int windows;
        int conflicting;  // label texts are not counted
    } cases[] = {{"on", "off", 4, 4}, {"on", "on", 5, 4}, {"off", "off", 2, 2}, {"off", "on", 3, 2}};
    const PlanDesk desk;
    std::string lines = "TValidOp|";
    for (const auto& one : cases)
        lines += std::string(":click 4|:check 2104 ") + one.blocks + "|:check 2106 " + one.texts +
                 "|:click 1|:items 2114|:get 7|";
    const Drawing d = desk.Check(lines);
    for (const auto& one : cases) {
        EXPECT_THAT(d.transcript, HasSubstr(Printed(kAllKinds, one.windows, one.windows) + "\n"))
            << one.blocks << one.texts;
        EXPECT_THAT(d.transcript,
                    HasSubstr(Printed("[7] 共发现%d个冲突门窗！详细参数请点击上方参数表查看\\n有%d个门窗未编号\n",
                                      one.conflicting, 1)));
    }
}

}  // namespace
