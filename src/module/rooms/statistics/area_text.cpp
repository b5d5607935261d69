#include "module/rooms/statistics/area_text.h"

#include "host/db/text.h"
#include "package/entities/annotation/text.h"
#include "package/services/config.h"

namespace {

constexpr int kUnitLength = 2;

bool IsDigit(wchar_t character) {
    return character >= L'0' && character <= L'9';
}

bool IsNumeral(wchar_t character) {
    return IsDigit(character) || character == L'.';
}

bool IsUnitAt(const CString& text, int at) {
    return (text[at] == L'm' || text[at] == L'M') && (text[at + 1] == L'2' || text[at + 1] == L'²');
}

}  // namespace

CString FormatByDwgPrecision(double area) {
    return Format(L"%.*f", DwgConfig().AreaDecimals(), area);
}

std::optional<CString> TextOf(const AcDbEntity& entity) {
    if (const auto* text = AcDbText::cast(&entity)) return text->textString;
    if (const auto* text = TDbText::cast(&entity)) return text->GetText();
    return std::nullopt;
}

CString CleanAreaText(CString text) {
    if (text.Contains(L"=")) return {};
    text.Replace(L"m^U2^U", L"");
    CString clean;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t character = text[i];
        const bool beforeDigit = IsDigit(text[i + 1]);
        if (IsUnitAt(text, i) && IsDigit(text.Left(i).Trimmed().Right(1)[0]))
            ++i;
        else if (IsDigit(character) || (beforeDigit && (character == L'+' || character == L'-')) ||
                 (beforeDigit && character == L'.' && IsDigit(text[i - 1])))
            clean << character;
    }
    return clean;
}

int FindAreaNumber(const CString& text, int start, CString& number) {
    int first = -1;
    for (int i = start; i + 1 < text.GetLength(); ++i) {
        if (IsNumeral(text[i]) && first < 0) first = i;
        if (IsNumeral(text[i]) || first < 0) continue;
        if (text[i] == L' ' && IsNumeral(text[i + 1])) return -1;
        if (text[i] == L' ') continue;
        number = text.Mid(first, i - first);
        if (IsUnitAt(text, i) && number.Find(L'.') == number.ReverseFind(L'.')) return first;
        first = -1;
    }
    return -1;
}

bool SplitAreaText(CString text, CString& name, CString& number) {
    text.Replace(L"^U2^U", L"²");
    CString found;
    CString second;
    const int at = FindAreaNumber(text, 0, found);
    const int end = at + found.GetLength() + kUnitLength;
    if (at < 0 || FindAreaNumber(text, end, second) >= 0) return false;
    number = found.Trimmed();
    name = (text.Left(at) + text.Mid(end)).Trimmed();
    return true;
}
