// The windows that ask one thing and wait: message boxes, file choosers and pop-up menus; and help pages.
#include <QAbstractButton>
#include <QCursor>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeView>

#include "host/base/path.h"
#include "host/base/settings.h"
#include "host/ui/choosers.h"
#include "host/ui/desktop.h"
#include "host/ui/internal.h"
#include "host/ui/menu.h"

using namespace ui;

namespace {

using Words = std::vector<CString>;

// A style packs several choices into one number: the low four bits pick the buttons, the next four
// the icon, and MB_DEFBUTTON2 is tested by itself. From 0x24, for example, ChoicesOf sees 0x04 and
// IconOf sees 0x20.
constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0xF0;

// One button of a message box: result is what MessageBox returns for it, word is what a scripted
// answer calls it, and caption is what the user sees, with & before the shortcut letter.
struct Choice {
    int result;
    const wchar_t* word;
    const wchar_t* caption;
    QMessageBox::ButtonRole role;
};
constexpr Choice kOk{IDOK, L"ok", L"确定", QMessageBox::AcceptRole};
constexpr Choice kCancel{IDCANCEL, L"cancel", L"取消", QMessageBox::RejectRole};
constexpr Choice kYes{IDYES, L"yes", L"是(&Y)", QMessageBox::YesRole};
constexpr Choice kNo{IDNO, L"no", L"否(&N)", QMessageBox::NoRole};

// The last one is what Esc and the end of the input answer.
std::vector<Choice> ChoicesOf(int style) {
    switch (style & kButtonsMask) {
        case MB_OKCANCEL:
            return {kOk, kCancel};
        case MB_YESNOCANCEL:
            return {kYes, kNo, kCancel};
        case MB_YESNO:
            return {kYes, kNo};
        // A button set not listed above also ends here, so the list is never empty and MessageBox
        // may take its last entry.
        default:
            return {kOk};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & kIconMask) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Waits until the shown window has gone from the screen. It is deleted later.
void Await(OpenWindow window) {
    // Kept apart because window is moved away on the next line, while the widget is needed to the
    // end.
    QWidget* widget = window.widget;
    PushWindow(std::move(window));
    WaitForWindow([widget] { return !widget->isVisible(); });
    // The answer callbacks hold references to their caller's locals, so the window has to be off
    // the list before Await returns.
    RemoveWindow(widget);
    Discard(widget);
}

// The words must not be empty, as the first is read unchecked. The text in asked tells the
// script's author which question was waiting.
void ExpectDirective(const Words& words, const CString& name, const CString& asked) {
    if (words.front() != name) FailDirective(L"unanswered question: " + asked);
}

// Turns a "name|patterns|name|patterns" string into Qt's filters. "DWG files (*.dwg)|*.DWG;*.DXF"
// gives the patterns "*.dwg *.dxf"; the first is dropped, the name loses its bracket, and the
// result is "DXF files (*.dxf)".
QStringList NameFilters(const CString& filter) {
    const Words parts = filter.Tokens(L"|");
    QStringList filters;
    // Steps by pairs; a last part without a partner is skipped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = ToQt(parts[i + 1]).toLower().replace(';', ' ').replace("*.*", "*");
        QString name = ToQt(parts[i]).section('(', 0, 0).trimmed();
        // DWG cannot be read: a filter for drawings offers the DXF files that open, and is named for them.
        const QRegularExpression dwg("(^| )\\*\\.dwg(?= |$)");
        if (patterns.contains(dwg)) {
            // If *.dxf is already offered, the drawing pattern just goes. Otherwise it is swapped
            // in place with the space before it kept, so "*.txt *.dwg" becomes "*.txt *.dxf".
            patterns.replace(dwg, patterns.contains("*.dxf") ? "" : "\\1*.dxf");
            name.replace(QRegularExpression("\\bDWG\\b"), "DXF").replace(QRegularExpression("\\bdwg\\b"), "dxf");
        }
        patterns = patterns.simplified();
        filters << name + " (" + patterns + ")";
    }
    return filters;
}

// A request without a default extension leaves a bare "." here, and the path comes back unchanged.
// A default of dwg is replaced by DrawingExtension(), so a drawing is saved under the extension
// the program writes.
CString WithDefaultExtension(const CString& path, const FileRequest& request) {
    const CString extension = L"." + request.defaultExtension.Trimmed(L"*.");
    if (extension == L"." || !TakesDefaultExtension(path)) return path;
    return path + (extension.EqualsNoCase(L".dwg") ? DrawingExtension() : extension);
}

constexpr wchar_t kFilesKey[] = L"Varnel\\Files";
constexpr wchar_t kLastFolder[] = L"lastFolder";

// A request that names no folder, as for a drawing never saved, starts where the user last chose a file.
CString StartPath(const FileRequest& request) {
    CString folder;
    // The order matters: ReadSetting fills folder before FolderExists tests it. A remembered
    // folder that has since gone is passed over, and the request's own path is resolved instead.
    const bool known = PathFolder(request.initialPath).IsEmpty() && ReadSetting(kFilesKey, kLastFolder, folder) &&
                       FolderExists(folder);
    return ResolvePath(known ? JoinPath(folder, request.initialPath) : request.initialPath);
}

// Serves all three choosers; only the mode tells saving from opening. The result is empty when the
// user cancels.
Words AskForFiles(const FileRequest& request, QFileDialog::FileMode mode) {
    const bool saving = mode == QFileDialog::AnyFile;
    auto* chooser = new QFileDialog(TopWindow(), ToQt(request.title));
    // ShowWholeColumns works on the widgets and model of Qt's own dialog, which a native one would
    // not have.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setFileMode(mode);
    chooser->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser->setNameFilters(NameFilters(request.filter));
    // A made-up file name goes through WithDefaultExtension, so that the chooser and scripted
    // answers follow the same rule for drawings.
    chooser->setDefaultSuffix(ToQt(PathExtension(WithDefaultExtension(L"name", request))));
    const CString start = StartPath(request);
    if (FolderExists(start))
        chooser->setDirectory(ToQt(start));
    else
        chooser->selectFile(ToQt(start));

    Words paths;
    QObject::connect(chooser, &QFileDialog::filesSelected, [&paths](const QStringList& files) {
        for (const QString& file : files)
            paths.push_back(FromQt(file));
    });
    const auto answer = [&](const Words& words) {
        ExpectDirective(words, L"file", L"a file chooser is open");
        // Scripted names do not pass through the chooser, so a name to save gets its default
        // extension here. A directive without names leaves paths empty, which counts as a cancel.
        for (std::size_t i = 1; i < words.size(); ++i)
            paths.push_back(AbsolutePath(saving ? WithDefaultExtension(words[i], request) : words[i]));
        chooser->hide();
    };
    chooser->setModal(true);
    ShowWholeColumns(*chooser);
    chooser->show();
    Await({chooser, Blocker::Question, answer});
    // A cancelled chooser leaves the remembered folder as it was. StartPath reads this value the
    // next time.
    if (!paths.empty()) WriteSetting(kFilesKey, kLastFolder, PathFolder(AbsolutePath(paths.front())));
    return paths;
}

std::optional<CString> First(const Words& paths) {
    return paths.empty() ? std::nullopt : std::optional(paths.front());
}

// Calls itself for each submenu. The id stored as an action's data is what TrackPopupMenu returns
// and what FindAction can match.
void FillMenu(QMenu& menu, const std::vector<CMenu::Entry>& entries) {
    for (const CMenu::Entry& entry : entries) {
        if (entry.text.IsEmpty()) {
            menu.addSeparator();
        } else if (!entry.children.empty()) {
            FillMenu(*menu.addMenu(Caption(entry.text)), entry.children);
        } else {
            QAction* action = menu.addAction(Caption(entry.text));
            action->setData(entry.id);
            action->setEnabled(entry.enabled);
            // Only ticked entries are checkable; the others show no empty box.
            action->setCheckable(entry.checked);
            action->setChecked(entry.checked);
        }
    }
}

// By its text, with or without the mnemonic's "&", or by its id.
QAction* FindAction(const QMenu& menu, const CString& name) {
    // The search reaches into submenus too, since their actions are descendants of the top menu.
    // The first match decides: if it is disabled, the script fails even if a later entry has the
    // same text.
    for (QAction* action : menu.findChildren<QAction*>()) {
        const bool named =
            action->text().remove('&') == ToQt(name).remove('&') || action->data().toString() == ToQt(name);
        if (named && action->isEnabled()) return action;
        if (named) FailDirective(L"the menu entry is disabled: " + name);
    }
    // FailDirective must not return, as there is no action to give back.
    FailDirective(L"no such menu entry: " + name);
}

// The chooser's file model writes dates in the system's locale; an architect reads them the Chinese way.
class ChineseDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the displayed text of the date column; other roles and columns, and a source
    // that is not a file system model, pass through. The index is mapped first because
    // lastModified takes one of the source model.
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kDateColumn = 3;
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return QLocale(QLocale::Chinese, QLocale::China)
            .toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }
};

}  // namespace

namespace ui {

// Wide enough for the size, kind and date of a file, written the Chinese way.
void ShowWholeColumns(QFileDialog& chooser) {
    // Comes before the header is adjusted, because it changes the model that the list shows. The
    // chooser is the proxy's parent and deletes it.
    chooser.setProxyModel(new ChineseDates(&chooser));
    constexpr QSize kRoom(860, 500);
    chooser.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // Each side only grows: a hint of 700 by 550 becomes 860 by 550.
    chooser.resize(chooser.sizeHint().expandedTo(kRoom));
    if (auto* list = chooser.findChild<QTreeView*>("treeView")) {
        constexpr int kNameWidth = 320;
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all columns, which would otherwise overrule it. A column sized
        // to its contents ignores resizeSection, so the name column has to be Interactive for its
        // width to hold.
        list->header()->setSectionResizeMode(0, QHeaderView::Interactive);
        list->header()->resizeSection(0, kNameWidth);
    }
}

}  // namespace ui

// Shows the box and waits for a button. The text goes to reportBox in any case, even when no
// window follows.
int MessageBox(const CString& text, const CString& caption, int style) {
    const std::vector<Choice> choices = ChoicesOf(style);
    if (TheDesktop().reportBox) TheDesktop().reportBox(text);
    // With one button there is nothing to decide, so a script needs no directive for it. Questions
    // with more buttons still wait for an "answer" line.
    if (TheDesktop().scripted && choices.size() == 1) return IDOK;

    auto* box = new QMessageBox(IconOf(style), caption.IsEmpty() ? "Varnel" : ToQt(caption), ToQt(text),
                                QMessageBox::NoButton, TopWindow());
    // Qt would otherwise guess the format, and a text with tags in it would lose them.
    box->setTextFormat(Qt::PlainText);
    // Runs parallel to choices: buttons[i] stands for choices[i], both for scripted answers and
    // for the result.
    std::vector<QPushButton*> buttons;
    for (const Choice& choice : choices)
        buttons.push_back(box->addButton(ToQt(choice.caption), choice.role));
    // MB_DEFBUTTON2 counts only if there is a second button: with MB_YESNO it makes No the
    // default, with a lone OK it is ignored.
    box->setDefaultButton(buttons[(style & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0]);
    box->setEscapeButton(buttons.back());

    const auto answer = [&](const Words& words) {
        ExpectDirective(words, L"answer", text);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (words.size() == 2 && words[1].EqualsNoCase(choices[i].word)) return buttons[i]->click();
        }
        FailDirective(L"the question has no such answer: " + text);
    };
    box->setModal(true);
    box->show();
    Await({box, Blocker::Question, answer});
    // The box can still be asked here because Await only schedules its deletion.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (buttons[i] == box->clickedButton()) return choices[i].result;
    }
    // Reached when the box went away without a click; it then counts as the Esc answer.
    return choices.back().result;
}

int AfxMessageBox(const CString& text, int style) {
    return MessageBox(text, {}, style);
}

// Pages are UTF-8 markdown files in the shared help folder. A topic without one gets a message
// instead of an empty page.
void ShowHelp(const CString& topic) {
    QFile file(SharedFile("help/" + ToQt(PathFileName(topic)) + ".md"));
    if (!file.open(QFile::ReadOnly)) {
        AfxMessageBox(Format(L"没有“%s”的帮助页面。", topic), MB_ICONINFORMATION);
        return;
    }
    ShowPage(topic, FromQt(QString::fromUtf8(file.readAll())));
}

void ShowPage(const CString& caption, const CString& markdown) {
    constexpr int kPageId = 100;
    // A local class cannot use the function's parameters, so the text travels in a field.
    struct PageDialog : CDialog {
        using CDialog::CDialog;
        void OnInitDialog() override {
            auto* browser = new QTextBrowser;
            browser->setMarkdown(markdown);
            FillSlot(*Item(kPageId).GetPeer(), browser);
        }
        QString markdown;
    };
    PageDialog dialog(
        {kNoId, caption, Column{Slot{kPageId, 560, 420}, Buttons{Button{IDCANCEL, L"关闭"}}}, kResizable});
    // Has to be set before DoModal, as OnInitDialog reads it while the window is being set up.
    dialog.markdown = ToQt(markdown);
    dialog.DoModal();
}

std::optional<CString> ChooseFileToOpen(const FileRequest& request) {
    return First(AskForFiles(request, QFileDialog::ExistingFile));
}

std::optional<CString> ChooseFileToSave(const FileRequest& request) {
    return First(AskForFiles(request, QFileDialog::AnyFile));
}

std::vector<CString> ChooseFilesToOpen(const FileRequest& request) {
    return AskForFiles(request, QFileDialog::ExistingFiles);
}

void CMenu::AppendMenu(int id, const CString& text, bool enabled, bool checked) {
    entries_.push_back({id, text, enabled, checked});
}

// An entry with empty text is what FillMenu shows as a separator.
void CMenu::AppendSeparator() {
    entries_.emplace_back();
}

// Copies the entries, so what is appended to the other menu afterwards does not appear here.
void CMenu::AppendSubMenu(const CString& text, const CMenu& menu) {
    entries_.push_back({.text = text, .children = menu.entries_});
}

// Gives the id of the chosen entry, or 0 if the menu was dismissed.
int CMenu::TrackPopupMenu() const {
    auto* menu = new QMenu(TopWindow());
    FillMenu(*menu, entries_);
    int chosen = 0;
    QObject::connect(menu, &QMenu::triggered, [&chosen](QAction* action) { chosen = action->data().toInt(); });
    const auto answer = [&](const Words& words) {
        ExpectDirective(words, L"menu", L"a menu is open");
        // Only the last word names the entry, so a script may write the path of submenus before
        // it. The bare directive closes the menu without a choice.
        if (words.size() > 1) FindAction(*menu, words.back())->trigger();
        menu->hide();
    };
    menu->popup(QCursor::pos());
    Await({menu, Blocker::Menu, answer});
    return chosen;
}
