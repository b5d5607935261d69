// A field is "name:value," and a list item "value,". A value is {fields}, [items], or a letter for its kind and a
// word. Characters that could be mistaken or altered are written as ~hexadecimal~.
#include "host/dxf/field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/db/database.h"
#include "host/dxf/kept.h"

namespace dxf {
namespace {

// These letters stand in saved files, so changing one would make the fields in them unreadable.
enum Kind : char { kBool = 'b', kWhole = 'i', kReal = 'r', kText = 's', kPoint = 'p', kLink = 'h', kRecordName = 't' };

// Without a base, to_chars gives the shortest digits that read back as the same double, whatever
// the locale: 0.1 stays 0.1. The longest double takes 24 characters, so 40 are enough.
template <class Number, class... Base>
void AppendNumber(std::string& out, Number number, Base... base) {
    char digits[40];
    out.append(digits, std::to_chars(digits, std::end(digits), number, base...).ptr);
}

// The text "a b" becomes a~20~b, and a tilde itself becomes ~7e~. The range is tested first
// because isalnum is not defined for values beyond a byte.
void AppendEscaped(std::string& out, const CString& text) {
    for (const wchar_t c : text) {
        if (c < 0x80 && (std::isalnum(c) || c == L'_' || c == L'-' || c == L'.')) {
            out += static_cast<char>(c);
            continue;
        }
        out += '~';
        AppendNumber(out, static_cast<unsigned>(c), 16);
        out += '~';
    }
}

struct SingleWriter {
    std::string& out;

    void operator()(bool value) { out += {kBool, value ? '1' : '0'}; }
    void operator()(std::int64_t value) { AppendNumber(out += kWhole, value); }
    void operator()(double value) { AppendNumber(out += kReal, value); }
    void operator()(const CString& value) { AppendEscaped(out += kText, value); }
    // The point (1, 2.5, 0) becomes p1/2.5/0.
    void operator()(const AcGePoint3d& point) {
        AppendNumber(out += kPoint, point.x);
        AppendNumber(out += '/', point.y);
        AppendNumber(out += '/', point.z);
    }
    // A record of a symbol table goes by the number of its table and its name, and so does not
    // depend on its handle; other objects go by their handle in hexadecimal.
    void operator()(AcDbObjectId id) {
        const TAcDbObjectPtr<AcDbSymbolTableRecord> record(id);
        if (!record) return AppendNumber(out += kLink, LinkTo(id), 16);
        AppendNumber(out += kRecordName, static_cast<int>(record->table()));
        AppendEscaped(out += '/', record->name);
    }
};

// A record with a whole number and a list of two reals becomes {a:i1,b:[r2,r3,],}. The comma after
// the last child is needed too, since the parser demands one after each. Derived children are left
// out.
void AppendValue(std::string& out, const FieldValue& field) {
    if (field.shape == FieldValue::Shape::Single) return std::visit(SingleWriter{out}, field.value);
    const bool isRecord = field.shape == FieldValue::Shape::Record;
    out += isRecord ? '{' : '[';
    for (const FieldValue& child : field.children) {
        if (child.derived) continue;
        if (isRecord) {
            AppendEscaped(out, CString::FromUtf8(child.name));
            out += ':';
        }
        AppendValue(out, child);
        out += ',';
    }
    out += isRecord ? '}' : ']';
}

// Takes values off the front of `rest_` by recursive descent. The text, the database and the link
// function are only referred to and must outlive the parser.
class FieldParser {
public:
    FieldParser(std::string_view text, const AcDbDatabase& database, const std::function<AcDbObjectId(Handle)>& link)
        : rest_(text), database_(database), link_(link) {}

    FieldValue Value(int depth = 0) {
        constexpr int kDeepest = 64;
        // Values may lie at depths 0 to 63. Deeper nesting counts as damage, which bounds the
        // recursion.
        Require(depth < kDeepest);
        FieldValue field;
        const bool isRecord = Skip('{');
        if (!isRecord && !Skip('[')) {
            SingleOrUnreadable(field);
            return field;
        }
        field.shape = isRecord ? FieldValue::Shape::Record : FieldValue::Shape::List;
        // A text that was cut short cannot keep this loop going: with nothing left, the colon or
        // comma demanded below is missing, and Damage is thrown.
        while (!Skip(isRecord ? '}' : ']')) {
            std::string name = isRecord ? Text(':').Utf8() : std::string();
            Require(!isRecord || Skip(':'));
            field.children.push_back(Value(depth + 1));
            field.children.back().name = std::move(name);
            Require(Skip(','));
        }
        return field;
    }

private:
    static void Require(bool condition) {
        if (!condition) throw Damage();
    }

    bool Skip(char c) {
        if (!rest_.starts_with(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // A number out of range is an error of from_chars, but "inf" and "nan" are read without one,
    // hence the test for finite values. A slash after the number is taken too, so the parts of a
    // point can be read by calls in a row.
    template <class T, class... Base>
    T Number(Base... base) {
        T number{};
        const auto result = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number, base...);
        Require(result.ec == std::errc());
        if constexpr (std::is_floating_point_v<T>) Require(std::isfinite(number));
        rest_.remove_prefix(result.ptr - rest_.data());
        Skip('/');
        return number;
    }

    // Undoes AppendEscaped and stops before `end`, which is left for the caller. An end mark that
    // belongs to the text was escaped and cannot be mistaken for it.
    CString Text(char end) {
        CString text;
        while (!rest_.empty() && rest_.front() != end) {
            if (Skip('~')) {
                text += static_cast<wchar_t>(Number<unsigned>(16));
                Require(Skip('~'));
            } else {
                text += static_cast<wchar_t>(rest_.front());
                rest_.remove_prefix(1);
            }
        }
        return text;
    }

    // A value that no kind reads, such as "i" or "rinf", is kept apart for the object to refuse; what comes after it
    // is read, unless the value runs into the marks that separate the others.
    void SingleOrUnreadable(FieldValue& field) {
        const std::string_view start = rest_;
        try {
            field.value = Single();
            // The value must reach up to the comma: "i12x" gives 12 but leaves an x, so the whole
            // value is unreadable, and reading goes on at the comma after it.
            if (rest_.empty() || rest_.front() == ',') return;
        } catch (const Damage&) {
        }
        field.value = {};
        field.unreadable = true;
        rest_ = start.substr(std::min(start.find_first_of(",[]{}"), start.size()));
    }

    FieldValue::Single Single() {
        if (Skip(kBool)) return Number<int>() != 0;
        if (Skip(kWhole)) return Number<std::int64_t>();
        if (Skip(kReal)) return Number<double>();
        if (Skip(kText)) return Text(',');
        // The braces matter: they make the three calls run from left to right, which parentheses
        // would not promise.
        if (Skip(kPoint)) return AcGePoint3d{Number<double>(), Number<double>(), Number<double>()};
        if (Skip(kLink)) return link_(Number<Handle>(16));
        Require(Skip(kRecordName));
        const unsigned table = Number<unsigned>();
        // Checked before the cast, as the number comes from the file. A table added after DimStyle
        // would be refused until this limit is moved.
        Require(table <= static_cast<unsigned>(SymbolTable::DimStyle));
        return database_.findRecord(static_cast<SymbolTable>(table), Text(','));
    }

    std::string_view rest_;
    const AcDbDatabase& database_;
    const std::function<AcDbObjectId(Handle)>& link_;
};

}  // namespace

std::string FieldsToText(const AcDbObject& object) {
    static constexpr std::string_view kProperties[] = {"layer",         "color",      "linetype",
                                                       "linetypeScale", "lineWeight", "visible"};
    FieldValue fields = ReadFields(object);
    if (AcDbEntity::cast(&object)) {
        // Finds the first field that departs from the list, and drops those before it, since
        // WriteStart writes them as common groups. With layer, color and center, only center
        // stays. The list must follow the order in which ReadFields gives these fields.
        const auto own = std::ranges::mismatch(fields.children, kProperties, {}, &FieldValue::name).in1;
        fields.children.erase(fields.children.begin(), own);
    }
    return FieldsToText(fields);
}

std::string FieldsToText(const FieldValue& fields) {
    std::string text;
    AppendValue(text, fields);
    return text;
}

std::optional<FieldValue> FieldsFromText(std::string_view text, const AcDbDatabase& database,
                                         const std::function<AcDbObjectId(Handle)>& link) {
    try {
        // The fields of an object are a record: a text that starts otherwise, as one that lost its first piece, would
        // leave every field at its default without a word.
        FieldValue fields = FieldParser(text, database, link).Value();
        if (fields.shape == FieldValue::Shape::Single) return std::nullopt;
        return fields;
    } catch (const Damage&) {
        return std::nullopt;
    }
}

// 500 bytes become pieces of 240, 240 and 20. Escaped text is plain ASCII, so a cut never splits a
// character.
void WritePieces(int code, std::string_view text, GroupWriter& out) {
    constexpr std::size_t kPieceSize = 240;
    for (std::size_t at = 0; at < text.size(); at += kPieceSize)
        out.Raw(code, text.substr(at, kPieceSize));
}

// Joins all groups with the code in their order. WriteWithPicture puts the class name and the
// handle under the same code ahead of the fields, so those two must be taken off first.
std::string JoinPieces(int code, Groups groups) {
    std::string text;
    for (const Group& group : groups)
        if (group.code == code) text += group.value;
    return text;
}

// Gives the groups between the application's name and the next application's, as a view into
// `groups`. Only the first match counts, and without one the result is empty.
Groups XDataOf(Groups groups, std::string_view application) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == kXApplication && SameWord(groups[i].Word(), application))
            return Groups(groups.subspan(i + 1)).Before(kXApplication);
    return {};
}

}  // namespace dxf
