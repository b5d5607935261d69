/*
 * Converts text between wide characters and the bytes of a numbered code page by way of iconv,
 * with shortcuts for ASCII and UTF-8. A code page number becomes a charset name, and the name a
 * pair of converters, one for each direction, which every thread opens at first use and keeps for
 * itself. Decoding works on whole runs and steps over what iconv rejects, while encoding goes
 * character by character so that a missing one can be reported or replaced.
 */
#include "host/base/code_page.h"

#include <iconv.h>

#include <map>

namespace {

constexpr unsigned kFirstNonAscii = 0x80;
constexpr unsigned char kFirstLeadByte = 0x81;
constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr std::size_t kLongestCharacter = 8;

bool IsAscii(std::string_view bytes) {
    for (const unsigned char byte : bytes)
        if (byte >= kFirstNonAscii) return false;
    return true;
}

std::string CharsetName(int codePage) {
    constexpr int kMacRoman = 10000;
    constexpr int kFirstIso8859 = 28591;
    constexpr int kLastIso8859 = 28605;
    if (codePage == kCodePageUtf8) return "UTF-8";
    if (codePage == kMacRoman) return "MACINTOSH";
    // The part number follows from the offset: 28592 gives ISO-8859-2.
    if (codePage >= kFirstIso8859 && codePage <= kLastIso8859)
        return "ISO-8859-" + std::to_string(codePage - kFirstIso8859 + 1);
    return "CP" + std::to_string(codePage);
}

class Converter {
public:
    Converter(const std::string& from, const std::string& to) : handle_(iconv_open(to.c_str(), from.c_str())) {}
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    ~Converter() {
        if (IsOpen()) iconv_close(handle_);
    }

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts up to the first thing that it cannot, takes that much off `input` and returns the bytes written.
    std::size_t Convert(std::string_view& input, void* output, std::size_t room) {
        if (!IsOpen()) return 0;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = static_cast<char*>(output);
        std::size_t outLeft = room;
        // The result is ignored, because what is left of input and room tells how far the
        // conversion came.
        iconv(handle_, &in, &inLeft, &out, &outLeft);
        iconv(handle_, nullptr, nullptr, &out, &outLeft);  // some code pages hold a letter back for its accent
        input.remove_prefix(input.size() - inLeft);
        return room - outLeft;
    }

private:
    iconv_t handle_;
};

struct Codec {
    explicit Codec(int codePage)
        : decoder(CharsetName(codePage), "WCHAR_T"), encoder("WCHAR_T", CharsetName(codePage)) {}
    Converter decoder;
    Converter encoder;
};

Codec& CodecOf(int codePage) {
    // Never destroyed: destructors of other statics still convert text at exit.
    thread_local auto* codecs = new std::map<int, Codec>;
    // Built in place, as a Codec cannot be copied. An unknown code page gets an entry too, with
    // converters that are not open.
    return codecs->try_emplace(codePage, codePage).first->second;
}

}  // namespace

bool IsKnownCodePage(int codePage) {
    return CodecOf(codePage).decoder.IsOpen();
}

CString DecodeText(std::string_view bytes, int codePage) {
    // Empty input ends here as well, so the code below has at least one byte.
    if (IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
    if (codePage == kCodePageUtf8) return CString::FromUtf8(bytes);

    Converter& decoder = CodecOf(codePage).decoder;
    std::wstring text(bytes.size(), L'\0');
    std::size_t length = 0;
    // Each round converts a run, then replaces the one byte that stopped it. In code page 936,
    // 0x41 0x81 gives "A", then U+FFFD for the lead byte without its second half.
    while (!bytes.empty() && length < text.size()) {
        length += decoder.Convert(bytes, &text[length], (text.size() - length) * sizeof(wchar_t)) / sizeof(wchar_t);
        if (bytes.empty() || length == text.size()) break;
        // With an unknown code page Convert takes nothing, so the whole text passes through here
        // byte by byte.
        text[length++] = IsAscii(bytes.substr(0, 1)) ? bytes.front() : kReplacementCharacter;
        bytes.remove_prefix(1);
    }
    text.resize(length);
    return text;
}

CString DecodeFileText(std::string_view bytes, int codePage) {
    if (bytes.starts_with(kByteOrderMark)) return CString::FromUtf8(bytes.substr(kByteOrderMark.size()));
    return DecodeText(bytes, codePage);
}

std::optional<std::string> EncodeCharacter(wchar_t character, int codePage) {
    if (static_cast<unsigned>(character) < kFirstNonAscii) return std::string(1, static_cast<char>(character));
    std::string_view input(reinterpret_cast<const char*>(&character), sizeof character);
    char bytes[kLongestCharacter];
    const std::size_t length = CodecOf(codePage).encoder.Convert(input, bytes, sizeof bytes);
    // Nothing written means that the code page lacks the character or is itself unknown.
    if (length == 0) return std::nullopt;
    return std::string(bytes, length);
}

std::string EncodeText(const CString& text, int codePage) {
    if (codePage == kCodePageUtf8) return text.Utf8();
    std::string bytes;
    bytes.reserve(text.GetLength());
    for (const wchar_t character : text) {
        if (static_cast<unsigned>(character) < kFirstNonAscii)
            bytes += static_cast<char>(character);
        else
            bytes += EncodeCharacter(character, codePage).value_or("?");
    }
    return bytes;
}

bool IsValidUtf8(std::string_view bytes) {
    // Bytes that do not survive decoding and encoding unchanged are not valid.
    return IsAscii(bytes) || CString::FromUtf8(bytes).Utf8() == bytes;
}

std::string_view CutChineseText(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    std::size_t length = 0;
    while (true) {
        // Walks from the start, because a second byte can also lie in the range of lead bytes.
        // With two double-byte characters and a limit of 3, the ends are 2 and 4, so 2 bytes are
        // kept.
        const std::size_t next = length + (static_cast<unsigned char>(bytes[length]) >= kFirstLeadByte ? 2 : 1);
        if (next > maxBytes) return bytes.substr(0, length);
        length = next;
    }
}
