#include "host/base/wide_string.h"

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// What the Trim family removes when it is given no characters, and what may surround a number.
constexpr wchar_t kWhiteSpace[] = L" \t\r\n\v\f";
constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr int kLastCodePoint = 0x10FFFF;

int Position(size_t found) {
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

wchar_t ToUpper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

wchar_t ToLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c;
}

template <class Number>
struct LeadingNumber {
    Number value = 0;
    // True when the number used up the trimmed text: "12mm" reads as 12 with false here, so ToInt
    // gives 12 and ParseInt gives nothing.
    bool wholeText = false;
};

template <class Number>
LeadingNumber<Number> ReadNumber(const CString& text) {
    const std::string bytes = text.Trimmed().Utf8();
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    // from_chars takes a minus sign but no plus, so a plus is skipped here. "+-5" keeps its plus
    // and fails, instead of being read as -5.
    if (bytes.starts_with('+') && !bytes.starts_with("+-")) ++first;
    Number value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also accepts "inf" and "nan", which are turned down here together with numbers
    // out of range.
    if (error != std::errc() || !std::isfinite(static_cast<double>(value))) return {};
    return {value, end == last};
}

long long AsInteger(const FormatArgument& arg) {
    if (arg.kind != FormatArgument::Kind::Real) return arg.integer;
    // Casting a double that does not fit is undefined, so such a value, and NaN, which fails the
    // comparison, becomes 0. Others lose their fraction: 3.9 gives 3.
    return std::abs(arg.real) < static_cast<double>(LLONG_MAX) ? static_cast<long long>(arg.real) : 0;
}

// flags is the conversion from its percent sign up to, and without, its length and type.
std::wstring Convert(const std::wstring& flags, wchar_t type, const FormatArgument& arg) {
    const bool isReal = arg.kind == FormatArgument::Kind::Real;
    // A text is printed as text whatever type letter the pattern asks for, so a wrong letter
    // cannot make it be read as a number.
    if (arg.kind == FormatArgument::Kind::Text) return fmt::sprintf(flags + L's', arg.text);
    if (type == L'c') return std::wstring(1, static_cast<wchar_t>(arg.integer));
    if (type == L's') return isReal ? fmt::sprintf(L"%g", arg.real) : std::to_wstring(arg.integer);
    // The integer is a long long, hence the "ll" in place of the pattern's own length, which
    // FormatList has dropped.
    if (std::wstring_view(L"diuoxX").find(type) != std::wstring_view::npos)
        return fmt::sprintf(flags + L"ll" + type, AsInteger(arg));
    // An integer is widened for the floating conversions: "%.2f" with 5 gives "5.00".
    return fmt::sprintf(flags + type, isReal ? arg.real : static_cast<double>(arg.integer));
}

}  // namespace

// Only a view of the text is kept, so the CString must outlive the argument.
FormatArgument::FormatArgument(const CString& value) : kind(Kind::Text), text(value.Str()) {}

CString::CString(const wchar_t* text) : text_(text ? text : L"") {}
CString::CString(std::wstring text) : text_(std::move(text)) {}
CString::CString(std::wstring_view text) : text_(text) {}
CString::CString(wchar_t character, int count) : text_(std::max(count, 0), character) {}

CString CString::FromUtf8(std::string_view bytes) {
    // The smallest code point that needs 0, 1, 2 or 3 following bytes. A smaller result is an
    // overlong form and counts as bad.
    constexpr int kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::wstring text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = bytes[i++];
        if (lead < 0x80) {
            text += lead;
            continue;
        }
        // A stray following byte (0x80 to 0xBF) and a lead from 0xF8 up get 0, which makes them
        // invalid below.
        const int following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Keeps the payload bits of the lead. E4 B8 AD has two following bytes: 4, then 0x138,
        // then 0x4E2D.
        int code = lead & (0x3F >> following);
        int taken = 0;
        // Stops in front of a byte that does not continue the sequence, and that byte is then read
        // as a lead: C3 41 gives U+FFFD and "A".
        for (; taken < following && i < bytes.size() && (bytes[i] & 0xC0) == 0x80; ++taken)
            code = code << 6 | (bytes[i++] & 0x3F);
        const bool valid =
            following > 0 && taken == following && code >= kSmallest[following] && code <= kLastCodePoint;
        text += valid ? code : kReplacementCharacter;
    }
    return text;
}

std::string CString::Utf8() const {
    constexpr int kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    bytes.reserve(text_.size());
    for (wchar_t c : text_) {
        if (c < 0 || c > kLastCodePoint) c = kReplacementCharacter;
        const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // The lead marker takes the topmost bits, and the loop adds six bits a byte, highest
        // first.
        bytes += static_cast<char>(kLeads[following] | c >> 6 * following);
        for (int i = following - 1; i >= 0; --i)
            bytes += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return bytes;
}

wchar_t CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? text_[index] : 0;
}

void CString::SetAt(int index, wchar_t character) {
    if (index >= 0 && index < GetLength()) text_[index] = character;
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    // The count is clamped before the subtraction, so too large a count gives the whole text and a
    // negative one gives none.
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // substr throws for a start past the end, hence the clamp. A negative start moves to 0 without
    // shortening the count: Mid(-2, 3) of "abcdef" is "abc".
    return text_.substr(std::clamp(first, 0, GetLength()), std::max(count, 0));
}

int CString::Find(wchar_t character, int from) const {
    return Position(text_.find(character, std::max(from, 0)));
}

int CString::Find(const CString& part, int from) const {
    return Position(text_.find(part.text_, std::max(from, 0)));
}

int CString::FindOneOf(const CString& characters) const {
    return Position(text_.find_first_of(characters.text_));
}

int CString::ReverseFind(wchar_t character) const {
    return Position(text_.rfind(character));
}

bool CString::StartsWith(const CString& part) const {
    return text_.starts_with(part.text_);
}

bool CString::EndsWith(const CString& part) const {
    return text_.ends_with(part.text_);
}

int CString::Compare(const CString& other) const {
    return text_.compare(other.text_);
}

int CString::CompareNoCase(const CString& other) const {
    const wchar_t* a = text_.c_str();
    const wchar_t* b = other.text_.c_str();
    // The terminating zeros end the loop at the shorter text, so a prefix sorts before the longer
    // text. Letters are compared in lower case, which puts "_" before them.
    for (; *a && ToLower(*a) == ToLower(*b); ++a)
        ++b;
    return ToLower(*a) - ToLower(*b);
}

CString& CString::MakeUpper() {
    for (wchar_t& c : text_)
        c = ToUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (wchar_t& c : text_)
        c = ToLower(c);
    return *this;
}

CString CString::Upper() const {
    return CString(*this).MakeUpper();
}

CString CString::Lower() const {
    return CString(*this).MakeLower();
}

CString& CString::Trim(const wchar_t* characters) {
    return TrimRight(characters).TrimLeft(characters);
}

CString& CString::TrimLeft(const wchar_t* characters) {
    // When every character is to go, the search gives npos and erase clears the text.
    text_.erase(0, text_.find_first_not_of(characters ? characters : kWhiteSpace));
    return *this;
}

CString& CString::TrimRight(const wchar_t* characters) {
    // With nothing to keep, npos + 1 wraps to 0 and the whole text is erased.
    text_.erase(text_.find_last_not_of(characters ? characters : kWhiteSpace) + 1);
    return *this;
}

CString CString::Trimmed(const wchar_t* characters) const {
    return CString(*this).Trim(characters);
}

int CString::Replace(const CString& from, const CString& to) {
    // An empty part would be found at the same place without end.
    if (from.IsEmpty()) return 0;
    std::wstring result;
    int count = 0;
    size_t done = 0;
    for (size_t at; (at = text_.find(from.text_, done)) != std::wstring::npos; ++count) {
        result.append(text_, done, at - done).append(to.text_);
        // The search goes on behind the match in the old text, so a replacement that contains
        // `from` is not replaced again, and matches do not overlap: "aa" to "b" turns "aaa" into
        // "ba".
        done = at + from.text_.size();
    }
    if (count > 0) text_ = result.append(text_, done);
    return count;
}

int CString::Replace(wchar_t from, wchar_t to) {
    return Replace(CString(from), CString(to));
}

int CString::Remove(wchar_t character) {
    return static_cast<int>(std::erase(text_, character));
}

void CString::Insert(int index, const CString& text) {
    text_.insert(std::clamp(index, 0, GetLength()), text.text_);
}

void CString::Delete(int index, int count) {
    text_.erase(std::clamp(index, 0, GetLength()), std::max(count, 0));
}

std::vector<CString> CString::Split(wchar_t separator) const {
    std::vector<CString> pieces;
    int first = 0;
    for (int at; (at = Find(separator, first)) >= 0; first = at + 1)
        pieces.push_back(Mid(first, at - first));
    // The rest after the last separator is added even when empty, so there is one piece more than
    // separators, and an empty text gives one empty piece.
    pieces.push_back(Mid(first));
    return pieces;
}

std::vector<CString> CString::Tokens(const wchar_t* separators) const {
    std::vector<CString> tokens;
    for (size_t first = text_.find_first_not_of(separators); first != std::wstring::npos;) {
        // npos at the last token is fine: substr stops at the end, and the next search from npos
        // finds nothing, which ends the loop.
        const size_t last = text_.find_first_of(separators, first);
        tokens.emplace_back(text_.substr(first, last - first));
        first = text_.find_first_not_of(separators, last);
    }
    return tokens;
}

int CString::ToInt() const {
    return ReadNumber<int>(*this).value;
}

double CString::ToDouble() const {
    return ReadNumber<double>(*this).value;
}

std::optional<int> CString::ParseInt() const {
    const auto number = ReadNumber<int>(*this);
    return number.wholeText ? std::optional(number.value) : std::nullopt;
}

std::optional<double> CString::ParseDouble() const {
    const auto number = ReadNumber<double>(*this);
    return number.wholeText ? std::optional(number.value) : std::nullopt;
}

CString CString::FormatList(const CString& format, std::initializer_list<FormatArgument> args) {
    const std::wstring& pattern = format.text_;
    std::wstring result;
    const FormatArgument* arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != L'%') {
            result += pattern[i];
            continue;
        }
        // Both searches pass npos on when the pattern ends early. The type is then 0, which
        // matches no conversion.
        const size_t flagsEnd = pattern.find_first_not_of(L"+- #0123456789.*", i + 1);
        const size_t typeAt = pattern.find_first_not_of(L"hlz", flagsEnd);
        const wchar_t type = typeAt == std::wstring::npos ? 0 : pattern[typeAt];
        if (type == L'%' && typeAt == i + 1) {
            result += pattern[++i];
        } else if (arg == args.end() || std::wstring_view(L"diuoxXeEfgGcs").find(type) == std::wstring_view::npos) {
            // Without an argument left, or with an unknown type, only the percent sign is copied
            // and the characters after it follow as plain text: "%d" without arguments stays "%d".
            result += L'%';
        } else {
            std::wstring flags = pattern.substr(i, flagsEnd - i);
            // A star takes the width or the precision from the arguments.
            for (size_t star; (star = flags.find(L'*')) != std::wstring::npos;)
                flags.replace(star, 1, arg + 1 == args.end() ? L"0" : std::to_wstring(std::max(arg++->integer, 0LL)));
            // A bare point means precision 0, and the zero spells that out.
            if (flags.ends_with(L'.')) flags += L'0';
            // The star loop leaves at least one argument for the conversion itself: "%*d" with 5
            // and 42 becomes "%5d" of 42.
            result += Convert(flags, type, *arg++);
            i = typeAt;
        }
    }
    return result;
}

CString& CString::operator+=(const CString& text) {
    text_ += text.text_;
    return *this;
}

CString& CString::operator+=(wchar_t character) {
    text_ += character;
    return *this;
}

CString& CString::operator<<(int number) {
    return *this += std::to_wstring(number);
}

CString& CString::operator<<(double number) {
    // The :: picks the free function; the member Format would overwrite this text.
    return *this += ::Format(L"%.12g", number);
}

bool operator==(const CString& a, const CString& b) {
    return a.Str() == b.Str();
}

std::strong_ordering operator<=>(const CString& a, const CString& b) {
    return a.Compare(b) <=> 0;
}

CString operator+(CString a, const CString& b) {
    a += b;
    return a;
}

CString operator+(CString a, wchar_t b) {
    a += b;
    return a;
}

CString Join(const std::vector<CString>& pieces, const CString& separator) {
    CString result;
    for (const CString& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) result += separator;
        result += piece;
    }
    return result;
}
