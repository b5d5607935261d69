#include "host/shell/program.h"
#include "host/shell/layer_panel.h"
#include "host/shell/plot_command.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryFile>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/shell/desktop_front_end.h"
#include "host/shell/fresh_parts.h"
#include "host/shell/main_window.h"
#include "host/shell/script_player.h"
#include "host/shell/start_window.h"
#include "host/ui/message_box.h"
#include "version.h"

namespace {

constexpr wchar_t kModuleFile[] = L"kyv_varnel.arx";
constexpr char kUsage[] =
    "Varnel draws Chinese building plans.\n"
    "\n"
    "  varnel [--home DIR] [DRAWING.dxf]                the desktop window\n"
    "  varnel [--home DIR] --script FILE [DRAWING.dxf]  play a script, with no display; - reads standard input\n"
    "  varnel --commands                                list the building commands\n"
    "  varnel --version | --help\n"
    "\n"
    "DIR holds the user's settings and libraries. docs/scripts.md describes scripts.\n";

// Ends the program before it has started properly.
struct StartError {
    ExitStatus status;
    std::string reason;
};

struct Arguments {
    enum class Action { Run, ListCommands, ShowVersion, ShowHelp };

    Action action = Action::Run;
    std::string home;
    std::string script;
    std::string drawing;
};

Arguments ParseArguments(const std::vector<std::string>& words) {
    const auto refuse = [](const std::string& reason) { throw StartError{kExitBadArguments, reason + "; see --help"}; };
    Arguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--home" || word == "--script") {
            if (i + 1 == words.size() || words[i + 1].empty()) refuse(word + " needs a value");
            (word == "--home" ? arguments.home : arguments.script) = words[++i];
        } else if (word == "--commands") {
            arguments.action = Arguments::Action::ListCommands;
        } else if (word == "--version") {
            arguments.action = Arguments::Action::ShowVersion;
        } else if (word == "--help") {
            arguments.action = Arguments::Action::ShowHelp;
        } else if (word.starts_with('-')) {
            refuse("unknown option " + word);
        } else if (!arguments.drawing.empty()) {
            refuse("more than one drawing: " + word);
        } else {
            arguments.drawing = word;
        }
    }
    return arguments;
}

// A script or a listing must have the home that it was asked for. The window starts on the shipped data whatever the
// home, and tells the user once, in the window, that settings will not be kept: the reason is given back for that.
CString PrepareHome(const Arguments& arguments) {
    const FileResult result = SetHomeDir(CString::FromUtf8(arguments.home));
    // What the toolkit remembers of its own, such as the file chooser's last folders, stays in the home too: shared
    // between homes, a folder that one visited could hang the chooser of another.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromUtf8(HomeDir().Utf8()));
    if (result) return {};
    const bool window = arguments.action == Arguments::Action::Run && arguments.script.empty();
    if (!arguments.home.empty() && !window) throw StartError{kExitBadArguments, result.error.Utf8()};
    std::cerr << "varnel: " << result.error.Utf8() << '\n';
    return result.error;
}

// Qt's application object, which gets none of our arguments.
class Toolkit {
public:
    enum class Display { Real, None };

    explicit Toolkit(Display display) {
        if (display == Display::None) KeepOffScreen();
        application_ = std::make_unique<QApplication>(count_, arguments_);
        // Read by now: gone at once, it is not left behind by a program that is killed.
        if (!screen_.fileName().isEmpty()) screen_.remove();
        QApplication::setApplicationName("Varnel");
        QApplication::setQuitOnLastWindowClosed(false);
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    // Standard error is kept for the reason of a failure, and pictures must not depend on the user's desktop.
    void KeepOffScreen() {
        qputenv("QT_QPA_PLATFORM", "offscreen" + ScreenAsLargeAsTheWindow());
        qputenv("QT_NO_GLIB", "1");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        qunsetenv("QT_IM_MODULE");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
        });
    }

    // Qt's screen off the display is smaller than the window, and a dialog that it centres, or a menu, would be pushed
    // inside that screen: left of the middle of a picture.
    QByteArray ScreenAsLargeAsTheWindow() {
        if (!screen_.open()) return {};
        screen_.write(QString(R"({"screens": [{"name": "offscreen", "width": %1, "height": %2}]})")
                          .arg(MainWindow::kWidth)
                          .arg(MainWindow::kHeight)
                          .toUtf8());
        screen_.flush();
        return ":configfile=" + screen_.fileName().toLocal8Bit();
    }

    QTemporaryFile screen_;  // read as the application starts
    int count_ = 1;
    char name_[sizeof "varnel"] = "varnel";
    char* arguments_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// The loaded module and the open drawings.
class Workspace {
public:
    Workspace() {
        BeginGatheringUnreadableFiles();
        RegisterHostCommands();
        RegisterPlotCommand();
        RegisterLayerPanelCommand();
        if (!acrxLoadModule(kModuleFile)) ReportFailure(Format(L"无法加载 %s", kModuleFile));
        ReadCommandAliases();
    }

    ~Workspace() {
        while (curDoc())
            acDocManagerPtr()->closeDocument(curDoc());
        acrxUnloadModules();
    }

    void OpenFirstDrawing(const std::string& path) {
        if (path.empty() || !OpenDrawing(CString::FromUtf8(path))) acDocManagerPtr()->newDocument();
    }

    // Once the program has started, the data files that it could not read are named together: on the command line,
    // and in the window in a box, which the command line repeats.
    static void TellUnreadableFiles(bool window) {
        const CString message = TakeUnreadableFilesMessage();
        if (message.IsEmpty()) return;
        if (window)
            AfxMessageBox(message, MB_ICONWARNING);
        else
            acutPrintf(L"\n%s", message);
    }
};

int ListCommands() {
    const Toolkit toolkit(Toolkit::Display::None);
    Workspace workspace;
    workspace.OpenFirstDrawing({});
    if (!acrxIsModuleLoaded(kModuleFile)) throw StartError{kExitFailure, "cannot load " + CString(kModuleFile).Utf8()};
    for (const auto& command : acedRegCmds().commands()) {
        if (command.group != kHostCommandGroup) std::cout << command.name.Utf8() << '\n';
    }
    for (const CString& name : FunctionCommandNames()) {
        if (!acedRegCmds().lookupCmd(name)) std::cout << name.Utf8() << '\n';
    }
    return kExitSuccess;
}

// `firstStart`: the home was made for this start, and nothing else uses it.
int PlayScript(const Arguments& arguments, bool firstStart) {
    const bool fromInput = arguments.script == "-";
    std::vector<ScriptPart> parts(1);
    if (!fromInput) {
        const CString path = CString::FromUtf8(arguments.script);
        std::ifstream file;
        if (!FolderExists(path)) file.open(NativePath(path), std::ios::binary);
        if (!file.is_open()) throw StartError{kExitBadArguments, "cannot read the script " + arguments.script};
        std::ostringstream text;
        text << file.rdbuf();
        parts = SplitAtFresh(text.str());
    }
    std::istringstream part(parts[0].text);
    const Toolkit toolkit(Toolkit::Display::None);
    ScriptPlayer player(fromInput ? std::cin : part, fromInput ? "<stdin>" : arguments.script);
    // A home made for this start is put back before each part, so the start that read it serves them all. Any other
    // home is read by each part's own start, which then finds what the earlier parts saved, as a new start would.
    PartsPlayed played = firstStart ? PartsPlayed{0, 0} : PlayPartsInCopies(parts.size(), false);
    // This process has only handed out the parts: what its end would do, each copy's end has done.
    if (!played.part) std::_Exit(played.status);
    Workspace workspace;
    workspace.OpenFirstDrawing(arguments.drawing);
    Workspace::TellUnreadableFiles(false);
    if (firstStart) played = PlayPartsInCopies(parts.size(), true);
    if (!played.part) std::_Exit(played.status);
    part.str(parts[*played.part].text);
    part.clear();
    player.CountLinesFrom(parts[*played.part].linesBefore);
    RunEditor();
    return player.HasFailed() ? kExitFailure : kExitSuccess;
}

int RunWindow(const Arguments& arguments, const CString& homeProblem) {
    if (!arguments.drawing.empty() && !FileExists(CString::FromUtf8(arguments.drawing))) {
        throw StartError{kExitFailure, "cannot find the drawing " + arguments.drawing};
    }
    if (std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, qEnvironmentVariableIsEmpty)) {
        throw StartError{kExitFailure, "there is no display; try: ./run --script examples/apartment.scr"};
    }
    const Toolkit toolkit(Toolkit::Display::Real);
    DesktopFrontEnd desktop;
    Workspace workspace;
    desktop.Show();
    workspace.OpenFirstDrawing(arguments.drawing);
    if (!homeProblem.IsEmpty()) AfxMessageBox(homeProblem, MB_ICONWARNING);
    Workspace::TellUnreadableFiles(true);
    // A drawing named on the command line is what the user came for.
    if (arguments.drawing.empty()) OfferStartWindow();
    RunEditor();
    return kExitSuccess;
}

int Run(const Arguments& arguments) {
    if (arguments.action == Arguments::Action::ShowHelp) {
        std::cout << kUsage;
        return kExitSuccess;
    }
    if (arguments.action == Arguments::Action::ShowVersion) {
        std::cout << "Varnel " << kVarnelVersion << '\n';
        return kExitSuccess;
    }
    std::error_code error;
    const std::filesystem::path home = NativePath(CString::FromUtf8(arguments.home));
    const bool firstStart =
        !arguments.home.empty() && (!std::filesystem::exists(home, error) || std::filesystem::is_empty(home, error));
    const CString homeProblem = PrepareHome(arguments);
    if (arguments.action == Arguments::Action::ListCommands) return ListCommands();
    return arguments.script.empty() ? RunWindow(arguments, homeProblem) : PlayScript(arguments, firstStart);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    // A file that grows beyond the user's size limit fails to save, with a message, instead of ending the program and
    // losing the open drawings.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(ParseArguments({argv + 1, argv + argc}));
    } catch (const StartError& error) {
        std::cerr << "varnel: " << error.reason << '\n';
        return error.status;
    } catch (const std::exception& error) {
        std::cerr << "varnel: " << error.what() << '\n';
        return kExitFailure;
    }
}
