/*
 * Turns DXF text into groups and records, and groups back into text. RecordReader stays one group
 * ahead of its caller, so that it can end a record at the next code 0; what it yields are views
 * into the text, which must outlive them. A value stays text until a getter reads it as a number,
 * a handle or a decoded string, and the ranges of KindOf decide what a code should hold.
 * GroupWriter goes the other way: its methods all end in Raw(int, string_view), which appends to
 * one string.
 */
#include "host/dxf/groups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "host/dxf/encoding.h"

namespace dxf {
namespace {

constexpr int kHighestCode = 1071;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Succeeds only if the whole trimmed text is one number, so "" and "12abc" fail. A failure can
// still have stored the leading part: "1.#INF" leaves 1 in `number`. from_chars takes no plus
// sign, so it is dropped first.
template <class Number, class... Base>
bool Parse(std::string_view text, Number& number, Base... base) {
    text = Trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number, base...);
    return result.ec == std::errc() && result.ptr == end;
}

bool Within(int code, int first, int last) {
    return code >= first && code <= last;
}

char Upper(char c) {
    return Within(c, 'a', 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// What no range claims is Text. That includes 5 and 105, although they carry handles; AsHandle
// therefore reads any group without asking for its kind.
ValueKind KindOf(int code) {
    if (Within(code, 10, 59) || Within(code, 110, 149) || Within(code, 210, 239) || Within(code, 460, 469) ||
        Within(code, 1010, 1059))
        return ValueKind::Real;
    if (Within(code, 60, 99) || Within(code, 160, 179) || Within(code, 270, 299) || Within(code, 370, 389) ||
        Within(code, 400, 409) || Within(code, 420, 429) || Within(code, 440, 459) || Within(code, 1060, 1071))
        return ValueKind::Integer;
    if (Within(code, 320, 369) || Within(code, 390, 399) || Within(code, 480, 481) || code == kXHandle)
        return ValueKind::Handle;
    return ValueKind::Text;
}

// Meaningful only for codes that KindOf calls Integer, since all others fall through to 32.
int WholeNumberBits(int code) {
    if (Within(code, 60, 79) || Within(code, 170, 179) || Within(code, 270, 289) || Within(code, 370, 389) ||
        Within(code, 400, 409) || Within(code, 1060, 1070))
        return 16;
    return Within(code, 160, 169) ? 64 : 32;
}

bool StartsPoint(int code) {
    return Within(code, 10, 18) || Within(code, 110, 112) || Within(code, 210, 213) || Within(code, 1010, 1013);
}

bool SameWord(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Upper, Upper);
}

bool IsTypeName(std::string_view type) {
    // Tested by range, since the answer of isalpha depends on the locale and is undefined for the
    // negative chars that UTF-8 bytes can be.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return !type.empty() && isLetter(type.front()) &&
           std::ranges::all_of(type, [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

double Group::Real() const {
    double number = 0;
    // Sound drawings do hold the odd "nan" or "1.#INF", in values that nobody uses.
    if (!Parse(value, number) && value.find(".#") == value.npos) throw Damage{L"此处应为数值", value.data()};
    // "nan" and "inf" do parse and become 0 here, while "1.#INF" gives the 1 that Parse left
    // behind.
    return std::isfinite(number) ? number : 0;
}

std::int64_t Group::Integer() const {
    std::int64_t number = 0;
    // Tried before Real so that whole numbers beyond the 53 bits of a double stay exact.
    if (Parse(value, number)) return number;
    constexpr double kLargest = 9e18;
    // The limit lies just below 2^63, as casting a larger double would be undefined: a 1 with
    // twenty zeros gives 9e18, and "2.7" gives 2.
    return static_cast<std::int64_t>(std::clamp(Real(), -kLargest, kLargest));  // some programs write "1.0"
}

int Group::Int() const {
    const std::int64_t number = Integer();
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

bool Group::HoldsItsKind() const {
    const ValueKind kind = KindOf(code);
    if (kind != ValueKind::Real && kind != ValueKind::Integer) return true;
    Real();  // throws for what is no number
    double number = 0;
    // Refuses what Real lets pass, such as "nan" and "1.#INF".
    if (!Parse(value, number) || !std::isfinite(number)) return false;
    if (kind == ValueKind::Real) return true;
    constexpr double kLargest = 9e18;
    // "1.0" under a whole number's code passes and "1.5" does not. For 64-bit codes this is the
    // only limit.
    if (number != std::trunc(number) || std::abs(number) > kLargest) return false;
    // 40000 is refused under code 70, which has 16 bits, and accepted under 90, which has 32.
    switch (WholeNumberBits(code)) {
        case 16:
            return std::in_range<std::int16_t>(Integer());
        case 32:
            return std::in_range<std::int32_t>(Integer());
    }
    return true;
}

bool Group::IsKeptAsItStands() const {
    std::int64_t number = 0;
    // Asks only whether the text is a whole number of 64 bits, not whether it fits its code: 70000
    // under code 70 is kept, "1.0" is not.
    return KindOf(code) != ValueKind::Integer || Parse(value, number);
}

Handle Group::AsHandle() const {
    Handle handle = 0;
    // Hexadecimal without a prefix: "1F" gives 31, while "0x1F", "-1" and more than 64 bits give
    // 0.
    return Parse(value, handle, 16) ? handle : 0;
}

std::string_view Group::Word() const {
    return Trimmed(value);
}

CString Group::Text() const {
    return DecodeValue(value);
}

const Group* Groups::Find(int code) const {
    for (const Group& group : *this)
        if (group.code == code) return &group;
    return nullptr;
}

double Groups::Real(int code, double absent) const {
    const Group* group = Find(code);
    // Only the first group of the code counts: if it is "nan", `absent` is returned even where a
    // later one is sound.
    return group && group->HoldsItsKind() ? group->Real() : absent;
}

int Groups::Int(int code, int absent) const {
    const Group* group = Find(code);
    return group && group->HoldsItsKind() ? group->Int() : absent;
}

Handle Groups::HandleAt(int code) const {
    const Group* group = Find(code);
    return group ? group->AsHandle() : 0;
}

std::string_view Groups::Word(int code) const {
    const Group* group = Find(code);
    return group ? group->Word() : std::string_view();
}

CString Groups::Text(int code, const wchar_t* absent) const {
    const Group* group = Find(code);
    return group ? group->Text() : CString(absent);
}

AcGePoint3d Groups::Point(int code, const AcGePoint3d& absent) const {
    return {Real(code, absent.x), Real(code + 10, absent.y), Real(code + 20, absent.z)};
}

AcGeVector3d Groups::Vector(int code, const AcGeVector3d& absent) const {
    // Unlike Point, the default applies only as a whole. With x alone given as 1, y and z are 0;
    // taking them from a default of (0, 0, 1) would tilt the vector to (1, 0, 1).
    if (!Find(code)) return absent;
    return {Real(code), Real(code + 10), Real(code + 20)};
}

AcGeVector3d Groups::Normal() const {
    const AcGeVector3d up(0, 0, 1);
    const AcGeVector3d normal = Vector(kNormal, up);
    const double length = normal.length();
    // A zero or infinite length cannot be scaled to 1, so such a normal counts as pointing up.
    return length > 0 && std::isfinite(length) ? normal * (1 / length) : up;
}

Groups Groups::Before(int code) const {
    const Group* group = Find(code);
    // Without the code the whole run comes before it, which leaves From empty.
    return group ? Groups(data(), group) : *this;
}

Groups Groups::From(int code) const {
    return subspan(Before(code).size());
}

Groups Record::Body() const {
    const auto end = std::ranges::find_if(
        groups, [](const Group& group) { return group.code == kXApplication || group.code == kEmbeddedObject; });
    return All().first(end - groups.begin());
}

Handle Record::OwnHandle() const {
    return All().HandleAt(Type() == "DIMSTYLE" ? kDimStyleHandle : kHandle);
}

Handle Record::Owner() const {
    bool inBraces = false;
    for (const Group& group : All().Before(kSubclass)) {
        // Links in braces also use 330. For 102 "{ACAD_REACTORS", 330 "1F", 102 "}", 330 "2A" the
        // owner is 2A; without the flag it would be 1F.
        if (group.code == kBrace) inBraces = group.Word().starts_with('{');
        if (group.code == kOwner && !inBraces) return group.AsHandle();
    }
    return 0;
}

RecordReader::RecordReader(std::string_view text) : position_(text.data()), end_(text.data() + text.size()) {
    // Fetches the first group ahead, so the constructor can already throw Damage.
    Advance();
}

std::string_view RecordReader::ReadLine() {
    const char* start = position_;
    const auto* stop = static_cast<const char*>(std::memchr(start, '\n', end_ - start));
    position_ = stop ? stop + 1 : end_;
    if (!stop) stop = end_;
    while (stop > start && stop[-1] == '\r')
        --stop;
    return {start, stop};
}

void RecordReader::Advance() {
    do {
        // Set before the test for the end, so that the last record's text reaches the end. It also
        // moves past comments, which thus remain in Record::text but not in the groups.
        nextStart_ = position_;
        hasNext_ = position_ != end_;
        if (!hasNext_) return;
        const std::string_view code = ReadLine();
        // A code on the last line has no value to go with it.
        if (position_ == end_) throw Damage{L"文件不完整", code.data()};
        if (!Parse(code, next_.code) || next_.code < 0 || next_.code > kHighestCode)
            throw Damage{L"此处应为组码", code.data()};
        next_.value = ReadLine();
    } while (next_.code == kComment);
}

void RecordReader::Read(Record& record) {
    if (!hasNext_) throw Damage{L"文件不完整", end_};
    const char* start = nextStart_;
    record.groups.clear();
    do {
        // The first group is taken whatever its code, so each call makes progress even in a text
        // that does not start with a code 0.
        record.groups.push_back(next_);
        Advance();
    } while (hasNext_ && next_.code != kType);
    record.text = {start, nextStart_};
}

// An empty text gives no records, and damage anywhere in it discards them all by the exception.
std::vector<Record> ParseRecords(std::string_view text) {
    std::vector<Record> records;
    for (RecordReader reader(text); !reader.AtEnd();)
        reader.Read(records.emplace_back());
    return records;
}

// The code is right-aligned to three columns, as in "  0", " 70" and "100". The value goes out
// unchanged and must hold no line break, since readers pair lines and would take every later value
// for a code.
void GroupWriter::Raw(int code, std::string_view value) {
    char line[16] = "  ";
    char* digits = line + (code < 10 ? 2 : code < 100 ? 1 : 0);
    char* end = std::to_chars(digits, std::end(line) - 2, code).ptr;
    *end++ = '\r';
    *end++ = '\n';
    text.append(line, end - line);
    text.append(value);
    text.append("\r\n", 2);
}

void GroupWriter::Raw(const Group& group) {
    if (group.IsKeptAsItStands()) return Raw(group.code, group.value);
    std::int64_t number = 0;
    try {
        // "1.0" is written as 1 and "nan" as 0; a text that is no number at all also becomes 0
        // instead of ending the save.
        number = group.Integer();
    } catch (const Damage&) {
        number = 0;
    }
    Int(group.code, number);
}

void GroupWriter::Raw(Groups groups) {
    for (const Group& group : groups)
        Raw(group);
}

void GroupWriter::Text(int code, const CString& value) {
    Raw(code, EncodeValue(value));
}

void GroupWriter::Real(int code, double value) {
    char digits[40];
    // A file with "nan" in it would open nowhere.
    char* end = std::to_chars(digits, std::end(digits) - 2, std::isfinite(value) ? value : 0.0).ptr;
    // Keeps a real recognisable as one: 5 becomes "5.0", while "0.25" and "1e+20" stand. The two
    // chars held back above make room for this.
    if (std::none_of(digits, end, [](char c) { return c == '.' || c == 'e'; })) {
        *end++ = '.';
        *end++ = '0';
    }
    Raw(code, {digits, end});
}

void GroupWriter::Int(int code, std::int64_t value) {
    char digits[24];
    Raw(code, {digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void GroupWriter::Pointer(int code, Handle handle) {
    char digits[24];
    char* end = std::to_chars(digits, std::end(digits), handle, 16).ptr;
    // to_chars writes hexadecimal in lower case; 255 goes out as "FF".
    std::transform(digits, end, digits, Upper);
    Raw(code, {digits, end});
}

// The order matters: ReadTypedValues takes y and z only from the groups directly after x.
void GroupWriter::Point2d(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
}

void GroupWriter::Point(int code, const AcGePoint3d& point) {
    Point2d(code, point.x, point.y);
    Real(code + 20, point.z);
}

void GroupWriter::Vector(int code, const AcGeVector3d& vector) {
    Point(code, {vector.x, vector.y, vector.z});
}

void GroupWriter::Listed(std::string_view groups) {
    const auto take = [&groups] {
        const std::string_view item = groups.substr(0, groups.find('|'));
        // The last item has no bar after it, so the step is held to what is left. Empty items
        // count as values: "1||2|x" gives code 1 with an empty value, then code 2 with "x".
        groups.remove_prefix(std::min(item.size() + 1, groups.size()));
        return item;
    };
    while (!groups.empty()) {
        int code = 0;
        Parse(take(), code);
        Raw(code, take());
    }
}

}  // namespace dxf
