/*
 * Follows transparency from the entity to the traits of its primitives, where it arrives as an
 * alpha from 0 to 255, 255 being opaque.
 */
#include <gmock/gmock.h>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"

TEST(Transparency, IsDrawnAsAlphaAndTakenFromTheReferenceByBlock) {
    AcDbDatabase drawing;
    AcDbLine glass({0, 0}, {100, 0});
    glass.setTransparency(AcCmTransparency::fromAlpha(64));
    EXPECT_EQ(RecordPrimitives(glass).front().traits.transparency.alpha(), 64);
    EXPECT_EQ(RecordPrimitives(AcDbLine({0, 0}, {1, 0})).front().traits.transparency.alpha(), 255);

    EntityList contents;
    contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(0, 100)));
    // Set while the first line is still the last in the list; the second keeps its default and
    // must stay opaque inside a reference of alpha 128.
    contents.back()->setTransparency(AcCmTransparency::byBlock());
    contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(100, 100)));
    const AcDbObjectId block = drawing.addBlock(L"PANE", std::move(contents));
    AcDbBlockReference pane({}, block);
    pane.setTransparency(AcCmTransparency::fromAlpha(128));
    const auto drawn = RecordPrimitives(pane);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].traits.transparency.alpha(), 128);
    EXPECT_EQ(drawn[1].traits.transparency.alpha(), 255);

    // Values of files that name no method count as by layer.
    EXPECT_TRUE(AcCmTransparency::fromRaw(0x05000010).isByLayer());
    // The low byte of the raw value is the alpha, here FF = 255.
    EXPECT_EQ(AcCmTransparency::fromRaw(0x020000FF).alpha(), 255);
}
