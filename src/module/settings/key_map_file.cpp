#include "module/settings/key_map_file.h"

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kBlankStandIn = L'&';
constexpr int kFields = 3;  // key, command, remark

}  // namespace

CString SpaceToAmpersand(const CString& text) {
    CString stored = text.Trimmed();
    if (stored.IsEmpty()) return CString(kBlankStandIn);
    stored.Replace(L' ', kBlankStandIn);
    return stored;
}

CString AmpersandToSpace(const CString& stored) {
    CString text = stored.Trimmed();
    if (text.IsEmpty()) return L" ";
    text.Replace(kBlankStandIn, L' ');
    return text;
}

std::vector<TKeyMap> KeyMapFromLines(const std::vector<CString>& lines) {
    std::vector<TKeyMap> bindings;
    for (const CString& line : lines) {
        std::vector<CString> fields = line.Tokens();
        fields.resize(kFields);
        bindings.push_back(
            {AmpersandToSpace(fields[0]).Lower().Left(1), AmpersandToSpace(fields[1]), AmpersandToSpace(fields[2])});
    }
    return bindings;
}

std::vector<CString> KeyMapLines(const std::vector<TKeyMap>& bindings) {
    std::vector<CString> lines;
    for (const TKeyMap& binding : bindings)
        lines.push_back(
            Join({SpaceToAmpersand(binding.key), SpaceToAmpersand(binding.command), SpaceToAmpersand(binding.remark)},
                 L" "));
    return lines;
}

bool ReadKeyMapFile(TKeyMapTable& table) {
    table.bindings.clear();
    const std::optional<CString> path = KyvExport::FindFileOrLink(kKeyMapFile);
    if (!path) return false;
    if (const CString damage = TextFileDamage(*path); !damage.IsEmpty()) {
        NoteUnreadableFile(*path, damage);
        return false;
    }
    const auto lines = ReadTextLines(*path);
    if (!lines) return false;
    table.bindings = KeyMapFromLines(*lines);
    return true;
}

bool SaveKeyMapFile(const TKeyMapTable& table) {
    const std::optional<CString> path = KyvExport::FindFileOrLink(kKeyMapFile);
    if (!path) {
        AfxMessageBox(Format(L"对不起，没有发现%s文件！", kKeyMapFile));
        return false;
    }
    const FileResult written = WriteTextLines(MissingLinkedFile(*path).value_or(*path), KeyMapLines(table.bindings));
    if (!written) AfxMessageBox(written.error);
    return static_cast<bool>(written);
}
