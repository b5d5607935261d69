/*
 * Replaces a circle in a drawing by an ellipse through handOverTo and checks that whatever
 * referred to the circle now finds the ellipse under the same id. The circle first gets extended
 * data, a group and an extension dictionary, so that there is something to lose. The exchange runs
 * inside one undo group, which undo and redo then take back and repeat as a whole.
 */
#include <gmock/gmock.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/db/typed_value.h"

TEST(HandOver, TheSuccessorTakesIdHandleDataAndGroupsAndUndoBringsTheOriginalBack) {
    AcDbDatabase drawing;
    drawing.setUndoRecording(true);
    auto made = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), 100);
    made->setXData(L"KYV", {{1000, CString(L"tag")}});
    const AcDbObjectId id = drawing.append(std::move(made));
    const AcDbHandle handle = id.handle();
    AddGroup(L"G", {id});
    const AcDbObjectId dictionary = TAcDbObjectPtr<AcDbCircle>(id, AcDb::kForWrite)->createExtensionDictionary();

    drawing.beginUndoGroup();
    {
        // The inner scope closes the circle before the undo group ends and before the id is opened
        // again as an ellipse.
        TAcDbObjectPtr<AcDbCircle> circle(id, AcDb::kForWrite);
        auto ellipse = std::make_unique<AcDbEllipse>();
        ellipse->majorAxis = {100, 0, 0};
        ellipse->radiusRatio = 0.5;
        ellipse->setPropertiesFrom(circle.get());
        EXPECT_TRUE(circle->handOverTo(std::move(ellipse)));
        EXPECT_FALSE(circle->objectId());
        // A second hand-over from the object that is no longer in the drawing does nothing.
        EXPECT_FALSE(circle->handOverTo(std::make_unique<AcDbLine>()));
    }
    drawing.endUndoGroup();

    const TAcDbObjectPtr<AcDbEllipse> ellipse(id);
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(ellipse->handle(), handle);
    EXPECT_EQ(drawing.getAcDbObjectId(handle), id);
    ASSERT_TRUE(ellipse->xData(L"KYV"));
    EXPECT_EQ(ellipse->xData(L"KYV")->front().asText(), L"tag");
    EXPECT_THAT(GroupsOf(id), testing::SizeIs(1));
    EXPECT_EQ(ellipse->extensionDictionary(), dictionary);
    EXPECT_THAT(drawing.entities(), testing::ElementsAre(id));
    // The ellipse is 100 * 0.5 = 50 high where the circle reached 100, so extents remembered from
    // the circle would show here.
    EXPECT_EQ(drawing.extentsOf(id).maxPoint().y, 50);

    ASSERT_TRUE(drawing.undo());
    EXPECT_TRUE(TAcDbObjectPtr<AcDbCircle>(id));
    EXPECT_EQ(drawing.extentsOf(id).maxPoint().y, 100);
    ASSERT_TRUE(drawing.redo());
    EXPECT_TRUE(TAcDbObjectPtr<AcDbEllipse>(id));
}

TEST(HandOver, NeedsAnObjectOpenForWrite) {
    AcDbDatabase drawing;
    const AcDbObjectId id = drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    // Opened without kForWrite, thus for reading: the hand-over is refused and the line keeps its
    // id.
    TAcDbObjectPtr<AcDbLine> line(id);
    EXPECT_FALSE(line->handOverTo(std::make_unique<AcDbCircle>()));
    EXPECT_TRUE(TAcDbObjectPtr<AcDbLine>(id));
}
