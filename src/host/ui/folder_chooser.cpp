// The chooser of one folder.
#include <QFileDialog>

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "host/ui/internal.h"

using namespace ui;

std::optional<CString> ChooseFolder(const CString& title, const CString& initialFolder) {
    auto* chooser = new QFileDialog(TopWindow(), ToQt(title));
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    const CString start = ResolvePath(initialFolder);
    if (FolderExists(start)) chooser->setDirectory(ToQt(start));

    std::optional<CString> folder;
    QObject::connect(chooser, &QFileDialog::fileSelected,
                     [&folder](const QString& path) { folder = AbsolutePath(FromQt(path)); });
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
    chooser->resize(chooser->sizeHint().expandedTo(QSize(640, 420)));
    chooser->show();
    QWidget* widget = chooser;
    PushWindow({chooser, Blocker::Question, answer});
    WaitForWindow([widget] { return !widget->isVisible(); });
    RemoveWindow(widget);
    Discard(widget);
    return folder;
}
