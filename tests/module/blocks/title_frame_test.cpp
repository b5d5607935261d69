// TTitleFrame through the program: the frames that it draws, read back from the saved file by an independent reader,
// against corners worked out by hand from the sheet sizes.
#include <cmath>
#include <numbers>

#include "host/base/code_page.h"
#include "host/base/home.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "module/blocks/frame_settings.h"
#include "module/blocks/frame_sizes.h"
#include "package/dbf/dbf_table.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

// Model space and the first layout's paper space of a saved drawing: polylines with their points and width, references
// with their place, size tag and attributes.
constexpr char kReadFrames[] = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1] if len(sys.argv) > 1 else "out.dxf")
def entity(e):
    if e.dxftype() == "LWPOLYLINE":
        points = list(e.get_points())
        return {"type": "PL", "layer": e.dxf.layer, "points": [[p[0], p[1]] for p in points], "width": points[0][2]}
    if e.dxftype() == "INSERT":
        tag = e.get_xdata("_KYV_VARNEL")[0].value if e.has_xdata("_KYV_VARNEL") else ""
        return {"type": "INSERT", "layer": e.dxf.layer, "name": e.dxf.name, "at": list(e.dxf.insert)[:2],
                "rotation": e.dxf.rotation, "scale": e.dxf.xscale, "size": tag,
                "attributes": {a.dxf.tag: a.dxf.text for a in e.attribs}}
    return {"type": e.dxftype()}
print(json.dumps({"model": [entity(e) for e in doc.modelspace()],
                  "paper": [entity(e) for e in doc.layout("Layout1") if e.dxftype() != "VIEWPORT"]}, ensure_ascii=False))
)";

Json SavedFrames(const Desk& desk) {
    return Json::Parse(RunPython(kReadFrames, desk.Folder()));
}

struct Point {
    double x;
    double y;
};

// From the UCS turned by `degrees` about z to the world.
Point ToWorld(Point p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

MATCHER_P2(NearPoint, x, y, "") {
    return std::abs(arg[0].Number() - x) < 1e-4 && std::abs(arg[1].Number() - y) < 1e-4;
}

MATCHER_P(HasPoints, points, "") {
    const std::vector<Json>& found = arg["points"].Items();
    if (found.size() != points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (std::abs(found[i][0].Number() - points[i].x) > 1e-4 || std::abs(found[i][1].Number() - points[i].y) > 1e-4)
            return false;
    return true;
}

// Points given in the UCS turned by `degrees`.
testing::Matcher<const Json&> Runs(std::vector<Point> points, double degrees) {
    for (Point& p : points)
        p = ToWorld(p, degrees);
    return HasPoints(points);
}

// The corners, lower left first and anticlockwise, of a rectangle given in the UCS.
testing::Matcher<const Json&> Corners(Point low, Point high, double degrees) {
    return Runs({low, Point{high.x, low.y}, high, Point{low.x, high.y}}, degrees);
}

testing::Matcher<const Json&> InsertAt(Point p, double degrees, double rotation) {
    const Point w = ToWorld(p, degrees);
    return AllOf(With("type", "INSERT"), With("at", NearPoint(w.x, w.y)),
                 With("rotation", testing::Truly([=](const Json& value) {
                          return std::abs(std::fmod(value.Number() - rotation - degrees + 720, 360)) < 1e-6;
                      })));
}

struct SheetGroup {
    int radio;
    double width;
    double margin;  // top, bottom and right; the binding margin is 25
    std::vector<std::pair<double, std::string>> pages;
};

// The built-in table of sheet sizes.
const std::vector<SheetGroup> kGroups = {
    {5131,
     841,
     10,
     {{1189, "A0"},
      {1338, "A0+1/8"},
      {1486, "A0+1/4"},
      {1635, "A0+3/8"},
      {1783, "A0+1/2"},
      {1932, "A0+5/8"},
      {2080, "A0+3/4"},
      {2230, "A0+7/8"},
      {2378, "A0+1"}}},
    {1031,
     594,
     10,
     {{841, "A1"},
      {1051, "A1+1/4"},
      {1261, "A1+1/2"},
      {1471, "A1+3/4"},
      {1682, "A1+1"},
      {1892, "A1+5/4"},
      {2102, "A1+3/2"}}},
    {1032,
     420,
     10,
     {{594, "A2"},
      {743, "A2+1/4"},
      {891, "A2+1/2"},
      {1041, "A2+3/4"},
      {1189, "A2+1"},
      {1338, "A2+5/4"},
      {1486, "A2+3/2"},
      {1635, "A2+7/4"},
      {1783, "A2+2"},
      {1932, "A2+9/4"},
      {2080, "A2+5/2"}}},
    {1033,
     297,
     5,
     {{420, "A3"},
      {630, "A3+1/2"},
      {841, "A3+1"},
      {1051, "A3+3/2"},
      {1261, "A3+2"},
      {1471, "A3+5/2"},
      {1682, "A3+3"},
      {1892, "A3+7/2"}}},
    {1034, 210, 5, {{297, "A4"}, {445, "A4+1/2"}, {594, "A4+1"}}},
};

constexpr double kBinding = 25;
constexpr double kLongBar = 180;  // the horizontal long title bar of the library, 30 high
constexpr double kLongBarHeight = 30;

// The settings of a first start's home, its sheet sizes read, after a custom sheet of 1000 by 700 was placed.
void PlaceOneCustomSize(const Desk& desk, FrameSettings& settings) {
    desk.Play("");
    ASSERT_TRUE(SetHomeDir(CString::FromUtf8(desk.HomeFile(""))));
    LoadTitleFrameXml(L"");
    ASSERT_TRUE(LoadFrameSettings(settings));
    settings.choice.lengthText = L"1000";
    settings.choice.widthText = L"700";
    ASSERT_TRUE(SaveFrameSettings(settings));
}

// The home's kyv.ini names an institute edition.
void MakeInstituteEdition(const Desk& desk) {
    desk.Play("");
    std::string ini = ReadFile(desk.HomeFile("SYS/kyv.ini"));
    const std::string edition = EncodeText(L"EName=Varnel建筑");
    ASSERT_NE(ini.find(edition), std::string::npos);
    ini.replace(ini.find(edition), edition.size(), EncodeText(L"EName=Varnel建筑院专版"));
    WriteFile(desk.HomeFile("SYS/kyv.ini"), ini);
}

}  // namespace

// Landscape frames get the standard title bar and the countersign bar; portrait ones the countersign bar, a long
// title bar that starts at the inner frame's left edge, its separator and the attachment bar. All at 1:50 in a UCS
// turned by 30 degrees, each lower left corner on a point of the UCS x axis.
TEST(TitleFrame, EverySizeInBothOrientationsWithEachBar) {
    constexpr double kScale = 50;
    constexpr double kTurn = 30;
    constexpr double kStep = 150000;
    std::string script = "UCS|Z|30|";
    struct Run {
        double x, y, margin;
        bool portrait;
        std::string name;
    };
    std::vector<Run> runs;
    for (const SheetGroup& group : kGroups)
        for (size_t page = 0; page < group.pages.size(); ++page)
            for (const bool portrait : {false, true}) {
                const auto& [length, name] = group.pages[page];
                const double place = static_cast<double>(runs.size()) * kStep;
                script +=
                    "TTitleFrame|:click " + std::to_string(group.radio) + "|:choose 5132 #" + std::to_string(page) +
                    (portrait ? "|:click 5133" : "|:click 5134") +
                    (portrait ? "|:check 5121 on|:check 5139 off|:check 5128 on" : "|:check 5121 off|:check 5120 on") +
                    "|:check 5122 on|:set 5129 50|:click 1|" + std::to_string(place) + ",0|";
                runs.push_back(
                    {portrait ? group.width : length, portrait ? length : group.width, group.margin, portrait, name});
            }
    const Desk desk;
    desk.Play(script + "SAVEAS|:file out.dxf|");
    const Json saved = SavedFrames(desk);
    const std::vector<Json>& model = saved["model"].Items();

    size_t next = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const double s = kScale;
        const double x0 = static_cast<double>(i) * kStep;
        const double c = run.margin;
        // Margins left, right, top and bottom; a portrait sheet has its binding margin at the top.
        const double left = run.portrait ? c : kBinding;
        const double top = run.portrait ? kBinding : c;
        const Point innerLow{x0 + s * left, s * c};
        const Point innerHigh{x0 + s * (run.x - c), s * (run.y - top)};
        const double innerWidth = innerHigh.x - innerLow.x;
        SCOPED_TRACE(run.name + (run.portrait ? " portrait" : " landscape"));
        ASSERT_LT(next + 4, model.size());
        EXPECT_THAT(model[next++], AllOf(Corners({x0, 0}, {x0 + s * run.x, s * run.y}, kTurn), With("width", 0)));
        EXPECT_THAT(model[next++], AllOf(Corners(innerLow, innerHigh, kTurn), With("width", s * 1.0)));
        const Point lowerRight{innerHigh.x, innerLow.y};
        if (!run.portrait) {
            EXPECT_THAT(model[next++], AllOf(InsertAt({innerLow.x, innerHigh.y}, kTurn, 90), With("size", "")));
            EXPECT_THAT(model[next++], AllOf(InsertAt(lowerRight, kTurn, 0), With("size", run.name.c_str()),
                                             With("scale", s), With("attributes", With("图号", "建施-1"))));
            continue;
        }
        const double separator = lowerRight.y + s * kLongBarHeight;
        EXPECT_THAT(model[next++],
                    AllOf(With("width", s * 0.8), Runs({{lowerRight.x, separator}, {innerLow.x, separator}}, kTurn)));
        EXPECT_THAT(model[next++], AllOf(InsertAt({innerHigh.x, innerHigh.y}, kTurn, 0), With("size", "")));
        EXPECT_THAT(model[next++], AllOf(InsertAt({lowerRight.x - (innerWidth - s * kLongBar), lowerRight.y}, kTurn, 0),
                                         With("size", run.name.c_str())));
        EXPECT_THAT(model[next++], AllOf(InsertAt(lowerRight, kTurn, 0), With("size", "")));
    }
    EXPECT_EQ(next, model.size());
}

// The size tag goes on the title bar that was inserted, never on another bar.
TEST(TitleFrame, WithoutATitleBarNothingIsTagged) {
    const Desk desk;
    desk.Play("TTitleFrame|:check 5120 off|:click 1|0,0|SAVEAS|:file out.dxf|");
    const Json saved = SavedFrames(desk);
    EXPECT_THAT(saved["model"].Items(),
                ElementsAre(With("type", "PL"), With("type", "PL"), AllOf(With("type", "INSERT"), With("size", ""))));
}

// Opening the dialog on a new drawing and leaving it changes nothing.
TEST(TitleFrame, LeavingTheDialogLeavesTheDrawingUnchanged) {
    EXPECT_THAT(Play("TTitleFrame|:esc|DBMOD|").transcript, HasSubstr("DBMOD = 0"));
}

TEST(TitleFrame, APaperSpaceFrameGoesToTheOriginOnZ) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TTitleFrame|:check 5138 on|:get 5129|:click 1|Z|"
        "TTitleFrame|:get 5138|:get 5129|:check 5138 off|:get 5129|:click 2|SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[5129] 1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5138] on\n[5129] 1\n[5129] 100\n"));
    const Json saved = SavedFrames(desk);
    EXPECT_THAT(saved["model"].Items(), IsEmpty());
    EXPECT_THAT(saved["paper"].Items(),
                ElementsAre(Corners({0, 0}, {594, 420}, 0), Corners({25, 10}, {584, 410}, 0),
                            InsertAt({25, 410}, 0, 90), AllOf(InsertAt({584, 10}, 0, 0), With("size", "A2"))));
}

// A frame drawn on a second layout lies wholly on it, its rectangles too; the first layout keeps the one drawn there.
TEST(TitleFrame, AFrameOnASecondLayoutLiesOnThatLayout) {
    const Desk desk;
    constexpr char kFrame[] = "TTitleFrame|:check 5138 on|:click 1|Z|";
    desk.Play(std::string("TILEMODE|0|") + kFrame + "LAYOUT|N|二层|LAYOUT|S|二层|" + kFrame +
              ":shot second.png|SAVEAS|:file out.dxf|");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for name in ("Model", "Layout1", "二层"):
    print(name, *sorted(e.dxftype() for e in doc.layout(name) if e.dxftype() != "VIEWPORT"))
)",
                        desk.Folder()),
              "Model\nLayout1 INSERT INSERT LWPOLYLINE LWPOLYLINE\n二层 INSERT INSERT LWPOLYLINE LWPOLYLINE\n");
}

// The title bar says what it is, in the attribute dialog and to other programs, and has a value for the designer.
TEST(TitleFrame, TheTitleBarIsNamedAfterItsLibraryEntry) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TTitleFrame|:check 5138 on|:click 1|Z|ATTEDIT|580,20|:get 1100|:set 1106 张华|:click 1|SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[1100] 标准标题栏\n"));
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('out.dxf')
bar = [e for e in doc.layout('Layout1').query('INSERT') if e.attribs][0]
print(doc.blocks.get(bar.dxf.name).block.dxf.description, bar.get_attrib_text('设计')))",
                        desk.Folder()),
              "标准标题栏 张华\n");
}

TEST(TitleFrame, LeavingTheDragRemovesTheFrame) {
    const Drawing d = Play("TTitleFrame|:click 1||:get 5135|:click 1|:esc|:get 5068|:click 2");
    EXPECT_THAT(d.transcript, HasSubstr("[5135] 594\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5068] 420\n"));
    EXPECT_THAT(d.entities, IsEmpty());
}

TEST(TitleFrame, AReadyMadeFrameTakesItsSizeFromTheLibrary) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TTitleFrame|:check 5123 on|:get 5135|:get 5068|:state 5131|:click 1|0,0|"
        "SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[5135] 594\n[5068] 420\n"));
    EXPECT_THAT(d.transcript, HasSubstr("disabled"));
    EXPECT_THAT(SavedFrames(desk)["model"].Items(),
                ElementsAre(AllOf(InsertAt({59400, 0}, 0, 0), With("size", "A2"), With("scale", 100))));
}

TEST(TitleFrame, AMetreDrawingTakesAThousandthOfTheScale) {
    const Desk desk;
    WriteMetreDrawing(desk);
    desk.Play("TTitleFrame|:click 1|0,0|SAVEAS|:file out.dxf|", "metres.dxf");
    EXPECT_THAT(SavedFrames(desk)["model"].Items().front(), Corners({0, 0}, {59.4, 42}, 0));
}

// What was placed last opens the dialog again, also after a restart; custom sizes keep the newest ten.
TEST(TitleFrame, SettingsAreRememberedAndCustomSizesKeepTen) {
    const Desk desk;
    desk.Play("TTitleFrame|:click 1031|:choose 5132 A1+1/2|:click 5133|:check 5121 on|:set 5129 200|:click 1|0,0|");
    const Drawing again = desk.Play(
        "TTitleFrame|:get 5135|:get 5068|:get 5133|:get 5121|:get 5120|:get 5132|"
        ":get 5129|:click 2");
    EXPECT_THAT(again.transcript,
                HasSubstr("[5135] 1261\n[5068] 594\n[5133] on\n[5121] on\n[5120] off\n[5132] A1+1/2\n[5129] 200\n"));

    std::string sizes;
    for (int i = 0; i <= 10; ++i)
        sizes += "TTitleFrame|:set 5135 1000|:set 5068 " + std::to_string(700 + i) + "|:click 1|" +
                 std::to_string(i * 200000) + ",0|";
    desk.Play(sizes);
    const Drawing listed = desk.Play("TTitleFrame|:items 5136|:get 5136|:click 2");
    EXPECT_THAT(listed.transcript, HasSubstr("1000*710|1000*709|1000*708|1000*707|1000*706|1000*705|1000*704|"
                                             "1000*703|1000*702|1000*701\n"));
    EXPECT_THAT(listed.transcript, HasSubstr("[5136] 1000*710\n"));
    // The same size again is not added; it becomes the current one.
    desk.Play("TTitleFrame|:choose 5136 1000*705|:click 1|0,0|");
    const std::string rows = RunPython(R"(
import dbfread
table = dbfread.DBF("home/SYS/DataStore.dbf", encoding="gbk")
names = table.field_names
found = {r[names[2]].strip(): r[names[3]].strip() for r in table if int(r[names[0]]) == 20}
print(found["$自定义图幅数"], found["$当前自定义图框"], found["$自定义图框0"], found["$自定义图框9"])
)",
                                       desk.Folder());
    EXPECT_EQ(rows, "10 5 1000*710 1000*701\n");
}

// A custom size longer than the table's field is known again by what the table kept of it: placed again and again,
// it does not push the other custom sizes off the list.
TEST(TitleFrame, ACustomSizeTooLongForTheTableTakesOnePlaceInTheList) {
    const Desk desk;
    FrameSettings settings;
    ASSERT_NO_FATAL_FAILURE(PlaceOneCustomSize(desk, settings));
    CString longLength;
    for (int i = 0; i < 199; ++i)
        longLength += L"1";
    for (int i = 0; i < 10; ++i) {
        settings.choice.lengthText = longLength;
        ASSERT_TRUE(SaveFrameSettings(settings));
        ASSERT_TRUE(LoadFrameSettings(settings));
    }
    ASSERT_EQ(settings.customSizes.size(), 2);
    EXPECT_EQ(settings.customSizes[1], L"1000*700");
}

// A remembered bar is its check, the first character of the value, and its item, what follows the first dash, or the
// whole value when there is none.
TEST(TitleFrame, ARememberedBarIsItsCheckAndItsItem) {
    struct Case {
        const wchar_t* remark;
        bool check;
        const wchar_t* item;
    };
    const Case cases[] = {{L"1-Titleframe(00000002)", true, L"Titleframe(00000002)"},
                          {L"0", false, L"0"},
                          {L"12-x", true, L"x"},
                          {L"0-a-b", false, L"a-b"}};
    const Desk desk;
    desk.Play("");
    ASSERT_TRUE(SetHomeDir(CString::FromUtf8(desk.HomeFile(""))));
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.remark).Utf8());
        {
            DbfTablePtr holder;
            DbfTable* table = holder.Open(CString::FromUtf8(desk.HomeFile("SYS/DataStore.dbf")));
            ASSERT_TRUE(table);
            ASSERT_TRUE(table->FindString(L"TypeValue", L"标准标题栏", false, true));
            table->BeginEdit();
            table->SetFieldValue(L"REMARK", CString(c.remark));
            table->EndEdit();
        }
        FrameSettings settings;
        ASSERT_TRUE(LoadFrameSettings(settings));
        EXPECT_EQ(settings.choice.standardTitle, c.check);
        EXPECT_EQ(settings.choice.standardTitleItem, c.item);
    }
}

// A standard sheet after a custom one: the custom sizes stay as they were and none is current.
TEST(TitleFrame, AStandardSheetLeavesTheCustomSizes) {
    const Desk desk;
    FrameSettings settings;
    ASSERT_NO_FATAL_FAILURE(PlaceOneCustomSize(desk, settings));
    settings.choice.lengthText = L"841";
    settings.choice.widthText = L"594";
    ASSERT_TRUE(SaveFrameSettings(settings));
    FrameSettings again;
    ASSERT_TRUE(LoadFrameSettings(again));
    EXPECT_EQ(again.customIndex, -1);
    EXPECT_EQ(again.customSizes, std::vector<CString>{L"1000*700"});
}

// A table cut short, without the rows of the custom sizes, gets them when a custom size is placed.
TEST(TitleFrame, ACustomSizeIsRememberedInATableWithoutItsRows) {
    const Desk desk;
    desk.Play("");
    std::string table = ReadFile(desk.HomeFile("SYS/DataStore.dbf"));
    const auto word = [&](int at) { return (table[at] & 0xFF) | (table[at + 1] & 0xFF) << 8; };
    // The last two rows are the count of custom sizes and the current one.
    const int rows = word(4) - 2;
    table.resize(word(8) + rows * word(10));
    table[4] = static_cast<char>(rows & 0xFF);
    table[5] = static_cast<char>(rows >> 8);
    WriteFile(desk.HomeFile("SYS/DataStore.dbf"), table);

    desk.Play("TTitleFrame|:set 5135 1000|:set 5068 700|:click 1|0,0|");
    const Drawing listed = desk.Play("TTitleFrame|:items 5136|:get 5136|:click 2");
    EXPECT_THAT(listed.transcript, HasSubstr("1000*700\n[5136] 1000*700\n"));
}

// A table whose field of the values is damaged is refused: the dialog keeps its own values rather than empty ones.
TEST(TitleFrame, ATableWithoutTheFieldOfTheValuesIsRefused) {
    const Desk desk;
    desk.Play("");
    std::string table = ReadFile(desk.HomeFile("SYS/DataStore.dbf"));
    const auto remark = table.find("REMARK");
    ASSERT_NE(remark, std::string::npos);
    table.replace(remark, 6, "REMARQ");
    WriteFile(desk.HomeFile("SYS/DataStore.dbf"), table);

    const Drawing opened = desk.Play("TTitleFrame|:get 5135|:get 5068|:click 2");
    EXPECT_THAT(opened.transcript, HasSubstr("[5135] 594\n[5068] 420\n"));
    EXPECT_THAT(opened.transcript, HasSubstr("DataStore.dbf失败"));
}

// A table whose keys or values are in a field of a damaged type, which reads but takes no text, is refused too: a
// custom size saved there would not load back.
TEST(TitleFrame, ATableWhoseRowsCannotBeWrittenIsRefused) {
    for (const char* field : {"TypeValue", "REMARK"}) {
        const Desk desk;
        desk.Play("");
        std::string table = ReadFile(desk.HomeFile("SYS/DataStore.dbf"));
        const auto name = table.find(field);
        ASSERT_NE(name, std::string::npos);
        // The type byte follows the name's 11.
        table[name + 11] = '3';
        WriteFile(desk.HomeFile("SYS/DataStore.dbf"), table);

        const Drawing placed = desk.Play("TTitleFrame|:set 5135 1000|:set 5068 700|:click 1|0,0|");
        EXPECT_THAT(placed.transcript, HasSubstr("DataStore.dbf失败")) << field;
        const Drawing opened = desk.Play("TTitleFrame|:get 5135|:get 5068|:items 5136|:click 2");
        EXPECT_THAT(opened.transcript, HasSubstr("[5135] 594\n[5068] 420\n")) << field;
        EXPECT_THAT(opened.transcript, HasSubstr("[5136] \n")) << field;
    }
}

// A damaged count of custom sizes reads the ten that the list keeps, and no more.
TEST(TitleFrame, AHugeCountOfCustomSizesReadsTen) {
    const Desk desk;
    desk.Play("");
    std::string table = ReadFile(desk.HomeFile("SYS/DataStore.dbf"));
    const auto count = table.find(EncodeText(L"$自定义图幅数"));
    ASSERT_NE(count, std::string::npos);
    // The remark follows the key's field of 64.
    table.replace(count + 64, 10, "2000000000");
    WriteFile(desk.HomeFile("SYS/DataStore.dbf"), table);

    const Drawing opened = desk.Play("TTitleFrame|:items 5136|:click 2");
    EXPECT_THAT(opened.transcript, HasSubstr("[5136] \n"));
}

// Sizes from the home's ttitleframe.xml: a size button without a group stays disabled, also after a ready-made frame
// was switched off, and a lengthened page of a group names the frame.
TEST(TitleFrame, SizesComeFromTheFileInTheHome) {
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/ttitleframe.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<FRAMES>
  <GROUP name="B0" idx="1" width="700"><PAGE name="B0" length="1000"/><PAGE name="B0+1/2" length="1500"/></GROUP>
  <GROUP name="B1" idx="2" width="500"><PAGE name="B1" length="700"/></GROUP>
  <GROUP name="B2" idx="3" width="350"/>
</FRAMES>)");
    const Drawing d = desk.Play(
        "TTitleFrame|:check 5123 on|:check 5123 off|:state 1033|:state 1034|:state 1032|:click 5131|"
        ":choose 5132 B0+1/2|:get 5135|:get 5068|:click 1|0,0|SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[1033] disabled\n[1034] disabled\n[1032] enabled\n[5135] 1500\n[5068] 700\n"));
    const Json saved = SavedFrames(desk);
    const std::vector<Json>& model = saved["model"].Items();
    ASSERT_FALSE(model.empty());
    EXPECT_THAT(model.front(), Corners({0, 0}, {150000, 70000}, 0));
    EXPECT_THAT(model, Contains(With("size", "B0+1/2")));
}

// An institute edition's sets: the standard title bar and 右对齐 are theirs to give, and a set without a horizontal
// long title bar allows no portrait sheet, so choosing it turns a portrait sheet to landscape with the set's upright
// bar along the right edge.
TEST(TitleFrame, AnInstituteSetGivesTheLongTitleBarAndTheOrientations) {
    const Desk desk;
    MakeInstituteEdition(desk);
    WriteFile(desk.HomeFile("SYS/TSpecialtyOffice.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<Varnel专版 version="1">
  <院别 name="一所">
    <通长标题栏 dwb="Titleframe"><横栏 breadth="2" longtitle="00000003"/><竖栏 breadth="2" longtitle="00000004"/></通长标题栏>
  </院别>
  <院别 name="二所">
    <通长标题栏 dwb="Titleframe"><竖栏 breadth="2" longtitle="00000004"/></通长标题栏>
  </院别>
</Varnel专版>)");
    const Drawing d = desk.Play(
        "TTitleFrame|:items 5370|:state 5120|:state 5139|:state 5133|:click 5133|:check 5121 on|"
        ":choose 5370 二所|:get 5134|:state 5133|:click 1|0,0|SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[5370] 一所|二所\n[5120] disabled\n[5139] disabled\n[5133] enabled\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5134] on\n[5133] disabled\n"));
    const Json saved = SavedFrames(desk);
    const std::vector<Json>& model = saved["model"].Items();
    ASSERT_EQ(model.size(), 5u);
    EXPECT_THAT(model[0], Corners({0, 0}, {59400, 42000}, 0));
    const std::vector<Json>& separator = model[2]["points"].Items();
    ASSERT_EQ(separator.size(), 2u);
    EXPECT_EQ(separator[0][0].Number(), separator[1][0].Number());  // upright, along the bar
    EXPECT_THAT(model[4],
                AllOf(With("name", "$Titleframe$00000004"), With("size", "A2"), InsertAt({58400, 1000}, 0, 0)));
}

// A library block that only wraps another block is placed as that block's content; one that holds more is placed as
// it is.
TEST(TitleFrame, ABarThatOnlyWrapsABlockIsUnwrapped) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.blocks.new("INNER").add_line((-100, 0), (0, 0))
doc.blocks.new("$Titleframe$00000001").add_blockref("INNER", (0, 0))
sign = doc.blocks.new("$Titleframe$00000005")
sign.add_blockref("INNER", (0, 0))
sign.add_line((0, 0), (0, 50))
doc.saveas("wrapped.dxf")
)",
              desk.Folder());
    desk.Play("TTitleFrame|:check 5122 on|:check 5120 on|:click 1|0,0|SAVEAS|:file out.dxf|", "wrapped.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for name in ("$Titleframe$00000001", "$Titleframe$00000005"):
    print(*sorted(e.dxftype() for e in doc.blocks.get(name)))
)",
                        desk.Folder()),
              "LINE\nINSERT LINE\n");
}

// The switches of an institute file hold also when it lists no set: a countersign bar it forbids is not drawn though
// its box is checked, and the inner frame takes the width of the size, unless the file gives more than five widths.
// Another edition does not read the file at all.
TEST(TitleFrame, AnInstituteFileWithoutSetsStillSwitchesTheFrame) {
    constexpr char kForbidding[] =
        R"(<会签栏 ticket="0"/><图框线宽 A0="1.4" A1="1.4" A2="2.0" A3="0.7" A4="0.7"/><院别 name="一所"/>)";
    struct Case {
        bool institute;
        const char* elements;
        double innerWidth;  // at the default 1:100
        size_t bars;
    };
    const Case cases[] = {
        {true, R"(<会签栏 ticket="0"/><图框线宽 A0="1.4" A1="1.4" A2="2.0" A3="0.7" A4="0.7"/>)", 200, 1},
        {true,
         R"(<图框线宽 A0="1.4" A1="1.4" A2="2.0" A3="0.7" A4="0.7"/><图框线宽 A0="1" A1="1" A2="3" A3="1" A4="1"/>)",
         100, 2},
        {false, kForbidding, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        const Desk desk;
        if (c.institute)
            MakeInstituteEdition(desk);
        else
            desk.Play("");
        WriteFile(desk.HomeFile("SYS/TSpecialtyOffice.xml"),
                  std::string(R"(<?xml version="1.0" encoding="UTF-8"?><Varnel专版 version="1">)") + c.elements +
                      "</Varnel专版>");
        const Drawing d = desk.Play(
            "TTitleFrame|:state 5370|:click 1032|:check 5120 on|:check 5122 on|:click 1|0,0|SAVEAS|:file out.dxf|");
        EXPECT_THAT(d.transcript, HasSubstr("[5370] hidden\n"));
        const Json saved = SavedFrames(desk);
        const std::vector<Json>& model = saved["model"].Items();
        ASSERT_EQ(model.size(), 2 + c.bars);
        EXPECT_THAT(model[1], AllOf(Corners({2500, 1000}, {58400, 41000}, 0), With("width", c.innerWidth)));
    }
}
