// The import of a settings file: the ticked options, section by section.
#include "host/ui/message_box.h"
#include "module/settings/config_files.h"
#include "module/settings/options_redraw.h"
#include "module/settings/settings_sections.h"
#include "package/services/globals.h"

namespace {

// The import dialog never offers 默认字高, and a file that holds it anyway does not change it.
constexpr const wchar_t* kNeverImported = L"门窗/编号/默认字高";

// The dictionary's item of an option: its path below 高级选项, parted by backslashes.
TWDictItem* DictionaryItem(TWDict& dict, const CString& path) {
    const std::vector<CString> parts = SplitPath(path);
    TWDict* folder = &dict;
    for (size_t i = 2; i < parts.size(); ++i) {
        TWDictItem* found = nullptr;
        for (const auto& item : folder->Items())
            if (item->name == parts[i]) found = item.get();
        if (!found || i + 1 == parts.size()) return found;
        folder = dynamic_cast<TWDict*>(found);
        if (!folder) return nullptr;
    }
    return nullptr;
}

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
            // A text that is no number would store 0.
            if (option.text.ParseDouble()) item.SetValueText(option.text);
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
    for (const CXMLNodeInfoEx& option : options) {
        if (option.path.Contains(kNeverImported)) continue;
        if (TWDictItem* item = DictionaryItem(merged.dict, option.path); item && item->GetType() != kDictFolder)
            TakeValue(*item, option);
    }
    if (FileResult written = merged.dict.WriteFile(files->user); !written) return void(AfxMessageBox(written.error));
    // At once, also for TCustomize, which has no page of the dictionary to save it again.
    TakeSavedDictionary(before, CollectValueTexts(merged.dict));
}

// 操作配置, written by no export of ours: whether and by how much dragged walls and openings are rounded, and whether
// the last drawing opens at the start, for this session; and the right-click menu, the zoom keys and the cursor's
// return as in 基本设置. A step must be a positive number.
void ImportOperations(const std::vector<CXMLNodeInfoEx>& options) {
    const auto takeStep = [](const CXMLNodeInfoEx& option, double& step) {
        if (const auto number = option.text.ParseDouble(); number && *number > 0) step = *number;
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
