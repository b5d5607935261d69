/*
 * Stores the room names in a text file, where a title line opens each class and its names follow
 * one to a line. Write puts out every title in the order of kClasses, even for an empty class, and
 * Read assigns each name to the last title seen. The loading functions read the file anew at each
 * call, so they show what was last written.
 */
#include "module/rooms/room_names.h"

#include "host/base/home.h"

namespace {

constexpr NameClass kClasses[] = {kClassHall, kClassRoom, kClassToilet, kClassOther};

// A line equal to a title, blanks at the ends aside, is taken as that title, so a title's text
// cannot serve as a room name.
std::optional<NameClass> GetClassOfTitle(const CString& line) {
    for (const NameClass nameClass : kClasses)
        if (line.Trimmed() == GetClassTitle(nameClass)) return nameClass;
    return std::nullopt;
}

// If the file cannot be read, the classes stay empty.
NameClasses LoadClasses() {
    NameClasses classes;
    CSpaceFileOperator().Read(classes);
    return classes;
}

}  // namespace

CString RoomNameFilePath() {
    return SystemDir() + L"spacenam.txt";
}

bool CSpaceFileOperator::Read(NameClasses& classes) const {
    const auto lines = ReadTextLines(path_);
    if (!lines) return false;
    // Cleared only once the file has been read, so after a failure the caller still has its old
    // list.
    classes = {};
    // Names before the first title fall into kClassOther.
    NameClass current = kClassOther;
    for (const CString& line : *lines) {
        if (const auto titled = GetClassOfTitle(line))
            current = *titled;
        else if (!line.IsEmpty())
            classes[current].push_back(line);
    }
    return true;
}

FileResult CSpaceFileOperator::Write(const NameClasses& classes) const {
    std::vector<CString> lines;
    for (const NameClass nameClass : kClasses) {
        lines.push_back(GetClassTitle(nameClass));
        lines.insert(lines.end(), classes[nameClass].begin(), classes[nameClass].end());
    }
    return WriteTextLines(path_, lines);
}

CString GetClassTitle(NameClass nameClass) {
    // Indexed by NameClass, so the order has to match the enum's values.
    constexpr const wchar_t* kTitles[] = {L"[厅]", L"[室]", L"[卫]", L"[其他]"};
    return kTitles[nameClass];
}

// Case and blanks at the ends do not count. A name listed in several classes gets the first of
// them in the order of kClasses.
NameClass FindClassOfName(const NameClasses& classes, const CString& name) {
    const CString wanted = name.Trimmed();
    for (const NameClass nameClass : kClasses)
        for (const CString& listed : classes[nameClass])
            if (listed.Trimmed().EqualsNoCase(wanted)) return nameClass;
    return kClassOther;
}

std::vector<CString> LoadNames(NameClass nameClass) {
    return LoadClasses()[nameClass];
}

std::vector<CString> LoadAllNames() {
    std::vector<CString> all;
    for (const std::vector<CString>& names : LoadClasses())
        all.insert(all.end(), names.begin(), names.end());
    return all;
}

std::vector<CString> ParseLines(const CString& text) {
    return text.Tokens(L"\r\n");
}

// Each line gets a line break, the last one too, so text added at the end starts on a new line.
CString LinesToText(const std::vector<CString>& lines) {
    CString text;
    for (const CString& line : lines)
        text += line + L"\r\n";
    return text;
}
