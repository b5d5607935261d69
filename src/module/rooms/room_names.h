// The room names that dialogs offer, sorted into the classes by which households are described: SYS/spacenam.txt.
#pragma once

#include <array>

#include "host/base/file.h"

enum NameClass : int { kClassHall, kClassRoom, kClassToilet, kClassOther, kNameClassCount };

// The names of each class in file order, exactly as read or typed.
using NameClasses = std::array<std::vector<CString>, kNameClassCount>;

CString RoomNameFilePath();

class CSpaceFileOperator {
public:
    explicit CSpaceFileOperator(const CString& path = RoomNameFilePath()) : path_(path) {}

    // False, with the classes untouched, when the file cannot be read. Names before any header are kClassOther.
    bool Read(NameClasses& classes) const;
    [[nodiscard]] FileResult Write(const NameClasses& classes) const;

private:
    CString path_;
};

// The header line of a class, such as "[厅]".
CString GetClassTitle(NameClass nameClass);

// The first class that holds the trimmed name in any letter case, else kClassOther.
NameClass FindClassOfName(const NameClasses& classes, const CString& name);

// One class of the user's file, and all its names class after class. Empty without the file.
std::vector<CString> LoadNames(NameClass nameClass);
std::vector<CString> LoadAllNames();

// The non-empty lines of an edit box's text, untrimmed; and the text that shows them, each ended by CR LF.
std::vector<CString> ParseLines(const CString& text);
CString LinesToText(const std::vector<CString>& lines);
