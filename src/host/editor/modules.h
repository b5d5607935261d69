// Loadable modules, and the named functions through which they call each other.
#pragma once

#include <functional>
#include <vector>

#include "host/base/status.h"
#include "host/editor/value.h"

namespace AcRx {
enum AppMsgCode { kInitAppMsg = 1, kUnloadAppMsg = 2, kLoadDwgMsg = 3, kInvkSubrMsg = 5 };
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

/// What a module exports. It gets kInitAppMsg, then kLoadDwgMsg for every drawing that is or will be open,
/// kInvkSubrMsg for each call of a function that it defined with a code, and kUnloadAppMsg at the end.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                  void* appId);

/// Loads a module unless it is loaded; a bare file name is looked for beside the program.
bool acrxLoadModule(const CString& file, bool printFailure = true);

/// By file name, with or without its extension, in any case.
bool acrxIsModuleLoaded(const CString& name);

/// Sends kUnloadAppMsg, newest first. The code stays mapped, since open drawings may hold a module's objects.
void acrxUnloadModules();

/// Defines a function of the module whose entry point is running. One named "C:name" can be typed as a command.
int acedDefun(const CString& name, int functionCode);

/// During kInvkSubrMsg: the code of the function called.
int acedGetFunCode();

/// Defines a function that takes arguments and gives a result.
using NamedFunction = std::function<EditorValue(const std::vector<EditorValue>& arguments)>;
int acedDefun(const CString& name, NamedFunction function);
bool IsFunctionDefined(const CString& name);

/// The names that "C:name" functions can be typed by, in capitals.
std::vector<CString> FunctionCommandNames();

/// Calls a named function: RTNORM, or RTERROR when there is none.
int acedInvoke(const CString& name, const std::vector<EditorValue>& arguments = {}, EditorValue* result = nullptr);
