// The program's window: menus, drawing tabs, the drawing view, the command line and the status bar.
// It is a QMainWindow, which the package reaches as ui::TheDesktop().mainWindow to dock its screen menu.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/editor/front_end.h"
#include "host/shell/command_line.h"
#include "host/shell/layer_panel.h"

class AcApDocument;
class QAction;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QMainWindow;
class QMenu;
class QTabBar;
class QToolBar;

// The help page of every command that can be run, by its group in the screen menu, in Markdown.
CString CommandsPage();

class MainWindow {
public:
    static constexpr int kWidth = 1400;
    static constexpr int kHeight = 900;

    // Its contents are built when it is first shown or laid out, which most scripts never need.
    MainWindow();
    ~MainWindow();

    QWidget* Widget() const;
    // Null until the window is built.
    // Built first when a script asks for it before anything was shown.
    QWidget* DrawingView();
    void ShowOnDesktop();
    // Brings everything up to date for a picture, without showing the window.
    void LayOutUnseen();

    void Print(const CString& text) { commandLine_.Print(text); }
    void FocusDrawing();
    // Follows the editor's state, and asks for a repaint.
    void Refresh();
    void PaintNow();
    // The drawing's scale and unit in the status bar, cheap enough for every wait: a dialog's 应用 may change them
    // while nothing else is repainted.
    void RefreshDocStatus();
    // The current drawing, once it has a file, heads the recent drawings.
    void NoteCurrentDrawing();

    // A dialog goes to the right of the drawing; a wide, flat one goes above it.
    void PlaceBesideDrawing(QWidget* dialog);
    // The drawing fills its whole area whatever lies over it: this is the part of it that the windows lying over its
    // sides leave uncovered, in the pixels of the drawing area that the editor knows.
    AreaRect UncoveredArea();

    // What a menu, a tab or the close box asked for waits until the running command is cancelled. Call this before
    // each wait: true means that it has taken a step, and that the editor must go on first.
    bool AdvanceRequest();

private:
    void Build();
    // Lays out the window and the dialogs beside the drawing without showing them, as a script's window stays.
    void LayOutHiddenWindow();
    QWidget* BuildTabs();
    void BuildMenus();
    void BuildFileMenu(QMenu& menu);
    void FillRecentMenu(QMenu& recent);
    void BuildEditMenu(QMenu& menu);
    void BuildViewMenu(QMenu& menu);
    void BuildHelpMenu(QMenu& menu);
    // What a menu entry does to run the command line.
    std::function<void()> Runs(const CString& line);
    void BuildStatusBar();
    void RefreshTabs();
    void RefreshLayoutTabs();
    void RefreshStatusBar();
    void RefreshMenuToolbars();
    void Request(std::function<void()> action);
    void RequestCommand(const CString& line);
    void RequestDocument(int tab, const CString& line);

    CommandLine commandLine_;
    std::unique_ptr<QMainWindow> window_;
    QWidget* view_ = nullptr;
    QTabBar* tabs_ = nullptr;
    std::unique_ptr<LayerPanel> layers_;  // beside the drawing
    QTabBar* layoutTabs_ = nullptr;       // below the drawing: the model and the layouts
    QLabel* coordinates_ = nullptr;
    QLabel* docStatus_ = nullptr;  // the drawing's scale and unit
    QProgressBar* meter_ = nullptr;
    QAction* ortho_ = nullptr;
    QAction* snap_ = nullptr;
    std::vector<QToolBar*> menuToolbars_;  // one for each loaded menu group
    QHBoxLayout* toolbarRow_ = nullptr;    // beside the drawings' tabs
    std::uint64_t menuRevision_ = 0;
    std::function<void()> request_;
    CString lastDrawing_;  // the last one noted among the recent drawings
    int escapesLeft_ = 0;
};
