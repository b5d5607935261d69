// The two tables that name everything a user can type to reach this module.
#pragma once

#include "package/services/registration.h"

CommandTable ModuleCommands();

// An entry's position is its function code, so the order must not change.
CommandTable ModuleLispFunctions();
