// The switch that keeps the user on the current drawing while a check window shows it.
#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "support/dialog_bench.h"

using DocumentActivation = DialogBench;

TEST_F(DocumentActivation, NewAndOpenRefuseWithAMessageWhileItIsDisabled) {
    RegisterHostCommands();
    AcApDocManager& manager = *acDocManagerPtr();
    AcApDocument* shown = manager.newDocument();
    manager.disableDocumentActivation();
    for (const wchar_t* command : {L"NEW", L"OPEN"}) {
        EXPECT_EQ(acedCommandS(command), RTNORM);
        EXPECT_THAT(Noted(), testing::HasSubstr("不能切换当前图形")) << CString(command).Utf8();
        EXPECT_EQ(curDoc(), shown);
        EXPECT_EQ(manager.documents().size(), 1u);
    }
    manager.enableDocumentActivation();
    acedCommandS(L"NEW");
    EXPECT_NE(curDoc(), shown);
    EXPECT_EQ(Noted(), "");
    for (AcApDocument* document : manager.documents())
        manager.closeDocument(document);
}
