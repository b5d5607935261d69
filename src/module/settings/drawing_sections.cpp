// 基本设定 and 墙柱加粗填充 of the settings file: the current drawing's settings record, written and taken back.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "host/db/color.h"
#include "host/geometry/point.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/rooms/room_options.h"
#include "module/settings/basic_page.h"
#include "module/settings/settings_sections.h"
#include "module/settings/unit_set_dlg.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

// The option lists of 基本设定. Their entries are those of the page's lists, in BasicSettings, save the units,
// which the file gives as mm or M alone. An option's entry is its text's place among those that the file itself
// lists for it.
constexpr const wchar_t* kDisplayModes = L"2D 3D AUTO SHOWALL";
constexpr const wchar_t* kStairBreaks = L"双剖断 单剖断";
constexpr const wchar_t* kArcLengthStandards = L"旧标准 新标准";
constexpr const wchar_t* kUnits = L"mm M";
enum UnitEntry { kMillimetres, kMetres };
constexpr const wchar_t* kCircleStyles = L"不出圈文字 旧圆圈文字 可出圈文字";
// The room options carry a blank after their entries.
constexpr const wchar_t* kRoomYesNo = L"是 否 ";
constexpr const wchar_t* kFillMethods = L"普通填充 线图案填充";
enum FillMethodEntry { kPlainHatch, kLineHatch };

// The colour of the option's text, or nothing for a text that is no colour number: by block up to by layer.
std::optional<short> ColorNumber(const CXMLNodeInfoEx& option) {
    const std::optional<int> number = option.text.ParseInt();
    return number && *number >= AcCmColor::kByBlock && *number <= AcCmColor::kByLayer ? std::optional(short(*number))
                                                                                      : std::nullopt;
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

using Entries = BasicSettings;

Entries::DisplayMode DisplayModeOf(int mode) {
    return mode == kDisplay2D   ? Entries::k2D
           : mode == kDisplay3D ? Entries::k3D
           : g_bShowAll         ? Entries::kShowAll
                                : Entries::kAutomatic;
}

// An unknown style is written as the last.
Entries::CircleStyle CircleStyleOf(int code) {
    return code == kNoCircle ? Entries::kInCircle : code == kOldCircle ? Entries::kOldCircles : Entries::kOutOfCircle;
}

// Runs the change on the current drawing's record, when it has one.
void Change(const std::function<void(TDbConfig&)>& change) {
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) change(*config);
}

}  // namespace

void WriteBasicSettings(CXMLDOMNode folder) {
    const TDbConfig& config = DwgConfig();
    const double scale = DocGetPScale();
    AppendOption(folder, L"当前比例",
                 ExactNumber(scale, scale >= 1 ? FormatNumberByLuprec(scale) : Format(L"%g", scale)));
    const double floorHeight = GetCurDwgFloorHeight();
    AppendOption(folder, L"当前层高", ExactNumber(floorHeight, FormatNumberByLuprec(floorHeight)));
    AppendOption(folder, L"显示模式", Entry(kDisplayModes, DisplayModeOf(config.displayMode)), L"图形当前显示模式",
                 kDisplayModes);
    AppendOption(
        AppendFolder(folder, L"楼梯", L"楼梯设置"), L"剖断样式",
        Entry(kStairBreaks, config.Has(kConfigStairSingleBreak) ? Entries::kSingleBreak : Entries::kDoubleBreak), {},
        kStairBreaks);
    AppendOption(folder, L"凸窗挡板和门窗套是否有保温", YesNo(config.proWinSlabInsu), {}, kYesNoOptions);
    AppendOption(AppendFolder(folder, L"门窗", L"门窗相关设置"), L"编号", YesNo(config.Has(kConfigUpperCaseLabels)),
                 L"门窗编号是否大写", kYesNoOptions);
    AppendOption(folder, L"房间面积标注小数位数设置", Format(L"%d", config.AreaDecimals()));
    AppendOption(folder, L"弧长标注",
                 Entry(kArcLengthStandards, config.oldArcLengthStyle ? Entries::kOldArcLength : Entries::kNewArcLength),
                 {}, kArcLengthStandards);
    const bool metres = config.Has(kConfigMeterDrawing);
    AppendOption(folder, L"绘图单位", Entry(kUnits, metres ? kMetres : kMillimetres), {}, kUnits);
    AppendOption(folder, L"标注单位",
                 Entry(kUnits, metres || config.Has(kConfigMeterAnnotation) ? kMetres : kMillimetres),
                 L"只对尺寸、坐标标注有效", kUnits);
    AppendOption(folder, L"文字距离基线系数",
                 ExactNumber(config.textToBaseRatio, Format(L"%.1lg", config.textToBaseRatio)));
    AppendOption(folder, L"引出文字距基线末端距离", TwoDigits(config.leaderTextDistance));
    AppendOption(folder, L"圆点标高符号直径", TwoDigits(config.dotRadius * 2));
    AppendOption(folder, L"三角形标高符号高度", TwoDigits(config.triangleHeight));
    AppendOption(folder, L"标高符号十字线长", TwoDigits(config.crossLength));
    AppendOption(folder, L"圆圈文字显示样式", Entry(kCircleStyles, CircleStyleOf(config.circleTextStyle)),
                 L"圆圈文字显示样式", kCircleStyles);
    AppendOption(folder, L"轴号文字显示样式", Entry(kCircleStyles, CircleStyleOf(config.axisLabelStyle)),
                 L"轴号文字显示样式", kCircleStyles);
    AppendOption(folder, L"编号名称显示模式", kRoomLabelModes[RoomLabelMode(config.spaceDisplayFlags)],
                 L"选择编号名称的显示模式",
                 Join(std::vector<CString>(kRoomLabelModes.begin(), kRoomLabelModes.end()), L" "));
    AppendOption(folder, L"标注面积", YesNo(config.spaceDisplayFlags & kSpaceShowArea), L"是否标注面积", kRoomYesNo);
    AppendOption(folder, L"面积单位", YesNo(config.spaceDisplayFlags & kSpaceShowUnit), L"是否标注面积单位",
                 kRoomYesNo);
}

namespace {

// What the text of an option of 基本设定 gives its rule.
struct OptionValue {
    int entry;      // -1 for a text that is none of the option's entries
    double number;  // 0 for a text that is no number
    const CString& text;
};

// A size of a symbol as the page 基本设定 takes it; another changes nothing.
bool Fits(const OptionValue& value, NumberRange range) {
    return NumberFault(Format(L"%.17g", value.number), range).IsEmpty();
}

// What an option's text must be for its rule to run; any other text changes nothing.
enum class Needs {
    Anything,  // the rule decides
    Entry,     // one of the option's entries
    YesOrNo,   // 是 or 否
    Number,
};

struct BasicRule {
    const wchar_t* option;
    Needs needs;
    void (*apply)(const OptionValue& value);
};

// The options of 基本设定 other than the room labels'. Other programs also write 索引图名中文字大小的控制比例 and
// 阳台按一半面积计算; like any name missing here, they change nothing.
constexpr BasicRule kBasicRules[] = {
    {L"当前比例", Needs::Number,
     [](const OptionValue& v) {
         if (v.number > 0) DocSetPScale(v.number);
     }},
    {L"当前层高", Needs::Number,
     [](const OptionValue& v) {
         if (v.number > KyvGeLib::_DIST_SNAP) DocSetFloorHeight(v.number);
     }},
    {L"显示模式", Needs::Entry,
     [](const OptionValue& v) {
         g_bShowAll = v.entry == Entries::kShowAll;
         // The display modes count from 1 in the order of the entries.
         DocSetDisplayMode(v.entry == Entries::kShowAll ? kDisplayAuto : v.entry + 1);
     }},
    {L"剖断样式", Needs::Entry,
     [](const OptionValue& v) {
         Change([&](TDbConfig& c) { c.Set(kConfigStairSingleBreak, v.entry == Entries::kSingleBreak); });
     }},
    {L"凸窗挡板和门窗套是否有保温", Needs::Anything,
     [](const OptionValue& v) { Change([&](TDbConfig& c) { c.proWinSlabInsu = v.entry == kYes; }); }},
    {L"编号", Needs::YesOrNo,
     [](const OptionValue& v) { Change([&](TDbConfig& c) { c.Set(kConfigUpperCaseLabels, v.entry == kYes); }); }},
    {L"房间面积标注小数位数设置", Needs::Number,
     [](const OptionValue& v) {
         Change([&](TDbConfig& c) { c.areaDecimals = std::clamp(v.text.ToInt(), 0, TDbConfig::kMostAreaDecimals); });
     }},
    {L"弧长标注", Needs::Entry,
     [](const OptionValue& v) {
         Change([&](TDbConfig& c) { c.oldArcLengthStyle = v.entry == Entries::kOldArcLength; });
     }},
    // With the header's unit, by which the drawing is scaled when it is inserted or pasted into another.
    {L"绘图单位", Needs::Entry, [](const OptionValue& v) { DocSetCurMeterUnitDraw(v.entry == kMetres); }},
    {L"标注单位", Needs::Entry,
     [](const OptionValue& v) {
         Change([&](TDbConfig& c) { c.Set(kConfigMeterAnnotation, c.Has(kConfigMeterDrawing) || v.entry == kMetres); });
     }},
    {L"文字距离基线系数", Needs::Number,
     [](const OptionValue& v) {
         if (Fits(v, NumberRange::NotNegative)) Change([&](TDbConfig& c) { c.textToBaseRatio = v.number; });
     }},
    {L"引出文字距基线末端距离", Needs::Number,
     [](const OptionValue& v) {
         if (Fits(v, NumberRange::NotNegative)) Change([&](TDbConfig& c) { c.leaderTextDistance = v.number; });
     }},
    {L"圆点标高符号直径", Needs::Number,
     [](const OptionValue& v) {
         if (Fits(v, NumberRange::NotNegative)) Change([&](TDbConfig& c) { c.dotRadius = v.number / 2; });
     }},
    {L"三角形标高符号高度", Needs::Number,
     [](const OptionValue& v) {
         if (Fits(v, NumberRange::Positive)) Change([&](TDbConfig& c) { c.triangleHeight = v.number; });
     }},
    {L"标高符号十字线长", Needs::Number,
     [](const OptionValue& v) {
         if (Fits(v, NumberRange::NotNegative)) Change([&](TDbConfig& c) { c.crossLength = v.number; });
     }},
    {L"圆圈文字显示样式", Needs::Entry,
     [](const OptionValue& v) { Change([&](TDbConfig& c) { c.circleTextStyle = CircleStyleCode(v.entry); }); }},
    {L"轴号文字显示样式", Needs::Entry,
     [](const OptionValue& v) { Change([&](TDbConfig& c) { c.axisLabelStyle = CircleStyleCode(v.entry); }); }},
    // Older files say only whether the circles are the old ones.
    {L"是否保留老版本绘制样式", Needs::Anything,
     [](const OptionValue& v) {
         Change([&](TDbConfig& c) { c.circleTextStyle = v.entry == kYes ? kOldCircle : kNoCircle; });
     }},
};

bool Meets(Needs needs, const OptionValue& value, bool isNumber) {
    switch (needs) {
        case Needs::Entry:
            return value.entry >= 0;
        case Needs::YesOrNo:
            return value.entry == kYes || value.entry == kNo;
        case Needs::Number:
            return isNumber;
        case Needs::Anything:
            break;
    }
    return true;
}

// The room options change their own bits of the drawing's room flags and keep the others.
class RoomLabelOptions {
public:
    // False for an option that is none of them.
    bool Apply(const CString& option, int entry) {
        if (option == L"编号名称显示模式") {
            Show(WithRoomLabelMode(flags_, entry));
        } else if (option == L"标注面积") {
            Show(WithFlag(kSpaceShowArea, entry == kYes));
        } else if (option == L"面积单位") {
            Show(WithFlag(kSpaceShowUnit, entry == kYes));
        } else {
            return false;
        }
        return true;
    }

private:
    int WithFlag(int flag, bool on) const { return on ? flags_ | flag : flags_ & ~flag; }
    void Show(int flags) {
        flags_ = flags;
        ShowAllRoomsWith(flags_);
    }

    int flags_ = DwgConfig().spaceDisplayFlags;
};

const BasicRule* RuleOf(const CString& option) {
    const auto rule = std::ranges::find_if(kBasicRules, [&](const BasicRule& r) { return option == r.option; });
    return rule == std::end(kBasicRules) ? nullptr : rule;
}

}  // namespace

void ImportBasicSettings(const std::vector<CXMLNodeInfoEx>& options) {
    RoomLabelOptions rooms;
    const bool wasMetres = DocGetCurMeterUnitDraw();
    bool scaleGiven = false;
    for (const CXMLNodeInfoEx& option : options) {
        const int entry = option.OptionIndex();
        if (rooms.Apply(option.Name(), entry)) continue;
        const BasicRule* rule = RuleOf(option.Name());
        if (!rule) continue;
        const std::optional<double> number = option.text.ParseDouble();
        const OptionValue value{entry, number.value_or(0), option.text};
        if (Meets(rule->needs, value, number.has_value())) rule->apply(value);
        // The file's scale is given once the drawing holds it: one refused leaves the unit to carry the scale.
        scaleGiven |= option.Name() == L"当前比例" && number && DocGetPScale() == *number;
    }
    // A unit taken without the scale carries the scale along, as choosing it on the page does.
    if (const bool metres = DocGetCurMeterUnitDraw(); !scaleGiven && metres != wasMetres)
        DocSetPScale(ScaleForUnits(DocGetPScale(), wasMetres, metres));
}

namespace {

// The options of one material, in the order written; 钢筋混凝土 has its standard colour after the detail colour.
void WriteMaterial(CXMLDOMNode folder, const TDbConfig& config, int material) {
    const MaterialFill& fill = config.materials[material];
    const auto standardColor = [&] { AppendOption(folder, L"标准填充色", Format(L"%d", fill.standardColor)); };
    AppendOption(folder, L"标准填充样式", GetConfigHatchText(config, material, false));
    if (material != kFillConcrete) standardColor();
    AppendOption(folder, L"详图填充方式", Entry(kFillMethods, fill.detailUsesLineHatch ? kLineHatch : kPlainHatch), {},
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
        fill.detailUsesLineHatch = option.OptionIndex() == kLineHatch;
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
