/*
 * Builds the objects of a sketch that are more than plain geometry: openings, combined openings,
 * sheets and columns. MakeSketchObject chooses the maker by the verb and the number of arguments,
 * and the makers split their words at colons. Bad words give null, the same answer as an unknown
 * verb. The finished entity belongs to the caller, who adds it to a database; styles are obtained
 * through the loader passed in.
 */
#include "package/library/sketch_objects.h"

#include <map>

#include "package/entities/annotation/sheet.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/opening.h"

namespace {

using Words = std::vector<CString>;

// KIND:WIDTH:HEIGHT:STYLE2D:STYLE3D, and :LEFT:BOTTOM for a member of a combined opening.
enum OpeningWord { kKind, kWidth, kHeight, kStyle2d, kStyle3d, kLeft, kBottom, kOpeningWords };

// Fills the opening step by step, so after false it may be half set and has to be dropped, as both
// callers do.
bool ReadOpening(const Words& words, const StyleLoader& loadStyle, TOpeningData& opening) {
    static const std::map<CString, OpeningKind> kinds{{L"door", OpeningKind::Door},
                                                      {L"window", OpeningKind::Window},
                                                      {L"door-window", OpeningKind::DoorWindow},
                                                      {L"two-leaf", OpeningKind::TwoLeafDoor}};
    // Five words are the least; more are let through, because a member of a combined opening
    // brings two for its place.
    if (words.size() <= kStyle3d || !kinds.contains(words[kKind])) return false;
    opening.SetKind(kinds.at(words[kKind]));
    opening.SetHeight(words[kHeight].ToDouble());
    opening.style2d = loadStyle(words[kStyle2d]);
    opening.style3d = loadStyle(words[kStyle3d]);
    // Width and height decide the result. A style that could not be loaded does not make the
    // opening fail.
    return opening.SetWidth(words[kWidth].ToDouble()) && opening.GetHeight() > 0;
}

std::unique_ptr<AcDbEntity> MakeOpening(const CString& description, const StyleLoader& loadStyle) {
    auto opening = std::make_unique<TDbOpening>();
    return ReadOpening(description.Split(L':'), loadStyle, *opening) ? std::move(opening) : nullptr;
}

std::unique_ptr<AcDbEntity> MakeGroupOpening(const Words& members, const StyleLoader& loadStyle) {
    auto group = std::make_unique<TDbGroupOpening>();
    for (const CString& description : members) {
        const Words words = description.Split(L':');
        TOpeningData member;
        // A member must have exactly seven words, since the last two are read below. One bad
        // member discards the whole group.
        if (words.size() != kOpeningWords || !ReadOpening(words, loadStyle, member)) return nullptr;
        group->AddMember(member, words[kLeft].ToDouble(), words[kBottom].ToDouble());
    }
    return group;
}

// The title, then HEADING:WIDTH for each column.
std::unique_ptr<AcDbEntity> MakeSheet(const Words& words) {
    constexpr int kRows = 2;
    constexpr double kRowHeight = 8;
    // The first word is the title. MakeSketchObject asks for at least two words, so there is at
    // least one column.
    const int columns = static_cast<int>(words.size()) - 1;
    auto sheet = std::make_unique<TDbSheet>();
    // The sheet gets its rows and columns before the loop addresses them. Row 0 takes the headings
    // and the second row is left empty.
    sheet->InitSheet(kRows, columns, kRowHeight, kRowHeight);
    sheet->SetTitle({.text = words.front()});
    for (int column = 0; column < columns; ++column) {
        const Words heading = words[column + 1].Split(L':');
        // A title followed by "No:20" and "Name:40" makes two columns, 20 and 40 wide. A word
        // without a colon, or a width of 0, gives no sheet.
        if (heading.size() != 2 || heading.back().ToDouble() <= 0) return nullptr;
        sheet->SetCellText(0, column, heading.front());
        sheet->SetColumnWidth(column, heading.back().ToDouble());
    }
    return sheet;
}

}  // namespace

std::unique_ptr<AcDbEntity> MakeSketchObject(const CString& verb, const Words& arguments,
                                             const StyleLoader& loadStyle) {
    if (verb == L"sheet" && arguments.size() > 1) return MakeSheet(arguments);
    // A lone description makes a simple opening and several make a combined one, so a group of one
    // member cannot be written.
    if (verb == L"opening" && arguments.size() == 1) return MakeOpening(arguments.front(), loadStyle);
    if (verb == L"opening" && arguments.size() > 1) return MakeGroupOpening(arguments, loadStyle);
    return nullptr;
}

std::unique_ptr<AcDbEntity> MakeSketchColumn(const TGGePoly2D& outline) {
    auto column = std::make_unique<TDbColumn>();
    // The irregular shape goes with a section given by a free outline instead of by measures.
    column->SetSectionShape(TColumnData::kIrregular);
    column->SetOutlinePoly(outline);
    return column;
}
