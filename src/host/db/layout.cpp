/*
 * Keeps the sheets of a drawing as layout records in a dictionary, each pointing at the block that
 * holds its paper space, with the viewports as entities in that block. Tab 0 marks the model's
 * layout, and viewport number 1 of a block stands for the sheet and follows its paper size.
 * AddLayout first sees to the starting layouts, then takes a free block, adds the record and gives
 * it its sheet viewport. Searches by name or block go through Layouts, and those by number through
 * ViewportsOf.
 */
#include "host/db/layout.h"

#include <algorithm>
#include <cmath>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/db/objects.h"

namespace {

constexpr const wchar_t* kLayoutDictionary = L"ACAD_LAYOUT";
constexpr const wchar_t* kPaperSpace = L"*Paper_Space";

}  // namespace

// ---- Viewport

void AcDbViewport::Draw(DrawSink& sink) const {
    if (id == kSheetNumber) return;
    const double x = paperWidth / 2;
    const double y = paperHeight / 2;
    // The centre's z is left out, as its owner may keep something else there and the frame has to
    // lie flat on the sheet.
    const AcGePoint3d middle(center.x, center.y, 0);
    sink.Polyline(std::vector<AcGePoint3d>{middle + AcGeVector3d(-x, -y, 0), middle + AcGeVector3d(x, -y, 0),
                                           middle + AcGeVector3d(x, y, 0), middle + AcGeVector3d(-x, y, 0)},
                  true);
}

void AcDbViewport::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("center", center);
    fields("width", paperWidth);
    fields("height", paperHeight);
    fields("viewCenterX", viewCenterX);
    fields("viewCenterY", viewCenterY);
    fields("viewHeight", modelHeight);
    fields("viewDirection", viewDirection);
    fields("viewTarget", viewTarget);
    fields("twist", twist);
    fields("lens", lensLength);
    fields("frontClip", frontClip);
    fields("backClip", backClip);
    fields("viewMode", viewMode);
    fields("renderMode", renderMode);
    fields("number", id);
    fields("on", on);
    fields("locked", locked);
    fields("frozenLayers", frozenLayers);
}

void AcDbViewport::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // The frame grows with the matrix but the view height does not, so the custom scale changes
    // too: a frame 100 high that shows 5000 is at 0.02, and doubling it gives 0.04. A rotation
    // moves only the centre, since the frame has no angle of its own.
    const double scale = matrix.scale();
    center.transformBy(matrix);
    paperWidth *= scale;
    paperHeight *= scale;
}

AcDbExtents AcDbViewport::geomExtents() const {
    // Agrees with Draw, which puts out nothing for the sheet's own viewport.
    if (id == kSheetNumber) return {};
    const AcGeVector3d half(paperWidth / 2, paperHeight / 2, 0);
    const AcGePoint3d middle(center.x, center.y, 0);
    return {middle - half, middle + half};
}

void AcDbViewport::setCenterPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    center = point;
}

void AcDbViewport::setWidth(double value) {
    assertWriteEnabled();
    paperWidth = value;
}

void AcDbViewport::setHeight(double value) {
    assertWriteEnabled();
    paperHeight = value;
}

void AcDbViewport::setViewCenter(const AcGePoint3d& point) {
    assertWriteEnabled();
    viewCenterX = point.x;
    viewCenterY = point.y;
}

void AcDbViewport::setViewHeight(double value) {
    // Written this way round, the test turns away NaN as well as zero and negatives. It comes
    // before the write check, so a refused value does not start a write.
    if (!(value > 0)) return;
    assertWriteEnabled();
    modelHeight = value;
}

void AcDbViewport::setCustomScale(double scale) {
    if (!(scale > 0)) return;
    // The scale is not stored but follows from the two heights: a frame 200 high at 0.02 shows
    // 10000 of the model. A frame of no height gives 0, which setViewHeight ignores.
    setViewHeight(paperHeight / scale);
}

void AcDbViewport::setOn() {
    assertWriteEnabled();
    on = true;
}

void AcDbViewport::setOff() {
    assertWriteEnabled();
    on = false;
}

void AcDbViewport::setLocked() {
    assertWriteEnabled();
    locked = true;
}

void AcDbViewport::setUnlocked() {
    assertWriteEnabled();
    locked = false;
}

bool AcDbViewport::isLayerFrozenInViewport(AcDbObjectId layer) const {
    return std::ranges::count(frozenLayers, layer) > 0;
}

void AcDbViewport::freezeLayersInViewport(const AcDbObjectIdArray& layers) {
    assertWriteEnabled();
    // The list is searched again for each layer, so null ids and repeats, even within `layers`
    // itself, add nothing.
    for (const AcDbObjectId layer : layers)
        if (layer && !isLayerFrozenInViewport(layer)) frozenLayers.push_back(layer);
}

void AcDbViewport::thawLayersInViewport(const AcDbObjectIdArray& layers) {
    assertWriteEnabled();
    std::erase_if(frozenLayers, [&](AcDbObjectId layer) { return std::ranges::count(layers, layer) > 0; });
}

// ---- Layout

const PaperSize* StandardPaper(double width, double height) {
    constexpr double kTolerance = 1;
    // The longer side is taken as the width, as in the table, so 210 by 297 is compared as 297 by
    // 210 and found as A4. Both sides have to be less than a millimetre off.
    const double across = std::max(width, height);
    const double up = std::min(width, height);
    for (const PaperSize& paper : kPaperSizes)
        if (std::abs(paper.width - across) < kTolerance && std::abs(paper.height - up) < kTolerance) return &paper;
    return nullptr;
}

void AcDbLayout::Fields(FieldVisitor& fields) {
    AcDbObject::Fields(fields);
    fields("name", name);
    fields("tabOrder", tabOrder);
    fields("block", block);
    fields("paperWidth", paperWidth);
    fields("paperHeight", paperHeight);
    fields("monochrome", monochrome);
}

namespace {

AcDbObjectId LayoutDictionary(const AcDbDatabase& database) {
    const TAcDbObjectPtr<AcDbDictionary> root(database.namedObjectsDictionaryId());
    return root ? root->getAt(kLayoutDictionary) : AcDbObjectId();
}

}  // namespace

AcDbObjectIdArray Layouts(const AcDbDatabase& database) {
    AcDbObjectIdArray layouts;
    if (const TAcDbObjectPtr<AcDbDictionary> dictionary{LayoutDictionary(database)})
        for (const auto& entry : dictionary->entries)
            if (const TAcDbObjectPtr<AcDbLayout> layout{entry.id}) layouts.push_back(entry.id);
    // Each id here has just been opened as a layout, which lets the sort read the tab without a
    // check. Layouts with equal tabs stay in the dictionary's order.
    std::ranges::stable_sort(layouts, {}, [](AcDbObjectId id) { return TAcDbObjectPtr<AcDbLayout>(id)->tabOrder; });
    return layouts;
}

namespace {

// The first free one of "*Paper_Space", "*Paper_Space0", "*Paper_Space1"...
AcDbObjectId FreePaperSpace(AcDbDatabase& database) {
    // The drawing's own paper space is used first, as long as no layout has claimed it; numbered
    // blocks are added only after that.
    if (LayoutOfBlock(database, database.paperSpaceId()).isNull()) return database.paperSpaceId();
    // A null id from addBlock moves on to the next number, and getting a block is the only way out
    // of the loop.
    for (int n = 0;; ++n)
        if (const AcDbObjectId block = database.addBlock(Format(L"%s%d", kPaperSpace, n))) return block;
}

// Makes a viewport that covers the whole sheet at a scale of 1, because its view height equals the
// paper height. For paper of 420 by 297 the centre is (210, 148.5), and the view centre is the
// same point. The caller still has to set the layer and append it.
std::unique_ptr<AcDbViewport> SheetViewport(const AcDbLayout& layout) {
    auto sheet = std::make_unique<AcDbViewport>();
    sheet->id = AcDbViewport::kSheetNumber;
    sheet->center = AcGePoint3d(layout.paperWidth / 2, layout.paperHeight / 2, 0);
    sheet->paperWidth = layout.paperWidth;
    sheet->paperHeight = layout.paperHeight;
    sheet->viewCenterX = sheet->center.x;
    sheet->viewCenterY = sheet->center.y;
    sheet->modelHeight = layout.paperHeight;
    return sheet;
}

AcDbObjectId AddLayoutRecord(AcDbDatabase& database, const CString& name, int tab, AcDbObjectId block) {
    TAcDbObjectPtr<AcDbDictionary> root(database.namedObjectsDictionaryId(), AcDb::kForWrite);
    TAcDbObjectPtr<AcDbDictionary> dictionary(root->subDictionary(kLayoutDictionary), AcDb::kForWrite);
    if (!dictionary) return {};
    auto layout = std::make_unique<AcDbLayout>();
    layout->name = name;
    layout->tabOrder = tab;
    layout->block = block;
    const bool isSheet = tab > 0;
    // Built before the layout is moved into the dictionary, because the local pointer is empty
    // afterwards.
    auto sheet = isSheet ? SheetViewport(*layout) : nullptr;
    const AcDbObjectId id = dictionary->setAt(name, std::move(layout));
    // The block may be one that was there before and has a number 1 already; a second one would
    // make the lookup by number ambiguous.
    if (sheet && ViewportNumbered(block, AcDbViewport::kSheetNumber).isNull()) {
        sheet->setLayer(database.layerZero());
        database.append(std::move(sheet), block);
    }
    return id;
}

}  // namespace

bool EnsureSheetViewport(AcDbObjectId layoutId) {
    const TAcDbObjectPtr<AcDbLayout> layout(layoutId);
    if (!layout || layout->isModel() || ViewportNumbered(layout->block, AcDbViewport::kSheetNumber)) return false;
    auto sheet = SheetViewport(*layout);
    sheet->setLayer(layout->database()->layerZero());
    return layout->database()->append(std::move(sheet), layout->block).isValid();
}

bool SetLayoutPaper(AcDbObjectId layoutId, double width, double height) {
    TAcDbObjectPtr<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    if (!layout || layout->isModel() || width <= 0 || height <= 0) return false;
    layout->paperWidth = width;
    layout->paperHeight = height;
    // Only a viewport that exists is resized; a sheet without one gets it from
    // EnsureSheetViewport, which reads the paper size set here.
    if (TAcDbObjectPtr<AcDbViewport> sheet(ViewportNumbered(layout->block, AcDbViewport::kSheetNumber),
                                           AcDb::kForWrite);
        sheet) {
        const auto fresh = SheetViewport(*layout);
        sheet->center = fresh->center;
        sheet->paperWidth = width;
        sheet->paperHeight = height;
        sheet->viewCenterX = fresh->viewCenterX;
        sheet->viewCenterY = fresh->viewCenterY;
        sheet->modelHeight = height;
    }
    return true;
}

AcDbObjectIdArray EnsureLayouts(AcDbDatabase& database) {
    AcDbObjectIdArray layouts = Layouts(database);
    // One layout of any kind is enough to leave the drawing as it is.
    if (!layouts.empty()) return layouts;
    AddLayoutRecord(database, L"Model", 0, database.modelSpaceId());
    AddLayoutRecord(database, L"Layout1", 1, FreePaperSpace(database));
    return Layouts(database);
}

AcDbObjectId FindLayout(const AcDbDatabase& database, const CString& name) {
    // Goes through the layouts in tab order and ignores case, so names that differ only in case
    // count as the same when a layout is added.
    for (const AcDbObjectId id : Layouts(database))
        if (TAcDbObjectPtr<AcDbLayout>(id)->name.EqualsNoCase(name)) return id;
    return {};
}

AcDbObjectId LayoutOfBlock(const AcDbDatabase& database, AcDbObjectId block) {
    for (const AcDbObjectId id : Layouts(database))
        if (TAcDbObjectPtr<AcDbLayout>(id)->block == block) return id;
    return {};
}

bool IsValidLayoutName(const CString& name) {
    constexpr std::wstring_view kForbidden = L"<>/\\\":;?*|,=`";
    // Trimming serves only the test for a blank name: spaces around a name count towards the 255
    // characters and are kept.
    if (name.Trimmed().IsEmpty() || name.GetLength() > 255) return false;
    return std::ranges::none_of(name, [&](wchar_t c) { return kForbidden.find(c) != kForbidden.npos; });
}

AcDbObjectId AddLayout(AcDbDatabase& database, const CString& name) {
    // The starting layouts come first, so the first sheet added to a drawing without layouts gets
    // tab 2, after "Model" and "Layout1".
    const AcDbObjectIdArray layouts = EnsureLayouts(database);
    if (!IsValidLayoutName(name) || FindLayout(database, name)) return {};
    // The list is sorted by tab, so the last one has the highest: after tabs 0, 1 and 4 the new
    // one is 5.
    const int tab = TAcDbObjectPtr<AcDbLayout>(layouts.back())->tabOrder + 1;
    return AddLayoutRecord(database, name, tab, FreePaperSpace(database));
}

std::vector<AcDbObjectId> ViewportsOf(AcDbObjectId paperBlock) {
    std::vector<AcDbObjectId> viewports;
    if (!paperBlock.database()) return viewports;
    for (const AcDbObjectId id : paperBlock.database()->entitiesOfClass(AcDbViewport::desc(), paperBlock))
        viewports.push_back(id);
    // The partition is stable, so the other viewports keep the order in which the database listed
    // them.
    std::ranges::stable_partition(viewports, [](AcDbObjectId id) {
        return TAcDbObjectPtr<AcDbViewport>(id)->number() == AcDbViewport::kSheetNumber;
    });
    return viewports;
}

AcDbObjectId ViewportNumbered(AcDbObjectId paperBlock, int number) {
    for (const AcDbObjectId id : ViewportsOf(paperBlock))
        if (TAcDbObjectPtr<AcDbViewport>(id)->number() == number) return id;
    return {};
}

int NextViewportNumber(const AcDbDatabase& database) {
    // Counting starts from the sheet's number, so a drawing without viewports gives 2. Gaps are
    // not filled: after 1, 2 and 5 comes 6.
    int highest = AcDbViewport::kSheetNumber;
    for (const AcDbObjectId layout : Layouts(database))
        for (const AcDbObjectId id : ViewportsOf(TAcDbObjectPtr<AcDbLayout>(layout)->block))
            highest = std::max(highest, TAcDbObjectPtr<AcDbViewport>(id)->number());
    return highest + 1;
}
