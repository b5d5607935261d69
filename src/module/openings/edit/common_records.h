// The records of the common opening library. One table of kinds and their fields describes the library's file, its
// text exchange and its grids.
#pragma once

#include <variant>
#include <vector>

#include "host/base/wide_string.h"

class TDbOpening;

// A named set of values, in whole millimetres. A kind uses those that its fields list.
struct CommonOpeningRec {
    CString name;  // empty in the record that keeps a category without openings
    CString type;  // the sub-kind, or the shape of a bay window or hole
    int width = 0;
    int height = 0;
    int sill = 0;
    bool high = false;
    CString style2d;  // item strings, "library(entry)"
    CString style3d;
    int doorWidth = 0;  // of the door beside a window, or of the big leaf
    int windowHeight = 0;
    int projection = 0;
    int trapezoidWidth = 0;
    CString boards;
    int boardThickness = 0;
    bool through = false;
    int depth = 0;
    CString sectionStyle;
};

struct CommonField {
    using Member = std::variant<CString CommonOpeningRec::*, int CommonOpeningRec::*, bool CommonOpeningRec::*>;

    bool Is(Member other) const { return member == other; }
    bool IsText() const { return std::holds_alternative<CString CommonOpeningRec::*>(member); }
    bool IsNumber() const { return std::holds_alternative<int CommonOpeningRec::*>(member); }
    bool IsFlag() const { return std::holds_alternative<bool CommonOpeningRec::*>(member); }
    bool IsStyle() const { return Is(&CommonOpeningRec::style2d) || Is(&CommonOpeningRec::style3d); }
    // The value as files hold it: numbers in decimal, flags as 1 or 0.
    CString Get(const CommonOpeningRec& record) const;
    void Set(CommonOpeningRec& record, const CString& text) const;

    const wchar_t* name;  // the attribute in the file, and the column's heading
    Member member;
    int columnWidth;
    std::vector<CString> choices{};
};

struct CommonKind {
    // The place among the fields, or -1.
    int ColumnOf(CommonField::Member member) const;

    CString name;
    std::vector<CommonField> fields;          // the record's name is the first
    const wchar_t* labelClass = nullptr;      // its sub-types are the choices of "类型"
    const wchar_t* style2dLibrary = nullptr;  // null for a kind without styles
};

// Door, window, door with window, two-leaf door, arc window, bay window, hole: the order of OpeningDlgKind.
const std::vector<CommonKind>& CommonKinds();
// Null for any other text.
const CommonKind* FindCommonKind(const CString& name);

// True when the record's other values leave the field without meaning, as a round shape does a hole's height.
bool IsFieldLocked(const CommonField& field, const CommonOpeningRec& record);
// True when the record has every value that an opening of the kind needs.
bool IsCompleteRecord(const CommonKind& kind, const CommonOpeningRec& record);

// True when a size, in the drawing's unit, is past what any field takes: a record from a damaged file.
bool HasOversizedValue(const CommonKind& kind, const CommonOpeningRec& record);

// Named by the opening's label; lengths are cut to whole numbers.
CommonOpeningRec RecordFromOpening(const CommonKind& kind, const TDbOpening& opening);
// Writes the kind's values, and loads the styles into the current drawing.
void ApplyRecordToOpening(const CommonKind& kind, const CommonOpeningRec& record, TDbOpening& opening);
