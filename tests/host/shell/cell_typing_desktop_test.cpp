// Typing into the cells and labels of grids and trees with real keys: those of the project and building palettes,
// docked beside the screen menu, of the check windows and of dialogs and their pages. An open editor has the keyboard
// and holds its text selected, Enter takes what was typed, Tab goes on into the next cell's editor and Esc closes the
// editor with the old text. A check window keeps what was typed when it is moved.
#include "support/desktop.h"
#include "support/script.h"

namespace {

// A project that plan.dxf belongs to, with one floor row, 1 at 3000.
constexpr char kPlanInAProject[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:rclick 5141 p1 平面图|:menu 添加图纸...|:file plan.dxf|"
    ":cell 1059 0 0 1|:cell 1059 0 1 3000|QSAVE|";

struct Typing {
    const char* where;
    const char* keys;              // a bash script's lines
    const char* file;              // of the desk's folder
    const char* expected;          // in that file after the run
    const char* absent = nullptr;  // and what it must not hold
};

constexpr char kProject[] = "p1.nqp";
constexpr char kKeys[] = "home/SYS/KeyMap.txt";
constexpr char kLayers[] = "home/SYS/layerdef.dat";

// On a screen of 1400 × 900 the palette's floor row stands at y = 454, its 层号 at x = 200 and its 层高 at 245; the
// tree's 立面图 at 246,229 and 剖面图 at 246,247. 快捷键 of the customisation is its tab at 654,45, with the key grid's
// blank last line at y = 265 and 确定 at 741,795. The layer manager's third row, 轴线标注, has its 图层名 at 439,273,
// and 关闭 stands at 1061,658, which asks whether to save: Enter is 是.
const Typing kTypings[] = {
    {"floor number",
     "xdotool mousemove 200 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 '2~5'\n"
     "xdotool key Return sleep 0.5\n",
     kProject, "2~5"},
    {"floor height",
     "xdotool mousemove 245 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 3300\n"
     "xdotool key Return sleep 0.5\n",
     kProject, "3300"},
    {"drawing tree",
     "xdotool mousemove 246 229 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 X1\n"
     "xdotool key BackSpace type --delay 50 立面A\nxdotool key Return sleep 0.5\n",
     kProject, "\"X立面A\""},
    {"drawing tree, Esc",
     "xdotool mousemove 246 247 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5\n",
     kProject, "\"剖面图\"", "Q剖面图"},
    {"shortcut keys, Tab",
     "xdotool type --delay 50 TCustomize\nxdotool key Return\ntitled '^Varnel自定义$' >/dev/null || exit 30\n"
     "xdotool sleep 0.5 mousemove 654 45 click 1 sleep 0.5 mousemove 462 265 click --repeat 2 --delay 80 1 sleep 0.5\n"
     "xdotool type q\nxdotool key Tab sleep 0.5 type --delay 50 LINE\nxdotool key Return sleep 0.5\n"
     "xdotool mousemove 741 795 click 1\ngone '^Varnel自定义$' || exit 31\n",
     kKeys, "q LINE"},
    {"layer manager",
     "xdotool type --delay 50 TLayerManager\nxdotool key Return\ntitled '^图层标准管理器$' >/dev/null || exit 32\n"
     "xdotool sleep 0.5 mousemove 439 273 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 AXIS2\n"
     "xdotool key Return sleep 0.5 mousemove 1061 658 click 1\n"
     "titled '^Varnel软件$' >/dev/null && xdotool sleep 0.5 key Return || exit 33\n"
     "gone '^图层标准管理器$' || exit 34\n",
     kLayers, "AXIS2", "AXISAXIS2"},
};

constexpr char kOpenPalette[] = R"(
    xdotool type --delay 50 TProjectBar
    changing 140 40 360 860 xdotool key Return || exit 20
)";

// Plays the keys of each typing on the desk's plan.dxf, opened with `opening`, and saves the drawing: each file then
// holds what was typed, and nothing reached the command line.
void TypeAndSave(const Desk& desk, const char* opening, const std::vector<Typing>& typings) {
    // Each table changes the drawing, which the save waits for.
    std::string script = std::string("lifetime=240\n") + kUnderAWindowManager + opening;
    for (const Typing& typing : typings)
        script += typing.keys;
    script += kSaveBesideADialog;
    const ProcessResult result = RunOnScreen(desk, script);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // What the drawing holds, as text.
    desk.Play(":dump saved.json|", "plan.dxf");
    for (const Typing& typing : typings) {
        const std::string text = ReadFile(desk.File(typing.file));
        EXPECT_THAT(text, HasSubstr(typing.expected)) << typing.where;
        if (typing.absent) {
            EXPECT_THAT(text, Not(HasSubstr(typing.absent))) << typing.where;
        }
    }
    EXPECT_THAT(result.output, Not(HasSubstr("未知命令")));
}

}  // namespace

TEST(CellTypingDesktop, AnOpenEditorOfEveryGridAndTreeTakesTheKeysAndEscClosesIt) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf|");
    desk.Play(kPlanInAProject, "plan.dxf");
    TypeAndSave(desk, kOpenPalette, {std::begin(kTypings), std::end(kTypings)});
}

namespace {

// Building A, with the frame of floor 1, fire compartment 7 below it, a hatch of 10 m² below that, a slope roof
// beside them and a line on WALL, which the shipped layer standard gives several keys.
constexpr char kBuildingAndCompartment[] =
    "LINE|0,0|10000,0||ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
    "TNewFloorRect|0,0|5000,4000|100,100|ORMAKINFO|"
    "TFireZoneCreate|:set 7036 7|0,-3000|9000,-3000|9000,-2400|0,-2400|||:esc|TFireZoneUpdata|:click 1|"
    "PLINE|0,-6000|5000,-6000|5000,-4000|0,-4000|C|-HATCH|P|ANSI31|100|0|S|L|||"
    "PLINE|12000,-6000|20000,-6000|20000,-2000|12000,-2000|C|TSlopeRoof2|16000,-6000|||"
    "-LAYER|M|WALL||LINE|0,-10000|3000,-10000||ZOOM|E|SAVEAS|:file plan.dxf|";

constexpr char kSaved[] = "saved.json";
constexpr char kSettings[] = "home/settings.txt";
constexpr char kLibrary[] = "home/SYS/TCommonOpenning.xml";

// On a screen of 1400 × 900 the building palette, docked beside the screen menu, has building A at 218,99 and the
// 楼层名称 of floor 1 at 322,500. 分区校核 shows the 楼层 of compartment 7's piece at 1029,169 and 标注结果 at
// 1168,684; the table of results goes at 700,600. 编号设置 has the 编号 of 普通门 at 760,261, of 甲级防火门 at 760,283,
// and 确定 at 719,624. 选项 has its tabs 加粗填充 at 361,198 and 高级选项 at 438,198, the 标准线宽 of 石膏板 at
// 784,309, the 拖动步长 of walls at 549,295 and 确定 at 899,642. 快捷键 of the customisation shows, once 普通快捷键 at
// 510,78 is chosen, the alias L at 520,148; its 确定 tells in a box that the aliases file has changed. 常用门窗库 has
// the category 防火门 at 203,283, whose menu has 重命名 at 250,340; the 名称 of its first row at 340,273, of its
// second at 340,295, and 确定 at 1118,582. 填充面积 has the 折减系数 of its row at 1239,178 and 标注结果 at 1339,316.
// 绘制玻璃幕墙 has the 均分 of its rows at 631,345, the height of the first row at 602,415 and 确定 at 808,618.
// 任意坡顶 has the 坡角 of its first edge at 629,329 and 确定 at 717,527. 高级选项 of TSetting has the
// 拖动步长 of openings at 658,341 and 确定 at 889,602. 图层转换 has its 目标图层标准 at 737,418, listing GB18112 at
// 700,440, and 转换 at 694,449; then 图层标准冲突解决 has the 图层关键字 of WALL at 590,274 and 转换 at 848,542.
const Typing kMoreTypings[] = {
    {"building floor name",
     "xdotool mousemove 322 500 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 标准层\n"
     "xdotool key Return sleep 0.5\n",
     kSaved, "\"标准层\""},
    {"building tree",
     "xdotool mousemove 218 99 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 北楼\n"
     "xdotool key Return sleep 0.5\n",
     kSaved, "\"北楼\""},
    {"building tree, Esc",
     "xdotool mousemove 218 99 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5\n",
     kSaved, "\"北楼\"", "\"Q\""},
    {"compartment check",
     "xdotool type --delay 50 TFireZoneCheck\nxdotool key Return\n"
     "titled '^分区校核$' >/dev/null && still 900 80 1400 700 || exit 40\n"
     "xdotool mousemove 1029 169 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 三层\n"
     "xdotool key Return sleep 0.5 mousemove 1168 684 click 1\n"
     "gone '^分区校核$' || exit 41\nxdotool sleep 0.5 mousemove 700 600 sleep 0.3 click 1 sleep 0.5\n",
     kSaved, "三层"},
    {"label rules",
     "xdotool type --delay 50 TSetWinLab\nxdotool key Return\ntitled '^编号设置$' >/dev/null || exit 42\n"
     "xdotool sleep 0.5 mousemove 760 261 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 MQ\n"
     "xdotool key Return sleep 0.5 mousemove 760 283 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5 mousemove 719 624 click 1\ngone '^编号设置$' || exit 43\n",
     kSettings, "OpeningLabel\\Door\\Prefix0=MQ\r", "Prefix1=Q\r"},
    {"fill materials",
     "xdotool type --delay 50 TOptions\nxdotool key Return\ntitled '^Varnel选项$' >/dev/null || exit 44\n"
     "xdotool sleep 0.5 mousemove 361 198 click 1 sleep 0.5 mousemove 784 309 click --repeat 2 --delay 80 1\n"
     "xdotool sleep 0.5 type --delay 50 0.35\nxdotool key Return sleep 0.5\n",
     "plan.dxf", "r0.35,"},
    {"options dictionary",
     "xdotool mousemove 438 198 click 1 sleep 0.5 mousemove 549 295 click --repeat 2 --delay 80 1 sleep 0.5\n"
     "xdotool type --delay 50 150\nxdotool key Return sleep 0.5 mousemove 899 642 click 1\n"
     "gone '^Varnel选项$' || exit 45\n",
     "home/SYS/config.ini", "\t150\t"},
    {"aliases",
     "xdotool type --delay 50 TCustomize\nxdotool key Return\ntitled '^Varnel自定义$' >/dev/null || exit 46\n"
     "xdotool sleep 0.5 mousemove 654 45 click 1 sleep 0.5 mousemove 510 78 click 1 sleep 0.5\n"
     "xdotool mousemove 520 148 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 LQ\n"
     "xdotool key Return sleep 0.5 mousemove 741 795 click 1\n"
     "titled '^Varnel$' >/dev/null && xdotool sleep 0.5 key Return || exit 47\ngone '^Varnel自定义$' || exit 48\n",
     "home/SYS/kyv.pgp", "LQ,"},
    {"opening library tree",
     "xdotool type --delay 50 TOpeningLib\nxdotool key Return\ntitled '^常用门窗库$' >/dev/null || exit 49\n"
     "xdotool sleep 0.5 mousemove 203 283 click 1 sleep 0.5 click 3 sleep 0.5 mousemove 250 340 click 1 sleep 0.5\n"
     "xdotool type --delay 50 甲级门\nxdotool key Return sleep 0.5\n",
     kLibrary, "name=\"甲级门\""},
    {"opening library grid",
     "xdotool mousemove 340 273 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 FMQ1\n"
     "xdotool key Return sleep 0.5\n",
     kLibrary, "名称=\"FMQ1\""},
    {"opening library grid, Esc",
     "xdotool mousemove 340 295 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5 mousemove 1118 582 click 1\ngone '^常用门窗库$' || exit 50\n",
     kLibrary, "名称=\"FM乙1221\"", "名称=\"Q\""},
    {"hatch areas",
     "xdotool type --delay 50 THatchArea\nxdotool key Return sleep 0.5 type --delay 50 ALL\n"
     "xdotool key Return sleep 0.5 key Return\ntitled '^填充面积$' >/dev/null && still 1000 80 1400 340 || exit 51\n"
     "xdotool mousemove 1239 178 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 0.8\n"
     "xdotool key Return sleep 0.5 mousemove 1339 316 click 1\ngone '^填充面积$' || exit 52\n"
     "xdotool sleep 0.5 mousemove 700 650 sleep 0.3 click 1 sleep 0.5\n",
     kSaved, "\"0.8\", \"8.00\""},
    {"curtain wall rows",
     "xdotool type --delay 50 TCurtainWall\nxdotool key Return sleep 0.5 type --delay 50 0,-8000\n"
     "xdotool key Return sleep 0.5 type --delay 50 6000,-8000\nxdotool key Return\n"
     "titled '^绘制玻璃幕墙$' >/dev/null || exit 53\n"
     "xdotool sleep 0.5 mousemove 631 345 click 1 sleep 0.5 mousemove 602 415 click --repeat 2 --delay 80 1\n"
     "xdotool sleep 0.5 type --delay 50 400\nxdotool key Return sleep 0.5 mousemove 808 618 click 1\n"
     "gone '^绘制玻璃幕墙$' || exit 54\nxdotool sleep 0.5 key Escape\n",
     kSaved, "\"sizes\": [400, 500"},
    {"slope roof",
     "xdotool type --delay 50 TObjEdit\nxdotool key Return sleep 0.5 type --delay 50 16000,-6000\n"
     "xdotool key Return\ntitled '^任意坡顶$' >/dev/null || exit 55\n"
     "xdotool sleep 0.5 mousemove 629 329 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 45\n"
     "xdotool key Return sleep 0.5 mousemove 717 527 click 1\ngone '^任意坡顶$' || exit 56\n",
     kSaved, "\"angles\": [0.78539816"},
    {"settings dictionary",
     "xdotool type --delay 50 TSetting\nxdotool key Return\ntitled '^高级选项$' >/dev/null || exit 57\n"
     "xdotool sleep 0.5 mousemove 658 341 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 65\n"
     "xdotool key Return sleep 0.5 mousemove 889 602 click 1\ngone '^高级选项$' || exit 58\n",
     "home/SYS/config.ini", "\t65\t"},
    {"layer conversion",
     "xdotool type --delay 50 TLayerConvert\nxdotool key Return\ntitled '^图层转换$' >/dev/null || exit 59\n"
     "xdotool sleep 0.5 mousemove 737 418 click 1 sleep 0.5 mousemove 700 440 click 1 sleep 0.5 mousemove 694 449 "
     "click 1\n"
     "titled '^图层标准冲突解决$' >/dev/null || exit 60\n"
     "xdotool sleep 0.5 mousemove 590 274 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 砼墙\n"
     "xdotool key Return sleep 0.5\n",
     kSaved, "\"layer\": \"A-WALL-CONC\""},
    {"layer conversion, Esc",
     "xdotool mousemove 590 274 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5 mousemove 848 542 click 1\ngone '^图层标准冲突解决$' || exit 61\n",
     kSaved, "\"layer\": \"A-WALL-CONC\"", "\"layer\": \"WALL\""},
};

constexpr char kOpenBuildingPalette[] = R"(
    xdotool type --delay 50 ORMAKINFO
    changing 140 40 480 860 xdotool key Return || exit 20
)";

}  // namespace

TEST(CellTypingDesktop, TheOtherGridsAndTreesOfPalettesCheckWindowsAndDialogsTakeTheKeysToo) {
    const Desk desk;
    desk.Play(kBuildingAndCompartment);
    TypeAndSave(desk, kOpenBuildingPalette, {std::begin(kMoreTypings), std::end(kMoreTypings)});
}

// F2 opens the label editor of the building selected by a click, as it does in the project palette's tree.
TEST(CellTypingDesktop, F2RenamesTheSelectedBuilding) {
    const Desk desk;
    desk.Play(
        "LINE|0,0|10000,0||ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|0,0|5000,4000|100,100|ORMAKINFO|ZOOM|E|SAVEAS|:file plan.dxf|");
    TypeAndSave(desk, kOpenBuildingPalette,
                {{"building tree, F2",
                  "xdotool mousemove 218 99 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 南楼\n"
                  "xdotool key Return sleep 0.5\n",
                  kSaved, "\"南楼\"", "\"A\""}});
}

namespace {

// Windows C1515 at 1500 and 4500, and C1215 at 7500, in a wall along y = 0.
constexpr char kWindows[] =
    "TWALL|0,0|9000,0|||TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
    "1500,50|4500,50|:set 1090 1200|7500,50||SAVEAS|:file plan.dxf|";

// The check window's row C1515[2] stands at y = 286, its 新编号 at x = 1227; the window is dragged by its title 100
// pixels to the left and 54 down. The row's picture, the pointer away from it, is kept before the typing, after it and
// after the move.
constexpr char kTypeAndMove[] = R"(
    xdotool type --delay 50 TValidOp
    xdotool key Return
    titled '^门窗检查$' >/dev/null && still 900 80 1400 700 || exit 20
    xdotool mousemove 1100 760
    still 1085 276 1330 296 4 || exit 23
    area 1085 276 1330 296 >before.txt
    xdotool mousemove 1227 286 click --repeat 2 --delay 80 1 sleep 0.5
    xdotool type --delay 50 C1516
    xdotool key Return sleep 0.5 mousemove 1100 760
    still 1085 276 1330 296 4 || exit 21
    area 1085 276 1330 296 >typed.txt
    xdotool mousemove 1100 96 mousedown 1 sleep 0.2 mousemove 1080 110 sleep 0.2 mousemove 1000 150 sleep 0.3 mouseup 1
    xdotool mousemove 1100 760
    still 985 330 1230 350 4 || exit 22
    area 985 330 1230 350 >moved.txt
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(CellTypingDesktop, AnEditTypedIntoTheDoorAndWindowCheckStaysWhenTheWindowIsMoved) {
    const Desk desk;
    desk.Play(kWindows);
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAndMove);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_NE(ReadFile(desk.File("typed.txt")), ReadFile(desk.File("before.txt"))) << "nothing was typed into the row";
    EXPECT_EQ(ReadFile(desk.File("moved.txt")), ReadFile(desk.File("typed.txt")));
}
