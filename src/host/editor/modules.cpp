/*
 * Keeps the libraries loaded with dlopen and a table of named functions, and routes calls between
 * them. Messages to a module go through Send, which records in g_call whose entry point is running
 * and with which code. acedDefun reads that record to give a new function its owner, and
 * acedGetFunCode reads it to answer the module. A call by name thus runs from acedInvoke through
 * the stored function and, if it was defined with a code, on through Send into the module.
 */
#include "host/editor/modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <utility>

#include "host/base/path.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/reader.h"

namespace {

struct Module {
    CString title;
    void* handle = nullptr;
    decltype(&acrxEntryPoint) entry = nullptr;
};

struct Function {
    NamedFunction call;
    void* owner = nullptr;  // the handle of the module that defined it
};

// What the innermost entry point was called for.
struct Call {
    Module module;
    int functionCode = -1;
};

std::vector<Module> g_modules;
// Keyed by the name in capitals, so "c:foo" and "C:Foo" share one entry.
std::map<CString, Function> g_functions;
Call g_call;

AcRx::AppRetCode Send(const Module& module, AcRx::AppMsgCode message, int functionCode = -1) {
    // Entry points nest when one module invokes another's function. The outer call is put back on
    // return, also after an exception, so acedGetFunCode gives the outer code again.
    struct Restore {
        Call outer;
        ~Restore() { g_call = outer; }
    } restore{std::exchange(g_call, {module, functionCode})};
    return module.entry(message, module.handle);
}

// A function defined while no entry point runs has a null owner and survives this.
void ForgetFunctionsOf(const Module& module) {
    std::erase_if(g_functions, [&](const auto& entry) { return entry.second.owner == module.handle; });
}

// The reason for a failure; empty after success.
CString Load(const CString& file) {
    const CString path = PathFolder(file).IsEmpty() ? JoinPath(ProgramDir(), file) : file;
    Module module{PathTitle(file), dlopen(NativePath(path).c_str(), RTLD_LAZY | RTLD_LOCAL)};
    if (module.handle) module.entry = reinterpret_cast<decltype(module.entry)>(dlsym(module.handle, "acrxEntryPoint"));
    if (!module.entry) {
        // Without a reason from dlerror the path stands in, because an empty result would mean
        // success.
        const char* reason = dlerror();
        return reason ? CString::FromUtf8(reason) : path;
    }
    // Listed before kInitAppMsg, so a request to load it again during its own start finds it
    // loaded.
    g_modules.push_back(module);
    if (Send(module, AcRx::kInitAppMsg) != AcRx::kRetOK) {
        // Found by handle, not taken from the end: its start may have loaded further modules
        // behind it.
        std::erase_if(g_modules, [&](const Module& loaded) { return loaded.handle == module.handle; });
        ForgetFunctionsOf(module);
        return L"初始化失败";
    }
    if (curDoc()) Send(module, AcRx::kLoadDwgMsg);
    return {};
}

}  // namespace

bool acrxLoadModule(const CString& file, bool printFailure) {
    if (acrxIsModuleLoaded(file)) return true;
    const CString failure = Load(file);
    if (!failure.IsEmpty() && printFailure) acutPrintf(L"\n无法加载模块 %s: %s\n", file, failure);
    return failure.IsEmpty();
}

bool acrxIsModuleLoaded(const CString& name) {
    return std::ranges::any_of(g_modules,
                               [&](const Module& module) { return module.title.EqualsNoCase(PathTitle(name)); });
}

void acrxUnloadModules() {
    while (!g_modules.empty()) {
        const Module module = g_modules.back();
        // Removed before the message, so it no longer counts as loaded meanwhile; its functions go
        // only after it.
        g_modules.pop_back();
        Send(module, AcRx::kUnloadAppMsg);
        ForgetFunctionsOf(module);
    }
}

void NotifyModulesOfDrawing() {
    // A copy, since a handler may load modules and so change g_modules.
    const auto modules = g_modules;
    for (const Module& module : modules)
        Send(module, AcRx::kLoadDwgMsg);
}

int acedDefun(const CString& name, int functionCode) {
    if (!g_call.module.entry) return RTERROR;
    // The module is captured by value, so the function does not depend on its place in g_modules.
    return acedDefun(name, [module = g_call.module, functionCode](const std::vector<EditorValue>&) {
        Send(module, AcRx::kInvkSubrMsg, functionCode);
        return EditorValue();
    });
}

int acedDefun(const CString& name, NamedFunction function) {
    if (name.IsEmpty() || !function) return RTERROR;
    // A second definition replaces both the function and its owner.
    g_functions[name.Upper()] = {std::move(function), g_call.module.handle};
    return RTNORM;
}

int acedGetFunCode() {
    return g_call.functionCode;
}

bool IsFunctionDefined(const CString& name) {
    return g_functions.contains(name.Upper());
}

std::vector<CString> FunctionCommandNames() {
    std::vector<CString> names;
    for (const auto& [name, function] : g_functions)
        if (name.StartsWith(L"C:")) names.push_back(name.Mid(2));
    return names;
}

int acedInvoke(const CString& name, const std::vector<EditorValue>& arguments, EditorValue* result) {
    const auto found = g_functions.find(name.Upper());
    if (found == g_functions.end()) return RTERROR;
    // A copy, because opening a drawing defines the running function anew.
    const NamedFunction function = found->second.call;
    EditorValue value = function(arguments);
    if (result) *result = std::move(value);
    return RTNORM;
}
