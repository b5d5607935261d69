/*
 * Advances the last number in a label by scanning it once for the latest run of each character
 * kind, rewriting the run that ends last and putting the text around it back. Decimal runs are
 * incremented as text and letters by character code. Chinese runs go through an integer: the tens
 * form is expanded, parsed, raised by one, formatted in groups of four digits and shortened again.
 * The functions share only constant tables, so they can be called in any order.
 */
#include "module/fire/serial_text.h"

#include <array>

namespace {

// A character's index is its value, which both parsing and formatting rely on, so the order must
// not change.
constexpr std::wstring_view kDigits = L"零一二三四五六七八九";
constexpr std::wstring_view kChineseClass = L"零一二三四五六七八九十百";
constexpr std::array<std::wstring_view, 4> kSmallUnits = {L"", L"十", L"百", L"千"};
constexpr std::array<std::wstring_view, 4> kGroupUnits = {L"", L"万", L"亿", L"万亿"};
constexpr int kGroup = 10000;
constexpr int kDecimal = 10;

struct Unit {
    wchar_t character;
    long long value;
    // True when the unit multiplies everything gathered since the previous such unit: 二十三万 is (20
    // + 3) * 10000.
    bool section;
};
constexpr std::array<Unit, 5> kUnits = {{
    {L'十', 10, false},
    {L'百', 100, false},
    {L'千', 1000, false},
    {L'万', 10000, true},
    {L'亿', 100000000, true},
}};

// Anything else, lower-case letters included, is None and so separates runs.
SerialKind KindOf(wchar_t c) {
    if (c >= L'0' && c <= L'9') return SerialKind::Digits;
    if (c >= L'A' && c <= L'Z') return SerialKind::Letters;
    if (kChineseClass.find(c) != kChineseClass.npos) return SerialKind::Chinese;
    return SerialKind::None;
}

// 十 .. 十九 and 一十 .. 一十九, in the same order.
CString TensForm(int ones, bool longForm) {
    CString form = longForm ? L"一十" : L"十";
    if (ones > 0) form += kDigits[ones];
    return form;
}

// The text of the other list at the same place, or the text itself when it is in neither.
CString SwapTensForm(const CString& text, bool toLong) {
    // Only whole texts match, so 二十 passes through unchanged.
    for (int ones = 0; ones < kDecimal; ++ones)
        if (text == TensForm(ones, !toLong)) return TensForm(ones, toLong);
    return text;
}

}  // namespace

SerialRun FindLastSerialRun(const CString& text) {
    struct Latest {
        int start = -1;
        int end = -1;
    };
    std::array<Latest, 4> latest;
    for (int i = 0; i < text.GetLength(); ++i) {
        const SerialKind kind = KindOf(text[i]);
        if (kind == SerialKind::None) continue;
        Latest& run = latest[static_cast<int>(kind)];
        // The start check matters at index 0, where the initial end of -1 would look like a run to
        // be continued.
        if (run.end != i - 1 || run.start < 0) run.start = i;
        run.end = i;
    }
    int start = -1;
    int end = -1;
    for (const Latest& run : latest) {
        // The kinds share no character, so their runs never overlap and the greatest start and
        // greatest end belong to the same run. In A-12 the letter run is 0..0 and the digit run
        // 2..3, which gives digits at 2..3.
        start = std::max(start, run.start);
        end = std::max(end, run.end);
    }
    if (end < 0) return {};
    for (const SerialKind kind : {SerialKind::Letters, SerialKind::Digits, SerialKind::Chinese}) {
        const Latest& run = latest[static_cast<int>(kind)];
        if (run.start == start && run.end == end) return {kind, start, end};
    }
    return {SerialKind::None, start, end};
}

CString NextSerialText(const CString& text) {
    const SerialRun run = FindLastSerialRun(text);
    if (run.kind == SerialKind::None) return {};
    const CString digits = text.Mid(run.start, run.end - run.start + 1);
    CString next;
    switch (run.kind) {
        case SerialKind::Digits:
            next = IncrementDecimalText(digits);
            break;
        case SerialKind::Chinese:
            next = IncrementChineseNumber(digits);
            break;
        // Only letters arrive here, since None has already returned.
        default:
            next = IncrementLastLetter(digits);
    }
    return text.Left(run.start) + next + text.Mid(run.end + 1);
}

CString IncrementDecimalText(const CString& run) {
    std::wstring digits = run.Str();
    // One digit always stays, so 000 becomes 0 and then 1.
    while (digits.size() > 1 && digits.front() == L'0')
        digits.erase(digits.begin());
    // Carries from the right: each 9 turns to 0 until a smaller digit absorbs the one. Working on
    // text keeps long runs from overflowing.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != L'9') {
            ++*digit;
            return CString(digits);
        }
        *digit = L'0';
    }
    return CString(L"1" + digits);
}

CString IncrementLastLetter(const CString& run) {
    if (run.IsEmpty()) return run;
    CString next = run;
    const wchar_t last = run[run.GetLength() - 1];
    next.SetAt(run.GetLength() - 1, last == L'Z' ? L'A' : static_cast<wchar_t>(last + 1));
    return next;
}

// A digit waits in pending until its unit arrives; section sums the units below 万. For 二万三千零五, 万
// moves 20000 into total, 千 leaves 3000 in section, and the final 五 gives 23005.
long long ParseChineseNumber(const CString& text) {
    long long total = 0;
    long long section = 0;
    long long pending = 0;
    bool lastSection = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const bool last = i + 1 == text.GetLength();
        if (const auto digit = kDigits.find(text[i]); digit != kDigits.npos) {
            pending = static_cast<long long>(digit);
            if (last) return total + section + pending;
            continue;
        }
        // Any other character counts as a unit of 1 of the kind of the unit before it.
        const auto unit = std::ranges::find(kUnits, text[i], &Unit::character);
        const long long value = unit == kUnits.end() ? 1 : unit->value;
        if (unit != kUnits.end()) lastSection = unit->section;
        if (lastSection) {
            total += (section + pending) * value;
            section = 0;
        } else {
            section += pending * value;
        }
        pending = 0;
        if (last) return total + section;
    }
    // Reached only for an empty text, which reads 0.
    return total + section;
}

CString FormatChineseGroup(int group) {
    std::wstring text;
    // Starts true so that trailing zeros are dropped, and is set after each 零 so that a row of
    // zeros writes one: 1005 gives 一千零五, 100 gives 一百.
    bool skipZero = true;
    for (int position = 0; group > 0 && position < std::ssize(kSmallUnits); ++position, group /= kDecimal) {
        const int digit = group % kDecimal;
        if (digit != 0) {
            text = std::wstring(1, kDigits[digit]) + std::wstring(kSmallUnits[position]) + text;
            skipZero = false;
        } else if (!skipZero) {
            text = std::wstring(1, kDigits[0]) + text;
            skipZero = true;
        }
    }
    return CString(text);
}

CString FormatChineseNumber(long long number) {
    // The loop below would leave zero as an empty text.
    if (number == 0) return CString(kDigits[0]);
    std::wstring text;
    long long lower = 0;
    for (int position = 0; number > 0 && position < std::ssize(kGroupUnits); ++position, number /= kGroup) {
        const int group = static_cast<int>(number % kGroup);
        // A lower group under 1000 has a gap at its thousands place, which 零 marks: 10005 gives
        // 一万零五. The test precedes the check for an empty group, so 100000005 still gets its 零 and
        // reads 一亿零五.
        if (position > 0 && lower != 0 && lower < 1000) text = std::wstring(1, kDigits[0]) + text;
        if (group != 0) text = FormatChineseGroup(group).Str() + std::wstring(kGroupUnits[position]) + text;
        lower = group;
    }
    return CString(text);
}

CString ExpandTensForm(const CString& text) {
    return SwapTensForm(text, true);
}

CString ShortenTensForm(const CString& text) {
    return SwapTensForm(text, false);
}

CString IncrementChineseNumber(const CString& run) {
    // Expansion comes first because a bare 十 has no digit to multiply. 十九 is read as 19 and gives
    // 二十; 九 gives 一十, shortened to 十.
    return ShortenTensForm(FormatChineseNumber(ParseChineseNumber(ExpandTensForm(run)) + 1));
}
