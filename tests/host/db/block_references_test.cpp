/*
 * Builds small drawings and checks which references BlockReferenceIds finds for a block, alone or
 * through the blocks that hold it, and which text style explode gives to texts that have none.
 * Each test owns its drawing and shares no state with the other.
 */
#include "host/db/block_references.h"

#include <gmock/gmock.h>

#include "host/db/block_reference.h"
#include "host/db/curves.h"

using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(BlockReferences, DirectAndThroughTheBlocksThatHoldThem) {
    AcDbDatabase drawing;
    EntityList door;
    door.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(900, 0)));
    const AcDbObjectId doorBlock = drawing.addBlock(L"DOOR", std::move(door));
    const AcDbObjectId flatBlock = drawing.addBlock(L"FLAT");
    const AcDbObjectId floorBlock = drawing.addBlock(L"FLOOR");
    const auto place = [&](AcDbObjectId block, AcDbObjectId in) {
        return drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), block), in);
    };
    const AcDbObjectId loose = place(doorBlock, {});
    const AcDbObjectId inFlat = place(doorBlock, flatBlock);
    const AcDbObjectId flatOnFloor = place(flatBlock, floorBlock);
    const AcDbObjectId floor = place(floorBlock, {});
    const AcDbObjectId secondFloor = place(floorBlock, {});
    const AcDbObjectId erased = place(doorBlock, {});
    // The temporary pointer closes at the end of the statement, so the erased reference is already
    // gone when the lists are read.
    TAcDbObjectPtr<AcDbEntity>(erased, AcDb::kForWrite)->erase();

    EXPECT_THAT(BlockReferenceIds(doorBlock), UnorderedElementsAre(loose, inFlat));
    // With false the search climbs: DOOR is placed in FLAT, FLAT in FLOOR, and FLOOR twice in
    // model space, so five references lead to the door.
    EXPECT_THAT(BlockReferenceIds(doorBlock, false),
                UnorderedElementsAre(loose, inFlat, flatOnFloor, floor, secondFloor));
    // Nothing holds a reference to a block that holds FLOOR, so climbing adds nothing to its two
    // direct references.
    EXPECT_THAT(BlockReferenceIds(floorBlock, false), UnorderedElementsAre(floor, secondFloor));
    EXPECT_THAT(BlockReferenceIds(drawing.addBlock(L"UNUSED")), IsEmpty());
}

// A file names a style for every text, so the parts of an exploded block must name the one that they are drawn in.
TEST(BlockReferences, ExplodedTextsWithoutAStyleAreInStandard) {
    AcDbDatabase drawing;
    EntityList contents;
    contents.push_back(std::make_unique<AcDbText>(AcGePoint3d(0, 0), L"专业", 2.5));
    auto paragraphs = std::make_unique<AcDbMText>();
    paragraphs->contents = L"签名";
    contents.push_back(std::move(paragraphs));
    const AcDbObjectId block = drawing.addBlock(L"BAR", std::move(contents));
    const AcDbBlockReference reference(AcGePoint3d(100, 0), block);

    const AcDbObjectId standard = drawing.textStyleId(L"Standard");
    // Without this check, two null styles would compare equal below and the test would pass
    // without a Standard style.
    ASSERT_FALSE(standard.isNull());
    const EntityList parts = reference.explode();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(AcDbText::cast(parts[0].get())->textStyle, standard);
    EXPECT_EQ(AcDbMText::cast(parts[1].get())->textStyle, standard);
}
