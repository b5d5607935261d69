/*
 * Turns the choices for a title frame into a layout, places the bars and centering marks on it,
 * and draws or inserts the result. ComputeFrameLayout gives the inner frame; PlaceFrameBars and
 * PlaceCenteringMarks return positions without adding any reference themselves, and learn item
 * sizes through an ItemMeasure callback. DrawFrameOutline and InsertFrameBlocks both rely on
 * PlaceFrameBars, which keeps a preview and the inserted frame in agreement. InsertDirectFrame
 * bypasses the layout and inserts one item as the whole frame. Tagged items get the sheet size
 * name as extended data, which GetTitleFrameSizeName reads back.
 */
#include "module/blocks/frame_geometry.h"

#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/typed_value.h"
#include "module/blocks/frame_sizes.h"
#include "package/library/library.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

// Both the writer and the reader of the size name use this key. With another value, frames already
// saved in drawings would no longer yield their size.
constexpr wchar_t kSizeApplication[] = L"_KYV_VARNEL";
constexpr double kSeparatorWidth = 0.8;
constexpr double kDefaultFrameWidth = 1.0;
constexpr double kMarkerArm = 8;
constexpr int kMarkerColor = 1;
constexpr int kSizeCount = 5;

struct Sheet {
    double x;
    double y;
    FrameMargins margins;
    bool portrait;
};

// Portrait swaps the two sides: length 420 and width 297 give x 297 and y 420. The margins are not
// swapped here, so users of a Sheet must look at its portrait flag before applying them.
Sheet SheetOf(const TitleFrameChoice& choice) {
    const double length = choice.lengthText.ToDouble();
    const double width = choice.widthText.ToDouble();
    const bool portrait = choice.orientation == FrameOrientation::Portrait;
    return {portrait ? width : length, portrait ? length : width, GetFrameMargins(choice.sizeIndex), portrait};
}

// The corners run counterclockwise from the lower left, with the first one not repeated, so the
// polyline has to be closed to get its fourth side.
Path Rectangle(const AcGePoint3d& center, double width, double height) {
    const double x = width / 2;
    const double y = height / 2;
    return {{center + AcGeVector3d(-x, -y, 0)},
            {center + AcGeVector3d(x, -y, 0)},
            {center + AcGeVector3d(x, y, 0)},
            {center + AcGeVector3d(-x, y, 0)}};
}

// Without a width the polyline's own default stays untouched, which is not the same as passing 0.
// The database takes ownership at the append, so properties have to be set before it.
AcDbObjectId AddPolyline(AcDbDatabase& database, AcDbObjectId block, AcDbObjectId layer, const Path& path, bool closed,
                         std::optional<double> width) {
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->setPath(path, closed);
    if (width) polyline->setConstantWidth(*width);
    polyline->setLayer(layer);
    return database.append(std::move(polyline), block);
}

// The long bar stands upright when it is no wider than high.
bool IsUpright(const std::pair<double, double>& size) {
    // Equal sides count as upright, and so does the {0, 0} that SizeOr0 gives for an item that
    // could not be measured.
    return size.first <= size.second;
}

std::pair<double, double> SizeOr0(const ItemMeasure& measure, const CString& item) {
    if (item.IsEmpty()) return {0, 0};
    return measure(item).value_or(std::pair<double, double>{0, 0});
}

bool LongTitleDrawn(const TitleFrameChoice& choice) {
    return choice.longTitle && !choice.longTitleItem.IsEmpty();
}

// A library block that only wraps another block becomes that block's content.
void Unwrap(AcDbObjectId block) {
    // The id must not be null, as its database is used at once. Only one level is unwrapped; a
    // block with several objects, or with a single object that is no block reference, is left as
    // it is.
    AcDbDatabase& database = *block.database();
    const AcDbObjectIdArray contents = database.entities(block);
    if (contents.size() != 1) return;
    TAcDbObjectPtr<AcDbBlockReference> inner(contents.front(), AcDb::kForWrite);
    if (!inner) return;
    for (std::unique_ptr<AcDbEntity>& piece : inner->explode())
        database.append(std::move(piece), block);
    // The wrapper goes last: its pieces are made from it, and leaving it would show the content
    // twice.
    inner->erase();
}

AcDbObjectId InsertFrameItem(const FramePlacement& placement) {
    const AcDbObjectId block = LoadDwbBlock(placement.item);
    if (block.isNull()) return {};
    // Unwrapping comes before the insertion, so that the attributes are made from the block's
    // final content.
    Unwrap(block);
    const AcDbObjectId reference = InsertBlockWithAttributes(block, placement.position, {1, 1, 1}, placement.rotation);
    if (TAcDbObjectPtr<AcDbEntity> entity(reference, AcDb::kForWrite); entity) entity->setLayer(InitLayer(LAY_BORDER));
    return reference;
}

// Unlike InsertFrameItem, this adds no attributes, leaves the library block wrapped, and appends
// to a given block of a given database instead of the current space. The layer id must come from
// that same database.
void InsertPreviewItem(AcDbDatabase& database, AcDbObjectId target, AcDbObjectId layer,
                       const FramePlacement& placement) {
    const AcDbObjectId block = LoadDwbBlock(placement.item, database);
    if (block.isNull()) return;
    auto reference = std::make_unique<AcDbBlockReference>(placement.position, block);
    reference->rotation = placement.rotation;
    reference->setLayer(layer);
    database.append(std::move(reference), target);
}

// The two diagonals form a cross centred on p, 16 units wide and high: slope 1 runs from lower
// left to upper right, slope -1 from upper left to lower right.
void DrawInsertionMark(AcDbDatabase& database, AcDbObjectId target, const AcGePoint3d& p) {
    for (const double slope : {1.0, -1.0}) {
        auto line = std::make_unique<AcDbLine>(AcGePoint3d(p.x - kMarkerArm, p.y - slope * kMarkerArm, p.z),
                                               AcGePoint3d(p.x + kMarkerArm, p.y + slope * kMarkerArm, p.z));
        line->setColorIndex(kMarkerColor);
        database.append(std::move(line), target);
    }
}

// The callback holds a reference to the database and must not outlive it. Measuring an item also
// loads its block there.
ItemMeasure MeasureIn(AcDbDatabase& database) {
    return [&database](const CString& item) { return GetItemSize(item, database); };
}

}  // namespace

// The corners follow from the inner centre, so unequal margins are already in them. For a 420 x
// 297 landscape sheet with a binding margin of 25, the others 5 and base at the origin, the centre
// is (10, 0) and this corner (205, -143.5).
AcGePoint3d FrameLayout::InnerLowerRight() const {
    return innerCenter + AcGeVector3d(innerWidth / 2, -innerHeight / 2, 0);
}

AcGePoint3d FrameLayout::InnerUpperLeft() const {
    return innerCenter + AcGeVector3d(-innerWidth / 2, innerHeight / 2, 0);
}

AcGePoint3d FrameLayout::InnerUpperRight() const {
    return innerCenter + AcGeVector3d(innerWidth / 2, innerHeight / 2, 0);
}

// The portrait sheet is the landscape one turned a quarter clockwise: the binding margin lies at the top.
FrameLayout ComputeFrameLayout(const TitleFrameChoice& choice, const AcGePoint3d& base) {
    const Sheet sheet = SheetOf(choice);
    // The names are bound by position, so reordering the fields of FrameMargins would silently
    // exchange margins here and in PlaceCenteringMarks.
    const auto [a, t, b, r] = sheet.margins;
    FrameLayout layout{sheet.x, sheet.y};
    if (sheet.portrait) {
        layout.innerWidth = sheet.x - t - b;
        layout.innerHeight = sheet.y - a - r;
        layout.innerCenter = base + AcGeVector3d(-(t - b) / 2, -(a - r) / 2, 0);
    } else {
        layout.innerWidth = sheet.x - a - r;
        layout.innerHeight = sheet.y - t - b;
        // Base is the centre of the sheet. Half the difference of opposite margins moves the inner
        // frame away from the wider one: margins of 25 and 5 shift it by 10.
        layout.innerCenter = base + AcGeVector3d((a - r) / 2, -(t - b) / 2, 0);
    }
    return layout;
}

std::vector<FramePlacement> PlaceFrameBars(const TitleFrameChoice& choice, const AcGePoint3d& base,
                                           const ItemMeasure& measure) {
    const FrameLayout layout = ComputeFrameLayout(choice, base);
    const AcGePoint3d p = layout.InnerLowerRight();
    const bool portrait = choice.orientation == FrameOrientation::Portrait;
    std::vector<FramePlacement> bars;
    // On a landscape sheet the countersign bar hangs on the upper left corner, turned a quarter
    // counterclockwise; on a portrait sheet it sits unturned at the upper right.
    if (choice.countersignAllowed && choice.countersign && !choice.countersignItem.IsEmpty())
        bars.push_back({choice.countersignItem, portrait ? layout.InnerUpperRight() : layout.InnerUpperLeft(),
                        portrait ? 0.0 : kPi / 2});
    if (choice.standardTitle && !choice.standardTitleItem.IsEmpty())
        bars.push_back({choice.standardTitleItem, p, 0, true});
    // An attachment goes with the long title, so without a long title it is not placed either.
    if (!LongTitleDrawn(choice)) return bars;

    const auto longSize = SizeOr0(measure, choice.longTitleItem);
    const bool upright = IsUpright(longSize);
    // Bars extend to the left of their insertion point. A flat bar that is not right-aligned
    // therefore moves left by the free width: with an inner width of 390 and a bar of 180, by 210,
    // which brings its left end to the frame's left side.
    const AcGePoint3d longAt =
        upright || choice.rightAligned ? p : AcGePoint3d(p.x - (layout.innerWidth - longSize.first), p.y, p.z);
    bars.push_back({choice.longTitleItem, longAt, 0, true});
    if (!choice.attachmentAllowed || !choice.attachment || choice.attachmentItem.IsEmpty()) return bars;
    const auto [w2, h2] = SizeOr0(measure, choice.attachmentItem);
    // The attachment takes the end that the long title leaves free: the top of the frame beside an
    // upright bar, the left end beside a right-aligned flat one, otherwise the lower right corner
    // itself.
    AcGePoint3d attachmentAt = p;
    if (upright)
        attachmentAt = {p.x, p.y + layout.innerHeight - h2, p.z};
    else if (choice.rightAligned)
        attachmentAt = {p.x - (layout.innerWidth - w2), p.y, p.z};
    bars.push_back({choice.attachmentItem, attachmentAt, 0});
    return bars;
}

std::vector<FramePlacement> PlaceCenteringMarks(const TitleFrameChoice& choice, const AcGePoint3d& base,
                                                const ItemMeasure& measure) {
    if (!choice.marks) return {};
    const CenteringMarks& marks = *choice.marks;
    const Sheet sheet = SheetOf(choice);
    const auto [a, t, b, r] = sheet.margins;
    const double x = sheet.x / 2;
    const double y = sheet.y / 2;
    // The fraction is cut off, so a bar 60.7 wide counts as 60.
    const double wl = choice.longTitleItem.IsEmpty() ? 0 : std::trunc(SizeOr0(measure, choice.longTitleItem).first);
    const bool portrait = sheet.portrait;
    const int style = marks.style;
    const bool byMargins = style == CenteringMarks::kAtMargins || style == CenteringMarks::kClearOfLongTitle;
    const double shift = style == CenteringMarks::kClearOfLongTitle ? wl : 0;

    const auto at = [&](double dx, double dy) { return base + AcGeVector3d(dx, dy, 0); };
    AcGePoint3d top = at(0, y);
    AcGePoint3d bottom = at(0, -y);
    AcGePoint3d left = at(-x, 0);
    AcGePoint3d right = at(x, 0);
    if (byMargins) {
        // The shift centres the mark on the width left of the long title. In landscape with a =
        // 25, r = 5 and a bar of 60, the offset is (25 - 5 - 60) / 2 = -20, midway between -185
        // and 145 on a sheet 420 long.
        top = portrait ? at(-shift / 2, y - a) : at((a - r - shift) / 2, y - t);
        bottom = portrait ? at(-shift / 2, -y + t) : at((a - r - shift) / 2, -y + t);
        left = portrait ? at(-x + r, -(a - r) / 2) : at(-x + a, 0);
        right = portrait ? at(x - r, -(a - r) / 2) : at(x - r, 0);
    }
    // When the right side uses the same item as the top, ignoring case, it is turned three
    // quarters counterclockwise to point the right way; an item of its own is placed as drawn.
    const double rightTurn = marks.right.CompareNoCase(marks.topBottom) == 0 ? 3 * kPi / 2 : 0;
    std::vector<FramePlacement> placed;
    const auto add = [&](const CString& item, const AcGePoint3d& point, double rotation) {
        if (!item.IsEmpty()) placed.push_back({item, point, rotation});
    };
    add(marks.topBottom, top, 0);
    add(marks.topBottom, bottom, kPi);
    add(marks.left, left, 0);
    add(marks.right, right, rightTurn);
    return placed;
}

// Draws into the given block, which need not be in the current drawing. The bars appear only in a
// preview; otherwise InsertFrameBlocks has to add them.
FrameField DrawFrameOutline(AcDbDatabase& database, AcDbObjectId block, const TitleFrameChoice& choice,
                            const AcGePoint3d& base, bool preview) {
    const AcDbObjectId layer = InitLayer(LAY_BORDER, &database);
    const FrameLayout layout = ComputeFrameLayout(choice, base);
    const std::optional<double> drawingWidth = preview ? std::nullopt : std::optional<double>(0);
    AddPolyline(database, block, layer, Rectangle(base, layout.sheetX, layout.sheetY), true, drawingWidth);

    std::optional<double> frameWidth;
    if (!preview) {
        // The list of widths counts only when it has one entry for each size and the index lies
        // within it. A list of four, or an index of -1, gives the default width of 1.0.
        const bool perSize =
            choice.lineWidths.size() == kSizeCount && choice.sizeIndex >= 0 && choice.sizeIndex < kSizeCount;
        frameWidth = perSize ? choice.lineWidths[choice.sizeIndex] : kDefaultFrameWidth;
    }
    AddPolyline(database, block, layer, Rectangle(layout.innerCenter, layout.innerWidth, layout.innerHeight), true,
                frameWidth);

    const ItemMeasure measure = MeasureIn(database);
    if (LongTitleDrawn(choice) && choice.borderLine) {
        const AcGePoint3d p = layout.InnerLowerRight();
        const auto [w, h] = SizeOr0(measure, choice.longTitleItem);
        // The separator runs along the bar's free side: over the full inner height to the left of
        // an upright bar, or over the full inner width above a flat one.
        const Path separator = IsUpright({w, h})
                                   ? Path{{{p.x - w, p.y, p.z}}, {{p.x - w, p.y + layout.innerHeight, p.z}}}
                                   : Path{{{p.x, p.y + h, p.z}}, {{p.x - layout.innerWidth, p.y + h, p.z}}};
        AddPolyline(database, block, layer, separator, false,
                    preview ? std::nullopt : std::optional<double>(kSeparatorWidth));
    }
    if (preview)
        for (const FramePlacement& bar : PlaceFrameBars(choice, base, measure)) {
            InsertPreviewItem(database, block, layer, bar);
            DrawInsertionMark(database, block, bar.position);
        }
    // The binding margin is added to both sides whatever the orientation: 420 x 297 with a binding
    // of 25 returns 445 x 322.
    const double binding = GetFrameMargins(choice.sizeIndex).binding;
    return {layout.sheetX + binding, layout.sheetY + binding};
}

void InsertFrameBlocks(const TitleFrameChoice& choice, const AcGePoint3d& base) {
    AcDbDatabase& drawing = *acdbCurDwg();
    InitLayer(LAY_BORDER);
    const ItemMeasure measure = MeasureIn(drawing);
    std::vector<FramePlacement> placements = PlaceCenteringMarks(choice, base, measure);
    std::ranges::move(PlaceFrameBars(choice, base, measure), std::back_inserter(placements));
    const CString sizeName = GetSizeName(choice.lengthText, choice.widthText);
    for (const FramePlacement& placement : placements) {
        const AcDbObjectId reference = InsertFrameItem(placement);
        // An item that could not be loaded leaves a null reference, which SetFrameSizeXData
        // ignores, so the remaining items are still inserted.
        if (placement.tagged) SetFrameSizeXData(reference, sizeName);
    }
}

// Base is not the centre here: the item goes half the length to the right and half the width below
// it, for 420 x 297 at (210, -148.5) from base. The orientation is not considered.
void InsertDirectFrame(const TitleFrameChoice& choice, const AcGePoint3d& base) {
    InitLayer(LAY_BORDER);
    const double length = choice.lengthText.ToDouble();
    const double width = choice.widthText.ToDouble();
    const AcDbObjectId reference =
        InsertFrameItem({choice.frameItem, base + AcGeVector3d(length / 2, -width / 2, 0), 0, true});
    SetFrameSizeXData(reference, GetSizeName(choice.lengthText, choice.widthText));
}

// No value means an empty name or a block that failed to load; a loaded block without extents
// gives {0, 0}.
std::optional<std::pair<double, double>> GetItemSize(const CString& item, AcDbDatabase& database) {
    if (item.IsEmpty()) return std::nullopt;
    const AcDbObjectId block = LoadDwbBlock(item, database);
    if (block.isNull()) return std::nullopt;
    // The probe is never appended to the database; it only lends the block its extents, unscaled
    // and unturned.
    const AcDbBlockReference probe({}, block);
    const AcDbExtents box = probe.geomExtents();
    if (box.IsEmpty()) return std::pair<double, double>{0, 0};
    return std::pair<double, double>{box.Width(), box.Height()};
}

// Attributes have placements of their own, so position, scale and rotation are set before they are
// made from the block.
AcDbObjectId InsertBlockWithAttributes(AcDbObjectId block, const AcGePoint3d& position, const AcGeVector3d& scale,
                                       double rotation) {
    auto reference = std::make_unique<AcDbBlockReference>(position, block);
    reference->scaleFactors = scale;
    reference->rotation = rotation;
    reference->addAttributesFromBlock();
    return KyvExport::AddToCurrentSpace(std::move(reference));
}

void SetFrameSizeXData(AcDbObjectId reference, const CString& sizeName) {
    TAcDbObjectPtr<AcDbBlockReference> bar(reference, AcDb::kForWrite);
    if (!bar) return;
    // The application name has to be registered in the reference's own database before extended
    // data can be stored under it.
    acdbRegApp(kSizeApplication, bar->database());
    bar->setXData(kSizeApplication, {{AcDb::kDxfXdAsciiString, sizeName}});
}

// Gives an empty string for an entity without this data, so callers can ask about any entity.
CString GetTitleFrameSizeName(const AcDbEntity& entity) {
    const auto* values = entity.xData(kSizeApplication);
    return values && !values->empty() ? values->front().asText() : CString();
}
