// The settings file: every setting of the current drawing and the settings dictionary in one XML document, written
// by the export and taken back, option by option, by the import.
//
//     CXMLDOMFile document;
//     if (FileResult written = TSettingsXml(document).ExportAll(path); !written) AfxMessageBox(written.error);
//
// The document holds two kinds of element: 目录, a folder, and 选项, an option whose text is its value. An element is
// known by the value of its first attribute, "name" as written. An option's section is 高级选项 for everything below
// that folder, and for options below 图形设置 or 自定义 the folder directly below it (基本设定, 墙柱加粗填充...).
#pragma once

#include <map>
#include <vector>

#include "package/services/xml.h"

// The settings file's root folder is called so; the import refuses a user's file whose root is not.
inline constexpr const wchar_t* kSettingsRootName = L"Varnel软件设置";

// One element of a settings file, as the import dialog hands it over.
struct CXMLNodeInfoEx {
    CString name;  // the element: 目录 or 选项
    CXMLDOMNode::Attributes attributes;
    CString text;  // empty when it holds elements
    CString path;  // "/" and the names of the root and of each element down to this one, parted by "/"
    bool hasChildren = false;

    // The value of the first attribute, which names it.
    CString Name() const;
    // Empty beyond the last attribute.
    CString AttributeValue(size_t index) const;
    // The position of the text among the blank-parted entries of its "options", or -1.
    int OptionIndex() const;

    static CXMLNodeInfoEx Read(const CXMLDOMNode& node, const CString& parentPath);
};

// The ticked options by section, each section's in document order.
using ImportSelection = std::map<CString, std::vector<CXMLNodeInfoEx>>;

// The section that an option of this path belongs to; empty for one that is never imported.
CString SectionOfPath(const CString& path);
// The pieces of a path between its "/", without the empty first one.
std::vector<CString> SplitPath(const CString& path);

class TSettingsXml {
public:
    explicit TSettingsXml(CXMLDOMFile& document) : document_(document) {}

    // Writes a whole file. The error names the file and the reason; the dictionary's own problems are shown and leave
    // its folder empty.
    [[nodiscard]] FileResult ExportAll(const CString& path);
    // Applies the ticked options to the current drawing and the settings dictionary, section by section. What cannot
    // be applied is shown in a message box; a dictionary file that does not read is never written.
    void ImportSelected(const ImportSelection& selection);

private:
    CXMLDOMFile& document_;
};

// What the settings' 导出, 导入 and 恢复默认 share, in whichever dialog offers them. Each tells the user what went
// wrong. Asks for a file and writes every setting into it.
void ExportSettingsFile();
// Asks for a settings file of ours and opens it into the document; false when there is none to import.
bool OpenSettingsFile(CXMLDOMFile& document);
// Opens the shipped defaults into the document; false when they cannot be read.
bool OpenDefaultSettings(CXMLDOMFile& document);
