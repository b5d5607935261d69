/*
 * Runs a test body in a forked child with its own folder, home and Qt application, and feeds
 * command lines to the editor. The player is the editor's front end: WaitForEvent plays one line
 * at a time from the current source, then sends Esc until nothing is left open. Lines played and
 * text printed go to files in the folder, and the parent shows their tails when the child fails.
 * The remaining functions list commands and controls and compare dumps.
 */
#include "program/bench.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <clocale>
#include <fstream>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "host/editor/modules.h"
#include "host/editor/reader.h"
#include "host/shell/script_player.h"
#include "host/ui/internal.h"
#include "support/script.h"

namespace {

constexpr unsigned kSecondsForOneLine = 60;
constexpr int kMostEscapes = 20;
constexpr wchar_t kPlanFile[] = L"plan.dxf";
constexpr wchar_t kApartmentFile[] = L"apartment.dxf";

// Two rooms with doors, a window and a column; beside them a bowed wall, a curtain wall and loose curves.
constexpr const wchar_t* kPlanCommands[] = {L"TWALL|0,0|6000,0|6000,4000|0,4000|C|",
                                            L"TWALL|3000,0|3000,4000||",
                                            L"TWALL|0,4000|A|0,0|-1400,2000|L|",
                                            L"TCURTAINWALL|6000,4000|6000,6000|:click 1|",
                                            L"TOPENING|1500,0|3000,2000|:click 32843|4500,4000|",
                                            L"TINSCOLU|6000,0|",
                                            L"LINE|0,6000|6000,6000||",
                                            L"PLINE|3000,6000|3000,7000|4500,7000|C|",
                                            L"CIRCLE|0,7000|1000|",
                                            L"TUPDSPACE|-1000,-1000|8000,5000||7000,2000|"};

// A command prompt alone is not enough: queued input or a blocking window would still take the
// next line.
bool IsIdle() {
    return IsAtCommandPrompt() && !IsCommandActive() && !HasPendingInput() &&
           ui::CurrentBlocker() == ui::Blocker::Nothing;
}

bool IsDialogOpen() {
    return std::ranges::any_of(ui::WindowStack(), [](const auto& window) { return window.widget->isVisible(); });
}

class BenchPlayer : public Bench, public ScriptPlayer {
public:
    BenchPlayer() : ScriptPlayer(std::cin, "bench") {}

    using Bench::Play;

    // Each call starts its own count of escapes. The front end is set again after the editor
    // returns, so this player stays in place between calls.
    void Play(const LineSource& source) override {
        source_ = source;
        escapes_ = 0;
        SetFrontEnd(this);
        RunEditor();
        SetFrontEnd(this);
    }

    void OpenEmptyDrawing() override {
        CloseDrawings();
        acDocManagerPtr()->newDocument();
    }

    // The plan is drawn once in a folder and read from its file after that.
    void OpenPlan() override {
        if (!FileExists(kPlanFile)) DrawPlan();
        Open(kPlanFile);
    }

    void OpenApartment() override {
        if (!FileExists(kApartmentFile)) {
            OpenEmptyDrawing();
            // Play splits at bars, so the script's lines are joined with them. The script has to
            // save the drawing itself, since nothing here does so before it is opened.
            Play(Join(CString::FromUtf8(ReadFile(SourcePath("examples/apartment.scr"))).Split(L'\n'), L"|"));
        }
        Open(kApartmentFile);
    }

    CString Prompt() const override { return UnfinishedLine(); }

    bool WaitForEvent() override {
        // Each line replaces the alarm of the one before. A line that hangs lets it expire, which
        // ends the child by a signal that the parent reports.
        alarm(kSecondsForOneLine);
        const std::optional<CString> line = NextLine();
        if (!line) return false;
        // Written and flushed before the line is played, so that the file names the line even if
        // it kills the process.
        played_ << line->Utf8() << std::endl;
        try {
            PlayLine(*line);
        } catch (const ui::DriveError&) {
            // A line that the dialogs refuse is noted in the file but does not fail the test.
            played_ << "; refused" << std::endl;
        }
        HandleEvents(false);
        return true;
    }

    void Print(const CString& text) override {
        WindowFrontEnd::Print(text);
        transcript_ << text.Utf8() << std::flush;
    }

    // Only exceptions fail the test; other kinds of failure are passed over.
    void Failed(EditorFailure kind, const CString& reason) override {
        if (kind == EditorFailure::Exception) ADD_FAILURE() << CurrentCommandName().Utf8() << ": " << reason.Utf8();
    }

private:
    static void CloseDrawings() {
        while (curDoc())
            acDocManagerPtr()->closeDocument(curDoc());
    }

    static void Open(const CString& file) {
        CloseDrawings();
        if (!OpenDrawing(file)) throw std::runtime_error(file.Utf8() + " does not open");
    }

    void DrawPlan() {
        OpenEmptyDrawing();
        for (const wchar_t* lines : kPlanCommands)
            Play(lines);
        Play(Format(L"SAVEAS|:file %s|", kPlanFile));
    }

    std::optional<CString> NextLine() {
        if (source_) {
            if (auto line = source_()) return line;
            source_ = nullptr;
        }
        // At least one Esc is sent after the source runs out, even if the editor is already idle.
        // The end comes when it is idle with no window showing.
        if (escapes_ > 0 && IsIdle() && !IsDialogOpen()) return {};
        if (++escapes_ > kMostEscapes) {
            ADD_FAILURE() << "Esc does not end " << CurrentCommandName().Utf8() << " at " << Prompt().Utf8();
            return {};
        }
        // Idle but not finished means that a window which blocks nothing is still open; Esc has
        // had its turn, so it is closed instead.
        if (escapes_ > 1 && IsIdle()) return L":close";
        // A dialog that asks whether to keep its changes stays open when the question is cancelled.
        const bool declines = ui::CurrentBlocker() == ui::Blocker::Question && escapes_ % 3 == 0;
        return declines ? L":answer no" : L":esc";
    }

    LineSource source_;
    int escapes_ = 0;
    // Both files open in the current directory, so the player must be made after the child has
    // moved to its folder.
    std::ofstream played_{"played.scr"};
    std::ofstream transcript_{"transcript.txt"};
};

// A child inherits the results of its test so far: only the failures after `firstPart` are its own.
bool FailedSince(int firstPart) {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int part = firstPart; part < result.total_part_count(); ++part)
        if (result.GetTestPartResult(part).failed()) return true;
    return false;
}

[[noreturn]] void RunChild(const TempDir& folder, const std::function<void(Bench&)>& body) {
    // Counted first, so that failures copied from the parent by the fork are not taken for the
    // child's.
    const int firstPart = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    std::filesystem::current_path(folder.Path());
    // Qt picks its platform when the application is constructed, so this has to be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    EXPECT_TRUE(SetHomeDir(CString::FromUtf8(folder / "home")));
    // QApplication keeps a reference to the count, which therefore has to outlive it.
    int argumentCount = 0;
    const QApplication application(argumentCount, nullptr);
    // On Unix the QApplication constructor takes the locale from the environment, which may bring
    // a decimal comma, so the numeric part is put back afterwards.
    std::setlocale(LC_NUMERIC, "C");
    BenchPlayer player;
    RegisterHostCommands();
    EXPECT_TRUE(acrxLoadModule(L"kyv_varnel.arx"));
    player.OpenEmptyDrawing();
    EXPECT_NO_THROW(body(player));
    // _exit runs no destructors and flushes nothing, so buffered output is written out here. The
    // exit code is 0 on success and 1 on failure.
    std::fflush(nullptr);
    _exit(FailedSince(firstPart));
}

std::string Tail(const std::string& text) {
    constexpr std::size_t kShownBytes = 500;
    return text.substr(text.size() - std::min(text.size(), kShownBytes));
}

}  // namespace

void Bench::Play(const CString& lines) {
    std::vector<CString> list = lines.Split(L'|');
    // One closing bar only ends the last line. A second one leaves an empty line: "3000,4000||"
    // plays the point and then a bare Enter.
    if (lines.EndsWith(L"|")) list.pop_back();
    Play([&, next = std::size_t{0}]() mutable {
        return next < list.size() ? std::optional(list[next++]) : std::nullopt;
    });
}

void RunOnBench(const std::function<void(Bench&)>& body) {
    const TempDir folder;
    // Text still buffered at the fork would be copied and could be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) RunChild(folder, body);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0) << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed") << " after\n"
                         << Tail(ReadFile(folder / "transcript.txt")) << "\nlast lines:\n"
                         << Tail(ReadFile(folder / "played.scr"));
}

std::vector<CString> CommandNames() {
    // Left out of the list because they open, close or save drawings or end the program. The set
    // below also sorts the names and drops duplicates.
    const std::set<CString> fileCommands{L"NEW", L"OPEN", L"CLOSE", L"QUIT", L"QSAVE", L"SAVEAS", L"TOPXTEM"};
    const std::vector<CString> functions = FunctionCommandNames();
    std::set<CString> names(functions.begin(), functions.end());
    for (const auto& command : acedRegCmds().commands())
        names.insert(command.name);
    std::erase_if(names, [&](const CString& name) { return fileCommands.contains(name); });
    return {names.begin(), names.end()};
}

std::vector<ControlInReach> ControlsInReach() {
    std::vector<ControlInReach> controls;
    for (const ui::OpenWindow& window : ui::WindowStack()) {
        // When a window blocks the rest, only its own controls can be reached.
        if (ui::BlockingWindow() && ui::BlockingWindow() != &window) continue;
        for (const QWidget* widget : window.widget->findChildren<QWidget*>()) {
            const ui::Peer* peer = ui::PeerOf(widget);
            // The widgets inside a compound control are skipped, so it is listed once, by its own
            // widget.
            if (peer && peer->widget == widget && peer->id > 0 && widget->isVisible() && widget->isEnabled())
                controls.push_back({peer->id, peer->kind});
        }
    }
    return controls;
}

std::string CurrentDump() {
    return ModelSpaceToJson(*acdbCurDwg());
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
    constexpr std::size_t kContext = 50;
    if (expected == actual) return {};
    // If one text is the start of the other, this is the shorter one's length, so the cuts below
    // begin within both.
    const std::size_t at = std::ranges::mismatch(expected, actual).in1 - expected.begin();
    const std::size_t from = at - std::min(at, kContext);
    // Starts at the line that holds the difference; with no newline before it, npos + 1 wraps to
    // 0, the start of the text.
    const std::string entity = expected.substr(expected.rfind('\n', at) + 1, kContext);
    return entity + " had ..." + expected.substr(from, 2 * kContext) + " but has ..." +
           actual.substr(from, 2 * kContext);
}
