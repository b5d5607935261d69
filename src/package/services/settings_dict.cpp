#include "package/services/settings_dict.h"

#include <array>

#include "host/base/path.h"
#include "host/base/unreadable_files.h"

namespace {

struct TypeWords {
    int type;
    const wchar_t* shown;  // in the grid
    const wchar_t* filed;  // in the files
};
constexpr std::array kTypeWords{
    TypeWords{kDictFolder, L"", L"folder"},       TypeWords{kDictBool, L"布尔型", L"bool"},
    TypeWords{kDictChar, L"字符型", L"char"},     TypeWords{kDictLong, L"整型", L"long"},
    TypeWords{kDictDouble, L"浮点型", L"double"}, TypeWords{kDictString, L"字符串型", L"string"},
    TypeWords{kDictSelect, L"选择型", L"select"},
};

int FiledType(const CString& word) {
    for (const TypeWords& words : kTypeWords)
        if (word == words.filed) return words.type;
    return kDictUnknown;
}

const wchar_t* FiledWord(int type) {
    for (const TypeWords& words : kTypeWords)
        if (words.type == type) return words.filed;
    return L"";
}

template <class Item>
const Item* SameType(const TWDictItem& item) {
    return dynamic_cast<const Item*>(&item);
}

// ---- The file: a line for each item, its depth in leading tabs, its fields parted by tabs.
//
//     dictionary	系统参数配置	1
//     folder	墙体	墙的画法
//     	long	墙基线颜色号	1	墙基线的颜色
//     	select	剖断样式	双折线	楼梯的剖断线	单折线	双折线

constexpr wchar_t kHeaderWord[] = L"dictionary";

CString Escape(const CString& text) {
    CString escaped;
    for (const wchar_t c : text) {
        if (c == L'\\')
            escaped += L"\\\\";
        else if (c == L'\t')
            escaped += L"\\t";
        else if (c == L'\n')
            escaped += L"\\n";
        else if (c == L'\r')
            escaped += L"\\r";
        else
            escaped += c;
    }
    return escaped;
}

std::optional<CString> Unescape(const CString& text) {
    CString plain;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\\') {
            plain += c;
            continue;
        }
        switch (text[++i]) {
            case L'\\':
                plain += L'\\';
                break;
            case L't':
                plain += L'\t';
                break;
            case L'n':
                plain += L'\n';
                break;
            case L'r':
                plain += L'\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

CString Join(const std::vector<CString>& fields) {
    CString line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? L"\t" : L"") + Escape(fields[i]);
    return line;
}

// The shortest text that reads back to the same number.
CString NumberText(double value) {
    for (int digits = 6; digits < 17; ++digits) {
        const CString text = Format(Format(L"%%.%dlg", digits), value);
        if (text.ToDouble() == value) return text;
    }
    return Format(L"%.17lg", value);
}

// What the file holds for a leaf's value: exact for numbers, the option's text for a choice.
CString FiledValue(const TWDictItem& item) {
    if (const auto* number = SameType<TWDoubleItem>(item)) return NumberText(number->value);
    return item.ValueText();
}

void AppendLines(const TWDict& dict, int depth, std::vector<CString>& lines) {
    for (const auto& item : dict.Items()) {
        std::vector<CString> fields{FiledWord(item->GetType()), item->name};
        if (const auto* folder = SameType<TWDict>(*item)) {
            fields.push_back(item->description);
            lines.push_back(CString(L'\t', depth) + Join(fields));
            AppendLines(*folder, depth + 1, lines);
            continue;
        }
        fields.push_back(FiledValue(*item));
        fields.push_back(item->description);
        if (const auto* select = SameType<TWSelectItem>(*item))
            fields.insert(fields.end(), select->options.begin(), select->options.end());
        lines.push_back(CString(L'\t', depth) + Join(fields));
    }
}

// The reason why a leaf's value text is not one of its type, or empty.
CString CheckValue(int type, const CString& value, const std::vector<CString>& options) {
    switch (type) {
        case kDictBool:
            return value == L"是" || value == L"否" ? CString() : Format(L"“%s”不是“是”或“否”", value);
        case kDictChar:
            return value.GetLength() <= 1 ? CString() : Format(L"“%s”不是一个字符", value);
        case kDictLong:
            return value.ParseInt() ? CString() : Format(L"“%s”不是整数", value);
        case kDictDouble:
            return value.ParseDouble() ? CString() : Format(L"“%s”不是数", value);
        case kDictSelect:
            for (const CString& option : options)
                if (option == value) return {};
            return Format(L"“%s”不是可选项之一", value);
        default:
            return {};
    }
}

}  // namespace

int DictTypeCode(const CString& typeName) {
    for (const TypeWords& words : kTypeWords)
        if (words.type != kDictFolder && typeName == words.shown) return words.type;
    return kDictUnknown;
}

CString DictTypeName(int type) {
    for (const TypeWords& words : kTypeWords)
        if (words.type == type) return words.shown;
    return {};
}

std::unique_ptr<TWDictItem> MakeDictItem(int type, const CString& name, const CString& description,
                                         const CString& value, const std::vector<CString>& options) {
    std::unique_ptr<TWDictItem> item;
    switch (type) {
        case kDictBool:
            item = std::make_unique<TWBoolItem>(name, description);
            break;
        case kDictChar:
            item = std::make_unique<TWCharItem>(name, description);
            break;
        case kDictLong:
            item = std::make_unique<TWLongItem>(name, description);
            break;
        case kDictDouble:
            item = std::make_unique<TWDoubleItem>(name, description);
            break;
        case kDictString:
            item = std::make_unique<TWCStringItem>(name, description);
            break;
        case kDictSelect: {
            auto select = std::make_unique<TWSelectItem>(name, description);
            select->options = options;
            item = std::move(select);
            break;
        }
        default:
            return nullptr;
    }
    item->SetValueText(value);
    return item;
}

void TWBoolItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWBoolItem>(other)) value = same->value;
}

void TWCharItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWCharItem>(other)) value = same->value;
}

void TWLongItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWLongItem>(other)) value = same->value;
}

void TWDoubleItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWDoubleItem>(other)) value = same->value;
}

void TWCStringItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWCStringItem>(other)) value = same->value;
}

void TWSelectItem::SetValueText(const CString& text) {
    for (int i = 0; i < int(options.size()); ++i)
        if (options[i] == text) selected = i;
}

void TWSelectItem::CopyData(const TWDictItem& other) {
    if (const auto* same = SameType<TWSelectItem>(other)) SetValueText(same->GetSelString());
}

CString TWSelectItem::GetSelString() const {
    return selected >= 0 && selected < int(options.size()) ? options[selected] : CString();
}

TWDict::TWDict(const TWDict& other) : TWDictItem(other), headComments(other.headComments) {
    for (const auto& item : other.items_)
        items_.push_back(item->Clone());
}

TWDict& TWDict::operator=(const TWDict& other) {
    if (this != &other) *this = TWDict(other);
    return *this;
}

void TWDict::CopyData(const TWDictItem& other) {
    const auto* source = SameType<TWDict>(other);
    if (!source) return;
    for (const auto& item : items_)
        for (const auto& theirs : source->items_)
            if (theirs->name == item->name && theirs->GetType() == item->GetType()) item->CopyData(*theirs);
}

bool TWDict::AppendItem(std::unique_ptr<TWDictItem> item) {
    if (!item || item->name.IsEmpty()) return false;
    items_.push_back(std::move(item));
    return true;
}

void TWDict::Combine(TWDict& other) {
    for (auto& item : other.items_)
        items_.push_back(std::move(item));
    other.items_.clear();
}

TWDictItem* TWDict::Find(const CString& name) const {
    TWDictItem* found = nullptr;
    for (const auto& item : items_) {
        if (const auto* folder = SameType<TWDict>(*item)) {
            if (TWDictItem* inside = folder->Find(name)) found = inside;
        } else if (item->name == name) {
            found = item.get();
        }
    }
    return found;
}

void TWDict::ForEachLeaf(const std::function<void(const TWDictItem&)>& visit) const {
    for (const auto& item : items_) {
        if (const auto* folder = SameType<TWDict>(*item))
            folder->ForEachLeaf(visit);
        else
            visit(*item);
    }
}

std::vector<CString> TWDict::ToLines() const {
    std::vector<CString> lines = headComments;
    lines.push_back(Join({kHeaderWord, name, description}));
    AppendLines(*this, 0, lines);
    return lines;
}

namespace {

// The fields of a line, after its tabs of depth: an item's kind, name, value, description and options; a folder's
// and the header's kind (or word), name and description.
enum LineField : size_t { kFieldKind, kFieldName, kFieldValue, kFieldDescription, kFieldOptions };
constexpr size_t kFolderDescription = kFieldValue, kFolderFields = kFolderDescription + 1;

}  // namespace

CString TWDict::FromLines(const std::vector<CString>& lines) {
    TWDict read;
    std::vector<TWDict*> open{&read};  // the folders that the next line may go into, by depth
    bool headed = false;
    for (size_t number = 1; number <= lines.size(); ++number) {
        const CString& line = lines[number - 1];
        const auto fault = [number](const CString& reason) { return Format(L"第 %d 行%s", int(number), reason); };
        if (line.StartsWith(L";") && !headed) read.headComments.push_back(line);
        if (line.Trimmed().IsEmpty() || line.StartsWith(L";")) continue;
        int depth = 0;
        while (line[depth] == L'\t')
            ++depth;
        std::vector<CString> fields;
        for (const CString& field : line.Mid(depth).Split(L'\t')) {
            const auto plain = Unescape(field);
            if (!plain) return fault(L"有不认识的转义符");
            fields.push_back(*plain);
        }
        if (!headed) {
            if (depth != 0 || fields.size() != kFolderFields || fields[kFieldKind] != kHeaderWord)
                return fault(L"不是设置字典的开头");
            read.name = fields[kFieldName];
            read.description = fields[kFolderDescription];
            headed = true;
            continue;
        }
        if (depth >= int(open.size())) return fault(L"缩进比上一层目录深");
        open.resize(depth + 1);
        const int type = FiledType(fields[kFieldKind]);
        if (type == kDictUnknown) return fault(Format(L"的类型“%s”不认识", fields[kFieldKind]));
        if (fields.size() <= kFieldName || fields[kFieldName].IsEmpty()) return fault(L"没有名称");
        if (type == kDictFolder) {
            if (fields.size() != kFolderFields) return fault(L"的目录应有名称和描述两项");
            auto folder = std::make_unique<TWDict>(fields[kFieldName], fields[kFolderDescription]);
            TWDict* inside = folder.get();
            open.back()->AppendItem(std::move(folder));
            open.push_back(inside);
            continue;
        }
        if (fields.size() < kFieldOptions || (type != kDictSelect && fields.size() != kFieldOptions))
            return fault(L"的项数不对");
        const std::vector<CString> options(fields.begin() + kFieldOptions, fields.end());
        if (const CString reason = CheckValue(type, fields[kFieldValue], options); !reason.IsEmpty())
            return fault(L"：" + reason);
        open.back()->AppendItem(
            MakeDictItem(type, fields[kFieldName], fields[kFieldDescription], fields[kFieldValue], options));
    }
    if (!headed) return L"是空的";
    *this = std::move(read);
    return {};
}

FileResult TWDict::ReadFile(const CString& path) {
    CString error;
    const auto bytes = ReadWholeFile(path, &error);
    if (!bytes) return {error};
    if (const CString damage = TextFileDamage(path); !damage.IsEmpty())
        return {Format(L"设置文件“%s”已损坏：%s。", path, damage)};
    const CString reason = FromLines(SplitTextLines(DecodeFileText(*bytes)));
    if (!reason.IsEmpty()) return {Format(L"设置文件“%s”已损坏：%s。", path, reason)};
    return {};
}

FileResult TWDict::WriteFile(const CString& path) const {
    // Through a symbolic link whose file is gone, the file is created where the link points.
    return WriteTextLines(MissingLinkedFile(path).value_or(path), ToLines());
}

std::map<CString, CString> CollectValueTexts(const TWDict& dict) {
    std::map<CString, CString> texts;
    dict.ForEachLeaf([&texts](const TWDictItem& item) {
        const CString value = item.ValueText();
        if (!item.name.IsEmpty() && !value.IsEmpty()) texts[item.name] = value;
    });
    return texts;
}
