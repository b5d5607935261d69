// A value of one of several kinds, with the usual conversions between them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "host/base/wide_string.h"

// "No value", as opposed to the empty variant (std::monostate), which converts to 0, false and "".
struct NullValue {
    bool operator==(const NullValue&) const = default;
};

struct Currency {
    static constexpr int kUnitsPerWhole = 10000;
    std::int64_t units = 0;
    bool operator==(const Currency&) const = default;
};

// A moment of the Gregorian calendar in the years 1 to 9999.
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Nothing outside the years 1 to 9999. `seconds` since midnight may run into other days.
    static std::optional<DateTime> FromJulianDay(std::int64_t julianDay, std::int64_t seconds = 0);
    // Reads year, month and day, parted by '-', '/', '.' or 年月日, then optionally hours:minutes[:seconds].
    static std::optional<DateTime> Parse(const CString& text);

    bool IsValid() const;
    int JulianDay() const;
    int SecondOfDay() const;
    bool operator==(const DateTime&) const = default;
};

using ByteArray = std::vector<std::uint8_t>;
using Variant =
    std::variant<std::monostate, NullValue, bool, int, std::uint32_t, double, Currency, DateTime, CString, ByteArray>;

class VariantConversionError : public std::runtime_error {
public:
    VariantConversionError() : std::runtime_error("数据类型不匹配或数值超出范围") {}
};

// Each throws VariantConversionError for a null, bytes, a text that is no number, or a value out of range. True counts
// as -1, a date as the days since 30 December 1899; halves round to the even neighbour.
double VariantToDouble(const Variant& value);
int VariantToInt(const Variant& value);
bool VariantToBool(const Variant& value);
Currency VariantToCurrency(const Variant& value);
CString VariantToText(const Variant& value);
