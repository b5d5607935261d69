// The import of a settings file: the ticked options, section by section.
#include <optional>

#include "host/ui/message_box.h"
#include "module/app/number_fields.h"
#include "module/settings/config_files.h"
#include "module/settings/options_redraw.h"
#include "module/settings/settings_sections.h"
#include "package/services/globals.h"

namespace {

// The import dialog never offers 默认字高, and a file that holds it anyway does not change it.
constexpr const wchar_t* kNeverImported = L"门窗/编号/默认字高";

// The dictionary's item of a key, the names of its folders and its own.
TWDictItem* DictionaryItem(TWDict& dict, const std::vector<CString>& key) {
    TWDict* folder = &dict;
    for (size_t i = 0; i < key.size(); ++i) {
        TWDictItem* found = nullptr;
        for (const auto& item : folder->Items())
            if (item->name == key[i]) found = item.get();
        if (!found || i + 1 == key.size()) return found;
        folder = dynamic_cast<TWDict*>(found);
        if (!folder) return nullptr;
    }
    return nullptr;
}

// The item of an option: its path below 高级选项.
TWDictItem* DictionaryItem(TWDict& dict, const CString& path) {
    const std::vector<CString> parts = SplitPath(path);
    return parts.size() > 2 ? DictionaryItem(dict, std::vector<CString>(parts.begin() + 2, parts.end())) : nullptr;
}

// Older dictionaries kept one style for circled texts and axis labels: a file that gives the circled texts' style and
// not the axis labels' gives the axis labels the same.
class AxisLabelStyleFollower {
public:
    void Note(const CXMLNodeInfoEx& option) {
        if (!axisGiven_) axisGiven_ = option.path.Contains(kAxisStyle);
        if (!circleIndex_ && option.path.Contains(kCircleStyle)) circleIndex_ = option.OptionIndex();
    }
    void Apply(TWDict& dict) const {
        if (axisGiven_ || !circleIndex_ || *circleIndex_ < 0) return;
        auto* axis = dynamic_cast<TWSelectItem*>(DictionaryItem(dict, {L"轴线", L"轴号", kAxisStyle}));
        if (axis && *circleIndex_ < std::ssize(axis->options)) axis->selected = *circleIndex_;
    }

private:
    static constexpr const wchar_t* kAxisStyle = L"轴号文字显示样式";
    static constexpr const wchar_t* kCircleStyle = L"圆圈文字显示样式";
    bool axisGiven_ = false;
    std::optional<int> circleIndex_;
};

void TakeValue(TWDictItem& item, const CXMLNodeInfoEx& option) {
    switch (item.GetType()) {
        case kDictBool:
            static_cast<TWBoolItem&>(item).value = option.OptionIndex() == kYes;
            break;
        case kDictChar:
        case kDictString:
            item.SetValueText(option.text);
            break;
        case kDictLong:
        case kDictDouble:
            // As the dictionary's page takes a number: a text that is no number would store 0, and one beyond the
            // bound makes nothing drawable.
            if (NumberFault(option.text, NumberRange::Any).IsEmpty()) item.SetValueText(option.text.Trimmed());
            break;
        case kDictSelect:
            if (const int index = option.OptionIndex(); index >= 0) {
                auto& select = static_cast<TWSelectItem&>(item);
                if (index < int(select.options.size())) select.selected = index;
            }
            break;
        default:
            break;
    }
}

// Into config.ini, over the user's values merged with the defaults. A file that does not read counts as its defaults:
// a damaged config.def is left as it was, a damaged config.ini takes the defaults with what is imported.
void ImportDictionary(const std::vector<CXMLNodeInfoEx>& options) {
    const auto files = FindConfigFiles();
    if (!files) return;
    MergedConfig merged = ReadMergedConfig(*files);
    if (!TellWorkingOnDefaults(merged.error, merged.dict, L"现以默认值导入，导入的设置写入 config.ini。")) return;
    const std::map<CString, CString> before = CollectValueTexts(merged.dict);
    AxisLabelStyleFollower axisLabels;
    for (const CXMLNodeInfoEx& option : options) {
        axisLabels.Note(option);
        if (option.path.Contains(kNeverImported)) continue;
        if (TWDictItem* item = DictionaryItem(merged.dict, option.path); item && item->GetType() != kDictFolder)
            TakeValue(*item, option);
    }
    axisLabels.Apply(merged.dict);
    if (FileResult written = merged.dict.WriteFile(files->user); !written) return void(AfxMessageBox(written.error));
    // At once, also for TCustomize, which has no page of the dictionary to save it again.
    TakeSavedDictionary(before, CollectValueTexts(merged.dict));
}

// 操作配置, written by no export of ours: whether and by how much dragged walls and openings are rounded, and whether
// the last drawing opens at the start, for this session; and the right-click menu, the zoom keys and the cursor's
// return as in 基本设置. A step must be a positive number within the bound of every number field.
void ImportOperations(const std::vector<CXMLNodeInfoEx>& options) {
    const auto takeStep = [](const CXMLNodeInfoEx& option, double& step) {
        if (NumberFault(option.text).IsEmpty()) step = *option.text.Trimmed().ParseDouble();
    };
    for (const CXMLNodeInfoEx& option : options) {
        const CString name = option.Name();
        const int index = option.OptionIndex();
        if (ImportPointerOption(option)) continue;
        if (name == L"启动时自动加载最近使用的工程环境" && index >= 0)
            g_bAutoOpenRecent = index == kYes;
        else if (name == L"动态拖动绘制时使用模数" && index >= 0)
            g_bModelNumber = index == kYes;
        else if (name == L"墙体")
            takeStep(option, g_nWallStep);
        else if (name == L"门窗")
            takeStep(option, g_nWinStep);
    }
}

}  // namespace

void TSettingsXml::ImportSelected(const ImportSelection& selection) {
    const auto section = [&](const wchar_t* name) {
        const auto found = selection.find(name);
        return found == selection.end() ? nullptr : &found->second;
    };
    if (const auto* options = section(kBasicSection)) ImportBasicSettings(*options);
    if (const auto* options = section(kFillSection)) ImportFillSettings(*options);
    if (const auto* options = section(kAdvancedSection)) ImportDictionary(*options);
    if (const auto* options = section(kScreenMenuSection)) ImportScreenMenuSettings(*options);
    // Older files call the section 基本界面; a file that has both is taken by its 基本设置.
    if (const auto* options = section(kInterfaceSection))
        ImportInterfaceSettings(*options);
    else if (const auto* older = section(kOldInterfaceSection))
        ImportInterfaceSettings(*older);
    if (const auto* options = section(kToolbarSection)) ImportToolbar(*options);
    if (const auto* options = section(kShortcutSection)) ImportShortcuts(*options);
    if (const auto* options = section(kOperationSection)) ImportOperations(*options);
}
