/*
 * Turns the bytes of a file into UTF-8 text and back, and resolves or makes the escapes inside
 * single values. DetectFormat takes version and code page from the header, and its result steers
 * both ToUtf8 and FromUtf8; they need the same code page, or text comes back changed. Bytes that
 * cannot be decoded pass through the text as private characters and become bytes again in
 * FromUtf8. Escapes that FromUtf8 makes stay in the text on reading until DecodeValue resolves
 * them.
 */
#include "host/dxf/encoding.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace dxf {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr wchar_t kStrayBytes = 0xF700;  // private characters that stand for bytes we cannot decode
constexpr wchar_t kHighSurrogates = 0xD800;
constexpr wchar_t kLowSurrogates = 0xDC00;
constexpr wchar_t kSurrogateCount = 0x400;
constexpr wchar_t kSecondPlane = 0x10000;
constexpr wchar_t kCaretShift = L'@';

bool IsHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool IsAscii(std::string_view text) {
    char bits = 0;
    for (const char c : text)
        bits |= c;
    return !IsHigh(bits);
}

// The digits of the value line that follows a header variable's name and its code line.
std::optional<int> DeclaredNumber(std::string_view header, std::string_view variable) {
    // The two steps end on the line break before the value: from "$ACADVER", "  1", "AC1015" comes
    // the number 1015. More digits than an int can take leave it 0.
    std::size_t at = header.find(variable);
    for (int line = 0; line < 2 && at != header.npos; ++line)
        at = header.find('\n', at + 1);
    if (at == header.npos) return std::nullopt;
    const std::string_view value = header.substr(at, header.find('\n', at + 1) - at);
    // These names are tested before the digits, which would give 8 for "UTF-8" and 2312 for
    // "GB2312".
    if (value.find("UTF") != value.npos || value.find("utf") != value.npos) return kCodePageUtf8;
    if (value.find("2312") != value.npos) return kCodePageChinese;
    const std::size_t digits = value.find_first_of("0123456789");
    if (digits == value.npos) return std::nullopt;
    int number = 0;
    std::from_chars(value.data() + digits, value.data() + value.size(), number);
    return number;
}

// One undecodable byte makes the whole line go over byte by byte, so that FromUtf8 can give it
// back exactly: 0x81 becomes 0xF781, and ASCII stays.
std::string DecodeLine(std::string_view line, int codePage) {
    const CString decoded = DecodeText(line, codePage);
    if (decoded.Find(kReplacement) < 0) return decoded.Utf8();
    CString stray;
    for (const char c : line)
        stray += static_cast<wchar_t>(IsHigh(c) ? kStrayBytes + static_cast<unsigned char>(c) : c);
    return stray.Utf8();
}

// Programs cut a long text into pieces by bytes, sometimes through a character. Takes such a last byte off.
std::string TakeCutByte(std::string& value, int codePage) {
    const auto decodes = [codePage](std::string_view bytes) {
        return DecodeText(bytes, codePage).Find(kReplacement) < 0;
    };
    // Only a value that fails as a whole but decodes without its last byte counts as cut; other
    // damage is left to DecodeLine.
    if (value.empty() || decodes(value) || !decodes({value.data(), value.size() - 1})) return {};
    const char last = value.back();
    value.pop_back();
    return {last};
}

void AppendEscape(std::string& out, wchar_t character) {
    // Four digits do not reach beyond 0xFFFF, so the character goes out as two halves: 0x1F600
    // gives \U+D83D\U+DE00. AppendUnit joins them again.
    if (character >= kSecondPlane) {
        AppendEscape(out, kHighSurrogates + (character - kSecondPlane) / kSurrogateCount);
        AppendEscape(out, kLowSurrogates + (character - kSecondPlane) % kSurrogateCount);
        return;
    }
    out += Format(L"\\U+%04X", static_cast<int>(character)).Utf8();
}

// The four hexadecimal digits after `prefix` at the start of the text.
std::optional<wchar_t> HexAfter(std::wstring_view text, std::wstring_view prefix) {
    constexpr std::size_t kDigits = 4;
    if (!text.starts_with(prefix) || text.size() < prefix.size() + kDigits) return std::nullopt;
    const std::string digits = CString(text.substr(prefix.size(), kDigits)).Utf8();
    unsigned number = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, number, 16).ptr != end) return std::nullopt;
    return static_cast<wchar_t>(number);
}

// After a caret, a space stands for the caret itself and A to _ for the codes 1 to 31. @ would
// mean 0 and is left out, so "^@" stays plain text.
bool FollowsCaret(wchar_t character) {
    return character == L' ' || (character > kCaretShift && character <= L'_');
}

void AppendUnit(std::wstring& out, wchar_t unit) {
    const auto isIn = [](wchar_t c, wchar_t first) { return c >= first && c < first + kSurrogateCount; };
    if (isIn(unit, kLowSurrogates) && !out.empty() && isIn(out.back(), kHighSurrogates))
        out.back() = kSecondPlane + (out.back() - kHighSurrogates) * kSurrogateCount + (unit - kLowSurrogates);
    else
        out += unit;
}

// Appends what the text starts with, and returns how many characters that was.
std::size_t DecodeNext(std::wstring_view text, std::wstring& out) {
    if (const auto unit = HexAfter(text, L"\\U+")) {
        AppendUnit(out, *unit);
        return std::size(L"\\U+0000") - 1;
    }
    static constexpr std::pair<std::wstring_view, int> kMultiByte[] = {
        {L"\\M+1", 932}, {L"\\M+2", 950}, {L"\\M+3", 949}, {L"\\M+4", 1361}, {L"\\M+5", 936}};
    for (const auto& [prefix, codePage] : kMultiByte) {
        const auto pair = HexAfter(text, prefix);
        if (!pair) continue;
        // The digits are the two bytes of one character: "\M+5B0A1" decodes the bytes B0 and A1 in
        // code page 936.
        out += DecodeText(std::string{static_cast<char>(*pair >> 8), static_cast<char>(*pair)}, codePage).Str();
        return std::size(L"\\M+50000") - 1;
    }
    if (text.size() > 1 && text[0] == L'^' && FollowsCaret(text[1])) {
        out += text[1] == L' ' ? L'^' : static_cast<wchar_t>(text[1] - kCaretShift);
        return 2;
    }
    out += text[0];
    return 1;
}

}  // namespace

FileFormat DetectFormat(std::string_view bytes) {
    const std::string_view header = bytes.substr(0, bytes.find("ENDSEC"));
    FileFormat format;
    format.version = DeclaredNumber(header, "$ACADVER").value_or(kR12);
    const auto codePage = DeclaredNumber(header, "$DWGCODEPAGE");
    // A known code page in the header wins. Without one, text before R2007 is taken for UTF-8 if
    // it goes beyond ASCII and is valid as such; else the default of FileFormat holds.
    if (codePage && IsKnownCodePage(*codePage))
        format.codePage = *codePage;
    else if (format.version < kR2007 && !IsAscii(bytes) && IsValidUtf8(bytes))
        format.codePage = kCodePageUtf8;
    return format;
}

std::string ToUtf8(std::string bytes, const FileFormat& format) {
    if (bytes.starts_with(kByteOrderMark)) return bytes.substr(kByteOrderMark.size());
    const bool isUtf8 = format.version >= kR2007;
    if (IsAscii(bytes) || (isUtf8 && IsValidUtf8(bytes))) return bytes;

    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    std::string carried;
    bool isValue = false;
    bool continues = false;
    for (std::string_view rest = bytes; !rest.empty(); isValue = !isValue) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Code 3 marks a piece of a long text that goes on in the next group. The space in the
        // test keeps " 13" from matching.
        if (!isValue) continues = line == "3" || line.ends_with(" 3");
        // An ASCII value still has to be decoded while a byte is carried over, since the second
        // byte of a character may itself be ASCII.
        if (!isValue || (carried.empty() && IsAscii(line)) || (isUtf8 && IsValidUtf8(line))) {
            text += line;
        } else {
            std::string value = carried.append(line);
            // The last piece gives up no byte, as nothing follows that could complete it.
            carried = continues ? TakeCutByte(value, format.codePage) : std::string();
            text += DecodeLine(value, format.codePage);
        }
        text += '\n';
    }
    return text;
}

std::string FromUtf8(std::string text, const FileFormat& format) {
    if (format.version >= kR2007 || IsAscii(text)) return text;
    std::string bytes;
    bytes.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        const auto wide = std::find_if(at, text.end(), IsHigh);
        bytes.append(at, wide);
        // In UTF-8 every byte of a character beyond ASCII is above 127, so the run holds whole
        // characters.
        at = std::find_if_not(wide, text.end(), IsHigh);
        for (const wchar_t character : CString::FromUtf8({wide, at})) {
            if (character >= kStrayBytes + 0x80 && character <= kStrayBytes + 0xFF)
                bytes += static_cast<char>(character - kStrayBytes);
            else if (const auto encoded = EncodeCharacter(character, format.codePage))
                bytes += *encoded;
            else
                AppendEscape(bytes, character);
        }
    }
    return bytes;
}

CString DecodeValue(std::string_view value) {
    CString text = CString::FromUtf8(value);
    if (value.find_first_of("\\^") == value.npos) return text;
    std::wstring decoded;
    for (std::wstring_view rest = text.Str(); !rest.empty();)
        rest.remove_prefix(DecodeNext(rest, decoded));
    return decoded;
}

std::string EncodeValue(const CString& text) {
    std::wstring encoded;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t character = text[i];
        if (character == 0) continue;
        // A line break within the value would upset the alternation of code and value lines, so 10
        // becomes "^J". A caret gets a space only where reading would take it for an escape, and a
        // backslash is escaped before "U+" and four hexadecimal digits, so that such literal text
        // survives.
        if (character < L' ')
            encoded += {L'^', static_cast<wchar_t>(character + kCaretShift)};
        else if (character == L'^' && (FollowsCaret(text[i + 1]) || (text[i + 1] != 0 && text[i + 1] < L' ')))
            encoded += L"^ ";
        else if (character == L'\\' && HexAfter(std::wstring_view(text.Str()).substr(i), L"\\U+"))
            encoded += L"\\U+005C";
        else
            encoded += character;
    }
    return CString(std::move(encoded)).Utf8();
}

}  // namespace dxf
