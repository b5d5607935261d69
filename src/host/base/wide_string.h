// The program's text type, with printf-style formatting and numbers in the C locale.
#pragma once

#include <compare>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CString;

// One argument of Format: a number, a character or a wide text. It only borrows a text.
struct FormatArgument {
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> FormatArgument(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            kind = Kind::Real;
            real = value;
        } else {
            integer = static_cast<long long>(value);
        }
    }
    FormatArgument(const wchar_t* value) : kind(Kind::Text), text(value) {}
    FormatArgument(const std::wstring& value) : kind(Kind::Text), text(value) {}
    FormatArgument(const CString& value);

    enum class Kind { Integer, Real, Text } kind = Kind::Integer;
    long long integer = 0;
    double real = 0;
    std::wstring_view text;
};

// Positions are ints and -1 means "not found". Positions and counts outside the text are clamped.
class CString {
public:
    CString() = default;
    CString(const wchar_t* text);
    CString(std::wstring text);
    CString(std::wstring_view text);
    explicit CString(wchar_t character, int count = 1);

    static CString FromUtf8(std::string_view bytes);  // a bad sequence becomes U+FFFD
    std::string Utf8() const;
    const std::wstring& Str() const { return text_; }
    const wchar_t* GetString() const { return text_.c_str(); }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    wchar_t GetAt(int index) const;  // 0 outside the text
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t character);
    const wchar_t* begin() const { return text_.data(); }
    const wchar_t* end() const { return text_.data() + text_.size(); }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(wchar_t character, int from = 0) const;
    int Find(const CString& part, int from = 0) const;
    int FindOneOf(const CString& characters) const;
    int ReverseFind(wchar_t character) const;
    bool Contains(const CString& part) const { return Find(part) >= 0; }
    bool StartsWith(const CString& part) const;
    bool EndsWith(const CString& part) const;

    // Letter case concerns A to Z only.
    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;
    bool EqualsNoCase(const CString& other) const { return CompareNoCase(other) == 0; }
    CString& MakeUpper();
    CString& MakeLower();
    CString Upper() const;
    CString Lower() const;

    // Without an argument these remove white space.
    CString& Trim(const wchar_t* characters = nullptr);
    CString& TrimLeft(const wchar_t* characters = nullptr);
    CString& TrimRight(const wchar_t* characters = nullptr);
    CString Trimmed(const wchar_t* characters = nullptr) const;

    // Replace and Remove return the number of places changed.
    int Replace(const CString& from, const CString& to);
    int Replace(wchar_t from, wchar_t to);
    int Remove(wchar_t character);
    void Insert(int index, const CString& text);
    void Delete(int index, int count = 1);

    // Split keeps empty pieces; Tokens drops them, and takes any of the separators.
    std::vector<CString> Split(wchar_t separator) const;
    std::vector<CString> Tokens(const wchar_t* separators = L" \t\r\n") const;

    // The number that the text starts with, or 0, as atoi and atof read it.
    int ToInt() const;
    double ToDouble() const;
    // The whole text as a finite number; blanks may surround it.
    std::optional<int> ParseInt() const;
    std::optional<double> ParseDouble() const;

    // printf's conversions. %s takes a wide text; a number is converted to the type that its conversion asks for.
    template <class... Args>
    void Format(const CString& format, const Args&... args) {
        *this = FormatList(format, {FormatArgument(args)...});
    }
    static CString FormatList(const CString& format, std::initializer_list<FormatArgument> args);

    CString& operator+=(const CString& text);
    CString& operator+=(wchar_t character);
    CString& operator<<(const CString& text) { return *this += text; }
    CString& operator<<(wchar_t character) { return *this += character; }
    CString& operator<<(int number);
    CString& operator<<(double number);  // up to 12 significant digits, no trailing zeros

private:
    std::wstring text_;
};

using TWCString = CString;

bool operator==(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
CString operator+(CString a, const CString& b);
CString operator+(CString a, wchar_t b);

// Format(L"%s-%02d", prefix, number)
template <class... Args>
CString Format(const CString& format, const Args&... args) {
    return CString::FormatList(format, {FormatArgument(args)...});
}

CString Join(const std::vector<CString>& pieces, const CString& separator);

// Orders a map or set whose keys ignore letter case.
struct LessNoCase {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& text) const { return std::hash<std::wstring>()(text.Str()); }
};
