// The hatches of a compartment's sprinkler regions go with it when a command moves, turns or scales it alone.
#pragma once

// Starts watching all drawings; further calls do nothing.
void InstallSprayHatchFollowing();
