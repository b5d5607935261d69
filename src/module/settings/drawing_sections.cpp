// 基本设定 and 墙柱加粗填充 of the settings file: the current drawing's settings record, written and taken back.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "host/geometry/point.h"
#include "module/app/input.h"
#include "module/rooms/room_options.h"
#include "module/settings/settings_sections.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

constexpr const wchar_t* kDisplayModes = L"2D 3D AUTO SHOWALL";
constexpr int kShowAllIndex = 3;
constexpr const wchar_t* kStairBreaks = L"双剖断 单剖断";
constexpr const wchar_t* kArcLengthStandards = L"旧标准 新标准";
constexpr const wchar_t* kUnits = L"mm M";
constexpr const wchar_t* kCircleStyles = L"不出圈文字 旧圆圈文字 可出圈文字";
constexpr const wchar_t* kLabelModes = L"仅显示编号 仅显示名称 显示编号和名称 不显示编号和名称";
// The room options carry a blank after their entries.
constexpr const wchar_t* kRoomYesNo = L"是 否 ";
constexpr const wchar_t* kFillMethods = L"普通填充 线图案填充";
constexpr int kLineHatchIndex = 1;
constexpr int kLabelModeBits = kSpaceCodeOnly | kSpaceCodeAndName | kSpaceNoCodeOrName;

// Options of 基本设定 whose text is a number; one without a number changes nothing, as an unknown entry of a list.
constexpr std::array<const wchar_t*, 8> kNumberOptions{
    L"当前比例",           L"当前层高",         L"房间面积标注小数位数设置", L"文字距离基线系数",
    L"三角形标高符号高度", L"圆点标高符号直径", L"标高符号十字线长",         L"引出文字距基线末端距离"};

// The colour numbers that an object may carry: 0 by block up to 256 by layer.
constexpr int kLastColorNumber = 256;

bool TakesNumber(const CString& name) {
    return std::ranges::find(kNumberOptions, name) != kNumberOptions.end();
}

// The colour of the option's text, or nothing for a text that is no colour number.
std::optional<short> ColorNumber(const CXMLNodeInfoEx& option) {
    const std::optional<int> number = option.text.ParseInt();
    return number && *number >= 0 && *number <= kLastColorNumber ? std::optional(short(*number)) : std::nullopt;
}

// The folder names of the materials, by FillMaterial.
constexpr std::array<const wchar_t*, TDbConfig::kMaterialCount> kMaterialFolders{
    L"石膏板", L"填充墙", L"加气块", L"空心砖", L"砖墙柱", L"石墙柱", L"钢筋混凝土", L"钢柱"};

// The entry of a blank-parted list of options.
CString Entry(const CString& options, int index) {
    const std::vector<CString> entries = options.Split(L' ');
    return index >= 0 && index < int(entries.size()) ? entries[index] : CString();
}

CString TwoDigits(double value) {
    return ExactNumber(value, Format(L"%.2lg", value));
}

int CircleStyleIndex(int code) {
    return code == kNoCircle ? 0 : code == kOldCircle ? 1 : 2;
}

int CircleStyleCode(int index) {
    return index == 2 ? kOpenCircle : index;
}

CString LabelModeText(int flags) {
    switch (flags & kLabelModeBits) {
        case kSpaceCodeAndName:
            return L"显示编号和名称";
        case 0:
            return L"仅显示名称";
        case kSpaceNoCodeOrName:
            return L"不显示编号和名称";
        default:
            return L"仅显示编号";
    }
}

// Runs the change on the current drawing's record, when it has one.
void Change(const std::function<void(TDbConfig&)>& change) {
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) change(*config);
}

void SetMeterDrawing(bool metres) {
    Change([&](TDbConfig& config) {
        config.Set(kConfigMeterDrawing, metres);
        KyvGeLib::_DIST_SNAP = 0.001 * config.UnitFactor();
    });
}

}  // namespace

void WriteBasicSettings(CXMLDOMNode folder) {
    const TDbConfig& config = DwgConfig();
    const double scale = DocGetPScale();
    AppendOption(folder, L"当前比例",
                 ExactNumber(scale, scale >= 1 ? FormatNumberByLuprec(scale) : Format(L"%g", scale)));
    const double floorHeight = GetCurDwgFloorHeight();
    AppendOption(folder, L"当前层高", ExactNumber(floorHeight, FormatNumberByLuprec(floorHeight)));
    const int mode = config.displayMode;
    const int modeIndex = mode == kDisplay2D ? 0 : mode == kDisplay3D ? 1 : g_bShowAll ? kShowAllIndex : 2;
    AppendOption(folder, L"显示模式", Entry(kDisplayModes, modeIndex), L"图形当前显示模式", kDisplayModes);
    AppendOption(AppendFolder(folder, L"楼梯", L"楼梯设置"), L"剖断样式",
                 Entry(kStairBreaks, config.Has(kConfigStairSingleBreak) ? 1 : 0), {}, kStairBreaks);
    AppendOption(folder, L"凸窗挡板和门窗套是否有保温", YesNo(config.proWinSlabInsu), {}, kYesNoOptions);
    AppendOption(AppendFolder(folder, L"门窗", L"门窗相关设置"), L"编号", YesNo(config.Has(kConfigUpperCaseLabels)),
                 L"门窗编号是否大写", kYesNoOptions);
    AppendOption(folder, L"房间面积标注小数位数设置", Format(L"%d", config.AreaDecimals()));
    AppendOption(folder, L"弧长标注", Entry(kArcLengthStandards, config.oldArcLengthStyle ? 0 : 1), {},
                 kArcLengthStandards);
    const bool metres = config.Has(kConfigMeterDrawing);
    AppendOption(folder, L"绘图单位", Entry(kUnits, metres ? 1 : 0), {}, kUnits);
    AppendOption(folder, L"标注单位", Entry(kUnits, metres || config.Has(kConfigMeterAnnotation) ? 1 : 0),
                 L"只对尺寸、坐标标注有效", kUnits);
    AppendOption(folder, L"文字距离基线系数",
                 ExactNumber(config.textToBaseRatio, Format(L"%.1lg", config.textToBaseRatio)));
    AppendOption(folder, L"引出文字距基线末端距离", TwoDigits(config.leaderTextDistance));
    AppendOption(folder, L"圆点标高符号直径", TwoDigits(config.dotRadius * 2));
    AppendOption(folder, L"三角形标高符号高度", TwoDigits(config.triangleHeight));
    AppendOption(folder, L"标高符号十字线长", TwoDigits(config.crossLength));
    AppendOption(folder, L"圆圈文字显示样式", Entry(kCircleStyles, CircleStyleIndex(config.circleTextStyle)),
                 L"圆圈文字显示样式", kCircleStyles);
    AppendOption(folder, L"轴号文字显示样式", Entry(kCircleStyles, CircleStyleIndex(config.axisLabelStyle)),
                 L"轴号文字显示样式", kCircleStyles);
    AppendOption(folder, L"编号名称显示模式", LabelModeText(config.spaceDisplayFlags), L"选择编号名称的显示模式",
                 kLabelModes);
    AppendOption(folder, L"标注面积", YesNo(config.spaceDisplayFlags & kSpaceShowArea), L"是否标注面积", kRoomYesNo);
    AppendOption(folder, L"面积单位", YesNo(config.spaceDisplayFlags & kSpaceShowUnit), L"是否标注面积单位",
                 kRoomYesNo);
}

void ImportBasicSettings(const std::vector<CXMLNodeInfoEx>& options) {
    // The room options change their own bits of the drawing's flags and keep the others.
    int roomFlags = DwgConfig().spaceDisplayFlags;
    const auto setRoomFlag = [&](int flag, bool on) {
        roomFlags = on ? roomFlags | flag : roomFlags & ~flag;
        ShowAllRoomsWith(roomFlags);
    };
    using Rule = std::function<void(const CXMLNodeInfoEx& option, int index, double number)>;
    const std::map<CString, Rule> rules{
        {L"编号",
         [](auto&, int index, double) {
             if (index == kYes || index == kNo)
                 Change([&](TDbConfig& c) { c.Set(kConfigUpperCaseLabels, index == kYes); });
         }},
        {L"剖断样式",
         [](auto&, int index, double) {
             if (index >= 0) Change([&](TDbConfig& c) { c.Set(kConfigStairSingleBreak, index == 1); });
         }},
        {L"当前比例",
         [](auto&, int, double number) {
             if (number > 0) DocSetPScale(number);
         }},
        {L"当前层高",
         [](auto&, int, double number) {
             if (number > KyvGeLib::_DIST_SNAP) DocSetFloorHeight(number);
         }},
        {L"显示模式",
         [](auto&, int index, double) {
             if (index < 0) return;
             g_bShowAll = index == kShowAllIndex;
             DocSetDisplayMode(index == kShowAllIndex ? kDisplayAuto : index + 1);
         }},
        {L"房间面积标注小数位数设置",
         [](auto& option, int, double) {
             Change([&](TDbConfig& c) {
                 c.areaDecimals = std::clamp(option.text.ToInt(), 0, TDbConfig::kMostAreaDecimals);
             });
         }},
        {L"文字距离基线系数",
         [](auto&, int, double number) { Change([&](TDbConfig& c) { c.textToBaseRatio = number; }); }},
        // An unknown unit changes nothing, as an unknown entry of any other option.
        {L"绘图单位",
         [](auto&, int index, double) {
             if (index >= 0) SetMeterDrawing(index == 1);
         }},
        {L"标注单位",
         [](auto&, int index, double) {
             if (index < 0) return;
             Change([&](TDbConfig& c) { c.Set(kConfigMeterAnnotation, c.Has(kConfigMeterDrawing) || index == 1); });
         }},
        {L"是否保留老版本绘制样式",
         [](auto&, int index, double) {
             Change([&](TDbConfig& c) { c.circleTextStyle = index == kYes ? kOldCircle : kNoCircle; });
         }},
        {L"圆圈文字显示样式",
         [](auto&, int index, double) {
             if (index >= 0) Change([&](TDbConfig& c) { c.circleTextStyle = CircleStyleCode(index); });
         }},
        {L"轴号文字显示样式",
         [](auto&, int index, double) {
             if (index >= 0) Change([&](TDbConfig& c) { c.axisLabelStyle = CircleStyleCode(index); });
         }},
        {L"凸窗挡板和门窗套是否有保温",
         [](auto&, int index, double) { Change([&](TDbConfig& c) { c.proWinSlabInsu = index == kYes; }); }},
        {L"三角形标高符号高度",
         [](auto&, int, double number) { Change([&](TDbConfig& c) { c.triangleHeight = number; }); }},
        {L"圆点标高符号直径",
         [](auto&, int, double number) { Change([&](TDbConfig& c) { c.dotRadius = number / 2; }); }},
        {L"标高符号十字线长", [](auto&, int, double number) { Change([&](TDbConfig& c) { c.crossLength = number; }); }},
        {L"引出文字距基线末端距离",
         [](auto&, int, double number) { Change([&](TDbConfig& c) { c.leaderTextDistance = number; }); }},
        {L"弧长标注",
         [](auto&, int index, double) {
             if (index >= 0) Change([&](TDbConfig& c) { c.oldArcLengthStyle = index == 0; });
         }},
        {L"编号名称显示模式",
         [&](auto&, int index, double) {
             const int mode = index == 1   ? 0
                              : index == 0 ? kSpaceCodeOnly
                              : index == 3 ? kSpaceNoCodeOrName
                                           : kSpaceCodeAndName;
             roomFlags = (roomFlags & ~kLabelModeBits) | mode;
             ShowAllRoomsWith(roomFlags);
         }},
        {L"标注面积", [&](auto&, int index, double) { setRoomFlag(kSpaceShowArea, index == kYes); }},
        {L"面积单位", [&](auto&, int index, double) { setRoomFlag(kSpaceShowUnit, index == kYes); }},
    };
    // Other programs also write 索引图名中文字大小的控制比例 and 阳台按一半面积计算; like any name missing above, they
    // change nothing.
    for (const CXMLNodeInfoEx& option : options) {
        const std::optional<double> number = option.text.ParseDouble();
        if (!number && TakesNumber(option.Name())) continue;
        if (const auto rule = rules.find(option.Name()); rule != rules.end())
            rule->second(option, option.OptionIndex(), number.value_or(0));
    }
}

namespace {

// The options of one material, in the order written; 钢筋混凝土 has its standard colour after the detail colour.
void WriteMaterial(CXMLDOMNode folder, const TDbConfig& config, int material) {
    const MaterialFill& fill = config.materials[material];
    const auto standardColor = [&] { AppendOption(folder, L"标准填充色", Format(L"%d", fill.standardColor)); };
    AppendOption(folder, L"标准填充样式", GetConfigHatchText(config, material, false));
    if (material != kFillConcrete) standardColor();
    AppendOption(folder, L"详图填充方式", Entry(kFillMethods, fill.detailUsesLineHatch ? kLineHatchIndex : 0), {},
                 kFillMethods);
    AppendOption(folder, L"详图填充样式", GetConfigHatchText(config, material, true));
    AppendOption(folder, L"填充颜色", Format(L"%d", fill.detailColor));
    if (material == kFillConcrete) standardColor();
    AppendOption(folder, L"标准线宽", Format(L"%.2lf", fill.standardLineWidth));
    AppendOption(folder, L"详图线宽", Format(L"%.2lf", fill.detailLineWidth));
}

void ImportMaterialOption(TDbConfig& config, int material, const CXMLNodeInfoEx& option) {
    MaterialFill& fill = config.materials[material];
    const CString& name = option.Name();
    if (name == L"标准填充样式") {
        fill.standardHatch = option.text;
    } else if (name == L"详图填充方式") {
        fill.detailUsesLineHatch = option.OptionIndex() == kLineHatchIndex;
    } else if (name == L"详图填充样式") {
        // By the method that the drawing holds now, which an earlier option may have just set.
        (fill.detailUsesLineHatch ? fill.lineHatch : fill.detailHatch) = option.text;
    } else if (name == L"填充颜色") {
        if (const auto color = ColorNumber(option)) fill.detailColor = *color;
    } else if (name == L"标准填充色") {
        if (const auto color = ColorNumber(option)) fill.standardColor = *color;
    } else if (const auto width = option.text.ParseDouble(); !width || *width < 0) {
        return;
    } else if (name == L"标准线宽") {
        fill.standardLineWidth = *width;
    } else if (name == L"详图线宽") {
        fill.detailLineWidth = *width;
    }
}

}  // namespace

void WriteFillSettings(CXMLDOMNode folder) {
    const TDbConfig& config = DwgConfig();
    AppendOption(folder, L"加粗", YesNo(config.thickenWalls), L"是否启动加粗", kYesNoOptions);
    AppendOption(folder, L"填充", YesNo(config.fillWalls), L"是否启动填充", kYesNoOptions);
    AppendOption(folder, L"详图比例", ExactNumber(config.detailThreshold, FormatNumberByLuprec(config.detailThreshold)),
                 L"当比例小于此比例时启用详图模式");
    CXMLDOMNode materials = AppendFolder(folder, L"墙柱材料", L"根据墙、柱材料设置加粗填充");
    for (int material = 0; material < TDbConfig::kMaterialCount; ++material)
        WriteMaterial(AppendFolder(materials, kMaterialFolders[material]), config, material);
}

void ImportFillSettings(const std::vector<CXMLNodeInfoEx>& options) {
    auto config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return;
    for (const CXMLNodeInfoEx& option : options) {
        const CString& name = option.Name();
        if (name == L"加粗") {
            config->thickenWalls = option.OptionIndex() == kYes;
        } else if (name == L"填充") {
            config->fillWalls = option.OptionIndex() == kYes;
        } else if (name == L"详图比例") {
            if (const auto threshold = option.text.ParseDouble(); threshold && *threshold > 1.0)
                config->detailThreshold = *threshold;
        } else if (const std::vector<CString> parts = SplitPath(option.path); parts.size() > 2) {
            const CString& folder = parts[parts.size() - 2];
            for (int material = 0; material < TDbConfig::kMaterialCount; ++material)
                if (folder == kMaterialFolders[material]) ImportMaterialOption(*config, material, option);
        }
    }
}
