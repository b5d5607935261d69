// 工具条 and 快捷键 of the settings file: the package's toolbar, the shortcut keys and the host's command aliases.
#include <algorithm>

#include "host/ui/message_box.h"
#include "module/app/key_map.h"
#include "module/app/module_settings.h"
#include "module/settings/aliases.h"
#include "module/settings/command_table.h"
#include "module/settings/key_map_file.h"
#include "module/settings/settings_sections.h"

namespace {

// The folder that holds the alias categories, one option each.
constexpr const wchar_t* kAliasFolder = L"普通快捷键";
constexpr const wchar_t* kShortcutKeys = L"一键快捷";
constexpr const wchar_t* kShortcutsOn = L"启用快捷键";
// An option of shortcuts or aliases gives its commands in the second attribute and its remarks in the third.
constexpr size_t kCommandsAttribute = 1;
// Also the highest attribute index that ImportShortcuts needs: an option with fewer than three
// attributes is passed over there, apart from the on/off switch.
constexpr size_t kRemarksAttribute = 2;

CString Joined(const std::vector<CString>& words) {
    CString text;
    for (const CString& word : words)
        text += (text.IsEmpty() ? L"" : L" ") + word;
    return text;
}

// The table that the program uses, or, before it is loaded, one read from the file.
TKeyMapTable& KeyTable() {
    // The cast gives null while the global is unset or points to a table of another type. The
    // static table is then read again at each call, so a change to it lasts only once it is saved
    // to the file.
    if (auto* running = dynamic_cast<TKeyMapTable*>(g_pKeyMapTable)) return *running;
    static TKeyMapTable read;
    ReadKeyMapFile(read);
    return read;
}

// Writes the names of the commands with a positive flag as one text parted by blanks, which
// ImportToolbar splits again into the toolbar's order.
void WriteToolbar(CXMLDOMNode folder, const CommandTable& commands) {
    std::vector<const CToolbarData*> shown;
    for (const CToolbarData& record : commands.records)
        if (record.flag > 0) shown.push_back(&record);
    // Sorts pointers, so the caller's table keeps its order; commands with equal flags stay in
    // table order.
    std::ranges::stable_sort(shown, {}, &CToolbarData::flag);
    std::vector<CString> names;
    for (const CToolbarData* record : shown)
        names.push_back(record->name);
    AppendOption(folder, kToolbarSection, Joined(names));
}

void WriteShortcuts(CXMLDOMNode folder, const CommandTable& commands) {
    // Written whenever the alias file reads, if empty.
    if (const auto categories = ExportAliasCategories(commands)) {
        CXMLDOMNode aliases = AppendFolder(folder, kAliasFolder);
        for (const AliasCategoryOption& category : *categories)
            aliases.AppendNode(
                kOptionElement, category.aliases,
                {{L"name", category.name}, {L"cmdname", category.commands}, {L"comment", category.comments}});
    }
    // Three parallel lists: word i of each belongs to binding i. Blanks part the words, so a blank
    // inside a key, command or remark is replaced first; otherwise it would count as two words and
    // shift all that follow. ImportShortcutKeys turns them back.
    std::vector<CString> keys, commandsOfKeys, remarks;
    for (const TKeyMap& binding : KeyTable().bindings) {
        keys.push_back(SpaceToAmpersand(binding.key));
        commandsOfKeys.push_back(SpaceToAmpersand(binding.command));
        remarks.push_back(SpaceToAmpersand(binding.remark));
    }
    folder.AppendNode(kOptionElement, Joined(keys),
                      {{L"name", kShortcutKeys}, {L"cmdname", Joined(commandsOfKeys)}, {L"comment", Joined(remarks)}});
    AppendOption(folder, kShortcutsOn, YesNo(g_bEnableShortCut != 0), {}, kYesNoOptions);
}

// Words parted by single blanks; a final empty one is not counted.
std::vector<CString> Words(const CString& text) {
    // A text ending in a blank, such as "A B ", splits into A, B and an empty word, and the last
    // is dropped. Empty words elsewhere stay, because they hold the place of an empty entry.
    std::vector<CString> words = text.Split(L' ');
    if (!words.empty() && words.back().IsEmpty()) words.pop_back();
    return words;
}

// Replaces the whole key table with the bindings of the option; the old bindings are not merged.
void ImportShortcutKeys(const CXMLNodeInfoEx& option) {
    const std::vector<CString> commands = Words(option.AttributeValue(kCommandsAttribute));
    const std::vector<CString> remarks = Words(option.AttributeValue(kRemarksAttribute));
    const std::vector<CString> keys = Words(option.text);
    // Lists of unequal length are cut to the shortest. With 3 commands, 3 remarks and 2 keys, the
    // message appears and the first 2 bindings are still imported.
    const size_t count = std::min({commands.size(), remarks.size(), keys.size()});
    if (commands.size() != count || keys.size() != count) AfxMessageBox(L"XML文件数据错误，请仔细检查读取结果！");
    TKeyMapTable& table = KeyTable();
    table.bindings.clear();
    for (size_t i = 0; i < count; ++i)
        table.bindings.push_back(
            {AmpersandToSpace(keys[i]), AmpersandToSpace(commands[i]), AmpersandToSpace(remarks[i])});
    // Read back, so that the program's keys are the file's, as at the next start.
    if (SaveKeyMapFile(table)) ReadKeyMapFile(table);
}

}  // namespace

// The toolbar goes straight into the given folder, the shortcuts into a subfolder of their own.
// The table is loaded without a caption, so no box interrupts the export when it is missing.
void WriteCustomisation(CXMLDOMNode folder) {
    const CommandTable commands = LoadCommandTable();
    WriteToolbar(folder, commands);
    WriteShortcuts(AppendFolder(folder, kShortcutSection), commands);
}

void ImportToolbar(const std::vector<CXMLNodeInfoEx>& options) {
    // No toolbar option leaves the toolbar as it is, while an option whose text holds no words
    // sets every flag to 0.
    if (options.empty()) return;
    const CommandTable commands = LoadCommandTable();
    // Only the first option counts. The table is loaded here just for its path.
    if (!commands.path.IsEmpty()) WriteToolbarFlags(commands.path, Words(options.front().text));
}

void ImportShortcuts(const std::vector<CXMLNodeInfoEx>& options) {
    // Categories are collected over the whole loop and imported in one call at the end.
    std::vector<AliasCategoryOption> categories;
    for (const CXMLNodeInfoEx& option : options) {
        // Handled before the attribute count is tested, because the switch is read by its option
        // index and needs neither commands nor remarks. Any index other than kYes turns the
        // shortcuts off.
        if (option.Name() == kShortcutsOn) {
            g_bEnableShortCut = option.OptionIndex() == kYes ? 1 : 0;
            SaveModuleSettings();
            continue;
        }
        if (option.attributes.size() <= kRemarksAttribute) continue;
        // Whatever is neither the switch nor the key list is taken as an alias category under its
        // own name.
        if (option.Name() == kShortcutKeys)
            ImportShortcutKeys(option);
        else
            categories.push_back({option.Name(), option.text, option.AttributeValue(kCommandsAttribute),
                                  option.AttributeValue(kRemarksAttribute)});
    }
    // A file without categories leaves the aliases alone.
    if (!categories.empty()) ImportAliasCategories(categories);
}
