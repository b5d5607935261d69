/*
 * Plays scripted commands against dialogs and checks the events they raise, the texts they show
 * and the values they write back. A test gives a TestDialog a template, handlers and an exchange
 * function, then either creates it and runs commands with Do, or fills Queue before a modal call
 * that blocks until the script ends it. Handlers, message boxes and the driver write to one log in
 * the order things happen; Do and Noted hand it over and empty it. Where times, sizes or pixels
 * matter, the tests go past the script to the Qt widgets, which GetPeer gives for a control or a
 * window.
 */
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "host/ui/internal.h"
#include "host/ui/menu.h"
#include "host/ui/peer.h"
#include "host/ui/property_sheet.h"
#include "host/ui/tip_window.h"
#include "host/ui/tree_drag.h"
#include "support/dialog_bench.h"

using namespace ui;
using testing::HasSubstr;

namespace {

class Dialogs : public DialogBench {
protected:
    // Logs each event as its word and the control's id. When focus goes to a known control, that
    // id follows: left11>12 means 11 lost it to 12, while left10 names no receiver.
    void NoteEvents(CDialog& dialog, const Ids& ids) {
        const std::pair<Event, const char*> events[] = {{Event::Click, "click"},
                                                        {Event::Change, "change"},
                                                        {Event::Select, "select"},
                                                        {Event::KillFocus, "left"},
                                                        {Event::DoubleClick, "double"}};
        for (const auto& [event, name] : events) {
            // The handler runs long after this loop has ended, so it holds its own copy of the
            // word.
            dialog.On(ids, event, [this, name = std::string(name)](EventArgs& args) {
                Note(name + std::to_string(args.id) +
                     (args.otherId == kNoId ? "" : ">" + std::to_string(args.otherId)));
            });
        }
    }
};

TEST_F(Dialogs, OnlyThePersonAndEditTextsRaiseEvents) {
    TestDialog dialog(Column{Edit{10}, Combo{11, {L"a", L"b"}}, List{12, {L"x", L"y"}}, Check{13, L"c"},
                             CheckList{14, {L"p", L"q"}}});
    CString text = L"loaded";
    dialog.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 10, text); };
    // Hooked before Create, so that an event raised while the exchange loads the fields would show
    // in the log.
    NoteEvents(dialog, {10, 11, 12, 13, 14});
    dialog.Create();
    dialog.SetCurSel(11, 0);
    dialog.SetText(11, L"typed");
    dialog.SetCurSel(12, 0);
    dialog.SetCheck(13);
    // The log holds the four answers and nothing before them: loading, choosing and ticking from
    // code were silent, and so was the combo's SetText.
    EXPECT_EQ(Do(L"get 10|get 11|get 12|get 13"), "[10] loaded [11] typed [12] x [13] on");
    // An edit field is the exception: its text raises a change from code as well.
    dialog.SetText(10, L"from code");
    EXPECT_EQ(Noted(), "change10");

    EXPECT_EQ(Do(L"set 10 two words|get 10"), "change10 left10 [10] two words");
    // Typing a text equal to an entry also selects that entry, so the selection is 1 afterwards.
    EXPECT_EQ(Do(L"set 11 b"), "change11 left11");
    EXPECT_EQ(dialog.GetCurSel(11), 1);
    // A choice keeps the focus in its control, so 11 is left only when 12 is chosen; `set` above
    // left its field at once.
    EXPECT_EQ(Do(L"choose 11 #0|choose 12 y|get 12"), "select11 left11>12 select12 [12] y");
    // The double click selects first. Box 13 was ticked from code, so `on` moves the focus without
    // a click, and `off` raises the one click13.
    EXPECT_EQ(Do(L"dblclick 12 x|check 13 on|check 13 off"), "select12 double12 left12>13 click13");
    // Ticking a row of a check list raises Select, not the Click of a single check box.
    EXPECT_EQ(Do(L"check 14 q on|items 14"), "left13>14 select14 [14] p=off|q=on");
}

TEST_F(Dialogs, ARowOfAListWithColumnsIsNamedByItsFirstColumn) {
    TestDialog dialog(CheckList{10}.Columns({L"名称", L"说明"}));
    dialog.Create();
    auto list = dialog.Item<CCheckListBox>(10);
    list.AddString(L"A\t墙线");
    list.AddString(L"A#\t");
    // The script names the row by its whole first column: A# is neither taken for A nor read as a
    // position such as #1. A slash stands for the tab between columns, so an empty second column
    // leaves A#/.
    EXPECT_EQ(Do(L"check 10 A# on|items 10"), "[10] A/墙线=off|A#/=on");
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetText(0), L"A\t墙线");
}

TEST_F(Dialogs, FillingAComboKeepsItsTextAndSelectsNothing) {
    TestDialog dialog(Row{Combo{10}, DropList{11}.Sorted()});
    dialog.Create();
    dialog.SetText(10, L"240");
    for (const int id : {10, 11})
        dialog.ComboBox(id).SetItems({L"b", L"a"});
    // 240 stays although it is no entry. The drop list has nothing chosen and answers with an
    // empty text, which makes the double space; its entries come out sorted.
    EXPECT_EQ(Do(L"get 10|get 11|items 11"), "[10] 240 [11]  [11] a|b");
    dialog.SetCurSel(11, 1);
    // The selection follows its entry: b stood at 1 and moves to 0 when a goes. Deleting b itself
    // then leaves -1.
    dialog.ComboBox(11).DeleteString(0);
    EXPECT_EQ(dialog.GetCurSel(11), 0);
    dialog.ComboBox(11).DeleteString(0);
    EXPECT_EQ(dialog.GetCurSel(11), -1);
}

TEST_F(Dialogs, AFailedExchangeSaysWhyAndKeepsTheDialogOpen) {
    // Radios 20 and 21 are framed by the group and 22 stands outside it, so the last click on 22
    // must not clear 21.
    TestDialog dialog(Column{Edit{10}.WithSpin(11), Group{L"g", Row{Radio{20, L"a"}, Radio{21, L"b"}}}, Radio{22, L"c"},
                             TextArea{30}, OkCancel{}});
    int count = 5;
    int choice = -1;
    CString lines;
    dialog.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 10, count);
        DDV_MinMax(dx, count, 1, 9);
        DDX_Radio(dx, 20, choice);
        DDX_Text(dx, 30, lines);
    };
    // 1.5 fails as an integer and 12 fails the range, and each time the dialog stays open for the
    // next command. Then 7 and one spin step make 8, 21 is the second radio and gives 1, and Enter
    // in the field acts as OK.
    Queue(
        L"get 20|set 10 1.5|click 1|set 10 12|click 1|set 10 7|spin 11 up|click 20|click 21|click 21|click 22|set 30 "
        L"a\\nb|key 10 enter");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Noted(), "[20] off 请输入一个整数。 请输入一个 1 到 9 之间的数。");
    EXPECT_EQ(count, 8);
    EXPECT_EQ(choice, 1);
    // The script's \n becomes a carriage return and a line feed in the text area's value.
    EXPECT_TRUE(lines == L"a\r\nb");

    // Escape, the close button and Cancel end the dialog without saving. The last script merely
    // types 3 and runs out, which cancels too, so the 3 does not reach count.
    for (const wchar_t* ending : {L"key esc", L"close", L"click 2", L"set 10 3"}) {
        Queue(ending);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(count, 8);
}

// A field that shows a number, or a combo that offers numbers beside a word, refuses a number beyond the bound, also
// one that a text begins with, and shows its old text again; a field of words takes any text.
TEST_F(Dialogs, AFieldOfNumbersRefusesOneBeyondTheBoundAndKeepsItsText) {
    TestDialog dialog(Row{Edit{10}, Combo{11, {L"当前层高", L"3000"}}, Edit{12}});
    dialog.Create();
    dialog.SetText(10, L"3000");
    dialog.SetText(11, L"当前层高");
    dialog.SetText(12, L"名称");
    // The bound lies somewhere above 1e8 and not above 1e9. 1e9x is refused for the number it
    // begins with, and after each refusal the field shows 3000 again.
    EXPECT_EQ(Do(L"set 10 1e9|get 10|set 10 1e9x|get 10|set 10 1e8|get 10"),
              "数值太大！ [10] 3000 数值太大！ [10] 3000 [10] 1e8");
    // The entry 3000 makes this a field of numbers although it shows a word. The text that comes
    // back is the last accepted one, 4200 by the second refusal, and the sign does not matter.
    EXPECT_EQ(Do(L"set 11 1e9|get 11|set 11 4200|set 11 -1e9|get 11"), "数值太大！ [11] 当前层高 数值太大！ [11] 4200");
    EXPECT_EQ(Do(L"set 12 1e9|get 12"), "[12] 1e9");
}

// A long number in a narrow field shows its first digits, whether the field starts with it or gets it from code.
TEST_F(Dialogs, AFieldTooNarrowForItsTextShowsItsStart) {
    TestDialog dialog(Row{Edit{10, L"7071.06781186548"}.Width(4), Edit{11}.Width(4).Disabled()});
    dialog.Create();
    dialog.SetText(11, L"7071.06781186548");
    for (const int id : {10, 11}) {
        const auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id).GetPeer()->widget);
        ASSERT_TRUE(edit);
        // A line edit scrolls to keep its cursor in view, so a cursor at 0 means that the first
        // digits show.
        EXPECT_EQ(edit->cursorPosition(), 0) << id;
    }
}

// A resizable window given a least size opens at least that large and cannot be made smaller.
TEST_F(Dialogs, AWindowKeepsItsLeastSize) {
    CDialog dialog(Template{kNoId, L"测试", Column{Edit{10}, OkCancel{}}, kResizable});
    // Set before Create, because the window must already open at this size.
    dialog.SetLeastSize(350, 500);
    dialog.Create();
    const auto* window = dialog.GetPeer()->widget;
    EXPECT_GE(window->width(), 350);
    EXPECT_GE(window->height(), 500);
    dialog.ResizeWindow(100, 100);
    // The least size holds for the area inside the frame, whereas the size given to ResizeWindow
    // below counts the frame.
    EXPECT_EQ(window->size(), QSize(350, 500));
    dialog.ResizeWindow(600, 700);
    EXPECT_EQ(window->frameSize(), QSize(600, 700));  // the frame included
}

TEST_F(Dialogs, TheDriverRefusesWhatAPersonCannotDo) {
    TestDialog below(Row{Button{10, L"open"}, Edit{11}.Hidden(), Edit{12}.Disabled(), Edit{13}.ReadOnly()});
    // A modal dialog inside the click: the script's next commands meet it while `below` waits
    // underneath.
    below.OnClick(10, [] { TestDialog(OkCancel{}).DoModal(); });
    below.Create();
    EXPECT_EQ(Do(L"set 11 a|set 12 a|set 13 a"),
              "!control 11 is hidden !control 12 is disabled !control 13 takes no text");
    // While the inner dialog is open, its controls alone can be reached, so 13 is not found. Once
    // click 2 has closed it, 13 answers again, and read-only still counts as enabled.
    EXPECT_EQ(Do(L"click 10|get 13|click 2|state 13"), "!no control 13 in the open dialogs [13] enabled");
}

TEST_F(Dialogs, AHandlerMayDeleteItsDialogOrThrow) {
    auto dialog = std::make_unique<TestDialog>(Toolbar{ToolRadio{10, "pick", L"a"}, Tool{11, "help", L"b"}});
    dialog->OnClick(11, [] { throw std::runtime_error("broken"); });
    // The new dialog is built first, then the assignment deletes the old one in the middle of its
    // own click. The name `dialog` refers to the test's pointer, so Create goes to the new dialog.
    dialog->OnClick(10, [&] {
        dialog = std::make_unique<TestDialog>(Edit{20, L"next"});
        dialog->Create();
    });
    dialog->Create();
    // The exception ends up as text in the log instead of leaving the driver, and the next click
    // finds the dialog still working.
    EXPECT_THAT(Do(L"click 11"), HasSubstr("broken"));
    EXPECT_EQ(Do(L"click 10|get 20"), "[20] next");
    // The deleted dialog must also be gone from the list of open windows.
    EXPECT_EQ(OpenWindows().size(), 1u);
}

TEST_F(Dialogs, AModalDialogHiddenForAPickBlocksNothing) {
    TestDialog dialog(OkCancel{Button{10, L"pick"}});
    dialog.OnClick(10, [&] {
        // Hides the dialog for picking in the drawing; CompleteEditorCommand has to follow, or the
        // dialog would not block again and the queued click 1 could not end it.
        dialog.BeginEditorCommand();
        EXPECT_EQ(CurrentBlocker(), Blocker::Nothing);
        dialog.CompleteEditorCommand();
        EXPECT_EQ(CurrentBlocker(), Blocker::Dialog);
    });
    Queue(L"click 10|click 1");
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(Dialogs, PagesRepeatIdsAndAreValidatedBeforeTheyAreLeft) {
    TestDialog first(Edit{10});
    TestDialog second(Row{Edit{10}, Check{11, L"only here"}});
    int values[] = {1, 2};
    first.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 10, values[0]); };
    second.exchange = [&](CDataExchange& dx) { DDX_Text(dx, 10, values[1]); };
    CPropertySheet sheet(L"sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // x is refused when the second tab is chosen, so the first page stays and shows it. After 5,
    // control 11 exists on the second page alone; naming it turns to that page, where 10 reads 2
    // before it becomes 6.
    Queue(L"set 10 x|choose 12320 #1|get 10|set 10 5|check 11 on|get 10|set 10 6|click 1");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Noted(), "请输入一个整数。 [10] x [10] 2");
    EXPECT_THAT(values, testing::ElementsAre(5, 6));
    // Closing the sheet destroys the windows of its pages, but the page objects stay and can be
    // shown again.
    EXPECT_FALSE(first.IsWindow());
    // Shown again, it opens on the page where it was left.
    Queue(L"get 10|click 2");
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(Noted(), "[10] 6");
}

TEST_F(Dialogs, ATreeVetoesSelectionsAndNames) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CTreeCtrl>(10);
    const HTREEITEM doors = tree.InsertItem(L"门");
    tree.InsertItem(L"甲", doors);
    const HTREEITEM locked = tree.InsertItem(L"窗");
    // Selecting comes before the selection changes, so a veto keeps the former item: after 窗 is
    // refused, 甲 is still the answer.
    dialog.On(10, Event::Selecting, [&](EventArgs& args) { args.veto = args.item == locked; });
    dialog.OnContextMenu(10, [&] {
        CMenu menu;
        menu.AppendMenu(7, L"重命名");
        // The popup blocks until the script's `menu` command picks an entry and then returns its
        // number, here 7.
        if (menu.TrackPopupMenu() == 7) tree.EditLabel(tree.GetSelectedItem());
    });
    dialog.On(10, Event::EndRename, [&](EventArgs& args) {
        args.veto = args.text == L"坏";
        // The refused name has ended the editing, so it is opened again; the script's next `set 10
        // 乙` needs an open label to type into.
        if (args.veto) tree.EditLabel(args.item);
    });
    EXPECT_EQ(Do(L"choose 10 门 甲|choose 10 窗|get 10"), "[10] 甲");
    EXPECT_EQ(Do(L"rclick 10 门 甲|menu 重命名|set 10 坏|items 10|set 10 乙|items 10"),
              "[10] 门(甲)|窗 [10] 门(乙)|窗");
}

// A busy program handles the press and the moves of a drag at once: how long the button was held is read from the
// events' own times, so a drag stays a drag and a quick flick a click.
TEST_F(Dialogs, ATreeDragIsToldFromAClickByTheTimesOfItsEvents) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CTreeCtrl>(10);
    const HTREEITEM first = tree.InsertItem(L"一");
    tree.InsertItem(L"二");
    const HTREEITEM last = tree.InsertItem(L"三");
    std::vector<HTREEITEM> dropped;
    // Each place is accepted as a drop after the target, so nothing but the timing decides whether
    // a drop happens.
    EnableTreeDrag(tree, {.classify = [](HTREEITEM, int, int) { return std::optional(DropPlace::After); },
                          .drop =
                              [&](HTREEITEM item, HTREEITEM target, DropPlace) {
                                  dropped = {item, target};
                              }});
    auto* widget = qobject_cast<QTreeWidget*>(tree.GetPeer()->widget);
    ASSERT_TRUE(widget);
    QWidget* viewport = widget->viewport();
    const QPoint from = widget->visualItemRect(widget->topLevelItem(0)).center();
    const QPoint to = widget->visualItemRect(widget->topLevelItem(2)).center();
    const auto drag = [&](quint64 held) {
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, quint64 time) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            // The three events are sent in one go, so without these stamps, in milliseconds, 200
            // and 10 could not be told apart.
            event.setTimestamp(time);
            QApplication::sendEvent(viewport, &event);
        };
        // Cleared for each run, or the second check would see the drop of the first.
        dropped.clear();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, 5000);
        send(QEvent::MouseMove, to, Qt::LeftButton, 5000 + held);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton, 5000 + held + 100);
    };
    drag(200);
    EXPECT_EQ(dropped, (std::vector{first, last})) << "held 200 ms, handled at once";
    drag(10);
    EXPECT_TRUE(dropped.empty()) << "a flick of 10 ms is a click";
}

// A dragging pointer scrolls a view a line every sixth step just past the zone 10 pixels inside an edge, one step
// fewer for every 20 pixels further out, down to a line every step.
TEST_F(Dialogs, DragScrollingGoesFasterTheFurtherThePointerIsPastTheEdgesZone) {
    QListWidget list;
    for (int row = 0; row < 200; ++row)
        list.addItem(QString::number(row));
    list.resize(200, 200);
    list.show();
    const int height = list.viewport()->height();
    const struct {
        int y;
        // Twelve is a multiple of the intervals tested, 6, 4 and 1, so the counts come out whole.
        // At -30 the pointer is 40 pixels past the zone's border at 10: two steps fewer than six,
        // a line every fourth step, 3 in all. At -90 it is 100 past, which gives a line per step.
        int lines;  // in 12 steps
    } cases[] = {{-90, -12}, {-30, -3}, {0, -2}, {9, -2}, {10, 0}, {height - 10, 0}, {height, 2}, {height + 90, 12}};
    for (const auto& c : cases) {
        // Starts in the middle, so that neither direction is cut short by the end of the list.
        list.verticalScrollBar()->setValue(100);
        int lines = 0;
        for (int tick = 1; tick <= 12; ++tick)
            lines += ScrollNearEdge(list, c.y, tick);
        EXPECT_EQ(lines, c.lines) << "at " << c.y;
        EXPECT_EQ(list.verticalScrollBar()->value(), 100 + lines * list.verticalScrollBar()->singleStep());
    }
}

// While the button is held, the item under a resting pointer is selected and opens, and one passed over does not.
TEST_F(Dialogs, ATreeDragSelectsAndOpensTheItemThePointerRestsOn) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CTreeCtrl>(10);
    tree.InsertItem(L"一");
    const HTREEITEM passed = tree.InsertItem(L"二");
    tree.InsertItem(L"甲", passed);
    const HTREEITEM doors = tree.InsertItem(L"门");
    tree.InsertItem(L"乙", doors);
    EnableTreeDrag(tree, {.classify = [](HTREEITEM, int, int) { return std::optional(DropPlace::Into); },
                          .drop = [](HTREEITEM, HTREEITEM, DropPlace) {}});
    auto* widget = qobject_cast<QTreeWidget*>(tree.GetPeer()->widget);
    ASSERT_TRUE(widget);
    QWidget* viewport = widget->viewport();
    // Measured anew at each call, since an opened item moves the rows below it.
    const auto at = [&](int row) { return widget->visualItemRect(widget->topLevelItem(row)).center(); };
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons, quint64 time) {
        QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, at(0), Qt::LeftButton, 5000);
    // 200 ms after the press this counts as a drag; the pointer goes on to the third row at once,
    // so it never rests here.
    send(QEvent::MouseMove, at(1), Qt::LeftButton, 5200);
    send(QEvent::MouseMove, at(2), Qt::LeftButton, 5300);
    // Opening needs real time and a running event loop, whatever the stamps say. The loop stops as
    // soon as the item opens and gives up after five seconds.
    QDeadlineTimer deadline(5000);
    while (!tree.IsExpanded(doors) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(tree.IsExpanded(doors));
    EXPECT_EQ(tree.GetSelectedItem(), doors);
    EXPECT_FALSE(tree.IsExpanded(passed));
    // Ends the drag before the tree is destroyed; the drop handler does nothing.
    send(QEvent::MouseButtonRelease, at(2), Qt::NoButton, 7000);
}

TEST_F(Dialogs, QuestionsWaitForTheirOwnKindOfAnswer) {
    // A click is no answer to a message box: it is noted as an unanswered question, and the box
    // then takes the `answer` that follows.
    Queue(L"click 1|answer yes");
    EXPECT_EQ(AfxMessageBox(L"sure?", MB_YESNO), IDYES);
    EXPECT_EQ(Noted(), "sure? !unanswered question: sure?");

    // The typed name has no ending and gets .txt from the default extension; a bare `file`, as
    // below, cancels the chooser.
    Queue(L"file table");
    EXPECT_TRUE(ChooseFileToSave({.defaultExtension = L"*.txt"}) == AbsolutePath(L"table.txt"));
    Queue(L"file");
    EXPECT_FALSE(ChooseFileToOpen({}));

    TestDialog dialog(DropList{10});
    CAcUiTrueColorComboBox colors;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, colors); };
    dialog.Create();
    // The click at 40,20 in control 101 picks a colour by its place, here index 31.
    EXPECT_EQ(Do(L"choose 10 选择颜色...|click 101 40 20|click 1|get 10"), "[10] 颜色 31");
    EXPECT_EQ(colors.GetCurrentColorIndex(), 31);

    // With the script used up, the question is answered with No instead of waiting for ever.
    EXPECT_EQ(AfxMessageBox(L"no input left", MB_YESNO), IDNO);
}

// The file chooser, inspected once it has listed a folder and then cancelled, as a person would read it.
class FileChooser : public DialogBench {
protected:
    struct Row {
        QString kind, date;
    };
    // Gives the kind and date that the list shows for `name`, or nothing if the entry has not
    // appeared before WaitForEvent gives up.
    std::optional<Row> RowOf(const CString& folder, const QString& name) {
        std::optional<Row> row;
        // Refers to the local `row`, so it may run only during the ChooseFileToOpen call below. It
        // returns false while the entry is missing, which has WaitForEvent try again.
        read_ = [&](QTreeView& list) {
            QAbstractItemModel& files = *list.model();
            const QModelIndex listed = list.rootIndex();
            for (int i = 0; i < files.rowCount(listed); ++i) {
                if (files.index(i, 0, listed).data().toString() != name) continue;
                constexpr int kKind = 2, kDate = 3;
                row = Row{files.index(i, kKind, listed).data().toString(),
                          files.index(i, kDate, listed).data().toString()};
            }
            return row.has_value();
        };
        EXPECT_FALSE(ChooseFileToOpen({.initialPath = folder + L"/"}));
        return row;
    }

    QStringList FiltersOf(const CString& filter) {
        // The filters are there as soon as the chooser opens, so there is no listing to wait for.
        read_ = [](QTreeView&) { return true; };
        EXPECT_FALSE(ChooseFileToOpen({.filter = filter}));
        return filters_;
    }

private:
    bool WaitForEvent() override {
        auto* chooser = qobject_cast<QFileDialog*>(ui::OpenWindows().back());
        if (!chooser) return false;
        filters_ = chooser->nameFilters();
        // The folder is read in the background.
        QDeadlineTimer deadline(5000);
        auto* list = chooser->findChild<QTreeView*>("treeView");
        // Handling events between the tries lets the background listing reach the model. Without a
        // list, or after five seconds, the chooser is closed all the same.
        while (list && !read_(*list) && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        chooser->hide();
        return true;
    }

    // Set before each chooser opens; returns true once it has read what it wanted.
    std::function<bool(QTreeView&)> read_;
    QStringList filters_;
};

TEST_F(FileChooser, OffersOnlyTheDrawingsThatOpen) {
    // Labels and patterns alternate, and || ends the filter. dwg becomes dxf in both, and a
    // pattern that then occurs twice is shown once; a label without its pattern gets one, as DXF图块
    // does. *.* turns into *, and DWGX stays because it is another word.
    const std::pair<const wchar_t*, QStringList> cases[] = {
        {L"图形(*.dwg)|*.dwg||", {"图形 (*.dxf)"}},
        {L"图形 (*.dxf;*.dwg)|*.dxf;*.dwg|全部|*.*||", {"图形 (*.dxf)", "全部 (*)"}},
        {L"文本(*.txt)|*.txt||", {"文本 (*.txt)"}},
        {L"DWG Files (*.dwg)|*.dwg||", {"DXF Files (*.dxf)"}},
        {L"DWG文件(*.dwg)|*.dwg|DWG图块|*.dxf;*.dwg||", {"DXF文件 (*.dxf)", "DXF图块 (*.dxf)"}},
        {L"DWGX (*.dwgx)|*.dwgx||", {"DWGX (*.dwgx)"}},
    };
    for (const auto& [filter, shown] : cases)
        EXPECT_EQ(FiltersOf(filter), shown) << CString(filter).Utf8();
}

TEST_F(FileChooser, NamesKindsAndDatesInChinese) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "chooser";
    std::filesystem::create_directories(folder / "图纸");
    const std::optional<Row> row = RowOf(CString::FromUtf8(folder.string()), "图纸");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->kind, "文件夹");
    // Read back from the disk, because the folder's time is that of its creation and not chosen by
    // the test.
    const QDateTime modified = QFileInfo(QString::fromStdString((folder / "图纸").string())).lastModified();
    EXPECT_EQ(row->date, QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    EXPECT_FALSE(
        row->date.contains(QLocale(QLocale::English).monthName(modified.date().month(), QLocale::ShortFormat)));
}

}  // namespace

TEST_F(Dialogs, ACharacterFilterDropsWhatItRefusesAndLetsTheRestThrough) {
    TestDialog dialog(Column{Edit{10}, OkCancel{}});
    CString text;
    dialog.exchange = [&](CDataExchange& dx) {
        // The exchange runs for loading and for saving; the filter is set once, on loading, when
        // the field already exists.
        if (!dx.IsSaving())
            dialog.Item<CEdit>(10).SetCharFilter(
                [](const CString&, int caret, wchar_t typed) { return typed != L'x' && caret < 3; });
        DDX_Text(dx, 10, text);
    };
    // 1, 2 and 3 pass, x is refused, and 4 is refused because the caret stands at 3. Backspace is
    // not put to the filter: it takes away the 3, so 5 fits and the text is 125.
    Queue(L"key 10 1|key 10 x|key 10 2|key 10 3|key 10 4|key 10 backspace|key 10 5|click 1");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(text == L"125") << text.Utf8();
}

// A view over the whole screen, such as an orbit of the model, with a picture that fills it.
TEST_F(Dialogs, AWindowThatCoversTheScreenHasNoFrameAndItsPictureFillsIt) {
    struct FullScreen : TestDialog {
        using TestDialog::TestDialog;
        // The base class runs first, so the dialog is set up before it is stretched over the
        // screen.
        void OnInitDialog() override {
            TestDialog::OnInitDialog();
            CoverScreen();
        }
    } dialog(Canvas{10});
    // Checked inside the click, since the window exists only while DoModal runs. EndDialog then
    // closes it, as the script holds nothing more.
    dialog.OnClick(10, [&] {
        const QWidget* window = dialog.GetPeer()->widget;
        const QWidget* picture = dialog.Item(10).GetPeer()->widget;
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(window->frameGeometry(), window->screen()->geometry());
        EXPECT_GT(picture->width(), window->width() * 9 / 10);
        EXPECT_GT(picture->height(), window->height() * 9 / 10);
        dialog.EndDialog(IDOK);
    });
    Queue(L"click 10 5 5");
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// What is known of the object under the pointer, beside it over the main window; a second tip takes the first's place.
TEST_F(Dialogs, ATipShowsItsRowsInTwoColumnsBesideThePointer) {
    // Put back at the end, because the desktop installed here points to a window that is local to
    // this test.
    const Desktop before = TheDesktop();
    QWidget main;
    main.resize(800, 600);
    Desktop desktop = before;
    desktop.mainWindow = &main;
    InstallDesktop(desktop);
    main.show();
    {
        CTipWindow tip;
        // Without rows there is nothing to show, and Create says so by returning false.
        EXPECT_FALSE(tip.Create({}, {10, 10}));
        ASSERT_TRUE(tip.Create({{L"图层", L"WALL"}, {L"DXF类型", L"KYV_WALL"}}, {300, 200}));
        ASSERT_TRUE(tip.Create({{L"图层", L"WALL"}, {L"DXF类型", L"KYV_WALL"}}, {120, 80}));
        EXPECT_EQ(main.findChildren<QFrame*>("tip").size(), 1);
        const CRect place = tip.GetWindowRect();
        EXPECT_EQ(place.left, 120);
        EXPECT_EQ(place.top, 80);

        std::vector<std::pair<QString, Qt::Alignment>> cells;
        QList<QLabel*> labels = main.findChild<QFrame*>("tip")->findChildren<QLabel*>();
        // Sorted by height and then from the left, so the labels read row by row whatever order
        // they were made in.
        std::ranges::sort(labels, {}, [](const QLabel* label) { return std::pair(label->y(), label->x()); });
        for (const QLabel* label : labels)
            cells.emplace_back(label->text(), label->alignment() & Qt::AlignHorizontal_Mask);
        EXPECT_THAT(cells, testing::ElementsAre(std::pair(QString("图层"), Qt::AlignRight),
                                                std::pair(QString("WALL"), Qt::AlignLeft),
                                                std::pair(QString("DXF类型"), Qt::AlignRight),
                                                std::pair(QString("KYV_WALL"), Qt::AlignLeft)));
        // Framed in black over the tooltip's colour, both columns inside.
        const QImage picture = main.grab().toImage();
        // The tip's left edge is at 120, so this pixel lies on the frame; the next one, three
        // pixels in from the left and above the bottom, lies on the background.
        EXPECT_EQ(picture.pixel(120, 85) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(picture.pixel(123, int(place.bottom) - 3) & 0xFFFFFF, 0xFFFFE1u);
        // A label's geometry counts from the tip's corner, so the tip's own 120 is added to
        // compare it with the main window's coordinates.
        EXPECT_GE(place.right, labels.back()->geometry().right() + 120);
        tip.DestroyWindow();
        EXPECT_FALSE(tip.IsWindow());
    }
    EXPECT_TRUE(main.findChildren<QFrame*>("tip").empty());
    InstallDesktop(before);
}
