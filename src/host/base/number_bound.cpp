#include "host/base/number_bound.h"

#include <charconv>
#include <string>
#include <string_view>

bool IsNumberBeyondBound(const CString& text) {
    std::string bytes = text.Trimmed().Utf8();
    if (bytes.starts_with('+') && !bytes.starts_with("+-")) bytes.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // A text that begins with a number reads as that number where a field takes its leading number.
    if (error == std::errc()) return !IsWithinBound(value);
    // Too large or too small for a double: beyond the bound unless the exponent is negative.
    const std::string_view number(bytes.data(), end);
    const std::size_t exponent = number.find_first_of("eE");
    return error == std::errc::result_out_of_range && exponent != std::string_view::npos &&
           number.substr(exponent + 1, 1) != "-";
}
