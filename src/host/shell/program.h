// The program from its arguments to its exit status.
#pragma once

enum ExitStatus : int { kExitSuccess = 0, kExitFailure = 1, kExitBadArguments = 2 };

int RunProgram(int argc, char** argv);
