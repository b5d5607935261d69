// Commands that change another open drawing.
#include <gmock/gmock.h>

#include "host/editor/input.h"
#include "support/editor_fixture.h"

namespace {

struct Activations : AcApDocManagerReactor {
    void documentActivated(AcApDocument* document) override { seen.push_back(document); }
    std::vector<AcApDocument*> seen;
};

}  // namespace

TEST_F(Editor, ACommandChangesAnotherDrawingAsOneStepThereWithoutActivatingIt) {
    AcApDocManager& manager = *acDocManagerPtr();
    AcApDocument* mine = curDoc();
    AcApDocument* other = manager.newDocument();
    manager.activateDocument(mine);
    Activations activations;
    manager.addReactor(&activations);
    Define(L"CHANGEOTHER", [&] {
        Line(0, 0, 10, 10);
        manager.lockDocument(other);
        manager.setCurDocument(other);
        Line(0, 0, 100, 0);
        Line(0, 0, 0, 100);
        manager.setCurDocument(mine);
        manager.unlockDocument(other);
        manager.sendStringToExecute(other, L"REGEN\n", false);
    });
    acedCommandS(L"CHANGEOTHER");
    EXPECT_EQ(curDoc(), mine);
    EXPECT_EQ(acdbCurDwg(), mine->database());
    EXPECT_THAT(activations.seen, testing::IsEmpty());
    EXPECT_EQ(mine->database()->entities().size(), 1u);
    EXPECT_EQ(other->database()->entities().size(), 2u);
    EXPECT_TRUE(other->isModified());
    // What was sent to it waits for it.
    EXPECT_FALSE(HasPendingInput());
    manager.activateDocument(other);
    EXPECT_TRUE(HasPendingInput());
    // One undo there takes both lines back; the command's own drawing keeps its line.
    EXPECT_TRUE(other->database()->undo());
    EXPECT_TRUE(other->database()->entities().empty());
    EXPECT_EQ(mine->database()->entities().size(), 1u);
    manager.removeReactor(&activations);
    manager.closeDocument(other);
    manager.activateDocument(mine);
}
