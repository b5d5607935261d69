/*
 * Offers the recent files in a modal window and carries out the choice only after that window has
 * closed. Double clicks, buttons and Enter each make a function of what was chosen; Choose stores
 * it and ends the dialog with IDOK. OfferStartWindow then calls it, so that opening a drawing does
 * not run inside the dialog's own event handler.
 */
#include "host/shell/start_window.h"

#include <functional>

#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "host/shell/recent_drawings.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"
#include "host/ui/window_settings.h"

namespace {

enum Control { kDrawings = 101, kProjects, kNewDrawing, kOpenDrawing };
constexpr int kRowsShown = 8;   // as many as the lists keep
constexpr int kListWidth = 36;  // digits

ui::Template StartTemplate() {
    using namespace ui;
    const auto recent = [](int id, const CString& title, const CString& kind) {
        return Group(title, List{id}.Columns({kind, L"文件夹"}).Lines(kRowsShown).Width(kListWidth));
    };
    return {kNoId, L"开始",
            Column{Row{recent(kDrawings, L"最近的图形", L"图形"), recent(kProjects, L"最近的工程", L"工程")},
                   L"双击一项即可打开它。",
                   Row{Button{kNewDrawing, L"新建图形"}, Button{kOpenDrawing, L"打开图形..."}, Stretch{},
                       Button{IDCANCEL, L"关闭"}}}};
}

// A row of a list: the file's name, then its folder.
CString EntryOf(const CString& path) {
    // The tab parts the two columns that StartTemplate sets up.
    return PathFileName(path) + L"\t" + PathFolder(path);
}

class StartWindow : public CDialog {
public:
    StartWindow(std::vector<CString> drawings, std::vector<CString> projects)
        : CDialog(StartTemplate()), drawings_(std::move(drawings)), projects_(std::move(projects)) {
        OnDoubleClick(kDrawings, [this] { Choose(OpenChosenDrawing(GetCurSel(kDrawings))); });
        OnDoubleClick(kProjects, [this] { Choose(OpenChosenProject(GetCurSel(kProjects))); });
        // This action does nothing but is not null, so Choose accepts it and closes the window;
        // the drawing already open serves as the new one.
        OnClick(kNewDrawing, [this] { Choose([] {}); });
        OnClick(kOpenDrawing, [this] { Choose([] { QueueInput(L".OPEN\n"); }); });
    }

    // What the user chose, carried out once the window has gone; empty when it was closed.
    std::function<void()> chosen;

protected:
    // Rows are added in the order of the vectors, because a row's number is later used as the
    // index into them.
    void OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const CString& path : drawings_)
            ListBox(kDrawings).AddString(EntryOf(path));
        for (const CString& path : projects_)
            ListBox(kProjects).AddString(EntryOf(path));
    }

    // Enter opens the entry chosen in the list that has the keyboard.
    void OnEnter() override {
        if (Item(kDrawings).HasFocus()) Choose(OpenChosenDrawing(GetCurSel(kDrawings)));
        if (Item(kProjects).HasFocus()) Choose(OpenChosenProject(GetCurSel(kProjects)));
    }

private:
    // A null action, from a list without a valid choice, leaves the window open.
    void Choose(std::function<void()> action) {
        if (!action) return;
        chosen = std::move(action);
        EndDialog(IDOK);
    }

    std::function<void()> OpenChosenDrawing(int index) const {
        if (index < 0 || index >= std::ssize(drawings_)) return {};
        return [path = drawings_[index]] { OpenInPlaceOfTheFirst(path); };
    }

    std::function<void()> OpenChosenProject(int index) const {
        // The function that opens projects may be unset; choosing a project then has no effect.
        if (index < 0 || index >= std::ssize(projects_) || !g_openRecentProject) return {};
        return [index] { g_openRecentProject(index); };
    }

    // The empty drawing that the program started with gives way to the chosen one.
    static void OpenInPlaceOfTheFirst(const CString& path) {
        AcApDocument* first = curDoc();
        // Judged before OpenDrawing, which can make another document the current one.
        const bool untouched = first && !first->isTitled() && !first->isModified() &&
                               first->database()->entities(first->database()->modelSpaceId()).empty();
        // Closing waits until the chosen drawing has opened, so a failure leaves the first one in
        // place. If the first is still current, no other document has taken over and it must stay.
        if (!OpenDrawing(path) || !untouched || curDoc() == first) return;
        acDocManagerPtr()->closeDocument(first);
    }

    std::vector<CString> drawings_;
    std::vector<CString> projects_;
};

}  // namespace

void OfferStartWindow() {
    if (!g_bShowStartDlg) return;
    StartWindow window(RecentDrawings(), g_recentProjects ? g_recentProjects() : std::vector<CString>{});
    if (window.DoModal() == IDOK && window.chosen) window.chosen();
}
