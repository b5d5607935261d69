/*
 * Holds the table of opening kinds and everything that reads a record through it: text conversion,
 * checks and the transfer to and from an opening in the drawing. Each field is a pointer to a
 * member of the record, so the generic functions walk a kind's fields without knowing the kind.
 * Bay windows and holes have rules of their own, applied after the common values. Records hold
 * whole millimetres and openings hold drawing units; DocGetUnitFactor converts, by multiplication
 * on writing and division on reading.
 */
#include "module/openings/edit/common_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "module/app/number_fields.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/place_opening.h"
#include "package/library/library.h"

namespace {

using Rec = CommonOpeningRec;

// These texts are the values that records hold, not just captions: the lock and completeness rules
// compare against them. A changed text would no longer match records already stored.
constexpr wchar_t kTrapezoidBay[] = L"梯形凸窗";
constexpr wchar_t kRectangularBay[] = L"矩形凸窗";
constexpr wchar_t kRectHoleShape[] = L"矩形洞口";
constexpr wchar_t kRoundHoleShape[] = L"圆形洞口";
constexpr wchar_t kNoBoards[] = L"无";

// A size as a file or a row gives it, cut to a whole number; one past what an int holds, or written with an exponent,
// keeps its size, so that the record is seen to be oversized rather than taken as 0 or its first digit.
int WholeSize(const CString& text) {
    const double value = std::trunc(text.ToDouble());
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // "900.7" gives 900, "1e3" gives 1000 and "99999999999" gives 2147483647, which
    // HasOversizedValue can then judge.
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The texts of an enumeration, in the order in which they are offered.
template <class Value>
struct Names {
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const Entry& entry : entries)
            texts.push_back(entry.text);
        return texts;
    }
    // Empty for a value that the table does not list.
    CString TextOf(Value value) const {
        const auto found = std::ranges::find(entries, value, &Entry::value);
        return found == entries.end() ? CString() : found->text;
    }
    // Nothing for an unknown text, so that each caller picks its own fallback: WriteBay keeps the
    // opening's shape but takes no boards, and WriteHole takes the uncut style.
    std::optional<Value> ValueOf(const CString& text) const {
        const auto found = std::ranges::find(entries, text, &Entry::text);
        return found == entries.end() ? std::nullopt : std::optional(found->value);
    }

    struct Entry {
        CString text;
        Value value;
    };
    std::vector<Entry> entries;
};

// CommonKinds copies the texts of these tables on its first call, so that call must come after
// they have been constructed, not from the start-up code of another source file.
const Names<BayShape> kBayShapes{{{kTrapezoidBay, BayShape::Trapezoid},
                                  {L"三角凸窗", BayShape::Triangle},
                                  {L"圆弧凸窗", BayShape::Arc},
                                  {kRectangularBay, BayShape::Rectangle}}};
const Names<SideSlab> kBoards{
    {{kNoBoards, SideSlab::None}, {L"左侧", SideSlab::Left}, {L"右侧", SideSlab::Right}, {L"双侧", SideSlab::Both}}};
const Names<HoleStyle> kSectionStyles{{{L"剖到/落地", HoleStyle::CutToFloor},
                                       {L"剖到/不落地", HoleStyle::CutRaised},
                                       {L"剖到/虚线", HoleStyle::CutDashed},
                                       {L"未剖到", HoleStyle::Uncut}}};

bool IsKind(const CommonKind& kind, OpeningDlgKind which) {
    // Compares addresses, so the kind must be the table's own element; a copy with equal contents
    // would match nothing. It also relies on the table keeping the order of OpeningDlgKind.
    return &kind == &CommonKinds()[which];
}

// The exceptions come first and return at once; the last line is the rule for all other fields.
bool HasNeededValue(const CommonField& field, const Rec& record) {
    // This returns before the lock test below, so the round hole, whose height is locked, needs
    // its exception here.
    if (field.Is(&Rec::height)) return record.height >= 1 || record.type == kRoundHoleShape;
    // A sill of 0 is a real value, unlike a width of 0, so the general minimum of 1 does not
    // apply.
    if (field.Is(&Rec::sill)) return record.sill >= 0;
    // A missing board thickness or section style never makes a record incomplete. A locked field
    // passes too: a depth of 0 is accepted for a through hole and refused for a blind one.
    if (field.Is(&Rec::boardThickness) || field.Is(&Rec::sectionStyle) || IsFieldLocked(field, record)) return true;
    if (field.IsStyle() && record.high) return true;
    // Flags pass without a case of their own, since Get gives "0" or "1" and neither is empty.
    return field.IsNumber() ? field.Get(record).ToInt() >= 1 : !field.Get(record).IsEmpty();
}

CString StyleText(const CString& item) {
    // The text for no style is not empty, so a record read from an opening without styles still
    // passes HasNeededValue.
    return item.IsEmpty() ? CString(L"()") : item;
}

// Cut off, but not by a whole millimetre for what the change of unit loses.
int WholeMillimetres(double length) {
    constexpr double kSlack = 1e-6;
    // A quotient of 899.9999999 becomes 900, whereas 899.5 is still cut to 899.
    return int(length / DocGetUnitFactor() + kSlack);
}

void ReadBay(const TDbOpening& opening, Rec& record) {
    const XBayWindow bay = opening.BayIn(DocGetUnitFactor());
    // A shape outside the table leaves the type empty, and IsCompleteRecord then refuses the
    // record.
    record.type = kBayShapes.TextOf(bay.style);
    record.projection = WholeMillimetres(bay.projection);
    record.trapezoidWidth = WholeMillimetres(bay.trapezoidWidth);
    record.boards = kBoards.TextOf(opening.GetSideSlab());
    record.boardThickness = WholeMillimetres(opening.boardThickness);
}

void WriteBay(const Rec& record, TDbOpening& opening) {
    // Starts from the opening's own bay, so whatever the record does not set keeps its value. With
    // a unit factor of 0.001, a projection of 1500 is written as 1.5.
    XBayWindow bay = opening.BayIn(DocGetUnitFactor());
    bay.style = kBayShapes.ValueOf(record.type).value_or(bay.style);
    bay.projection = record.projection * DocGetUnitFactor();
    // The width is locked for the other shapes and may be 0 or left over from an earlier choice,
    // so it is not written for them.
    if (record.type == kTrapezoidBay) bay.trapezoidWidth = record.trapezoidWidth * DocGetUnitFactor();
    opening.bay = bay;
    const SideSlab boards = kBoards.ValueOf(record.boards).value_or(SideSlab::None);
    opening.SetSideSlab(boards);
    // Follows the lock on the thickness: without boards, or for another shape, the opening keeps
    // the thickness it had.
    if (record.type == kRectangularBay && boards != SideSlab::None)
        opening.boardThickness = record.boardThickness * DocGetUnitFactor();
}

void ReadHole(const TDbOpening& opening, Rec& record) {
    int type = 0;
    // An opening without the hole type entry, or with any other value in it, is read as round. The
    // lookup must stay on the left, since it fills the variable that the right side compares.
    const bool rectangular =
        opening.GetSpecialtyData().Lookup(kHoleTypeKey, type) && type == static_cast<int>(HoleShape::Rectangular);
    record.type = rectangular ? kRectHoleShape : kRoundHoleShape;
    // The record says through where the opening says blind, so the flag is inverted here and again
    // in WriteHole.
    record.through = !opening.Has(OpeningFlag::Blind);
    record.depth = WholeMillimetres(opening.depth);
    record.sectionStyle = kSectionStyles.TextOf(opening.GetHoleStyle());
}

void WriteHole(const Rec& record, TDbOpening& opening) {
    MarkHoleShape(opening, record.type == kRectHoleShape ? HoleShape::Rectangular : HoleShape::Round);
    opening.Set(OpeningFlag::Blind, !record.through);
    // A through hole's depth is locked and may be 0; the opening then keeps its own depth.
    if (record.depth > 0) opening.depth = record.depth * DocGetUnitFactor();
    opening.SetHoleStyle(kSectionStyles.ValueOf(record.sectionStyle).value_or(HoleStyle::Uncut));
}

void WriteStyles(const Rec& record, TDbOpening& opening) {
    const AcDbObjectId plan = LoadDwbBlock(record.style2d);
    const AcDbObjectId solid = LoadDwbBlock(record.style3d);
    // The opening keeps its present styles only when neither block could be loaded.
    if (plan.isNull() && solid.isNull()) return;
    opening.style2d = plan;
    opening.style3d = solid;
}

}  // namespace

// The table is built once and never changes, so addresses of its elements stay valid. IsKind, the
// dialog's grid index and the category order all depend on that.
const std::vector<CommonKind>& CommonKinds() {
    static const CommonField style2d{L"二维样式", &Rec::style2d, 150};
    static const CommonField style3d{L"三维样式", &Rec::style3d, 150};
    static const CommonField subKind{L"类型", &Rec::type, 120};
    // Two columns go with the field lists: a label class is given exactly for the kinds with the
    // shared sub-kind field, and a plan style library exactly for those with the two style fields.
    // ApplyRecordToOpening and the dialog rely on this pairing.
    static const std::vector<CommonKind> kinds{
        {L"门",
         {{L"名称", &Rec::name, 80},
          subKind,
          {L"门宽", &Rec::width, 80},
          {L"门高", &Rec::height, 80},
          {L"门槛高", &Rec::sill, 80},
          style2d,
          style3d},
         L"Door",
         L"DorLib2D.MBQ"},
        {L"窗",
         {{L"名称", &Rec::name, 80},
          subKind,
          {L"窗宽", &Rec::width, 62},
          {L"窗高", &Rec::height, 62},
          {L"窗台高", &Rec::sill, 62},
          {L"高窗", &Rec::high, 62},
          style2d,
          style3d},
         L"Window",
         L"WinLib2D.MBQ"},
        {L"门连窗",
         {{L"名称", &Rec::name, 72},
          {L"总宽", &Rec::width, 72},
          {L"门宽", &Rec::doorWidth, 72},
          {L"门高", &Rec::height, 72},
          {L"窗高", &Rec::windowHeight, 72},
          {L"门槛高", &Rec::sill, 72},
          style2d,
          style3d},
         nullptr,
         kSolidStyleLibrary},
        {L"子母门",
         {{L"名称", &Rec::name, 120},
          {L"总门宽", &Rec::width, 80},
          {L"大门宽", &Rec::doorWidth, 80},
          {L"门高", &Rec::height, 80},
          {L"门槛高", &Rec::sill, 80},
          style2d,
          style3d},
         nullptr,
         kSolidStyleLibrary},
        {L"弧窗",
         {{L"名称", &Rec::name, 60},
          subKind,
          {L"窗宽", &Rec::width, 60},
          {L"窗高", &Rec::height, 60},
          {L"窗台高", &Rec::sill, 60},
          {L"高窗", &Rec::high, 60}},
         L"ArcWin"},
        {L"凸窗",
         {{L"名称", &Rec::name, 60},
          {L"型式", &Rec::type, 60, kBayShapes.Texts()},
          {L"宽度", &Rec::width, 35},
          {L"高度", &Rec::height, 35},
          {L"窗台高", &Rec::sill, 42},
          {L"出挑长", &Rec::projection, 42},
          {L"梯形宽", &Rec::trapezoidWidth, 42},
          {L"挡板", &Rec::boards, 60, kBoards.Texts()},
          {L"挡板厚", &Rec::boardThickness, 42}}},
        {L"洞口",
         {{L"名称", &Rec::name, 60},
          {L"型式", &Rec::type, 60, {kRectHoleShape, kRoundHoleShape}},
          {L"洞宽", &Rec::width, 50},
          {L"洞高", &Rec::height, 50},
          {L"底高", &Rec::sill, 50},
          {L"穿透", &Rec::through, 35},
          {L"洞深", &Rec::depth, 50},
          {L"样式", &Rec::sectionStyle, 72, kSectionStyles.Texts()}}},
    };
    return kinds;
}

const CommonKind* FindCommonKind(const CString& name) {
    const auto found = std::ranges::find(CommonKinds(), name, &CommonKind::name);
    return found == CommonKinds().end() ? nullptr : &*found;
}

// For the arc window the high flag gives 5 and the plan style gives -1, which ApplyRecordToOpening
// reads as a value the kind does not have.
int CommonKind::ColumnOf(CommonField::Member member) const {
    const auto found = std::ranges::find(fields, member, &CommonField::member);
    return found == fields.end() ? -1 : int(found - fields.begin());
}

CString CommonField::Get(const Rec& record) const {
    // The visit hands over the member pointer in its own type, and the format has to agree with
    // it: text takes %s, while numbers and flags share %d.
    return std::visit([&](auto field) { return Format(IsText() ? L"%s" : L"%d", record.*field); }, member);
}

void CommonField::Set(Rec& record, const CString& text) const {
    // The tests are needed because std::get throws when the variant holds another alternative;
    // exactly one of the three is true.
    if (IsText()) record.*std::get<CString Rec::*>(member) = text;
    if (IsNumber()) record.*std::get<int Rec::*>(member) = WholeSize(text);
    // Any number other than 0 sets the flag, so "2" reads as true and is given back by Get as "1".
    if (IsFlag()) record.*std::get<bool Rec::*>(member) = text.ToInt() != 0;
}

bool IsFieldLocked(const CommonField& field, const Rec& record) {
    if (field.Is(&Rec::trapezoidWidth)) return record.type != kTrapezoidBay;
    if (field.Is(&Rec::boards)) return record.type != kRectangularBay;
    // Two conditions, because the thickness depends on the boards, which are themselves locked for
    // every shape but the rectangle. A board text left over from a rectangular bay must not unlock
    // it.
    if (field.Is(&Rec::boardThickness)) return record.type != kRectangularBay || record.boards == kNoBoards;
    if (field.Is(&Rec::height)) return record.type == kRoundHoleShape;
    return field.Is(&Rec::depth) && record.through;
}

bool IsCompleteRecord(const CommonKind& kind, const Rec& record) {
    // HasNeededValue only asks that the type is not empty. A bay shape must also be a known one,
    // or WriteBay would quietly keep the shape of the opening it writes to.
    if (IsKind(kind, kDlgBayWindow) && !kBayShapes.ValueOf(record.type)) return false;
    return std::ranges::all_of(kind.fields, [&](const CommonField& field) { return HasNeededValue(field, record); });
}

bool HasOversizedValue(const CommonKind& kind, const Rec& record) {
    return std::ranges::any_of(kind.fields, [&](const CommonField& field) {
        // The limit applies in drawing units, so the result depends on the current drawing:
        // 2147483647 stays as it is with a factor of 1 but becomes 2147483.647 with 0.001.
        // Negative sizes count by their magnitude, and locked fields are checked as well.
        return field.IsNumber() && std::abs(field.Get(record).ToInt() * DocGetUnitFactor()) > kLargestFieldNumber;
    });
}

Rec RecordFromOpening(const CommonKind& kind, const TDbOpening& opening) {
    Rec record;
    record.name = opening.label;
    record.type = opening.GetSubKind();
    record.width = WholeMillimetres(opening.GetWidth());
    record.height = WholeMillimetres(opening.GetHeight());
    record.sill = WholeMillimetres(opening.GetSill());
    record.high = opening.IsHigh();
    record.style2d = StyleText(opening.GetStyle2dName());
    record.style3d = StyleText(opening.GetStyle3dName());
    record.doorWidth = WholeMillimetres(opening.GetDoorWidth());
    record.windowHeight = WholeMillimetres(opening.GetWindowHeight());
    // Both readers replace the type set above with the shape's text, so they have to run after the
    // common values.
    if (IsKind(kind, kDlgBayWindow)) ReadBay(opening, record);
    if (IsKind(kind, kDlgHole)) ReadHole(opening, record);
    return record;
}

void ApplyRecordToOpening(const CommonKind& kind, const Rec& record, TDbOpening& opening) {
    const auto has = [&](CommonField::Member member) { return kind.ColumnOf(member) >= 0; };
    opening.label = record.name;
    opening.SetWidth(record.width * DocGetUnitFactor());
    // A round hole's height is locked, and the record's value may be 0, so it is not written.
    if (!IsKind(kind, kDlgHole) || record.type == kRectHoleShape) opening.SetHeight(record.height * DocGetUnitFactor());
    opening.SetSill(record.sill * DocGetUnitFactor());
    // Only kinds with a label class hold a sub-kind in the type; for a bay window or a hole it is
    // the shape, written further down.
    if (kind.labelClass) opening.SetSubKind(record.type);
    if (has(&Rec::high)) opening.SetHigh(record.high);
    if (has(&Rec::doorWidth)) opening.doorWidth = record.doorWidth * DocGetUnitFactor();
    if (has(&Rec::windowHeight)) opening.windowHeight = record.windowHeight * DocGetUnitFactor();
    if (has(&Rec::style2d)) WriteStyles(record, opening);
    if (IsKind(kind, kDlgBayWindow)) WriteBay(record, opening);
    if (IsKind(kind, kDlgHole)) WriteHole(record, opening);
}
