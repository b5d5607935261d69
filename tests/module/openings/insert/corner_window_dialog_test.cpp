// The corner window dialog in the test's own process, where the colours of its controls can be read.
#include <QWidget>

#include "host/base/home.h"
#include "host/editor/document.h"
#include "host/ui/peer.h"
#include "module/openings/insert/corner_win_dlg.h"
#include "support/dialog_bench.h"
#include "support/places.h"

namespace {

// The home directory is set before the document is opened, and the destructor's body closes the
// document before the temporary directory, a member, is destroyed.
class CornerWindowDialog : public DialogBench {
protected:
    CornerWindowDialog() {
        SetHomeDir(CString::FromUtf8(home.Path()));
        acDocManagerPtr()->newDocument();
    }
    ~CornerWindowDialog() override { acDocManagerPtr()->closeDocument(curDoc()); }

    TempDir home;
};

void CollectTipped(const ui::Node& node, std::vector<int>& ids) {
    // A node without an id is skipped, since the test looks controls up by id, but its children
    // are still visited.
    if (!node.tip.IsEmpty() && node.id != ui::kNoId) ids.push_back(node.id);
    for (const ui::Node& child : node.children)
        CollectTipped(child, ids);
}

TEST_F(CornerWindowDialog, EveryControlWithATipIsBlue) {
    std::vector<int> tipped;
    CollectTipped(ui::FindTemplate(IDD_CORNER_WINDOW)->content, tipped);
    // With an empty list the colour loop would pass without checking anything, so the count must
    // hold first.
    ASSERT_THAT(tipped, testing::SizeIs(8));
    CCornerWinDlg dialog;
    ASSERT_TRUE(dialog.Create());
    Do(L"check 5522 on|click 5130");
    Shoot("corner_window_bay");
    for (const int id : tipped) {
        const QWidget& widget = *dialog.Item(id).GetPeer()->widget;
        EXPECT_EQ(widget.palette().color(QPalette::Active, widget.foregroundRole()), QColor(0, 0, 200)) << id;
    }
    // A control of another colour shows that the blue is not shared by the whole dialog.
    const QWidget& plain = *dialog.Item(CCornerWinDlg::kBoard1).GetPeer()->widget;
    EXPECT_NE(plain.palette().color(QPalette::Active, plain.foregroundRole()), QColor(0, 0, 200));
}

}  // namespace
