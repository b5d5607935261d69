// Every numeric field of the dialogs and editors of building parts, with six values that a user may type: each either
// makes an object that draws, which a double click on it opens again with the value, or is refused with a message and
// the old value, which the object then takes.
#include "module/roofs/roof_support.h"
#include "support/number_field_table.h"

namespace {

// A closed rectangle 12000 by 8000 with its corner at the origin. The roof command picks it at
// 0,0, and the editor rows pick the finished roof at the middle of its lower side, so moving it
// means moving those points too.
const std::string kGableOutline = PolylineScript({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}});
// The two points after the pick draw the ridge at y 4000, half of the 8000 depth, running 1000
// past the outline at either end. The script stops with the dialog open, so that a row can type
// into a field before its own :click 1.
const std::string kGable = kGableOutline + "TDualSlopeRoof|0,0|-1000,4000|13000,4000|";
// The first click accepts the dialog with its defaults; the double click at 6000,0 then opens the
// editor on the finished roof.
const std::string kGableEdit = kGable + ":click 1|:edit 6000,0|";

const std::string kCusp = "TCuspRoof|";
// The second point lies 3000 from the centre, and this is the radius that CuspRoofEditorRadius
// expects in field 5187. The pick at 1500,0 is halfway between the two points.
const std::string kCuspPlaced = "0,0|3000,0|";
const std::string kCuspEdit = kCusp + kCuspPlaced + ":edit 1500,0|";
// The places in Outcomes follow the typed values: 0, -10, two numbers beyond the bound, a text
// that is no number, and an empty field. Here one message answers all but the two large numbers,
// which get the general one. The ramp editor's rows use this pattern too, with their own messages.
Outcomes CuspSize(const std::string& message) {
    return {No(message), No(message), No(kTooLarge), No(kTooLarge), No(message), No(message)};
}
// An overhang of 0 makes a roof, but a negative one and an empty field get the roof's own message,
// while a text that is no number gets the general one.
const Outcomes kCuspEaves = {Made("0"),     No("出檐长不正确！"), No(kTooLarge),
                             No(kTooLarge), No(kNoNumber),        No("出檐长不正确！")};
// An elevation may have either sign, and an emptied field counts as 0: the last value makes a roof
// whose editor shows 0.
const Outcomes kCuspElevation = {Made("0"), Made("-10"), No(kTooLarge), No(kTooLarge), No(kNoNumber), Made("0")};

const std::string kRect = "TRectRoof|";
// On the ridge, which every eaves leaves in place.
const std::string kRectPick = ":edit 6000,4000|";
// The first two points give the 12000 side and the third the depth of 8000, which puts the ridge
// at y 4000, where kRectPick clicks.
const std::string kRectPlaced = "0,0|12000,0|12000,8000|:esc|";
const std::string kRectEdit = kRect + kRectPlaced + kRectPick;
// Field 5440, the gable's overhang, is tested with this roof type chosen first; its row also sets
// 300 beforehand, so that the old value is known.
const std::string kRectGable = "TRectRoof|:choose 1002 人字屋顶|";
const Outcomes kRectElevation = {Made("0"), Made("-10"), No(kTooLarge), No(kTooLarge), No(kNoNumber), Made("0")};
// A typed -10 is not refused: the roof is made and its editor shows 0. An empty field, unlike in
// the elevation, is refused.
const Outcomes kRectEaves = {Made("0"), Made("0"), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kAtLeast0)};
// Height, side angle, gablet and gable overhang share this pattern: none of the six values makes a
// new size, so each roof is drawn with the old one.
const Outcomes kRectSize = {No(kAbove0), No(kAbove0), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kAbove0)};

// A rectangle 1000 by 500 inserted round its centre, and its editor.
const std::string kSpaceRect = "TRECT|:click 32853|:set 5098 1000|:set 1090 500|";
// The rows for fields 1065 and 5027, thickness and elevation, need this click before they can type
// there.
const std::string kSpaceRect3d = kSpaceRect + ":click 32854|";
const std::string kSpaceRectPlaced = "0,0|:esc|";
// The middle of the lower side: a width of 500 round the centre 0,0 puts that side at y -250. The
// pick holds for the size rows as well, since each of their values is refused and the rectangle
// stays 1000 by 500.
const std::string kSpaceRectPick = ":edit 0,-250|";
const std::string kSpaceRectEdit = kSpaceRect + kSpaceRectPlaced + kSpaceRectPick;
// 0 and -10 get the command's own message; an empty field is answered as no number, not as a size
// too small.
const Outcomes kSpaceRectSize = {No("长或宽不能太小！"), No("长或宽不能太小！"), No(kTooLarge),
                                 No(kTooLarge),          No(kNoNumber),          No(kNoNumber)};

// The first Enter after the pick moves on to the elevation prompt and the second takes the 24000
// offered there, which SlopeRoofEditorElevation then expects in the editor.
const std::string kSlopeRoof =
    PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}) + "TSlopeRoof2|5000,0|||:edit 5000,0|";
// The grid read as text: edge number, angle, grade and length in each row, with rows parted by ";
// ". Angle and grade say the same thing twice: the tangent of 30 degrees is 0.577, hence 57.7%.
const std::string kSlopeRoofEdges = "2|30.00|57.7%|10000.00; 3|30.00|57.7%|6000.00; 4|30.00|57.7%|10000.00";
// Only the first edge varies. As the whole grid is compared, a row also fails if an edit changes
// one of the other three edges.
std::string SlopeRoofGrid(const std::string& first) {
    return "1|" + first + "|6000.00; " + kSlopeRoofEdges;
}
// Used for the angle cell and for the grade cell, because typing 0 into either must turn both to
// 0: the first edge then reads 1|0.00|0.0%|6000.00.
Outcomes SlopeRoofCell(const std::string& flat) {
    return {Made(SlopeRoofGrid(flat)), No(kAtLeast0), No(kTooLarge), No(kTooLarge), No(kAtLeast0), No(kAtLeast0)};
}

// A compartment picked on a closed polyline, and its editor, which a click on the outline's band opens.
const std::string kFireZone =
    PolylineScript({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}) + "TFireZoneCreate|:click 40217|";
// The pick is the middle of the outline's left side; Enter ends the picking and Esc leaves the
// command.
const std::string kFireZonePlaced = "0,4000||:esc|";
// 100 outside the right side at x 10000, so the click meets the band and not the polyline itself.
const std::string kFireZonePick = ":edit 10100,4000|";
const std::string kFireZoneEdit = kFireZone + kFireZonePlaced + kFireZonePick;
const std::string kNoLimit = "请输入>0的整数";
// The limit is optional: the field starts empty and may stay so. Numbers beyond the bound get this
// field's message too, not the general one for large numbers.
const Outcomes kFireZoneLimit = {No(kNoLimit), No(kNoLimit), No(kNoLimit), No(kNoLimit), No(kNoLimit), Made("")};
const std::string kSprayed = "请输入≥0的数值。";

const std::string kRamp = "TAscent|0,0|:close|:edit 1000,500|";
// The rail follows a line of 3000 and is picked at its middle. The answers 60 and 900 are its
// width and height, the old values that the two HandRailEditor rows expect.
const std::string kHandRail = "LINE|0,0|3000,0||THandRail|1500,0|60|900|M|:edit 1500,0|";
// The balcony's ends lie at y -120, the outer face of a wall 240 thick drawn on y 0. They run from
// x 4000 to 1000, so the editor's pick at x 2500 is midway between them.
const std::string kBalcony = "TWALL|0,0|6000,0|6000,4000|0,4000|C||TBalcony|4000,-120|1000,-120|:esc|:edit 2500,-800|";
const std::string kStep = "TStep|:check 32889 on|0,0|3000,0|:esc|:edit 1500,450|";
// The walls are drawn on their centre lines, 2640 by 2540. At 240 thick they leave a shaft from
// 120,120 to 2520,2420.
const std::string kElevator = "TWALL|0,0|2640,0|2640,2540|0,2540|C||TElevator|";
// The first two points are the shaft's inner corners. The next two lie at x 1320, the middle of
// 2640: one within the lower wall, the other by the upper one.
const std::string kElevatorPlaced = "120,120|2520,2420|1320,60|1320,2400||:esc|";
// Field 5135 is the eaves. Set to 0, it keeps the roof's edge on the drawn rectangle, so the pick
// at 6000,0 meets the lower edge at its middle.
const std::string kDormer = "TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12000,0|12000,8000|:esc|TDormer|6000,0||";
const std::string kDormerEdit = kDormer + ":click 1|6000,1500|:esc|:edit 6000,1000|";

// The dormer's own rule refuses a wall narrower than its window, and leaves the field as it was typed.
const std::string kNarrow = "窗的宽度不能大于内墙的宽度！";
// The second argument of No is what the field holds after the refusal, here the typed 0 or nothing
// instead of the old 1500. Only these two reach the dormer's own rule; -10 and a text that is no
// number are stopped before it.
const Outcomes kDormerWall = {No(kNarrow, "0"), No(kAtLeast0), No(kTooLarge),
                              No(kTooLarge),    No(kAtLeast0), No(kNarrow, "")};

// A rail of a 1200 wide unit along a path 10 m long, exploded into the unit's outlines, one for each 1200.
const std::string kRail = "PLINE|0,0|10000,0||" + PolylineScript({{0, 5000}, {1200, 5000}, {1200, 5300}, {0, 5300}}) +
                          "TRAIL|5000,0|600,5000||:click 5102|";
// EXPLODE takes the last object, the rail. With the old values 10000 / 1200 gives 8.33, so 8 whole
// units fit, and the rail rows count 8 outlines.
const std::string kRailDrawn = ":click 1|EXPLODE|L||";

// 5091 picks the path. 5088 opens the choice of a section and the closing :click 1 ends it, which
// leaves the mesh's dialog in front for fields 5086 and 5087; a row's own :click 1 then accepts
// that.
const std::string kCurveMesh =
    "PLINE|0,0|10000,0|10000,6000||TCURVEMESH|:click 5091|5000,0||:check 5117 on|"
    ":click 5088|:choose 31002 线脚檐口|:click 1|";
// Without a size, OK is greyed out.
const Outcomes kSectionSize = {No(kAbove0), No(kAbove0), No(kTooLarge), No(kTooLarge), No(kNoNumber), Greyed()};
const std::string kLinePattern = "TLINEPATTERN|";
// Three points 5000 apart make the path, Enter ends it and Esc leaves the command.
const std::string kLinePatternDrawn = "0,0|5000,0|10000,0||:esc|";

// An apron along a closed polyline, exploded into its faces.
const std::string kApron =
    PolylineScript({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}) + "VPOINT|-1,-1,1|TOUTLNA|:click 40192|";
// Exploding everything turns the apron into faces that can be counted: the rows expect 4, one for
// each side of the outline.
const std::string kApronDrawn = "5000,0|:esc|EXPLODE|ALL||";

// A flat slab on a closed polyline, which the thickness prompt ends, and an upright one.
const std::string kSlab = PolylineScript({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}) + "TSLAB|1500,0|||";
// All answers up to the thickness prompt, where the row types its value; the row's two Enters
// after it finish the command.
const std::string kVertSlab = "TVERTSLAB|0,0|3000,0|||1000|1500|";
const std::string kNoDistance = "需要数值距离或两点。";
const std::string kNotPositive = "值必须为正且非零。";
// A flat slab may be 0 thick or grow downwards.
const Outcomes kSlabThickness = {Made(""), Made(""), No(kTooLarge), No(kNoDistance), No(kNoDistance), Made("")};
// This prompt asks for a plain number and the flat slab's for a distance, hence the different
// refusals. The fourth value, too large in a dialog's field, is no number at all to either prompt.
// Enter takes the 200 offered.
const Outcomes kVertSlabThickness = {No(kNotPositive), No(kNotPositive), No(kTooLarge),
                                     No("需要数值。"), No("需要数值。"), Made("")};

// Differs from kSprayed only in its closing mark; each dialog words its message in its own way.
const std::string kWidthOf = "请输入≥0的数值！";

// A row gives its name, the script up to the field, the control or kPrompt, the old value, whether
// a refusal comes on leaving the field or on OK, the script that finishes, the one that shows the
// value again, and the outcomes. Then may follow a grid cell with its old text, and the entity
// type and count to look for. To show the value again, :edit opens the object, while a command's
// name opens its dialog anew; where this is empty, the drawn entities are the evidence.
const Row kRows[] = {
    {"FireZoneLabelOutlineWidth",
     "TFireZoneSetting|",
     7026,
     "300",
     When::Left,
     ":click 1|",
     "TFireZoneSetting|",
     {Made("0"), No(kWidthOf), No(kTooLarge), No(kTooLarge), No(kWidthOf), No(kWidthOf)}},
    {"SlabThickness", kSlab, kPrompt, "200", When::Left, "", "", kSlabThickness, {}, {}, "KYV_SLAB"},
    {"VertSlabThickness", kVertSlab, kPrompt, "200", When::Left, "||", "", kVertSlabThickness, {}, {}, "KYV_VERTSLAB"},
    {"ApronWidth", kApron, 5068, "600", When::Left, kApronDrawn, "", Sizes(), {}, {}, "3DFACE", 4},
    {"ApronHeightDifference", kApron, 5150, "450", When::Left, kApronDrawn, "", AnyNumber(), {}, {}, "3DFACE", 4},
    {"ApronOffset", kApron, 5152, "0", When::Left, kApronDrawn, "", AnyNumber(), {}, {}, "3DFACE", 4},
    {"CurveMeshSectionWidth",
     kCurveMesh,
     5086,
     "240",
     When::Ok,
     ":click 1|",
     "",
     kSectionSize,
     {},
     {},
     "KYV_CURVEMESH"},
    {"CurveMeshSectionHeight",
     kCurveMesh,
     5087,
     "200",
     When::Ok,
     ":click 1|",
     "",
     kSectionSize,
     {},
     {},
     "KYV_CURVEMESH"},
    {"LinePatternWidth",
     kLinePattern,
     1090,
     "120",
     When::Left,
     kLinePatternDrawn,
     "",
     Sizes(),
     {},
     {},
     "KYV_PATH_ARRAY"},
    {"LinePatternFill",
     kLinePattern + ":click 5171|",
     5172,
     "80",
     When::Left,
     kLinePatternDrawn,
     "",
     Sizes(),
     {},
     {},
     "KYV_PATH_ARRAY"},
    {"RailUnitWidth", kRail, 5075, "1200", When::Ok, kRailDrawn, "", Sizes(), {}, {}, "LWPOLYLINE", 8},
    {"RailStartDistance", kRail, 5076, "0", When::Ok, kRailDrawn, "", AtLeast0(), {}, {}, "LWPOLYLINE", 8},
    {"RailBaseZ", kRail, 5082, "0", When::Ok, kRailDrawn, "", AnyNumber(), {}, {}, "LWPOLYLINE", 8},
    {"RampEditorLength", kRamp, 5040, "2100", When::Ok, ":click 1|", ":edit 1000,500|",
     CuspSize("输入的坡道长度不正确，请正确填写")},
    {"RampEditorWidth", kRamp, 5042, "3000", When::Ok, ":click 1|", ":edit 1000,500|",
     CuspSize("输入的坡道宽度不正确，请正确填写")},
    {"RampEditorHeight", kRamp, 5041, "450", When::Ok, ":click 1|", ":edit 1000,500|",
     CuspSize("输入的坡道高度不正确，请正确填写")},
    {"HandRailEditorWidth", kHandRail, 5068, "60", When::Ok, ":click 1|", ":edit 1500,0|", Sizes()},
    {"HandRailEditorHeight", kHandRail, 5070, "900", When::Ok, ":click 1|", ":edit 1500,0|", Sizes()},
    {"BalconyEditorRailWidth", kBalcony, 5025, "100", When::Ok, ":click 1|", ":edit 2500,-800|", Sizes()},
    {"BalconyEditorRailHeight", kBalcony, 5026, "1000", When::Ok, ":click 1|", ":edit 2500,-800|", Sizes()},
    {"BalconyEditorSlab", kBalcony, 5028, "100", When::Ok, ":click 1|", ":edit 2500,-800|", Sizes()},
    {"StepEditorWidth", kStep, 5028, "300", When::Ok, ":click 1|", ":edit 1500,450|", Sizes()},
    {"ElevatorCarWidth", kElevator, 1005, "1600", When::Left, kElevatorPlaced, "TElevator|", Sizes(), {}, {}, "LINE"},
    {"ElevatorCarDepth", kElevator, 1006, "1400", When::Left, kElevatorPlaced, "TElevator|", Sizes(), {}, {}, "LINE"},
    {"ElevatorDoorWidth", kElevator, 1004, "1100", When::Left, kElevatorPlaced, "TElevator|", Sizes(), {}, {}, "LINE"},
    {"DormerWallWidth", kDormer, 206, "1500", When::Ok, ":click 1|6000,1500|:esc|", ":edit 6000,1000|", kDormerWall},
    {"DormerEditorWallWidth", kDormerEdit, 206, "1500", When::Ok, ":click 1|", ":edit 6000,1000|", kDormerWall},
    {"FireZoneLimit", kFireZone, 7047, "", When::Left, kFireZonePlaced, kFireZonePick, kFireZoneLimit},
    {"FireZoneHatchScale", kFireZone, 7055, "500", When::Left, kFireZonePlaced, kFireZonePick, Sizes()},
    {"FireZoneHatchAngle", kFireZone, 7057, "0", When::Left, kFireZonePlaced, kFireZonePick, AnyNumber()},
    {"FireZoneEditorLimit", kFireZoneEdit, 7047, "", When::Left, ":click 7061|", kFireZonePick, kFireZoneLimit},
    {"FireZoneEditorHatchScale", kFireZoneEdit, 7055, "500", When::Left, ":click 7061|", kFireZonePick, Sizes()},
    {"LocalSprayArea",
     kFireZone + kFireZonePlaced + "TLocalSpray|:click 7010|",
     7008,
     "500.00",
     When::Left,
     "10100,4000|:esc|",
     "TLocalSpray|",
     {Made("0.00"), No(kSprayed), No(kTooLarge), No(kTooLarge), No(kSprayed), Made("0.00")}},
    // The region is a circle inside the compartment.
    {"LocalSprayHatchScale",
     "CIRCLE|3000,3000|1000|" + kFireZone + kFireZonePlaced + "TLocalSpray|:click 7011|",
     5435,
     "500",
     When::Left,
     "10100,4000|3000,2000||",
     "TLocalSpray|",
     Sizes(),
     {},
     {},
     "HATCH"},
    {"SlopeRoofEditorElevation", kSlopeRoof, 5244, "24000", When::Ok, ":click 1|", ":edit 5000,0|", AnyNumber()},
    {"SlopeRoofEditorAngle", kSlopeRoof, 5142, SlopeRoofGrid("30.00|57.7%"), When::Left, ":click 1|", ":edit 5000,0|",
     SlopeRoofCell("0.00|0.0%"), "0 1", "30"},
    {"SlopeRoofEditorGrade", kSlopeRoof, 5142, SlopeRoofGrid("30.00|57.7%"), When::Left, ":click 1|", ":edit 5000,0|",
     SlopeRoofCell("0.00|0.0%"), "0 2", "57.7%"},
    {"CuspRoofSides", kCusp, 5186, "6", When::Left, kCuspPlaced, ":edit 1500,0|", CuspSize("边数不正确！")},
    {"CuspRoofHeight", kCusp, 5070, "3000", When::Left, kCuspPlaced, ":edit 1500,0|", CuspSize("高度不正确！")},
    {"CuspRoofElevation", kCusp, 5438, "0", When::Left, kCuspPlaced, ":edit 1500,0|", kCuspElevation},
    {"CuspRoofEaves", kCusp, 5189, "600", When::Left, kCuspPlaced, ":edit 1500,0|", kCuspEaves},
    {"CuspRoofEditorSides", kCuspEdit, 5186, "6", When::Left, ":click 1|", ":edit 1500,0|", CuspSize("边数不正确！")},
    {"CuspRoofEditorHeight", kCuspEdit, 5070, "3000", When::Left, ":click 1|", ":edit 1500,0|",
     CuspSize("高度不正确！")},
    {"CuspRoofEditorElevation", kCuspEdit, 5438, "0", When::Left, ":click 1|", ":edit 1500,0|", kCuspElevation},
    {"CuspRoofEditorRadius", kCuspEdit, 5187, "3000", When::Left, ":click 1|", ":edit 1500,0|",
     CuspSize("半径不正确！")},
    {"CuspRoofEditorEaves", kCuspEdit, 5189, "600", When::Left, ":click 1|", ":edit 1500,0|", kCuspEaves},
    {"RectRoofElevation", kRect, 5438, "0", When::Left, kRectPlaced, kRectPick, kRectElevation},
    {"RectRoofHeight", kRect, 5390, "3000", When::Left, kRectPlaced, kRectPick, kRectSize},
    {"RectRoofEaves", kRect, 5135, "600", When::Left, kRectPlaced, kRectPick, kRectEaves},
    {"RectRoofSideAngle", kRect, 5360, "45", When::Left, kRectPlaced, kRectPick, kRectSize},
    {"RectRoofGablet", kRect, 5231, "1100", When::Left, kRectPlaced, kRectPick, kRectSize},
    {"RectRoofGableOverhang", kRectGable + ":set 5440 300|", 5440, "300", When::Left, kRectPlaced, kRectPick,
     kRectSize},
    {"RectRoofEditorHeight", kRectEdit, 5390, "3000", When::Left, ":click 1|", kRectPick, kRectSize},
    {"RectRoofEditorEaves", kRectEdit, 5135, "600", When::Left, ":click 1|", kRectPick, kRectEaves},
    {"SpaceRectLength", kSpaceRect, 5098, "1000", When::Left, kSpaceRectPlaced, kSpaceRectPick, kSpaceRectSize},
    {"SpaceRectWidth", kSpaceRect, 1090, "500", When::Left, kSpaceRectPlaced, kSpaceRectPick, kSpaceRectSize},
    {"SpaceRectThickness", kSpaceRect3d, 1065, "0", When::Left, kSpaceRectPlaced, kSpaceRectPick, AnyNumber()},
    {"SpaceRectElevation", kSpaceRect3d, 5027, "0", When::Left, kSpaceRectPlaced, kSpaceRectPick, AnyNumber()},
    {"SpaceRectEditorLength", kSpaceRectEdit, 5098, "1000", When::Left, ":click 1|", kSpaceRectPick, kSpaceRectSize},
    {"SpaceRectEditorWidth", kSpaceRectEdit, 1090, "500", When::Left, ":click 1|", kSpaceRectPick, kSpaceRectSize},
    {"SpaceRectEditorThickness", kSpaceRectEdit + ":click 32854|", 1065, "0", When::Left, ":click 1|", kSpaceRectPick,
     AnyNumber()},
    {"RectRoofEditorElevation", kRectEdit, 5438, "0", When::Left, ":click 1|", kRectPick, kRectElevation},
    // The command refuses a roof below 0 and shows the dialog again as it was left.
    {"GableRoofElevation",
     kGable,
     5177,
     "2500",
     When::Ok,
     ":click 1|",
     ":edit 6000,0|",
     {Made("0"), No("标高不能小于0", "-10"), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kNoNumber)}},
    {"GableRoofLeftAngle",
     kGable,
     5178,
     "30",
     When::Left,
     ":click 1|",
     ":edit 6000,0|",
     {Made("0"), No(kAtLeast0), No(kTooLarge), No(kTooLarge), No(kAtLeast0), No(kAtLeast0)}},
    {"GableRoofRightAngle",
     kGable,
     5179,
     "30",
     When::Left,
     ":click 1|",
     ":edit 6000,0|",
     {Made("0"), No(kAtLeast0), No(kTooLarge), No(kTooLarge), No(kAtLeast0), No(kAtLeast0)}},
    {"GableRoofHeight", kGable + ":check 5180 on|", 5070, "3000", When::Left, ":click 1|", ":edit 6000,0|", Sizes()},
    // The editor warns of a roof below 0, and takes it.
    {"GableRoofEditorElevation",
     kGableEdit,
     5177,
     "2500",
     When::Ok,
     ":click 1|",
     ":edit 6000,0|",
     {Made("0"), Made("-10", "标高不能小于0"), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kNoNumber)}},
    {"GableRoofEditorLeftAngle",
     kGableEdit,
     5178,
     "30",
     When::Left,
     ":click 1|",
     ":edit 6000,0|",
     {Made("0"), No(kAtLeast0), No(kTooLarge), No(kTooLarge), No(kAtLeast0), No(kAtLeast0)}},
};

// Holds no state: everything a test needs comes from its Row.
class NumberFields : public testing::TestWithParam<Row> {};

// One test runs for each row and tries all six values, so a failure is named after the field, not
// after the value.
TEST_P(NumberFields, EachValueMakesAnObjectThatDrawsOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique in the table
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DialogsAndEditors, NumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
