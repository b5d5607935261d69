#include "host/base/pinyin.h"

#include <QCollator>
#include <string_view>

#include "host/base/code_page.h"

namespace {

constexpr std::wstring_view kInitials = L"ABCDEFGHJKLMNOPQRSTWXYZ";
// The first character of each initial: among the common characters of code page 936, and in the Unicode collation.
constexpr std::wstring_view kFirstCommon = L"啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝";
constexpr std::wstring_view kFirstCollated = L"吖丷嚓咑妸发旮哈丌咔垃呣拏喔妑七呥仨他屲夕丫帀";

std::string CodeOf(wchar_t character) {
    return EncodeText(CString(character), kCodePageChinese);
}

// The common characters stand in the code page in the order of their usual reading.
bool IsCommon(const std::string& code) {
    return code.size() == 2 && code >= CodeOf(kFirstCommon.front()) && code <= CodeOf(L'座') &&
           static_cast<unsigned char>(code[1]) > 0xA0;
}

bool IsCollatedBefore(wchar_t a, wchar_t b) {
    static const QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    return collator.compare(QString::fromWCharArray(&a, 1), QString::fromWCharArray(&b, 1)) < 0;
}

}  // namespace

wchar_t GetPinyinInitial(wchar_t character) {
    if (character < L'\u3400' || character > L'\u9FFF') return 0;
    const std::string code = CodeOf(character);
    const bool common = IsCommon(code);
    size_t group = kInitials.size() - 1;
    while (group > 0 &&
           (common ? code < CodeOf(kFirstCommon[group]) : IsCollatedBefore(character, kFirstCollated[group])))
        --group;
    return kInitials[group];
}
