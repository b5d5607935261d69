// Reading the layer standards of the SYS folder: the current one, layerdef.dat, and the named ones, NAME.lay.
// A row is seven fields parted by blanks: key, layer name (blanks as "`"), colour, linetype, description, line
// weight and plot.
#pragma once

#include <vector>

#include "host/base/file.h"
#include "host/base/wide_string.h"
#include "package/containers/string_list.h"

// The fields of a row, in file order.
enum LayerStandardField {
    kRowKey,
    kRowLayer,
    kRowColor,
    kRowLinetype,
    kRowDescription,
    kRowLineWeight,
    kRowPlot,
    kRowFields
};

// The first word of a standard's first line, the header, which names the standard after it.
inline constexpr const wchar_t* kLayerStandardHeader = L"图层标准";

// The SYS folder of the package's data, ending in a separator; a name with no "." gets ".lay".
CString LayerStandardPath(const CString& name);

// A standard file as the package keeps them: code page 936, CR LF between the lines and none after the last; text that
// the code page lacks makes it UTF-8. The standards that the program was installed with are never written: they are the
// SYS folder when the user's home cannot be written.
FileResult WriteLayerStandardFile(const CString& path, const std::vector<CString>& lines);
FileResult CopyLayerStandardFile(const CString& from, const CString& to);

// A row completed to its seven fields; false for a line that is none.
bool CompleteLayerStandardRow(std::vector<CString>& fields);

struct CLayerData1 {
    CString key;
    CString layer;
    CString description;
    CString color;  // as the row writes it: "7", "红", "255,128,0"
    CString linetype;
};

// Rows of a standard for the conversion; false, after a message, when the file is missing or cannot be read.
bool ReadStandardLayerData(const CString& path, std::vector<CLayerData1>& rows);

// (key, layer) for the drawing layers that the current standard names; layer 0 gets none.
std::vector<std::pair<CString, CString>> GetStandardLayerPairs(const std::vector<CString>& layers);
// The same for layers of external references, by the part after their "|"; the pair holds the full name.
std::vector<std::pair<CString, CString>> GetXrefStandardLayerPairs(const std::vector<CString>& layers);

// The current standard's seven-field rows, less those that OrmakNotCreat.txt names.
std::vector<std::vector<CString>> GetDefaultLayerRows();
// False when OrmakNotCreat.txt starts with 是否需要生成图层_No.
bool IsLayerCreationEnabled();

// The names of the named standards in the SYS folder: each NAME.lay, by the part of its file name before the first ".".
std::vector<CString> NamedLayerStandards();

// The standard that the drawing was last converted to.
CString GetDrawingLayerStandard();
bool SetDrawingLayerStandard(const CString& name);
