/*
 * Turns the text files of the layer standards into rows and (key, layer) pairs, and writes or
 * copies those files. A name becomes a path in LayerStandardPath, the file's lines are split into
 * fields, and CompleteLayerStandardRow must bring them to seven before the later fields are
 * indexed. The functions keep no state between calls, so a caller gets rows from the files as they
 * are at that moment. Both ways of writing pass RefuseShipped first. GetDefaultLayerRows can fall
 * back on the shipped standard, while the pair functions read the current file alone and report a
 * failure.
 */
#include "module/layers/layer_standard_files.h"

#include <algorithm>

#include "host/base/code_page.h"
#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/ui/message_box.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

constexpr const wchar_t* kCurrentStandard = L"layerdef.dat";
// Each line that is not blank is the key of a row to leave out; the first line can instead switch
// layer creation off.
constexpr const wchar_t* kNotCreated = L"OrmakNotCreat.txt";
constexpr const wchar_t* kNoLayersWanted = L"是否需要生成图层_No";

std::optional<std::vector<CString>> ReadSysLines(const CString& name) {
    return ReadTextLines(ResolvePath(LayerStandardPath(name)));
}

// A damaged current standard counts as none, and the shipped one serves, as it does for the layers that objects take.
std::optional<std::vector<CString>> CurrentStandardLines() {
    if (LayerStandardFileDamage(ResolvePath(LayerStandardPath(kCurrentStandard))).IsEmpty())
        return ReadSysLines(kCurrentStandard);
    // Goes straight to the shipped folder and not through LayerStandardPath, which would lead back
    // to the damaged file.
    return ReadTextLines(ShippedDataDir() + L"SYS/" + kCurrentStandard);
}

// Refused lines are dropped, so a position in the result is no line number. The fields are not yet
// completed, and the header comes through as well.
std::vector<std::vector<CString>> SplitLines(const std::vector<CString>& lines) {
    std::vector<std::vector<CString>> split;
    for (const CString& line : lines)
        if (std::vector<CString> fields; SplitLayerStandardLine(line, fields)) split.push_back(std::move(fields));
    return split;
}

void OpenFailed(const CString& path, const CString& end) {
    AfxMessageBox(L"打开文件 \"" + path + L"\" " + end);
}

using LayerPairs = std::vector<std::pair<CString, CString>>;

// Skips the layer that matched last, so that a layer named on consecutive rows gets one pair.
LayerPairs PairsBy(const std::vector<CString>& layers, CString (*own)(const CString&)) {
    LayerPairs pairs;
    const CString path = ResolvePath(LayerStandardPath(kCurrentStandard));
    const auto lines = ReadTextLines(path);
    if (!lines) {
        OpenFailed(path, L"失败");
        return pairs;
    }
    // With layers WALL and DOOR, rows K1 WALL, K2 WALL, K3 DOOR, K4 WALL give K1, K3 and K4 a
    // pair: K2 is skipped because WALL matched last, and DOOR lifts that for K4. While empty, the
    // optional equals no index.
    std::optional<size_t> lastMatch;
    for (const auto& fields : SplitLines(*lines)) {
        // The header names the standard, not a layer: a drawing layer of the standard's name plays no role by it.
        if (fields.size() < 2 || fields[kRowKey] == kLayerStandardHeader) continue;
        // The loop runs on after a match, as one row can fit several layers: by the part after the
        // bar, A|WALL and B|WALL both belong to WALL.
        for (size_t index = 0; index < layers.size(); ++index) {
            if (lastMatch == index || own(layers[index]) != fields[kRowLayer]) continue;
            if (fields[kRowLayer] != L"0") {
                pairs.emplace_back(fields[kRowKey], layers[index]);
                lastMatch = index;
            }
        }
    }
    return pairs;
}

CString WholeName(const CString& name) {
    return name;
}

CString AfterBar(const CString& name) {
    // "A|WALL" has its bar at 1 and gives "WALL"; a name without a bar is compared whole.
    const int bar = name.Find(L'|');
    return bar < 0 ? name : name.Mid(bar + 1);
}

// The standards that the program was installed with are never changed.
FileResult RefuseShipped(const CString& path) {
    // Both sides are made absolute, so that a relative spelling of the path is caught too. An
    // empty FileResult means success, which is why callers test !refused.
    if (!AbsolutePath(path).StartsWith(AbsolutePath(ShippedDataDir()))) return {};
    return {Format(L"不能修改随程序安装的文件 %s", path)};
}

}  // namespace

FileResult WriteLayerStandardFile(const CString& path, const std::vector<CString>& lines) {
    if (FileResult refused = RefuseShipped(path); !refused) return refused;
    CString text;
    // An empty list gives an empty text, which the manager dialog uses to create a missing
    // standard.
    for (size_t index = 0; index < lines.size(); ++index)
        text += (index ? L"\r\n" : L"") + lines[index];
    std::string bytes = EncodeText(text);
    // Decoding the bytes again shows whether the code page lost a character. If so, the text is
    // written as UTF-8 with its byte order mark in front.
    if (DecodeText(bytes) != text) bytes = "\xEF\xBB\xBF" + text.Utf8();
    return WriteWholeFile(path, bytes);
}

FileResult CopyLayerStandardFile(const CString& from, const CString& to) {
    // Just the target is checked, so a shipped standard can still be the source of a copy.
    if (FileResult refused = RefuseShipped(to); !refused) return refused;
    return CopyWholeFile(from, to);
}

CString LayerStandardPath(const CString& name) {
    const CString folder = SystemDir();
    if (name.IsEmpty()) return folder;
    // Any "." counts as an extension: "A" becomes "A.lay", while "layerdef.dat" stays as it is.
    return folder + name + (name.Find(L'.') < 0 ? L".lay" : L"");
}

// The cases fall through to add what is missing: K1, WALL, 7 gains CONTINUOUS, an empty
// description, 默认 and 是. Other counts, such as the header's two fields, return false and leave the
// list as it was.
bool CompleteLayerStandardRow(std::vector<CString>& fields) {
    switch (fields.size()) {
        case 3:
            fields.push_back(L"CONTINUOUS");
            [[fallthrough]];
        case 4:
            fields.push_back({});
            [[fallthrough]];
        case 5:
            fields.push_back(L"默认");
            fields.push_back(L"是");
            return true;
        case 6:
            // Six fields lack the description, so an empty one goes in at index 4 and moves line
            // weight and plot to 5 and 6.
            fields.insert(fields.begin() + kRowDescription, CString());
            return true;
        case 7:
            return true;
        default:
            return false;
    }
}

// Rows are appended, so whatever the caller's vector already holds stays in front of them.
bool ReadStandardLayerData(const CString& path, std::vector<CLayerData1>& rows) {
    const CString resolved = ResolvePath(path);
    if (!FileExists(resolved)) {
        AfxMessageBox(L"文件 \"" + path + L"\" 不存在!");
        return false;
    }
    // Bytes that are no text would read as rows of made-up keys and names, which a conversion would give the layers.
    if (const CString damage = TextFileDamage(resolved); !damage.IsEmpty()) {
        OpenFailed(path, CString(L"失败!\n") + damage);
        return false;
    }
    const auto lines = ReadTextLines(resolved);
    if (!lines) {
        OpenFailed(path, L"失败!");
        return false;
    }
    for (auto fields : SplitLines(*lines)) {
        // A header of two fields already fails the completion; the key test catches one whose name
        // was split into more fields.
        if (!CompleteLayerStandardRow(fields) || fields[kRowKey] == kLayerStandardHeader) continue;
        if (fields[kRowKey].IsEmpty() || fields[kRowLayer].IsEmpty() || fields[kRowLayer] == L"0") continue;
        // The order is that of CLayerData1, with the description before the colour, and not the
        // order in the file.
        rows.push_back(
            {fields[kRowKey], fields[kRowLayer], fields[kRowDescription], fields[kRowColor], fields[kRowLinetype]});
    }
    return true;
}

LayerPairs GetStandardLayerPairs(const std::vector<CString>& layers) {
    return PairsBy(layers, WholeName);
}

LayerPairs GetXrefStandardLayerPairs(const std::vector<CString>& layers) {
    return PairsBy(layers, AfterBar);
}

std::vector<std::vector<CString>> GetDefaultLayerRows() {
    std::vector<std::vector<CString>> rows;
    const auto standard = CurrentStandardLines();
    const auto notCreated = ReadSysLines(kNotCreated);
    // Without either file there are no rows, so a missing list of exclusions does not mean that
    // nothing is excluded.
    if (!standard || !notCreated) return rows;
    std::vector<CString> skipped;
    for (const CString& line : *notCreated)
        if (!line.Trimmed().IsEmpty()) skipped.push_back(line);
    for (auto fields : SplitLines(*standard))
        if (CompleteLayerStandardRow(fields) && std::ranges::find(skipped, fields[kRowKey]) == skipped.end())
            rows.push_back(std::move(fields));
    return rows;
}

bool IsLayerCreationEnabled() {
    const auto lines = ReadSysLines(kNotCreated);
    // Here a missing or empty file leaves creation enabled, unlike in GetDefaultLayerRows, which
    // needs the file to be readable.
    return !lines || lines->empty() || !lines->front().EqualsNoCase(kNoLayersWanted);
}

std::vector<CString> NamedLayerStandards() {
    std::vector<CString> names;
    // The extension keeps layerdef.dat, the current standard, out of the list.
    for (const CString& path : ListFiles(SystemDir(), L".lay")) {
        const CString file = PathFileName(path);
        names.push_back(file.Left(file.Find(L'.')));
    }
    return names;
}

CString GetDrawingLayerStandard() {
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal();
    // An empty result can mean either that no configuration object was found or that no standard
    // has been recorded.
    return config ? config->layerStandard : CString();
}

bool SetDrawingLayerStandard(const CString& name) {
    TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return false;
    config->layerStandard = name;
    return true;
}
