/*
 * Passes the editor's output and waits to the installed front end, or to one that drops output and
 * has no events. The end of input is remembered: once a wait fails or RequestQuit is called,
 * further waits fail at once until SetFrontEnd starts afresh. Printed text is tracked up to its
 * last line break, which shows whether a prompt is still open.
 */
#include "host/editor/front_end.h"

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/editor/view.h"

namespace {

class NoFrontEnd : public FrontEnd {
public:
    bool WaitForEvent() override { return false; }
    void Print(const CString&) override {}
};

FrontEnd* g_frontEnd = nullptr;
bool g_inputEnded = false;
CString g_unfinishedLine;

}  // namespace

AreaRect FrontEnd::UncoveredArea() {
    const AcGePoint3d area = DrawingAreaPixels();
    return {0, 0, area.x, area.y};
}

void SetFrontEnd(FrontEnd* frontEnd) {
    g_frontEnd = frontEnd;
    g_inputEnded = false;
    g_unfinishedLine.Empty();
}

FrontEnd& CurrentFrontEnd() {
    static NoFrontEnd none;
    return g_frontEnd ? *g_frontEnd : none;
}

void RequestQuit() {
    g_inputEnded = true;
}

bool InputEnded() {
    return g_inputEnded;
}

bool WaitForFrontEnd() {
    if (!g_inputEnded && !CurrentFrontEnd().WaitForEvent()) g_inputEnded = true;
    return !g_inputEnded;
}

bool WaitUntil(const std::function<bool()>& done) {
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    // The condition is tested before each wait, and once more when the input ends, as the last
    // event may have fulfilled it.
    while (!done())
        if (!WaitForFrontEnd()) return done();
    return true;
}

void ReportFailure(const CString& reason, EditorFailure kind) {
    acutPrintf(L"\n" + reason + L"\n");
    CurrentFrontEnd().Failed(kind, reason);
}

const CString& UnfinishedLine() {
    return g_unfinishedLine;
}

void acutPrintf(const CString& text) {
    // Backspaces and blanks alone are meant to rub out an echo, which a transcript cannot do.
    if (text.Find(L'\b') >= 0 && text.Trimmed(L"\b ").IsEmpty()) return;
    CString shown;
    for (const wchar_t character : text) {
        if (character == L'\b' || character == L'\r') continue;
        // Printing "\nA\n" and then "\nB\n" gives A and B on adjoining lines, since the second
        // leading break finds the line already ended.
        if (character == L'\n' && g_unfinishedLine.IsEmpty()) continue;
        shown += character;
        if (character == L'\n')
            g_unfinishedLine.Empty();
        else
            g_unfinishedLine += character;
    }
    if (!shown.IsEmpty()) CurrentFrontEnd().Print(shown);
}

void acedAlert(const CString& message) {
    // Ends an open prompt line before the message; at the start of a line it prints nothing.
    acutPrintf(L"\n");
    CurrentFrontEnd().Alert(message);
}
