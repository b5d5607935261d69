// The colour and line-weight choosers and the check boxes of a tree, as a person drives them.
#include "host/ui/choosers.h"

#include <utime.h>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include "host/db/database.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {

class Choosers : public DialogBench {};

// Looks at the folder chooser as it opens, then closes it.
class FolderChooser : public DialogBench {
protected:
    // Plain strings copied while the chooser is open, since its widgets cannot be read once
    // ChooseFolder has returned.
    struct Seen {
        std::string folder;
        std::string date;  // of the folder `dated` in it, as the list shows it
    };

    // ChooseFolder does not return before the chooser closes, so WaitForEvent fills seen_ during
    // the call. The date is written for a call that names `dated`; without it the field keeps what
    // an earlier call left there.
    Seen Open(const CString& initialFolder, const QString& dated = {}) {
        dated_ = dated;
        ChooseFolder(L"文件夹", initialFolder);
        return seen_;
    }

private:
    // Takes the newest open window, and reports no event if that is not a file dialog.
    bool WaitForEvent() override {
        auto* chooser = qobject_cast<QFileDialog*>(ui::OpenWindows().back());
        if (!chooser) return false;
        seen_.folder = chooser->directory().absolutePath().toStdString();
        auto* files = chooser->findChild<QFileSystemModel*>();
        // The list shows its files through a proxy model, so the index of the file system model is
        // mapped first; reading the source directly would miss what the proxy makes of the date.
        if (!dated_.isEmpty() && files && chooser->proxyModel()) {
            constexpr int kDateColumn = 3;
            const QModelIndex shown = chooser->proxyModel()->mapFromSource(files->index(dated_, kDateColumn));
            seen_.date = shown.data().toString().toStdString();
        }
        // Hiding the dialog ends it without a choice, which lets ChooseFolder return to Open.
        chooser->hide();
        return true;
    }

    QString dated_;
    Seen seen_;
};

TEST_F(FolderChooser, StartsBesideTheDrawingOrAtHomeAndWritesDatesAsTheFileChooser) {
    QTemporaryDir desk;
    const QString plans = desk.filePath("plans");
    ASSERT_TRUE(QDir().mkdir(plans));
    // Local time, so the expected text holds in any time zone. Hour 9 shows that the list pads to
    // 09, and day 29 cannot be mistaken for a month.
    const auto nineFive = static_cast<time_t>(QDateTime(QDate(2026, 12, 29), QTime(9, 5)).toSecsSinceEpoch());
    const utimbuf times{nineFive, nineFive};
    ASSERT_EQ(utime(plans.toLocal8Bit().constData(), &times), 0);
    // A home of the test's own, which holds nothing that the chooser's list would read.
    const QByteArray home = qgetenv("HOME");
    const QString ownHome = desk.filePath("home");
    ASSERT_TRUE(QDir().mkdir(ownHome));
    qputenv("HOME", ownHome.toLocal8Bit());
    AcDbDatabase drawing;
    // Kept to be put back at the end: `drawing` is a local and must not stay the working database
    // after the test.
    AcDbDatabase* const before = acdbCurDwg();
    acdbSetWorkingDatabase(&drawing);
    // A drawing never saved, then one saved on the desk; a typed folder holds over both.
    EXPECT_EQ(Open({}).folder, ownHome.toStdString());
    // Only the name is set and no house.dxf is written: the chooser takes its folder from the
    // drawing's path alone.
    drawing.setFileName(CString::FromUtf8(desk.filePath("house.dxf").toStdString()));
    const Seen beside = Open({}, plans);
    EXPECT_EQ(beside.folder, desk.path().toStdString());
    EXPECT_EQ(beside.date, "2026/12/29 09:05");
    EXPECT_EQ(Open(CString::FromUtf8(plans.toStdString())).folder, plans.toStdString());
    acdbSetWorkingDatabase(before);
    // The environment belongs to the whole process, so later tests would otherwise start in a
    // folder that is deleted with `desk`.
    qputenv("HOME", home);
}

TEST_F(Choosers, ATreeBoxRaisesAClickOnlyWhenAPersonTicksIt) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CTreeCtrl>(10);
    const HTREEITEM group = tree.InsertItem(L"ref");
    // Boxes are turned on between two insertions: both `ref`, which was there already, and the
    // items added afterwards get one.
    tree.SetCheckBoxes();
    const HTREEITEM inside = tree.InsertItem(L"门", group);
    tree.InsertItem(L"0");
    dialog.On(10, Event::Click, [&](EventArgs& args) {
        Note("click " + tree.GetItemText(args.item).Utf8() + (tree.GetCheck(args.item) ? " on" : " off"));
    });
    // Ticked from code, the group raises no click and leaves its child alone, hence 门=off in the
    // next line and no note before it.
    tree.SetCheck(group, true);
    EXPECT_EQ(Do(L"items 10"), "[10] ref=on(门=off)|0=off");
    // Three commands give two clicks: the second finds 门 ticked already and changes nothing.
    EXPECT_EQ(Do(L"check 10 ref 门 on|check 10 ref 门 on|check 10 ref off"), "click 门 on click ref off");
    EXPECT_TRUE(tree.GetCheck(inside));
    EXPECT_EQ(Do(L"check 10 nothing on"), "!control 10 has no entry nothing");
}

TEST_F(Choosers, TheIndexComboOffersNeitherByLayerNorByBlock) {
    CAcUiColorComboBox indices;
    CAcUiTrueColorComboBox colours;
    TestDialog dialog(Column{DropList{10}, DropList{11}, OkCancel{}});
    // The template leaves both lists empty; attaching the choosers during Create is what fills
    // them with colours.
    dialog.exchange = [&](CDataExchange& dx) {
        DDX_Control(dx, 10, indices);
        DDX_Control(dx, 11, colours);
    };
    dialog.Create();
    EXPECT_EQ(Do(L"items 10"), "[10] 红|黄|绿|青|蓝|洋红|白|选择颜色...");
    EXPECT_EQ(Do(L"items 11"), "[11] 随层|随块|红|黄|绿|青|蓝|洋红|白|选择颜色...");
    // The index chooser refuses by layer, and an index it takes stays among the entries.
    Do(L"choose 10 选择颜色...|set 100 256|click 1|set 100 30|click 1");
    EXPECT_EQ(indices.GetCurrentColorIndex(), 30);
    // Index 30 has no name among the seven listed colours, so it is shown by its number.
    EXPECT_EQ(Do(L"get 10"), "[10] 颜色 30");

    // Called after Create, so the two entries must also leave a list that is already filled.
    colours.RemoveByLayerAndByBlock();
    EXPECT_EQ(Do(L"items 11"), "[11] 红|黄|绿|青|蓝|洋红|白|选择颜色...");
}

TEST_F(Choosers, ATrueColourIsTypedAsRedGreenAndBlue) {
    CAcUiTrueColorComboBox colours;
    TestDialog dialog(Column{DropList{11}, OkCancel{}});
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 11, colours); };
    dialog.Create();
    Do(L"choose 11 选择颜色...|set 110 255|set 111 128|set 112 0|click 1");
    EXPECT_TRUE(colours.GetColor().isTrueColor());
    // 255, 128 and 0 are FF, 80 and 00 in hexadecimal, red in the highest byte.
    EXPECT_EQ(colours.GetColor().rgb(), 0xFF8000u);
    EXPECT_EQ(Do(L"get 11"), "[11] 255,128,0");
    // A value out of range keeps the chooser open; a click on the index then chooses an index again.
    EXPECT_THAT(Do(L"choose 11 选择颜色...|set 111 300|click 1|set 111 0|set 100 5|click 1"),
                testing::HasSubstr("255"));
    EXPECT_FALSE(colours.GetColor().isTrueColor());
    EXPECT_EQ(colours.GetCurrentColorIndex(), 5);
}

TEST_F(Choosers, LineWeightsAreChosenByTheirMillimetres) {
    int chosen = 25;
    // The script is queued before the call, which blocks until a command closes the dialog.
    Queue(L"items 100|choose 100 2.11 毫米|click 1");
    EXPECT_TRUE(acedSetLineWeightDialog(chosen));
    EXPECT_THAT(Noted(), testing::StartsWith("[100] 默认|0.00 毫米|0.05 毫米|0.09 毫米"));
    // Weights are counted in hundredths of a millimetre: 2.11 gives 211, and the 25 at the start
    // stood for 0.25.
    EXPECT_EQ(chosen, 211);
    // Cancelling returns false and leaves the caller's value as the previous call set it.
    Queue(L"click 2");
    EXPECT_FALSE(acedSetLineWeightDialog(chosen));
    EXPECT_EQ(chosen, 211);
    // The second argument puts ByLayer and ByBlock before the default entry; without it the list
    // begins with 默认, as above.
    Queue(L"items 100|choose 100 ByBlock|click 1");
    EXPECT_TRUE(acedSetLineWeightDialog(chosen, true));
    EXPECT_THAT(Noted(), testing::StartsWith("[100] ByLayer|ByBlock|默认|0.00 毫米"));
    EXPECT_EQ(chosen, AcDb::kLnWtByBlock);
}

}  // namespace
