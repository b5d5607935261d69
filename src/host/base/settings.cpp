#include "host/base/settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"

namespace {

// UTF-8, one "key\name=value" a line.
constexpr wchar_t kFileName[] = L"settings.txt";
constexpr std::chrono::seconds kSaveInterval(10);

using Clock = std::chrono::steady_clock;
using Values = std::map<CString, CString, LessNoCase>;

// The percent sign comes first, so that it is escaped first and restored last.
constexpr std::pair<const wchar_t*, const wchar_t*> kEscapes[] = {
    {L"%", L"%25"}, {L"=", L"%3D"}, {L"\n", L"%0A"}, {L"\r", L"%0D"}};

CString Escaped(CString text) {
    for (const auto& [plain, escape] : kEscapes)
        text.Replace(plain, escape);
    return text;
}

CString Unescaped(CString text) {
    for (auto entry = std::rbegin(kEscapes); entry != std::rend(kEscapes); ++entry)
        text.Replace(entry->second, entry->first);
    return text;
}

// Nothing when the file, or a symbolic link to it, is there but cannot be read; `damage` then gets the reason. The
// program ends every line that it writes here, so a last line without its end is what a cut leaves.
std::optional<Values> ReadValues(const CString& path, CString* damage = nullptr) {
    Values values;
    if (!FileExists(path) && !MissingLinkedFile(path)) return values;
    const CString reason = TextFileDamage(path, LastLine::Ended, kCodePageUtf8);
    const auto lines = reason.IsEmpty() ? ReadTextLines(path, kCodePageUtf8) : std::nullopt;
    if (!lines) {
        if (damage) *damage = reason;
        return std::nullopt;
    }
    for (const CString& line : *lines) {
        const int equals = line.Find(L'=');
        if (equals > 0) values[Unescaped(line.Left(equals))] = Unescaped(line.Mid(equals + 1));
    }
    return values;
}

struct Store {
    CString path;
    CString damage;  // why the file could not be read: it is then never written
    Values values;
    Values unsaved;
    Clock::time_point lastSave = Clock::now();
    bool exiting = false;

    FileResult Save() {
        lastSave = Clock::now();
        if (unsaved.empty()) return {};
        auto merged = damage.IsEmpty() ? ReadValues(path) : std::nullopt;
        if (!merged) return {Format(L"无法读取文件 %s，设置没有保存。", path)};
        for (const auto& [name, value] : unsaved)
            (*merged)[name] = value;
        std::vector<CString> lines;
        for (const auto& [name, value] : *merged)
            lines.push_back(Escaped(name) + L'=' + Escaped(value));
        const FileResult result = WriteTextLines(path, lines, kCodePageUtf8);
        if (result) unsaved.clear();
        return result;
    }
};

void SaveAtExit();

// Never destroyed: a dialog that is destroyed at exit still writes its settings.
Store& TheStore() {
    static Store* store = [] {
        std::atexit(SaveAtExit);
        return new Store;
    }();
    return *store;
}

void SaveAtExit() {
    TheStore().exiting = true;
    const FileResult result = TheStore().Save();
    if (!result) std::fprintf(stderr, "%s\n", result.error.Utf8().c_str());
}

Store& StoreOfHome() {
    Store& store = TheStore();
    const CString path = HomeDir() + kFileName;
    if (path != store.path) {
        store.Save();
        store.path = path;
        store.damage.Empty();
        store.values = ReadValues(path, &store.damage).value_or(Values());
        store.unsaved.clear();
    }
    return store;
}

CString FullName(const CString& key, const CString& name) {
    return Join(key.Tokens(L"\\/"), L"\\") + L'\\' + name;
}

template <class Number>
bool ReadNumber(const CString& key, const CString& name, std::optional<Number> (CString::*parse)() const,
                Number& value) {
    CString text;
    ReadSetting(key, name, text);
    const auto number = (text.*parse)();
    if (number) value = *number;
    return number.has_value();
}

}  // namespace

bool ReadSetting(const CString& key, const CString& name, CString& value) {
    const Values& values = StoreOfHome().values;
    const auto found = values.find(FullName(key, name));
    if (found == values.end()) return false;
    value = found->second;
    return true;
}

bool ReadSetting(const CString& key, const CString& name, int& value) {
    return ReadNumber(key, name, &CString::ParseInt, value);
}

bool ReadSetting(const CString& key, const CString& name, double& value) {
    return ReadNumber(key, name, &CString::ParseDouble, value);
}

void WriteSetting(const CString& key, const CString& name, const CString& value) {
    Store& store = StoreOfHome();
    const auto [entry, isNew] = store.values.try_emplace(FullName(key, name));
    if (!isNew && entry->second == value) return;
    entry->second = value;
    store.unsaved[entry->first] = value;
    // A failure leaves the values unsaved, so the save at exit reports it.
    if (store.exiting || Clock::now() - store.lastSave > kSaveInterval) store.Save();
}

void WriteSetting(const CString& key, const CString& name, int value) {
    WriteSetting(key, name, Format(L"%d", value));
}

void WriteSetting(const CString& key, const CString& name, double value) {
    WriteSetting(key, name, Format(L"%.17g", value));
}

CString SettingsFileDamage() {
    return StoreOfHome().damage;
}

CString SettingsFilePath() {
    return StoreOfHome().path;
}

FileResult FlushSettings() {
    return TheStore().Save();
}
