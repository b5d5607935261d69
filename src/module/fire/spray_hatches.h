// The hatches of a compartment's sprinkler regions go with it when a command moves, turns or scales it alone, and
// when it is erased. A copy of the compartment takes copies of them along by itself.
#pragma once

// Starts watching all drawings; further calls do nothing.
void InstallSprayHatchFollowing();
