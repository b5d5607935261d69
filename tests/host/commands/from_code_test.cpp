// The host's commands as other commands issue them.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/sysvars.h"
#include "support/editor_fixture.h"

// The two lines go straight into the database, while the rest runs as commands. All of it happens
// inside one scope, so it counts as one undo step.
TEST(CommandsFromCode, WorkInsideARunningCommandAndAreUndoneWithIt) {
    RegisterHostCommands();
    AcDbDatabase& drawing = *acDocManagerPtr()->newDocument()->database();
    const auto addLine = [&](AcGePoint3d from, AcGePoint3d to) {
        return drawing.append(std::make_unique<AcDbLine>(from, to));
    };
    {
        const CommandScope scope(L"OUTER");
        const auto first = addLine({0, 0}, {1000, 0});
        const auto second = addLine({1000, 0}, {1000, 900});
        const TAcDbObjectPtr<AcDbLine> line(first);

        acedCommandS(L"UNDO", L"MARK");
        acedSetVar(L"FilletRad", 200.0);
        // The picks lie beside the lines, as they do on the faces of walls.
        EXPECT_EQ(acedCommandS(L"FILLET", PickedEntity{first, {300, -120}}, PickedEntity{second, {1120, 500}}), RTNORM);
        EXPECT_EQ(line->end, AcGePoint3d(800, 0));
        EXPECT_TRUE(IsKindOf<AcDbArc>(acdbEntLast()));
        acedCommandS(L"UNDO", L"BACK");
        EXPECT_EQ(line->end, AcGePoint3d(1000, 0));
        EXPECT_EQ(acdbEntLast(), second);

        // Both points are the origin, so the copies lie on their originals and the count of
        // entities after the second line is what shows them.
        EXPECT_EQ(acedCommandS(L".COPY", SelectionSet({first, second}), L"", AcGePoint3d(), AcGePoint3d()), RTNORM);
        EXPECT_EQ(drawing.entitiesAfter(second).size(), 2u);
        EXPECT_EQ(acedCommandS(L"OFFSET", 240.0, first, AcGePoint3d(0, -1), L""), RTNORM);
        EXPECT_EQ(TAcDbObjectPtr<AcDbLine>(acdbEntLast())->start, AcGePoint3d(0, -240));

        // The new X axis runs along world Y and the new Y axis along world Z, so (1, 2) comes out
        // at (5, 0 + 1, 0 + 2).
        acedCommandS(L".UCS", L"3p", AcGePoint3d(5, 0), AcGePoint3d(5, 9), AcGePoint3d(5, 0, 9));
        EXPECT_EQ(CurrentUcs() * AcGePoint3d(1, 2), AcGePoint3d(5, 1, 2));
        acedCommandS(L"UCS", L"");
        EXPECT_TRUE(IsWorldUcs());
    }
    // The scope has closed by now, so a single U takes back the appended lines as well.
    acedCommandS(L"U");
    EXPECT_TRUE(drawing.entities().empty());
    acDocManagerPtr()->closeDocument(curDoc());
}

namespace {

class FromCode : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        RegisterHostCommands();
    }
};

}  // namespace

// The text is typed ahead and answers the prompt that the pause leaves open; @0,500 counts from
// the base point at the origin.
TEST_F(FromCode, APauseLeavesOnePromptToTheUser) {
    const AcDbObjectId line = Line(0, 0, 100, 0);
    Type(L"@0,500");
    EXPECT_EQ(acedCommandS(L".COPY", SelectionSet({line}), L"", AcGePoint3d(), kPause, L""), RTNORM);
    EXPECT_EQ(TAcDbObjectPtr<AcDbLine>(acdbEntLast())->start, AcGePoint3d(0, 500));
    EXPECT_THAT(transcript, testing::HasSubstr("指定第二个点"));
}

// The pick at 900 lies right of the edge at 300, so the stretch from 300 to 1000 goes.
TEST_F(FromCode, TrimCutsAtTheGivenEdgeOnThePickedSide) {
    const AcDbObjectId edge = Line(300, -500, 300, 500);
    const AcDbObjectId line = Line(0, 0, 1000, 0);
    EXPECT_EQ(acedCommandS(L".TRIM", edge, L"", PickedEntity{line, {900, 0}}, L""), RTNORM);
    EXPECT_EQ(TAcDbObjectPtr<AcDbLine>(line)->end, AcGePoint3d(300, 0));
}
