#include "package/dbf/dbf_field.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "host/base/code_page.h"
#include "package/dbf/dbf_file.h"

namespace {

// Positions in a descriptor.
constexpr int kTypeAt = 11;
constexpr int kOffsetAt = 12;
constexpr int kWidthAt = 16;
constexpr int kDecimalsAt = 17;
constexpr int kFlagsAt = 18;

constexpr int kLongestName = 10;
constexpr int kBinaryCharacters = 4;  // the flags of a character field that keeps its trailing blanks
constexpr int kBinaryReferenceWidth = 4;
constexpr int kTextReferenceWidth = 10;
constexpr int kMemoPresent = 8;  // first byte of a reference that has a length
constexpr int kMillisecondsPerSecond = 1000;

bool HasDecimals(char type) {
    return std::string_view("BFINY").find(type) != std::string_view::npos;
}

bool IsBlank(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The number that the text starts with, or 0.
template <class Number>
Number LeadingNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

Variant ReadDate(std::string_view bytes) {
    const auto digits = [&](std::size_t first, std::size_t count) {
        return LeadingNumber<int>(bytes.substr(std::min(first, bytes.size()), count));
    };
    const DateTime date{digits(0, 4), digits(4, 2), digits(6, 2)};
    return date.IsValid() ? Variant(date) : Variant();
}

// A blank field gives a day far beyond the calendar, and so reads as empty.
Variant ReadDateTime(std::string_view bytes) {
    const std::int64_t seconds = (ReadLittleEndian(bytes, 4, 4) + 1) / kMillisecondsPerSecond;
    const auto moment = DateTime::FromJulianDay(ReadLittleEndian(bytes, 0, 4), seconds);
    return moment ? Variant(*moment) : Variant();
}

std::string Filled(std::string_view bytes, int width, char filler) {
    std::string filled(bytes);
    filled.resize(width, filler);
    return filled;
}

std::string RightAligned(const std::string& text, std::size_t width) {
    if (text.size() > width) throw VariantConversionError();
    return std::string(width - text.size(), ' ') + text;
}

// Decimals give way when the number is too long; its whole part never does.
std::string DecimalText(double number, std::size_t width, int decimals) {
    if (!std::isfinite(number)) throw VariantConversionError();
    std::string text = Format(Format(L"%%.%df", decimals), number).Utf8();
    if (text.size() > width && text.find('.') <= width) text.resize(width);
    if (text.ends_with('.')) text.pop_back();
    return RightAligned(text, width);
}

std::optional<DateTime> DateOf(const Variant& value) {
    const auto* date = std::get_if<DateTime>(&value);
    if (date && !date->IsValid()) throw VariantConversionError();
    return date ? *date : DateTime::Parse(VariantToText(value));
}

std::string DateDigits(const Variant& value) {
    const auto date = DateOf(value);
    return date ? Format(L"%04d%02d%02d", date->year, date->month, date->day).Utf8() : "";
}

std::string DateTimeBytes(const Variant& value) {
    const auto date = DateOf(value);
    if (!date) return {};
    return LittleEndian(date->JulianDay(), 4) + LittleEndian(date->SecondOfDay() * kMillisecondsPerSecond, 4);
}

// Nothing for a type that is not written.
std::optional<std::string> FieldBytes(const DbfField& field, const Variant& value) {
    const bool null = std::holds_alternative<NullValue>(value);
    const int width = field.width;
    const std::string blanks(width, ' ');
    switch (field.type) {
        case 'C':
            return null ? blanks : Filled(CutChineseText(EncodeText(VariantToText(value)), width), width, ' ');
        case 'N':
        case 'F':
            return null ? blanks : DecimalText(VariantToDouble(value), width, field.decimals);
        case 'D':
            return Filled(DateDigits(value), width, ' ');
        case 'T':
            return Filled(DateTimeBytes(value), width, ' ');
        case 'L':
            return null ? blanks : Filled(VariantToBool(value) ? "T" : "F", width, '\0');
        case 'I':
            return LittleEndian(null ? 0 : VariantToInt(value), width);
        case 'Y':
            return LittleEndian(null ? 0 : VariantToCurrency(value).units, width);
        case 'B':
            if (field.IsBinaryMemo()) return std::nullopt;
            return LittleEndian(null ? 0 : std::bit_cast<std::uint64_t>(VariantToDouble(value)), width);
        case '0': {
            const auto* bits = std::get_if<std::uint32_t>(&value);
            return LittleEndian(bits ? *bits : 0, width);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

DbfField DbfField::FromDescriptor(std::string_view descriptor) {
    DbfField field;
    field.name = DecodeText(UpToNul(descriptor.substr(0, kTypeAt)));
    field.type = descriptor[kTypeAt];
    field.offset = ReadLittleEndian(descriptor, kOffsetAt, 4);
    field.flags = ReadLittleEndian(descriptor, kFlagsAt, 1);
    if (HasDecimals(field.type)) {
        field.width = static_cast<signed char>(descriptor[kWidthAt]);
        field.decimals = ReadLittleEndian(descriptor, kDecimalsAt, 1);
    } else {
        field.width = ReadLittleEndian(descriptor, kWidthAt, 2);
    }
    return field;
}

std::string DbfField::Descriptor() const {
    const std::string size =
        HasDecimals(type) ? LittleEndian(width, 1) + LittleEndian(decimals, 1) : LittleEndian(width, 2);
    const std::string nameBytes = Filled(CutChineseText(EncodeText(name), kLongestName), kTypeAt, '\0');
    return Filled(nameBytes + type + LittleEndian(offset, 4) + size + LittleEndian(flags, 1), kDescriptorSize, '\0');
}

bool DbfField::IsBinaryMemo() const {
    return type == 'G' || type == 'P' || (type == 'B' && width != sizeof(double));
}

double DbfField::ReadDecimalText(std::string_view record) const {
    return LeadingNumber<double>(record.substr(offset, width));
}

CString DbfField::ReadCharacters(std::string_view record) const {
    std::string_view bytes = UpToNul(record.substr(offset, width));
    while (flags != kBinaryCharacters && !bytes.empty() && IsBlank(bytes.back()))
        bytes.remove_suffix(1);
    return DecodeText(bytes);
}

MemoReference DbfField::ReadMemoReference(std::string_view record) const {
    const std::string_view bytes = record.substr(offset, width);
    const auto number = [&](int at) { return static_cast<std::uint32_t>(ReadLittleEndian(bytes, at, 4)); };
    if (width == kBinaryReferenceWidth) return {number(0)};
    if (width != kTextReferenceWidth) return {};
    if ((type == 'M' || type == 'B') && ReadLittleEndian(bytes, 0, 2) <= kMemoPresent) return {number(6), number(2)};
    return {LeadingNumber<std::uint32_t>(bytes)};
}

Variant DbfField::Read(std::string_view record) const {
    if (IsTextMemo() || IsBinaryMemo()) return ReadMemoReference(record).block;
    const std::string_view bytes = record.substr(offset, width);
    switch (type) {
        case 'C':
            return ReadCharacters(record);
        case 'N':
        case 'F':
            return ReadDecimalText(record);
        case 'D':
            return ReadDate(bytes);
        case 'T':
            return ReadDateTime(bytes);
        case 'L':
            return bytes.find_first_of("TtYy") == 0;
        case 'I':
            return static_cast<int>(ReadLittleEndian(bytes, 0, 4));
        case 'Y':
            return Currency{static_cast<std::int64_t>(ReadLittleEndian(bytes, 0, 8))};
        case 'B':
            return std::bit_cast<double>(ReadLittleEndian(bytes, 0, 8));
        case '0':
            return static_cast<std::uint32_t>(ReadLittleEndian(bytes, 0, 4));
        default:
            return DecodeText(UpToNul(bytes));
    }
}

void DbfField::Write(std::string& record, const Variant& value) const {
    if (width == 0) return;
    if (const auto bytes = FieldBytes(*this, value)) record.replace(offset, width, *bytes);
}

void DbfField::WriteMemoReference(std::string& record, MemoReference reference, bool withLength) const {
    const auto [block, length] = reference;
    if (width == kBinaryReferenceWidth) record.replace(offset, width, LittleEndian(block, 4));
    if (width != kTextReferenceWidth) return;
    if (!withLength)
        record.replace(offset, width, RightAligned(block ? std::to_string(block) : "", width));
    else if (block)
        record.replace(offset, width, LittleEndian(kMemoPresent, 2) + LittleEndian(length, 4) + LittleEndian(block, 4));
    else
        record.replace(offset, width, width, '\0');
}
