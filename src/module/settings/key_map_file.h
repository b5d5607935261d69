// KeyMap.txt, the shortcut keys: a line for each key with the key, its command and a remark, parted by blanks. Inside
// a field "&" stands for a blank, and an empty field is written "&".
#pragma once

#include "module/app/key_map.h"

inline constexpr wchar_t kKeyMapFile[] = L"KeyMap.txt";

// Text to its stored form and back, both trimmed first: "" ↔ "&", "a b" ↔ "a&b". An empty stored form reads as a
// single blank. The settings file stores the keys the same way.
CString SpaceToAmpersand(const CString& text);
CString AmpersandToSpace(const CString& stored);

// The bindings of the file's lines, and the lines of the bindings.
std::vector<TKeyMap> KeyMapFromLines(const std::vector<CString>& lines);
std::vector<CString> KeyMapLines(const std::vector<TKeyMap>& bindings);

// Fills the table from the file in the data folders, keys lower-cased to their first character. False, with the table
// empty, when the file is missing or cannot be read.
bool ReadKeyMapFile(TKeyMapTable& table);

// Writes the table over the file in the data folders, which it never creates. False, after a message box that names
// the file and the reason, when that fails.
bool SaveKeyMapFile(const TKeyMapTable& table);
