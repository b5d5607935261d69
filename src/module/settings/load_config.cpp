// TLoadConfig: each item of the settings dictionary that the program reads, and the value that it sets.
// docs/settings.md lists the same items for the user.
#include <array>

#include "host/base/unreadable_files.h"
#include "host/editor/plot_style.h"
#include "host/editor/prompts.h"
#include "host/geometry/point.h"
#include "module/settings/commands.h"
#include "module/settings/config_files.h"
#include "package/entities/annotation/symb_cut.h"
#include "package/services/data_files.h"
#include "package/services/globals.h"
#include "package/topology/room_search.h"

namespace {

struct ConfigReader {
    const wchar_t* path;  // folders and the item, parted by backslashes
    void (*take)(const TWDictItem& item);
};

template <auto& value>
void TakeNumber(const TWDictItem& item) {
    value = decltype(+value)(item.ValueText().ToDouble());
}

// Kept in radians.
template <auto& value>
void TakeDegrees(const TWDictItem& item) {
    value = ToRadians(item.ValueText().ToDouble());
}

template <auto& value>
void TakeYes(const TWDictItem& item) {
    value = item.ValueText() == L"是";
}

void TakePlanStyle(const TWDictItem& item) {
    g_bSimplifiedPlanStyle = item.ValueText() == L"简化样式";
}

// The table of plot weights is set from both of its items once they are read.
struct {
    CString table = kDefaultPlotWeights;
    double otherwise = kDefaultPlotWeight;
} plotWeights;

void TakePlotWeights(const TWDictItem& item) {
    plotWeights.table = item.ValueText();
}

void TakeOtherPlotWeight(const TWDictItem& item) {
    plotWeights.otherwise = item.ValueText().ToDouble();
}

constexpr std::array kReaders{
    ConfigReader{L"墙体\\墙基线颜色号", TakeNumber<g_nWallBaseColor>},
    ConfigReader{L"墙体\\拖动步长", TakeNumber<g_nWallStep>},
    ConfigReader{L"门窗\\拖动步长", TakeNumber<g_nWinStep>},
    ConfigReader{L"门窗\\比例改变后改变样式", TakeYes<g_bStyleByScale>},
    ConfigReader{L"门窗\\不改样式时的设定类型", TakePlanStyle},
    ConfigReader{L"门窗\\改变样式的比例界限", TakeNumber<g_dStyleScaleLimit>},
    ConfigReader{L"门窗\\编号\\默认字高", TakeNumber<g_nOpeningLabelHeight>},
    ConfigReader{L"房间\\搜索块参照内的墙", TakeYes<g_nRefState>},
    ConfigReader{L"线型\\自动设置线型比例", TakeYes<g_bAutoLTScale>},
    ConfigReader{L"线型\\模型空间线型比例", TakeNumber<g_nLtMScale>},
    ConfigReader{L"线型\\图纸空间线型比例", TakeNumber<g_nLtPScale>},
    ConfigReader{L"文件\\启动时打开最近的图", TakeYes<g_bAutoOpenRecent>},
    ConfigReader{L"图纸\\不打印边颜色号", TakeNumber<g_nNoPlotEdgeColor>},
    ConfigReader{L"打印\\颜色线宽", TakePlotWeights},
    ConfigReader{L"打印\\其他颜色线宽", TakeOtherPlotWeight},
    ConfigReader{L"漫游\\前进步长", TakeNumber<KyvGeLib::g_nWalkDistStep>},
    ConfigReader{L"漫游\\转角步长", TakeDegrees<KyvGeLib::g_nWalkAngleStep>},
};

// The item at a path of folder names, or null.
const TWDictItem* ItemAt(const TWDict& dict, const CString& path) {
    const TWDict* folder = &dict;
    const std::vector<CString> names = path.Split(L'\\');
    for (size_t i = 0; i < names.size(); ++i) {
        const TWDictItem* found = nullptr;
        for (const auto& item : folder->Items())
            if (item->name == names[i]) found = item.get();
        if (!found || i + 1 == names.size()) return found;
        folder = dynamic_cast<const TWDict*>(found);
        if (!folder) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool LoadConfig() {
    const auto files = FindConfigFiles();
    if (!files) return false;
    const MergedConfig merged = ReadMergedConfig(*files);
    // Each file that did not read is named, and what could be read of the two serves.
    for (const CString& sentence : merged.error.Split(L'\n')) {
        if (sentence.IsEmpty()) continue;
        const CString& file = sentence.Contains(files->user) ? files->user : files->defaults;
        if (!NoteUnreadableFileInWords(file, sentence)) acutPrintf(L"\n%s", sentence);
    }
    // Named at the start; the defaults serve until a save creates the file.
    if (merged.userLinkDangles) NoteUnreadableFile(files->user, TextFileDamage(files->user));
    for (const ConfigReader& reader : kReaders)
        if (const TWDictItem* item = ItemAt(merged.dict, reader.path); item && item->GetType() != kDictFolder)
            reader.take(*item);
    if (!PlotWeights().Set(plotWeights.table, plotWeights.otherwise))
        acutPrintf(L"\n打印的线宽 %s 写得不对，应如 9=0.5 8=0.13 的颜色号=毫米，未改。", plotWeights.table);
    return merged.error.IsEmpty();
}

void TLoadConfig() {
    LoadConfig();
}
