#include "host/base/number_bound.h"

#include <charconv>
#include <string>

bool IsNumberBeyondBound(const CString& text) {
    std::string bytes = text.Trimmed().Utf8();
    if (bytes.starts_with('+') && !bytes.starts_with("+-")) bytes.erase(0, 1);
    double value = 0;
    const char* const last = bytes.data() + bytes.size();
    const auto [end, error] = std::from_chars(bytes.data(), last, value);
    if (bytes.empty() || end != last) return false;
    if (error == std::errc()) return !IsWithinBound(value);
    // Too large or too small for a double: beyond the bound unless the exponent is negative.
    const std::size_t exponent = bytes.find_first_of("eE");
    return error == std::errc::result_out_of_range && exponent != std::string::npos &&
           bytes.compare(exponent + 1, 1, "-") != 0;
}
