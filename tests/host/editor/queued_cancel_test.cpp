// A dialog's cancel, queued while a prompt waits.
#include <gmock/gmock.h>

#include "host/editor/input.h"
#include "support/editor_fixture.h"

TEST_F(Editor, AQueuedCancelEndsTheWaitingPromptOnceAndNoLaterOne) {
    AcGePoint3d point;
    // Two quick changes in a dialog: the second cancel finds the first on its way.
    steps.push_back([] {
        QueueInput(L"\x1b");
        QueueInput(L"\x1b");
    });
    Type(L"10,20");
    EXPECT_EQ(acedGetPoint(nullptr, L"\nA: ", point), RTCAN);
    EXPECT_EQ(acedGetPoint(nullptr, L"\nB: ", point), RTNORM);
    EXPECT_EQ(point, AcGePoint3d(10, 20));
    // A cancel that waits behind the answer of its own prompt reaches no later one.
    steps.push_back([] {
        QueueInput(L"1,1\n");
        QueueInput(L"\x1b");
    });
    Type(L"30,40");
    EXPECT_EQ(acedGetPoint(nullptr, L"\nC: ", point), RTNORM);
    EXPECT_EQ(point, AcGePoint3d(1, 1));
    EXPECT_EQ(acedGetPoint(nullptr, L"\nD: ", point), RTNORM);
    EXPECT_EQ(point, AcGePoint3d(30, 40));
    // What cancels a prompt and then the command goes through whole.
    steps.push_back([] { QueueInput(L"\x1b\x1b"); });
    EXPECT_EQ(acedGetPoint(nullptr, L"\nE: ", point), RTCAN);
    EXPECT_EQ(acedGetPoint(nullptr, L"\nF: ", point), RTCAN);
}

TEST_F(Editor, ACancelQueuedWhileNoPromptWaitsIsDropped) {
    QueueInput(L"\x1b");
    EXPECT_FALSE(HasPendingInput());
}
