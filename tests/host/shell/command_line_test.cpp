// The transcript under the drawing keeps its newest lines, however many came while it was not shown.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <memory>

#include "host/shell/command_line.h"

namespace {

// QApplication keeps references to count and arguments, so they are static, and the platform must
// be set before it is constructed. Qt allows one application per process: an existing one is
// reused, and the one made here is never deleted.
QApplication& Application() {
    static int count = 1;
    static char name[] = "tests";
    static char* arguments[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return qApp ? *qApp : *new QApplication(count, arguments);
}

// The order of the fields matters: the application must exist before any widget, and the widget is
// destroyed before the line that made it.
struct Transcript {
    QApplication& application = Application();
    CommandLine line;
    std::unique_ptr<QWidget> widget{line.MakeWidget()};

    void Print(int from, int to) {
        for (int i = from; i < to; ++i)
            line.Print(Format(L"line %d\n", i));
    }
    const QTextDocument& Document() const { return *widget->findChild<QTextEdit*>()->document(); }
    QString First() const { return Document().firstBlock().text(); }
    QString Last() const { return Document().lastBlock().text(); }
};

TEST(Transcript, KeepsTheNewestTwoThousandLinesWhetherTheyCameAtOnceOrOneByOne) {
    Transcript shown;
    shown.Print(0, 5000);
    shown.line.Refresh();
    EXPECT_EQ(shown.Document().blockCount(), 2000);
    EXPECT_EQ(shown.First(), "line 3000");
    EXPECT_EQ(shown.Last(), "line 4999");

    // Without trimming, these 1000 refreshes would take the document from 2000 blocks to 3000,
    // past the bound of 2500.
    for (int i = 5000; i < 6000; ++i) {
        shown.Print(i, i + 1);
        shown.line.Refresh();
        ASSERT_GE(shown.Document().blockCount(), 2000);
        ASSERT_LT(shown.Document().blockCount(), 2500);
    }
    EXPECT_EQ(shown.Last(), "line 5999");
    EXPECT_EQ(shown.First(), QString("line %1").arg(6000 - shown.Document().blockCount()));
}

}  // namespace
