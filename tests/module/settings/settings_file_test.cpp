// TOptions' 导出, 导入 and 恢复默认: a settings file carries the drawing's settings and the dictionary to another home,
// takes over only what is ticked, and a file that does not read changes nothing.
#include <sstream>
#include <tuple>

#include "support/script.h"

namespace {

std::string WithoutReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The text with its one occurrence of `from` replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Option(const std::string& name, const std::string& value) {
    return "<选项 name=\"" + name + "\">" + value + "</选项>";
}

std::string ExportTo(const std::string& path) {
    return "TOptions|:click 5198|:file " + path + "|:click 2|";
}

// Imports what `ticks` ticks in the import dialog, after clearing what the tab in front ticked.
std::string ImportFrom(const std::string& path, const std::string& ticks) {
    return "TOptions|:click 5189|:file " + path + "|:check 5441 Varnel软件设置 off|" + ticks + ":click 1|:click 1|";
}

std::string Tick(const std::string& path) {
    return ":check 5441 Varnel软件设置" + (path.empty() ? "" : " " + path) + " on|";
}

// The settings of a fresh home, as shipped, which a first start puts there.
std::string Defaults(const Desk& desk) {
    desk.Play("");
    return WithoutReturns(ReadFile(desk.HomeFile("SYS/TOptionsDef.xml")));
}

}  // namespace

TEST(SettingsFile, ExportedSettingsImportedElsewhereExportTheSameBytes) {
    const Desk from;
    // The toolbar, a shortcut key and an alias category of another user's, then the drawing's settings by hand.
    std::string custom = Replaced(Defaults(from), "<选项 name=\"工具条\">绘制墙体 门窗 标准柱 搜索房间</选项>",
                                  "<选项 name=\"工具条\">门窗 绘制墙体</选项>");
    custom = Replaced(custom, ">1 2 3 4 5<", ">w 2 3 4 5<");
    custom = Replaced(custom, "<目录 name=\"普通快捷键\">",
                      "<目录 name=\"普通快捷键\"><选项 name=\"我的\" cmdname=\"TWALL\" comment=\"绘制墙体\">WW</选项>");
    WriteFile(from.File("custom.xml"), custom);
    from.Play(ImportFrom(from.File("custom.xml"), Tick("自定义")) +
              "TOptions|:set 5445 2.75|:choose 1010 #2|:set 1009 3.3|:choose 56436 #3|:check 1166 on|:choose 56396 #2|"
              ":choose 56405 显示编号和名称|:choose 5424 加粗填充|:check 1112 on|:cell 1059 4 1 SOLID|"
              ":choose 5424 高级选项|:cell 1059 1 1 4|:click 1|" +
              ExportTo(from.File("a.xml")));
    const std::string exported = ReadFile(from.File("a.xml"));
    // Two digits would have made it 2.8, and the linear precision the metres 3.
    EXPECT_THAT(exported, HasSubstr(Option("三角形标高符号高度", "2.75")));
    EXPECT_THAT(exported, HasSubstr(Option("当前层高", "3.3")));
    EXPECT_THAT(exported, HasSubstr(Option("当前比例", "0.1")));
    EXPECT_THAT(exported, HasSubstr(">SHOWALL<"));
    EXPECT_THAT(exported, HasSubstr("<选项 name=\"工具条\">门窗 绘制墙体</选项>"));
    EXPECT_THAT(exported, HasSubstr("<选项 name=\"我的\" cmdname=\"TWALL\" comment=\"绘制墙体\">WW</选项>"));
    EXPECT_THAT(exported, HasSubstr(">w 2 3 4 5<"));
    EXPECT_NE(exported, Defaults(from));

    const Desk to;
    WriteFile(to.File("a.xml"), exported);
    // The imported key works at once.
    const Drawing d = to.Play(ImportFrom(to.File("a.xml"), Tick("")) + ExportTo(to.File("b.xml")) + "w|0,0|3000,0||");
    EXPECT_EQ(ReadFile(to.File("b.xml")), exported);
    EXPECT_THAT(d.Walls(), SizeIs(1));
}

TEST(SettingsFile, OneTickedOptionChangesThatSettingOnly) {
    const std::string height = Option("当前层高", "3000");
    const std::string area = "<选项 name=\"标注面积\" comment=\"是否标注面积\" options=\"是 否 \">是</选项>";
    const std::string noArea = Replaced(area, ">是<", ">否<");
    const std::string unit = "<选项 name=\"绘图单位\" options=\"mm M\">mm</选项>";
    const std::string color = "颜色号\">1</选项>";
    const struct {
        std::string setup, tick;
        std::string from, to;  // in the export after the import; unchanged when empty
    } cases[] = {
        {"", "图形设置 基本设定 当前层高", height, Option("当前层高", "3300")},
        // The room options keep the bits of the drawing that they do not name: 显示编号和名称 stays.
        {"TOptions|:choose 56405 显示编号和名称|:click 1|", "图形设置 基本设定 标注面积", area, noArea},
        // A unit that is no entry changes nothing, as an unknown entry of any other option.
        {"", "图形设置 基本设定 绘图单位", "", ""},
        {"", "高级选项 墙体 墙基线颜色号", color, "颜色号\">5</选项>"},
    };
    for (const auto& c : cases) {
        const Desk desk;
        // Every option above differs in the file from the drawing, and so does one that is never ticked.
        std::string file = Replaced(Defaults(desk), height, Option("当前层高", "3300"));
        file = Replaced(file, area, noArea);
        file = Replaced(file, unit, Replaced(unit, ">mm<", ">cm<"));
        file = Replaced(file, color, "颜色号\">5</选项>");
        file = Replaced(file, Option("三角形标高符号高度", "3"), Option("三角形标高符号高度", "9"));
        WriteFile(desk.File("in.xml"), file);

        desk.Play(c.setup + ExportTo(desk.File("before.xml")) + ImportFrom(desk.File("in.xml"), Tick(c.tick)) +
                  ExportTo(desk.File("after.xml")));
        const std::string before = ReadFile(desk.File("before.xml"));
        EXPECT_EQ(ReadFile(desk.File("after.xml")), c.from.empty() ? before : Replaced(before, c.from, c.to)) << c.tick;
    }
}

// As a value beyond what the option's field takes.
TEST(SettingsFile, ATextThatIsNoNumberOrNoColourChangesNothing) {
    const Desk desk;
    const std::string defaults = Defaults(desk);
    std::string file = defaults;
    // The first option of each name, in the first material for those of the fill.
    for (const auto& [name, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"文字距离基线系数", "abc"},
             {"引出文字距基线末端距离", ""},
             {"三角形标高符号高度", "1e999"},
             {"圆点标高符号直径", "-2"},
             {"标高符号十字线长", "1e12"},
             {"当前比例", "1e12"},
             {"当前层高", "1e308"},
             {"房间面积标注小数位数设置", "two"},
             {"填充颜色", "99999"},
             {"标准填充色", "-1"},
             {"标准线宽", "wide"},
             {"详图线宽", "-0.5"},
             {"墙基线颜色号", "abc"},
             {"拖动步长", "-"},
             {"模型空间线型比例", "1e9"},
         }) {
        const size_t at = file.find("<选项 name=\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        const size_t from = file.find('>', at) + 1;
        file.replace(from, file.find('<', from) - from, text);
    }
    WriteFile(desk.File("foreign.xml"), file);
    desk.Play(ImportFrom(desk.File("foreign.xml"), Tick("")) + ExportTo(desk.File("after.xml")));
    EXPECT_EQ(WithoutReturns(ReadFile(desk.File("after.xml"))), defaults);
}

// Each option of 基本设定 changed in a file reaches the drawing of another home, which exports it again.
TEST(SettingsFile, EachBasicOptionReachesTheDrawing) {
    // Each line: the option, its text in the defaults, its text in the file, and the text that the export writes when
    // it is another. 是否保留老版本绘制样式, which follows 圆圈文字显示样式 in the file, makes that the old circles.
    const std::string table = R"(当前比例 100 50
当前层高 3000 2800
显示模式 AUTO 3D
剖断样式 双剖断 单剖断
凸窗挡板和门窗套是否有保温 是 否
编号 是 否
房间面积标注小数位数设置 2 12 8
弧长标注 新标准 旧标准
标注单位 mm M
文字距离基线系数 0.3 0.5
引出文字距基线末端距离 0.3 0.25
圆点标高符号直径 2 2.5
三角形标高符号高度 3 2.5
标高符号十字线长 3 4
圆圈文字显示样式 不出圈文字 可出圈文字 旧圆圈文字
轴号文字显示样式 不出圈文字 可出圈文字
编号名称显示模式 仅显示名称 不显示编号和名称
标注面积 是 否
面积单位 否 是)";
    struct Change {
        std::string option, from, to, exported;
    };
    std::vector<Change> changes;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        Change c;
        std::istringstream(line) >> c.option >> c.from >> c.to >> c.exported;
        if (c.exported.empty()) c.exported = c.to;
        changes.push_back(c);
    }
    ASSERT_THAT(changes, SizeIs(19));
    const auto value = [](const std::string& text) { return ">" + text; };

    const Desk desk;
    std::string file = Defaults(desk);
    for (const auto& c : changes) {
        const size_t at = file.find("name=\"" + c.option + "\"");
        ASSERT_NE(at, std::string::npos) << c.option;
        const size_t text = file.find(value(c.from) + "<", at);
        ASSERT_NE(text, std::string::npos) << c.option;
        file.replace(text, value(c.from).size(), value(c.to));
    }
    // Written by older programs only.
    file = Replaced(file, "<选项 name=\"轴号文字显示样式\"",
                    "<选项 name=\"是否保留老版本绘制样式\" options=\"是 否\">是</选项><选项 name=\"轴号文字显示样式\"");
    WriteFile(desk.File("in.xml"), file);
    desk.Play(ImportFrom(desk.File("in.xml"), Tick("图形设置 基本设定")) + ExportTo(desk.File("after.xml")));
    const std::string exported = WithoutReturns(ReadFile(desk.File("after.xml")));
    for (const auto& c : changes) {
        const size_t at = exported.find("name=\"" + c.option + "\"");
        ASSERT_NE(at, std::string::npos) << c.option;
        EXPECT_EQ(exported.substr(exported.find('>', at) + 1, c.exported.size() + 1), c.exported + "<") << c.option;
    }

    // Metres for the drawing are metres for the annotation too, whatever the file says of it.
    const Desk metres;
    WriteFile(metres.File("in.xml"), Replaced(Defaults(metres), "<选项 name=\"绘图单位\" options=\"mm M\">mm<",
                                              "<选项 name=\"绘图单位\" options=\"mm M\">M<"));
    metres.Play(ImportFrom(metres.File("in.xml"), Tick("图形设置 基本设定")) + ExportTo(metres.File("after.xml")) +
                "SAVEAS|:file " + metres.File("x.dxf") + "|");
    const std::string inMetres = ReadFile(metres.File("after.xml"));
    EXPECT_THAT(inMetres, HasSubstr("<选项 name=\"绘图单位\" options=\"mm M\">M<"));
    EXPECT_THAT(inMetres, HasSubstr("只对尺寸、坐标标注有效\" options=\"mm M\">M<"));
    // The header says metres too, which scales the drawing when it is inserted into another.
    std::istringstream dxf(WithoutReturns(ReadFile(metres.File("x.dxf"))));
    std::string line, code, units;
    while (std::getline(dxf, line) && line != "$INSUNITS") {
    }
    std::getline(dxf, code);
    std::getline(dxf, units);
    EXPECT_EQ(units, "6");
}

// The scale counts drawing units to a paper millimetre: a unit taken alone carries it along, as the page's unit list
// does, and one taken with the file's scale leaves that scale as the file gives it. A scale that the drawing refuses
// is not given. The floor height stays, as on the page: TUnionScale converts lengths.
TEST(SettingsFile, AUnitTakenWithoutTheScaleCarriesTheScaleAlong) {
    const std::string unit = "<选项 name=\"绘图单位\" options=\"mm M\">";
    const std::string both = Tick("图形设置 基本设定 绘图单位") + Tick("图形设置 基本设定 当前比例");
    const struct {
        std::string ticks, fileScale, scale;
    } cases[] = {
        {Tick("图形设置 基本设定 绘图单位"), "100", "0.1"},
        {both, "100", "100"},
        {both, "250", "250"},
        {both, "abc", "0.1"},
        {both, "0", "0.1"},
        {both, "1e12", "0.1"},
    };
    for (const auto& c : cases) {
        const Desk desk;
        WriteFile(desk.File("metres.xml"), Replaced(Replaced(Defaults(desk), unit + "mm<", unit + "M<"),
                                                    Option("当前比例", "100"), Option("当前比例", c.fileScale)));
        WriteFile(desk.File("millimetres.xml"), Defaults(desk));
        desk.Play(ImportFrom(desk.File("metres.xml"), c.ticks) + ExportTo(desk.File("metres-out.xml")) +
                  ImportFrom(desk.File("millimetres.xml"), c.ticks) + ExportTo(desk.File("back.xml")));
        const std::string metres = ReadFile(desk.File("metres-out.xml"));
        EXPECT_THAT(metres, HasSubstr(unit + "M<")) << c.ticks;
        EXPECT_THAT(metres, HasSubstr(Option("当前比例", c.scale))) << c.fileScale;
        EXPECT_THAT(metres, HasSubstr(Option("当前层高", "3000"))) << c.fileScale;
        EXPECT_THAT(ReadFile(desk.File("back.xml")), HasSubstr(Option("当前比例", "100"))) << c.fileScale;
    }
}

// 操作配置 comes from other programs' files; no export writes it.
TEST(SettingsFile, TheOperationOptionsRoundDraggedWallsToTheirStep) {
    const Desk desk;
    WriteFile(desk.File("operations.xml"),
              "<目录 name=\"Varnel软件设置\"><目录 name=\"自定义\"><目录 name=\"操作配置\">"
              "<选项 name=\"动态拖动绘制时使用模数\" options=\"是 否\">是</选项>" +
                  Option("墙体", "250") + Option("墙体", "1e9") + Option("门窗", "abc") + "</目录></目录></目录>");
    const Drawing d = desk.Play(ImportFrom(desk.File("operations.xml"), Tick("")) + "TWALL|0,0|1234,0||");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    EXPECT_EQ(d.Walls()[0]["end"].Items()[0].Number(), 1250);
}

TEST(SettingsFile, RestoredDefaultsAreWhatAFreshHomeExports) {
    const Desk desk;
    const std::string defaults = Defaults(desk);
    desk.Play(ExportTo(desk.File("fresh.xml")));
    EXPECT_EQ(ReadFile(desk.File("fresh.xml")), defaults);

    desk.Play(
        "TOptions|:set 1009 3300|:choose 56436 #0|:choose 5424 加粗填充|:check 1113 on|:choose 5424 高级选项|"
        ":cell 1059 1 1 4|:click 1|TOptions|:click 5425|:check 5441 Varnel软件设置 on|:click 1|:click 1|" +
        ExportTo(desk.File("restored.xml")));
    EXPECT_EQ(ReadFile(desk.File("restored.xml")), defaults);
}

TEST(SettingsFile, TheTreeTicksWhatLiesBelowAndShowsWhatIsPartlyTicked) {
    const Desk desk;
    const auto select = [](const std::string& path) { return ":choose 5441 Varnel软件设置 " + path + "|"; };
    const Drawing d =
        desk.Play(ExportTo(desk.File("before.xml")) + "TOptions|:choose 5424 加粗填充|:click 5189|:file " +
                  desk.File("before.xml") + "|:items 5441|" +
                  ":check 5441 Varnel软件设置 图形设置 墙柱加粗填充 墙柱材料 钢柱 详图线宽 off|:items 5441|" +
                  select("高级选项 墙体") + ":get 5456|" + select("图形设置 墙柱加粗填充 墙柱材料 钢柱") +
                  ":get 5456|" + select("图形设置 基本设定 标注单位") + ":get 5456|" + select("图形设置") +
                  ":key 5441 space|:items 5441|:click 2|:click 1|");
    // The section of the tab in front starts ticked; the folders above it are partly ticked.
    EXPECT_THAT(d.transcript, HasSubstr("[5441] Varnel软件设置=part(图形设置=part(基本设定=off("));
    EXPECT_THAT(d.transcript, HasSubstr("|墙柱加粗填充=on(加粗=on|"));
    EXPECT_THAT(d.transcript, HasSubstr("|钢柱=on(标准填充样式=on|"));
    EXPECT_THAT(d.transcript, HasSubstr("|墙柱加粗填充=part(加粗=on|"));
    EXPECT_THAT(d.transcript, HasSubstr("|钢柱=part(标准填充样式=on|"));
    // Space on a partly ticked folder ticks all of it.
    EXPECT_THAT(d.transcript, HasSubstr("[5441] Varnel软件设置=part(图形设置=on(基本设定=on("));
    // 默认字高 is never offered.
    EXPECT_THAT(d.transcript, HasSubstr("|编号=off)|房间=off("));
    EXPECT_THAT(d.transcript, HasSubstr("[5456] 功能:墙的画法和绘制\\n\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5456] 目录:钢柱\\n\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5456] 功能:只对尺寸、坐标标注有效\\n选项:mm M\\n\\n值:mm\\n\n"));
}

TEST(SettingsFile, AFileThatDoesNotReadChangesNothing) {
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<目录 name=\"Varnel软件设置\">\n<选项 name=\"当前层高\">3300</目录>\n",
         "不是有效的 XML 文档：第 3 行，结束标记与开始标记不配对"},
        {"", "不是有效的 XML 文档：第 1 行，没有根元素"},
        {"<目录 name=\"其他设置\"><目录 name=\"图形设置\"/></目录>", "[box] 该文件不是Varnel设置文件"},
    };
    for (const auto& c : cases) {
        const Desk desk;
        WriteFile(desk.File("in.xml"), c.bytes);
        const Drawing d = desk.Play(ExportTo(desk.File("before.xml")) + "TOptions|:click 5189|:file " +
                                    desk.File("in.xml") + "|:click 1|" + ExportTo(desk.File("after.xml")));
        EXPECT_THAT(d.transcript, HasSubstr(c.message));
        if (c.bytes.starts_with("<?xml") || c.bytes.empty()) {
            EXPECT_THAT(d.transcript, HasSubstr("[box] 文件 \"" + desk.File("in.xml") + "\""));
        }
        EXPECT_EQ(ReadFile(desk.File("after.xml")), ReadFile(desk.File("before.xml")));
        EXPECT_EQ(ReadFile(desk.File("in.xml")), c.bytes);
    }
    // A file that cannot be written is reported, not taken for written.
    const Desk desk;
    const Drawing d = desk.Play(ExportTo(desk.File("missing/a.xml")));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 无法写入文件 " + desk.File("missing/a.xml")));
}

// From TOptions, whose page saves the dictionary again, and from TCustomize, which has no page of it.
TEST(SettingsFile, AnImportedDictionaryValueReachesItsReaderAtOnce) {
    const auto fromCustomize = [](const std::string& path) {
        return "TCustomize|:click sheet 5189|:file " + path + "|:check 5441 Varnel软件设置 off|" + Tick("高级选项") +
               ":click 1|:click 1|";
    };
    for (const bool customize : {false, true}) {
        const Desk desk;
        const std::string file = desk.File("in.xml");
        WriteFile(file, Replaced(Defaults(desk), "颜色号\">1</选项>", "颜色号\">6</选项>"));
        const std::string import = customize ? fromCustomize(file) : ImportFrom(file, Tick("高级选项"));
        const Drawing d = desk.Play("TWALL|0,0|6000,0|||TogWallBase|" + import + "EXPLODE|3000,0||");
        std::vector<int> colors;
        for (const Json& line : d.OfType("LINE"))
            colors.push_back(int(line["color"].Number()));
        EXPECT_THAT(colors, Contains(6)) << import;
    }
}

TEST(SettingsFile, ShortcutListsOfDifferentLengthsAreToldAndTheShorterIsKept) {
    const Desk desk;
    const std::string keys = Replaced(Defaults(desk), ">1 2 3 4 5<", ">1 2 3 4 5 6<");
    WriteFile(desk.File("in.xml"), Replaced(keys, "cmdname=\"TWALL TOpening TInsColu TUpdSpace TObjEdit\"",
                                            "cmdname=\"TWALL TOpening TInsColu TUpdSpace\""));
    const Drawing d = desk.Play(ImportFrom(desk.File("in.xml"), Tick("自定义 快捷键 一键快捷")));
    EXPECT_THAT(d.transcript, HasSubstr("[box] XML文件数据错误，请仔细检查读取结果！"));
    const std::string saved = ReadFile(desk.HomeFile("SYS/KeyMap.txt"));
    EXPECT_THAT(saved, HasSubstr("4 TUpdSpace"));
    EXPECT_THAT(saved, Not(HasSubstr("TObjEdit")));
}

namespace {

std::string YesNoOption(const std::string& name, const char* value) {
    return "<选项 name=\"" + name + "\" options=\"是 否\">" + value + "</选项>";
}

std::string MenuState(const std::string& value, const std::string& slowClick = "慢击右键&amp;250") {
    return "<选项 name=\"空选时右键状态\" options=\"右键 ctrl+右键 " + slowClick + "\">" + value + "</选项>";
}

std::string Folder(const std::string& name, const std::string& inner) {
    return "<目录 name=\"" + name + "\">" + inner + "</目录>";
}

// A settings file of the customisation alone, its sections as given.
std::string Customisation(const std::string& sections) {
    return Folder("Varnel软件设置", Folder("自定义", sections));
}

// Whether the user's settings hold these values of the window's look, as the program saved them.
void ExpectSaved(const Desk& desk, const std::vector<std::string>& values, const std::string& context) {
    std::vector<std::string> saved;
    std::istringstream lines(ReadFile(desk.HomeFile("settings.txt")));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Varnel\\Interface\\") || line.starts_with("Varnel\\ScreenMenu\\"))
            saved.push_back(line.substr(line.rfind('\\') + 1, line.find_last_not_of('\r') - line.rfind('\\')));
    EXPECT_THAT(saved, testing::IsSupersetOf(values)) << context;
}

}  // namespace

// Every option of 基本设置, 屏幕菜单 and 快捷键 by its name, each different from the shipped value.
TEST(SettingsFile, TheCustomisationOptionsSetTheWindowsSettings) {
    const std::string file = Customisation(
        Folder(
            "基本设置",
            Folder("界面设置", YesNoOption("启用文档标签", "否") + YesNoOption("启动时显示平台界面", "否")) +
                Folder("在位编辑", Option("字体颜色", "255") + Option("背景颜色", "65280") + Option("字体高度", "24")) +
                YesNoOption("启用Varnel右键快捷菜单", "是") + MenuState("慢击右键&amp;800", "慢击右键&amp;800") +
                YesNoOption("启用放大缩小热键", "否") + YesNoOption("自动恢复十字光标", "是")) +
        Folder("屏幕菜单",
               YesNoOption("显示Varnel屏幕菜单", "否") + Option("菜单行高", "32") +
                   Folder("菜单风格", "<选项 name=\"设置菜单风格\" options=\"折叠风格 推拉风格\">推拉风格</选项>" +
                                          YesNoOption("屏幕高度设置", "否") +
                                          YesNoOption("自动展开第一个子菜单目录", "否")) +
                   Folder("背景颜色", Option("第一层", "1") + Option("第二层", "2") + Option("第三层", "3") +
                                          Option("第四层", "4"))) +
        Folder("快捷键", YesNoOption("启用快捷键", "否")));
    const Desk desk;
    WriteFile(desk.File("in.xml"), file);
    desk.Play(ImportFrom(desk.File("in.xml"), Tick("")));
    ExpectSaved(desk,
                {"DwgTabBar=0", "InPlaceText=255", "InPlaceGround=65280", "InPlaceFontHeight=24", "SpeedMenu=3",
                 "RBtnMenuTime=800", "ZoomKey=0", "AutoFocus=1", "Shown=0", "RowHeight=32", "LimitHeight=1",
                 "ScrollBar=0", "OpenFirst=0", "Color1=1", "Color2=2", "Color3=3", "Color4=4", "EnableShortCut=0"},
                "");
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/kyv.ini")), HasSubstr("ShowStartDlg=0"));
}

TEST(SettingsFile, TheRightClickMenuTakesTheLastOptionThatNamesIt) {
    const struct {
        std::string sections;
        std::vector<std::string> saved;
    } cases[] = {
        // The text that a menu which is off writes.
        {Folder("基本设置", MenuState("这里随便写点内容，只要和另外三个内容不一样就行")), {"SpeedMenu=0"}},
        {Folder("基本设置", YesNoOption("启用Varnel右键快捷菜单", "否") + MenuState("右键")), {"SpeedMenu=1"}},
        {Folder("基本设置", MenuState("ctrl+右键") + YesNoOption("启用Varnel右键快捷菜单", "否")), {"SpeedMenu=0"}},
        // A slow click of another time than its entry's is none of the entries.
        {Folder("基本设置", MenuState("慢击右键&amp;300", "慢击右键&amp;300")), {"SpeedMenu=3", "RBtnMenuTime=300"}},
        {Folder("基本设置", MenuState("慢击右键&amp;400", "慢击右键&amp;300")), {"SpeedMenu=0", "RBtnMenuTime=250"}},
        // 操作配置 comes after 基本设置, and 基本界面 counts only without 基本设置.
        {Folder("基本设置", YesNoOption("启用放大缩小热键", "否")) +
             Folder("操作配置", YesNoOption("启用放大缩小热键", "是") + MenuState("ctrl+右键")),
         {"ZoomKey=1", "SpeedMenu=2"}},
        {Folder("基本界面", YesNoOption("自动恢复十字光标", "是")) +
             Folder("基本设置", YesNoOption("启用放大缩小热键", "否")),
         {"ZoomKey=0", "AutoFocus=0"}},
        {Folder("基本界面", YesNoOption("自动恢复十字光标", "是")), {"AutoFocus=1"}},
    };
    for (const auto& c : cases) {
        const Desk desk;
        WriteFile(desk.File("in.xml"), Customisation(c.sections));
        desk.Play(ImportFrom(desk.File("in.xml"), Tick("")));
        ExpectSaved(desk, c.saved, c.sections);
    }
}

// The settings of symbols that no command draws yet stay in the dictionary, also for a user file saved before they
// came, and travel with the settings file.
TEST(SettingsFile, TheSymbolSettingsReachAnOlderUserFileAndTravel) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/config.ini"),
              "\xEF\xBB\xBF"
              "dictionary\t系统参数配置\t2\nfolder\t墙体\t\n\tlong\t墙基线颜色号\t5\t\n");
    const std::string north =
        "<选项 name=\"指北针文字方向\" comment=\"指北针文字的方向\" options=\"水平 沿指针方向\">水平</选项>";
    const std::string gap = "<选项 name=\"下划线默认间距\" comment=\"图名的粗下划线与细下划线之间的距离\">1</选项>";
    desk.Play(ExportTo(desk.File("before.xml")));
    const std::string before = ReadFile(desk.File("before.xml"));
    EXPECT_THAT(before, HasSubstr("颜色号\">5</选项>"));
    EXPECT_THAT(before, HasSubstr(north));
    EXPECT_THAT(before, HasSubstr(gap));

    std::string changed = Replaced(before, north, Replaced(north, ">水平<", ">沿指针方向<"));
    changed = Replaced(changed, gap, Replaced(gap, ">1<", ">1.5<"));
    WriteFile(desk.File("in.xml"), changed);
    desk.Play(ImportFrom(desk.File("in.xml"), Tick("高级选项 符号")) + ExportTo(desk.File("after.xml")));
    EXPECT_EQ(ReadFile(desk.File("after.xml")), changed);
}

// A damaged config.ini or config.def: the export writes the defaults in its place and the import works on them, each
// saying so; the damaged file stays as it is unless the import writes it, as it writes config.ini.
TEST(SettingsFile, ADamagedDictionaryFileIsExportedAndImportedAsItsDefaults) {
    for (const std::string file : {"config.ini", "config.def"}) {
        SCOPED_TRACE(file);
        const Desk desk;
        desk.Play(ExportTo(desk.File("fresh.xml")));
        const std::string fresh = ReadFile(desk.File("fresh.xml"));
        const std::string path = desk.HomeFile("SYS/" + file);
        const std::string damaged = "\x01\x02 no text \xff\xfe\n";
        WriteFile(path, damaged);

        const Drawing exported = desk.Play(ExportTo(desk.File("a.xml")));
        EXPECT_THAT(exported.transcript, HasSubstr(file));
        EXPECT_THAT(exported.transcript, HasSubstr("现导出默认值；该文件保持原样。"));
        EXPECT_EQ(ReadFile(desk.File("a.xml")), fresh);
        EXPECT_EQ(ReadFile(path), damaged);

        const std::string changed = Replaced(fresh, "颜色号\">1</选项>", "颜色号\">6</选项>");
        WriteFile(desk.File("in.xml"), changed);
        const Drawing imported = desk.Play(ImportFrom(desk.File("in.xml"), Tick("高级选项")));
        EXPECT_THAT(imported.transcript, HasSubstr("现以默认值导入，导入的设置写入 config.ini。"));
        const Drawing after = desk.Play(ExportTo(desk.File("b.xml")));
        EXPECT_EQ(ReadFile(desk.File("b.xml")), changed);
        if (file == "config.def") {
            EXPECT_EQ(ReadFile(path), damaged);
        } else {
            EXPECT_NE(ReadFile(path), damaged);
            EXPECT_THAT(after.transcript, Not(HasSubstr("默认值")));
        }
    }
}

// A dictionary that holds both styles: a file that gives only the circled texts' style gives it to the axis labels.
TEST(SettingsFile, TheCircledTextStyleOfTheDictionaryReachesTheAxisLabelsThatTheFileLeavesOut) {
    const std::string styles = "\t不出圈文字\t旧圆圈文字\t可出圈文字\n";
    const std::string dictionary =
        "\xEF\xBB\xBF"
        "dictionary\t系统参数配置\t1\nfolder\t轴线\t\n\tfolder\t轴号\t\n"
        "\t\tselect\t轴号文字显示样式\t不出圈文字\t轴号的样式" +
        styles + "\t\tselect\t圆圈文字显示样式\t不出圈文字\t圆圈的样式" + styles;
    const auto option = [](const std::string& name, const std::string& comment, const std::string& value) {
        return "<选项 name=\"" + name + "\" comment=\"" + comment + "\" options=\"不出圈文字 旧圆圈文字 可出圈文字\">" +
               value + "<";
    };
    const std::string circle = Tick("高级选项 轴线 轴号 圆圈文字显示样式");
    const struct {
        std::string ticks, axisAfter;
    } cases[] = {
        {circle, "可出圈文字"},
        {circle + Tick("高级选项 轴线 轴号 轴号文字显示样式"), "旧圆圈文字"},
        // The drawing's own style is not the dictionary's.
        {Tick("图形设置 基本设定 圆圈文字显示样式"), "不出圈文字"},
    };
    for (const auto& c : cases) {
        const Desk desk;
        desk.Play("");
        WriteFile(desk.HomeFile("SYS/config.def"), dictionary);
        WriteFile(desk.HomeFile("SYS/config.ini"), dictionary);
        desk.Play(ExportTo(desk.File("a.xml")));
        std::string file = ReadFile(desk.File("a.xml"));
        for (const auto& [name, comment, value] : {std::tuple{"轴号文字显示样式", "轴号的样式", "旧圆圈文字"},
                                                   {"圆圈文字显示样式", "圆圈的样式", "可出圈文字"},
                                                   {"圆圈文字显示样式", "圆圈文字显示样式", "可出圈文字"}})
            file = Replaced(file, option(name, comment, "不出圈文字"), option(name, comment, value));
        WriteFile(desk.File("in.xml"), file);
        desk.Play(ImportFrom(desk.File("in.xml"), c.ticks) + ExportTo(desk.File("b.xml")));
        EXPECT_THAT(ReadFile(desk.File("b.xml")), HasSubstr(option("轴号文字显示样式", "轴号的样式", c.axisAfter)))
            << c.ticks;
    }
}
