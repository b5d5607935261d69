/*
 * Exercises the layers of a drawing: renaming, the raw form of colours, usage, and layer groups
 * when a member is erased. Layer opens a record through a smart pointer, mostly as a temporary, so
 * the record closes at the end of the statement and the next lookup by name or id sees the change.
 * Steps within a test build on each other, as names set by one step are looked up by the next.
 */
#include <gmock/gmock.h>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/layer_filters.h"

namespace {

using Layer = TAcDbObjectPtr<AcDbLayerTableRecord>;

// The drawing must stay the first member, because the initialisers of both ids add their layers to
// it.
struct Layers : testing::Test {
    AcDbDatabase drawing;
    AcDbObjectId a = drawing.ensureLayer(L"A");
    AcDbObjectId b = drawing.ensureLayer(L"B");
};

}  // namespace

TEST_F(Layers, RenamingRefusesATakenOrInvalidName) {
    // The order matters, as the cases rename the same layer in turn. "b" collides with B because
    // case is ignored, yet "a" is accepted: a layer does not collide with itself.
    const std::pair<const wchar_t*, Acad::ErrorStatus> cases[] = {
        {L"b", Acad::eDuplicateRecordName},
        {L"", Acad::eInvalidSymbolTableName},
        {L" C", Acad::eInvalidSymbolTableName},
        {L"C|D", Acad::eInvalidSymbolTableName},
        {L"C*", Acad::eInvalidSymbolTableName},
        {L"a", Acad::eOk},
        {L"承重墙", Acad::eOk},
    };
    for (const auto& [name, expected] : cases) {
        // Read before the attempt, since a refused name must leave the old one in place.
        const CString before = SymbolName(a);
        EXPECT_EQ(Layer(a, AcDb::kForWrite)->setName(name), expected) << CString(name).Utf8();
        EXPECT_EQ(SymbolName(a), expected == Acad::eOk ? CString(name) : before);
    }
    // A layer of an external reference keeps the name that the reference gives it.
    const AcDbObjectId dependent = drawing.ensureLayer(L"plan|WALL");
    EXPECT_EQ(Layer(dependent, AcDb::kForWrite)->setName(L"WALL"), Acad::eNotApplicable);
    EXPECT_EQ(drawing.layerId(L"plan|WALL"), dependent);
    // A name set directly is put back when the record closes, and each name finds its own layer.
    Layer(a, AcDb::kForWrite)->name = L"B";
    Layer(b, AcDb::kForWrite)->name = L"";
    EXPECT_EQ(drawing.layerId(L"B"), b);
    EXPECT_EQ(drawing.layerId(L"承重墙"), a);
    EXPECT_EQ(SymbolName(b), L"B");
    // The current layer stays current under its new name.
    drawing.setHeaderText(L"CLAYER", L"b");
    EXPECT_EQ(Layer(b, AcDb::kForWrite)->setName(L"当前"), Acad::eOk);
    // The header was given "b" and the layer is now called otherwise, so the current layer has to
    // follow the record and not the text.
    EXPECT_EQ(drawing.clayer(), b);
    // Undo takes a rename back.
    drawing.setUndoRecording(true);
    drawing.beginUndoGroup();
    Layer(a, AcDb::kForWrite)->setName(L"新");
    drawing.endUndoGroup();
    drawing.undo();
    EXPECT_EQ(drawing.layerId(L"承重墙"), a);
    EXPECT_FALSE(drawing.layerId(L"新"));
}

TEST(Colors, TheRaw32BitsCarryTheMethod) {
    // The top byte holds the method and the rest its value: 255, 128, 0 becomes FF 80 00 below C2,
    // and index 1 becomes 01 below C3.
    const std::pair<AcCmColor, std::uint32_t> cases[] = {
        {AcCmColor(AcCmColor::kByLayer), 0xC0000000},
        {AcCmColor(AcCmColor::kByBlock), 0xC1000000},
        {AcCmColor::fromRGB(255, 128, 0), 0xC2FF8000},
        {AcCmColor(1), 0xC3000001},
    };
    for (const auto& [color, raw] : cases) {
        EXPECT_EQ(color.color(), raw);
        AcCmColor back;
        EXPECT_TRUE(back.setColor(raw));
        EXPECT_EQ(back, color);
    }
    // A refused value must leave the colour alone, whether its top byte names no method or its
    // colour index is 0.
    AcCmColor kept(3);
    EXPECT_FALSE(kept.setColor(0x12345678));
    EXPECT_FALSE(kept.setColor(0xC3000000));
    EXPECT_EQ(kept, AcCmColor(3));
}

TEST_F(Layers, UsageCountsEntitiesOfEveryBlockAndTheCurrentLayer) {
    const AcDbObjectId inBlock = drawing.ensureLayer(L"IN_BLOCK");
    const AcDbObjectId idle = drawing.ensureLayer(L"IDLE");
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 0, 0));
    line->setLayer(inBlock);
    EntityList contents;
    contents.push_back(std::move(line));
    // No reference places this block, yet its line must count as use of the layer. B holds no
    // entity at all and is in use merely as the current layer.
    drawing.addBlock(L"UNPLACED", std::move(contents));
    auto onA = std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(0, 1, 0));
    onA->setLayer(a);
    drawing.append(std::move(onA));
    drawing.setHeaderText(L"CLAYER", L"B");
    // Fills in what isInUse reports, so it has to run after the last change to entities and
    // CLAYER.
    GenerateLayerUsageData(drawing);
    for (const auto& [layer, used] : {std::pair{a, true}, {b, true}, {inBlock, true}, {idle, false}})
        EXPECT_EQ(Layer(layer)->isInUse(), used) << SymbolName(layer).Utf8();
}

TEST_F(Layers, AGroupLeavesOutItsErasedLayersAndHasThemBackAfterUndo) {
    drawing.setUndoRecording(true);
    AcLyLayerFilterManager& manager = *aclyGetLayerFilterManager(&drawing);
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    manager.getFilters(root, current);
    auto* group = new AcLyLayerGroup(L"组");
    group->addLayerId(a);
    group->addLayerId(b);
    root->addNested(group);
    // Stores the tree with the new group in the drawing; the checks below read it back from there.
    manager.setFilters(root, root);
    const auto layersOfGroup = [&] {
        // Fetches the tree anew at each call, so the answer reflects the layers as they are now
        // and not as they were when the group was built.
        manager.getFilters(root, current);
        return static_cast<const AcLyLayerGroup*>(root->getNestedFilters().at(0))->layerIds();
    };
    drawing.beginUndoGroup();
    Layer(a, AcDb::kForWrite)->erase();
    drawing.endUndoGroup();
    EXPECT_EQ(layersOfGroup(), AcDbObjectIdArray{b});
    drawing.undo();
    EXPECT_EQ(layersOfGroup(), (AcDbObjectIdArray{a, b}));
    // Stored again while it is erased, the layer is gone from the group for good.
    drawing.beginUndoGroup();
    Layer(a, AcDb::kForWrite)->erase();
    manager.getFilters(root, current);
    manager.setFilters(root, root);
    drawing.endUndoGroup();
    EXPECT_EQ(layersOfGroup(), AcDbObjectIdArray{b});
}
