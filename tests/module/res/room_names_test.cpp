#include "host/base/home.h"
#include "host/base/path.h"
#include "module/rooms/room_name_dlgs.h"
#include "support/dialog_bench.h"
#include "support/places.h"

namespace {

class RoomNames : public DialogBench {
protected:
    RoomNames() {
        SetHomeDir(CString::FromUtf8(home_.Path()));
        EXPECT_TRUE(
            WriteTextLines(RoomNameFilePath(), {L"厨房", L" [室] ", L"卧室", L"", L"[厅]", L"Hall", L"[室]", L"书房"}));
    }

    static std::string Saved() { return Join(*ReadTextLines(RoomNameFilePath()), L",").Utf8(); }

private:
    TempDir home_;
};

TEST_F(RoomNames, ClassDialogKeepsAClassWhoseBoxIsEmpty) {
    Queue(L"set 5499|set 5360 主卫|click 1");
    EXPECT_EQ(CSpaceNameClassDlg(false, nullptr).DoModal(), IDOK);
    EXPECT_EQ(Noted(), "");
    EXPECT_EQ(Saved(), "[厅],Hall,[室],卧室,书房,[卫],主卫,[其他],厨房");
}

TEST_F(RoomNames, FlatEditorKeepsEachNameInItsClass) {
    Queue(L"set 1065 书房\\n车库\\nHALL|click 1");
    EXPECT_EQ(CSpaceNameDlg().DoModal(), IDOK);
    EXPECT_EQ(Saved(), "[厅],HALL,[室],书房,[卫],[其他],车库");
}

TEST_F(RoomNames, AFailedWriteIsReportedAndLeavesTheDialogOpen) {
    ASSERT_TRUE(RemoveFile(RoomNameFilePath()) && MakeFolders(RoomNameFilePath()));
    Queue(L"set 5499 客厅|click 1|click 2");
    EXPECT_EQ(CSpaceNameClassDlg(false, nullptr).DoModal(), IDCANCEL);
    EXPECT_THAT(Noted(), testing::HasSubstr("spacenam.txt"));
}

}  // namespace
