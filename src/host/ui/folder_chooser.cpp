// The chooser of one folder.
#include <QDir>
#include <QFileDialog>

#include "host/base/path.h"
#include "host/db/database.h"
#include "host/ui/choosers.h"
#include "host/ui/internal.h"

using namespace ui;

namespace {

// Without a folder of its own the chooser starts beside the drawing, or in the user's home for one never saved.
CString StartFolder(const CString& initialFolder) {
    // A folder that was asked for is returned even if it does not exist; the caller tests it
    // before use.
    if (!initialFolder.IsEmpty()) return ResolvePath(initialFolder);
    const AcDbDatabase* drawing = acdbCurDwg();
    const CString folder = drawing ? PathFolder(drawing->fileName()) : CString();
    return !folder.IsEmpty() && FolderExists(folder) ? folder : FromQt(QDir::homePath());
}

}  // namespace

std::optional<CString> ChooseFolder(const CString& title, const CString& initialFolder) {
    auto* chooser = new QFileDialog(TopWindow(), ToQt(title));
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    ShowWholeColumns(*chooser);
    const CString start = StartFolder(initialFolder);
    if (FolderExists(start)) chooser->setDirectory(ToQt(start));

    // Both lambdas write here by reference, so the function must not return while the chooser can
    // still be answered.
    std::optional<CString> folder;
    QObject::connect(chooser, &QFileDialog::fileSelected,
                     [&folder](const QString& path) { folder = AbsolutePath(FromQt(path)); });
    // Drive passes directives other than :key and :fields here while the chooser blocks. With
    // words {"folder", "/tmp/a"} an existing /tmp/a is chosen; a lone "folder" closes with an
    // empty result. A throw comes before the hide, so the question stays open.
    const auto answer = [&](const std::vector<CString>& words) {
        if (words.front() != L"folder") FailDirective(L"unanswered question: a folder chooser is open");
        if (words.size() > 2) FailDirective(L":folder takes one folder");
        if (words.size() == 2) {
            const CString path = AbsolutePath(words[1]);
            if (!FolderExists(path)) FailDirective(L"no such folder: " + words[1]);
            folder = path;
        }
        chooser->hide();
    };
    chooser->setModal(true);
    chooser->show();
    QWidget* widget = chooser;
    PushWindow({chooser, Blocker::Question, answer});
    // Accepting, cancelling and a scripted answer all hide the widget, so its visibility alone
    // ends the wait.
    WaitForWindow([widget] { return !widget->isVisible(); });
    // Taken off the stack first, so that no entry there refers to a discarded widget.
    RemoveWindow(widget);
    Discard(widget);
    return folder;
}
