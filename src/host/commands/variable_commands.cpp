/*
 * Lets a typed word that names a system variable act as a command. The fallback looks the word up
 * and, when a value comes back, returns a function that shows the value, asks for a new one of the
 * same type and stores it. The alternative held by the variant picks both the text form and the
 * kind of prompt.
 */
#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"

namespace {

CString ValueText(const EditorValue& value) {
    CString text;
    if (const auto* whole = std::get_if<int>(&value)) text << *whole;
    if (const auto* real = std::get_if<double>(&value)) text << *real;
    if (const auto* word = std::get_if<CString>(&value)) text << *word;
    if (const auto* point = std::get_if<AcGePoint3d>(&value)) text << point->x << L',' << point->y << L',' << point->z;
    return text;
}

// Replaces the value by an answer of the same type; false when none is given.
bool AskValue(const CString& prompt, EditorValue& value) {
    if (auto* whole = std::get_if<int>(&value)) return acedGetInt(prompt, *whole) == RTNORM;
    if (auto* real = std::get_if<double>(&value)) return acedGetReal(prompt, *real) == RTNORM;
    if (auto* point = std::get_if<AcGePoint3d>(&value)) return acedGetPoint(nullptr, prompt, *point) == RTNORM;
    CString& text = std::get<CString>(value);
    // An empty string counts as no answer here, so it ends the dialogue instead of being stored.
    return acedGetString(true, prompt, text) == RTNORM && !text.IsEmpty();
}

void EditVariable(const CString& name) {
    EditorValue value = acedGetVar(name);
    // Only a read-only variable refuses its own value.
    if (acedSetVar(name, value) != RTNORM) return acutPrintf(L"\n%s = %s (只读)\n", name, ValueText(value));
    const CString prompt = Format(L"\n输入 %s 的新值 <%s>: ", name, ValueText(value));
    // A refused answer stays in value, but the prompt was built once and goes on showing the
    // stored one.
    while (AskValue(prompt, value) && acedSetVar(name, value) != RTNORM)
        acutPrintf(L"\n%s 不能取此值。\n", name);
}

}  // namespace

void RegisterVariableCommands() {
    acedRegCmds().fallback = [](const CString& word) -> std::function<void()> {
        // The monostate alternative means that no variable has this name, and the empty function
        // says so to the caller.
        if (std::holds_alternative<std::monostate>(acedGetVar(word))) return {};
        return [name = word.Upper()] { EditVariable(name); };
    };
}
