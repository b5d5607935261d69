// The user's rules for numbering openings, and the labels that follow from them. They are kept in the settings.
#pragma once

#include <array>
#include <vector>

#include "host/base/wide_string.h"

enum class LabelClass {
    Door,
    DoorWin,
    TwoDoor,
    GroupOpening,
    Window,
    ArcWin,
    BayWin,
    CornerWin,
    BandWin,
    Dormer,
    Hole
};

struct OpeningLabelClass {
    const wchar_t* key;   // "Door"
    const wchar_t* name;  // "门"
    bool editable;        // the user may add and delete sub-types
};
inline constexpr int kLabelClassCount = 11;
// In the order of LabelClass.
extern const std::array<OpeningLabelClass, kLabelClassCount> g_aOpeningLabelClass;

// Where the width of a corner or band window is measured.
enum class WidthRule { InnerFace = 0, CenterLine = 1, OuterFace = 2 };

struct SOpeningLabelPair {
    CString subType;  // "普通门"
    CString prefix;   // "M"

    bool operator==(const SOpeningLabelPair&) const = default;
};

// The whole rule set. A new one holds the defaults.
class TLabelSetDataTable {
public:
    TLabelSetDataTable();

    // The sub-types of a class, by its key; none for an unknown key.
    std::vector<SOpeningLabelPair> GetLabelData(const CString& key) const;
    // Replaces them. An empty list is ignored: every class keeps a sub-type.
    void CoverLabelData(const CString& key, std::vector<SOpeningLabelPair> pairs);

    bool bySequence = false;  // M1, M2; else by size, M1521
    bool hyphen = false;      // M-1, M-1521
    bool rounding = false;    // the digits that a size code drops are rounded
    bool sixDigits = false;   // M150210
    WidthRule widthRule = WidthRule::InnerFace;

private:
    std::array<std::vector<SOpeningLabelPair>, kLabelClassCount> groups_;
};

struct AutoLabel {
    CString text;
    bool needsNumber = false;  // `text` is only the prefix: the caller appends the running number
};

// Reads and writes the stored rules. It is cheap to make one where it is needed.
class TOpeningLabelData {
public:
    // False when the stored rules are damaged: the table then has the defaults for that part, and Message says so.
    bool Read(TLabelSetDataTable& table);
    void Write(const TLabelSetDataTable& table);
    const CString& Message() const { return message_; }

    // The names of the sub-types of a class, by its key.
    std::vector<CString> GetSubType(const CString& key) const;
    WidthRule GetCalWidthRule() const;
    // Sizes are in millimetres. An unknown sub-type takes the prefix of the class's first.
    AutoLabel MakeLabel(LabelClass labelClass, const CString& subType, double width, double height) const;

    // The key of a class's name; empty for an unknown one.
    static CString TypeToLabel(const CString& className);
    // The place of a key in g_aOpeningLabelClass, or -1.
    static int GetLabelIndex(const CString& key);

private:
    CString message_;
};

// True for the sub-kinds that carry no label and stay out of checks and tables: partition and elevator doors.
bool IsUnlabelledSubKind(const CString& subKind);
