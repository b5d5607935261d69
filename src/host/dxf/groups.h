// The lowest level of a DXF file: groups (a code and a value), and records (the groups from one code 0 to the next).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

namespace dxf {

using Handle = std::uint64_t;

// The codes that mean the same in every record. The others are written as the format's tables give them.
enum Code : int {
    kType = 0,
    kName = 2,
    kEntryName = 3,  // a dictionary entry's name, followed by its link
    kHandle = 5,
    kLayer = 8,
    kVariable = 9,
    kFlags = 70,
    kSubclass = 100,
    kEmbeddedObject = 101,
    kBrace = 102,
    kDimStyleHandle = 105,
    kNormal = 210,
    kOwner = 330,
    kEntryLink = 350,    // a dictionary entry's link to an object that the dictionary does not own
    kOwnedObject = 360,  // a hard pointer to an object that the record owns, such as its extension dictionary
    kComment = 999,
    kXText = 1000,
    kXApplication = 1001,
    kXHandle = 1005,
};

enum class ValueKind { Text, Real, Integer, Handle };
ValueKind KindOf(int code);

// How many bits the whole numbers of that code have: 16, 32 or 64.
int WholeNumberBits(int code);

// True for the code of a point's x; y and z follow under code + 10 and code + 20.
bool StartsPoint(int code);

// Thrown inside this folder for a damaged file; `where` points into the text being read, or is null.
struct Damage {
    CString reason;
    const char* where = nullptr;
};

// The value is UTF-8 and points into the text being read. Real and Integer throw Damage for what is no number.
struct Group {
    int code = 0;
    std::string_view value;

    double Real() const;
    std::int64_t Integer() const;
    // Zero for a whole number beyond an int.
    int Int() const;
    // Whether the value is a number of its code's kind, as a reader can take it: a finite one, or a whole one within
    // the bits of its code. Texts and handles always are. Throws Damage for what is no number.
    bool HoldsItsKind() const;
    // Whether GroupWriter::Raw writes the value as it stands: all but a whole number that is written otherwise.
    bool IsKeptAsItStands() const;
    Handle AsHandle() const;        // 0 when it is none
    std::string_view Word() const;  // without blanks around it
    CString Text() const;           // escapes resolved
};

// A run of groups. Each getter gives the first group of its code; a number of none of its kind, such as "nan" or one
// beyond the bits of its code, is taken as absent.
class Groups : public std::span<const Group> {
public:
    using std::span<const Group>::span;
    Groups(std::span<const Group> groups) : std::span<const Group>(groups) {}
    Groups(const std::vector<Group>& groups) : std::span<const Group>(groups) {}

    const Group* Find(int code) const;
    double Real(int code, double absent = 0) const;
    int Int(int code, int absent = 0) const;
    Handle HandleAt(int code) const;
    std::string_view Word(int code) const;
    CString Text(int code, const wchar_t* absent = L"") const;
    AcGePoint3d Point(int code, const AcGePoint3d& absent = {}) const;
    AcGeVector3d Vector(int code, const AcGeVector3d& absent) const;
    AcGeVector3d Normal() const;  // of unit length

    // The groups before the first one of that code, and those from it on.
    Groups Before(int code) const;
    Groups From(int code) const;
};

struct Record {
    std::vector<Group> groups;  // the first is the type
    std::string_view text;      // as it stands in the file

    std::string_view Type() const { return groups.front().Word(); }
    Groups All() const { return {groups.data(), groups.size()}; }
    // Without the extended data and an embedded object, which use the record's own codes again.
    Groups Body() const;
    Handle OwnHandle() const;
    Handle Owner() const;
};

// Reads records from a text that outlives it. Comments are skipped.
class RecordReader {
public:
    explicit RecordReader(std::string_view text);

    bool AtEnd() const { return !hasNext_; }
    std::string_view NextType() const { return hasNext_ ? next_.Word() : std::string_view(); }
    // Throws Damage at the end of the text. The record's storage is used again.
    void Read(Record& record);

private:
    void Advance();
    std::string_view ReadLine();

    const char* position_;
    const char* end_;
    const char* nextStart_ = nullptr;
    Group next_;
    bool hasNext_ = false;
};

// All records of a text.
std::vector<Record> ParseRecords(std::string_view text);

// Collects groups as UTF-8 text. Numbers are written with the fewest digits that read back exactly.
class GroupWriter {
public:
    void Raw(int code, std::string_view value);
    // A whole number that is none, such as "nan" that another program kept, is written as the number that it reads as.
    void Raw(const Group& group);
    void Raw(Groups groups);
    void Text(int code, const CString& text);
    void Real(int code, double value);
    void Int(int code, std::int64_t value);
    void Pointer(int code, Handle handle);
    void Point2d(int code, double x, double y);
    void Point(int code, const AcGePoint3d& point);
    void Vector(int code, const AcGeVector3d& vector);
    // Writes the groups of "code|value|code|value".
    void Listed(std::string_view groups);

    std::string text;
};

bool SameWord(std::string_view a, std::string_view b);  // ignoring the case of ASCII letters
// What a record's type may be: a word of letters, digits and underscores that starts with a letter.
bool IsTypeName(std::string_view type);

}  // namespace dxf
