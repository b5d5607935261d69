/*
 * Converts a Variant between its kinds mostly by way of double: VariantToDouble visits the value,
 * and the integer and currency conversions round that result and check its range. The bool,
 * currency and text conversions first pick out the kinds that a double would spoil or cannot
 * express. Dates rest on std::chrono's calendar and are counted in Julian days plus seconds of the
 * day; the distance from 30 December 1899 gives their value as a double. A value that has no
 * conversion ends in VariantConversionError.
 */
#include "host/base/variant.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace {

constexpr int kJulianDayOfYear1 = 1721426;
// The first day past the range, so it is compared with >=.
constexpr int kJulianDayOfYear10000 = 5373485;
constexpr int kJulianDayOf1970 = 2440588;
constexpr int kJulianDayOfDateZero = 2415019;
constexpr int kSecondsPerDay = 86400;

std::chrono::year_month_day CalendarDay(const DateTime& date) {
    return std::chrono::year(date.year) / date.month / date.day;
}

template <class Integer>
Integer Rounded(double number) {
    const double rounded = std::nearbyint(number);
    // Taken from min because 2^63 is exact as a double, while the largest int64 is not. The
    // negated test below also turns NaN away. For int, 2147483647.5 rounds to 2147483648 and
    // throws.
    const double limit = -static_cast<double>(std::numeric_limits<Integer>::min());
    if (!(rounded >= -limit && rounded < limit)) throw VariantConversionError();
    return static_cast<Integer>(rounded);
}

struct ToDouble {
    double operator()(std::monostate) const { return 0; }
    double operator()(NullValue) const { throw VariantConversionError(); }
    double operator()(const ByteArray&) const { throw VariantConversionError(); }
    double operator()(bool value) const { return value ? -1 : 0; }
    double operator()(int value) const { return value; }
    double operator()(std::uint32_t value) const { return value; }
    double operator()(double value) const { return value; }
    double operator()(Currency value) const { return static_cast<double>(value.units) / Currency::kUnitsPerWhole; }
    double operator()(const DateTime& value) const {
        const double days = value.JulianDay() - kJulianDayOfDateZero;
        // The time of day takes the sign of the day count, so noon on 29 December 1899 is -1.5,
        // not -0.5.
        return days + std::copysign(static_cast<double>(value.SecondOfDay()) / kSecondsPerDay, days);
    }
    double operator()(const CString& text) const {
        const auto number = text.ParseDouble();
        if (!number) throw VariantConversionError();
        return *number;
    }
};

CString DateText(const DateTime& date) {
    const CString day = Format(L"%04d/%d/%d", date.year, date.month, date.day);
    return date.SecondOfDay() == 0 ? day : Format(L"%s %d:%02d:%02d", day, date.hour, date.minute, date.second);
}

}  // namespace

std::optional<DateTime> DateTime::FromJulianDay(std::int64_t julianDay, std::int64_t seconds) {
    using namespace std::chrono;
    // The seconds are added before the day is cut off, so they carry: day 2440588 with -1 second
    // gives 1969/12/31 23:59:59. The range is checked after that carry.
    const sys_seconds moment = sys_days(days(julianDay - kJulianDayOf1970)) + std::chrono::seconds(seconds);
    const sys_days midnight = floor<days>(moment);
    julianDay = midnight.time_since_epoch().count() + kJulianDayOf1970;
    if (julianDay < kJulianDayOfYear1 || julianDay >= kJulianDayOfYear10000) return std::nullopt;
    const year_month_day date(midnight);
    const hh_mm_ss time(moment - midnight);
    return DateTime{int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
                    int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

std::optional<DateTime> DateTime::Parse(const CString& text) {
    const std::vector<CString> pieces = text.Tokens(L"-/.年月日 :");
    DateTime date;
    int* const parts[] = {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second};
    if (pieces.size() < 3 || pieces.size() > std::size(parts)) return std::nullopt;
    // A piece that is no whole number becomes -1, which IsValid refuses in every field. Without
    // pieces for the time, it stays at midnight.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        *parts[i] = pieces[i].ParseInt().value_or(-1);
    return date.IsValid() ? std::optional(date) : std::nullopt;
}

bool DateTime::IsValid() const {
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    // ok() catches days that the month lacks, such as 29 February 2023.
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) && CalendarDay(*this).ok() &&
           within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
}

int DateTime::JulianDay() const {
    return static_cast<int>(std::chrono::sys_days(CalendarDay(*this)).time_since_epoch().count()) + kJulianDayOf1970;
}

int DateTime::SecondOfDay() const {
    return (hour * 60 + minute) * 60 + second;
}

double VariantToDouble(const Variant& value) {
    return std::visit(ToDouble(), value);
}

int VariantToInt(const Variant& value) {
    return Rounded<int>(VariantToDouble(value));
}

bool VariantToBool(const Variant& value) {
    // Any other text must be a number: "0" is false, "12" is true, and "yes" or an empty text
    // throws.
    if (const auto* text = std::get_if<CString>(&value)) {
        if (text->EqualsNoCase(L"true")) return true;
        if (text->EqualsNoCase(L"false")) return false;
    }
    return VariantToDouble(value) != 0;
}

Currency VariantToCurrency(const Variant& value) {
    // Returned untouched, since units above 2^53 could lose digits in a double. Other kinds are
    // scaled first: 1.23456 becomes 12346 units.
    if (const auto* currency = std::get_if<Currency>(&value)) return *currency;
    return {Rounded<std::int64_t>(VariantToDouble(value) * Currency::kUnitsPerWhole)};
}

CString VariantToText(const Variant& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (const auto* text = std::get_if<CString>(&value)) return *text;
    if (const auto* date = std::get_if<DateTime>(&value)) return DateText(*date);
    // Null and bytes throw here, and true gives "-1".
    return Format(L"%.15g", VariantToDouble(value));
}
