// The settings' own files: the first byte chooses the reader, the rest is the file. Whatever a reader takes, writing
// it and reading that again gives it back; the shortcut keys and the aliases may lose, once, what their code page
// cannot hold. Writes into the working folder.
#include <cstdlib>
#include <fstream>

#include "module/settings/aliases.h"
#include "module/settings/key_map_file.h"
#include "package/services/settings_dict.h"
#include "package/services/xml.h"

namespace {

const CString kPath = L"fuzz.txt";

void Require(bool condition) {
    if (!condition) std::abort();
}

// The elements of the tree, their attributes in order and their texts, as one text.
CString Outline(const CXMLDOMNode& node) {
    CString outline = L"<" + node.GetNodeName();
    for (const auto& [name, value] : node.GetAttributes())
        outline += L" " + name + L"=" + value;
    outline += L">" + node.GetText();
    for (const CXMLDOMNode& child : node.GetChildrenNodes())
        outline += Outline(child);
    return outline + L"</>";
}

void Dictionary() {
    TWDict dict;
    if (!dict.ReadFile(kPath)) return;
    Require(static_cast<bool>(dict.WriteFile(kPath)));
    TWDict again;
    Require(static_cast<bool>(again.ReadFile(kPath)));
    Require(again.ToLines() == dict.ToLines());
}

void Document() {
    CXMLDOMFile document;
    if (!document.Open(kPath)) return;
    const CString outline = Outline(document.GetRoot());
    Require(static_cast<bool>(document.Save()));
    CXMLDOMFile again;
    Require(static_cast<bool>(again.Open(kPath)));
    Require(Outline(again.GetRoot()) == outline);
}

// The lines that `read` takes from the file after `write` wrote them there.
template <typename Read, typename Write>
std::vector<CString> WrittenAndRead(const std::vector<CString>& lines, Read read, Write write) {
    Require(static_cast<bool>(WriteTextLines(kPath, lines)));
    const auto back = ReadTextLines(kPath);
    Require(back.has_value());
    return write(read(*back));
}

template <typename Read, typename Write>
void Lines(Read read, Write write) {
    const auto lines = ReadTextLines(kPath);
    if (!lines) return;
    const std::vector<CString> once = WrittenAndRead(write(read(*lines)), read, write);
    Require(WrittenAndRead(once, read, write) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::ofstream(kPath.Utf8(), std::ios::binary) << std::string(data + 1, data + size);
    switch (data[0] % 4) {
        case 0:
            Dictionary();
            break;
        case 1:
            Document();
            break;
        case 2:
            Lines(KeyMapFromLines, KeyMapLines);
            break;
        default:
            Lines(AliasFileFromLines, AliasFileLines);
            break;
    }
    return 0;
}
