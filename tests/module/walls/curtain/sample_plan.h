// The drawing that the conversion and wall part tests start from.
#pragma once

#include "support/script.h"

// Plays the lines in a plan of three brick walls, 3000 high:
// - from 0,0 to 6000,0, 240 to the left and 120 to the right, with a door from 1550 to 2450;
// - from 6000,0 to 6000,4000, sharing with the first a band window from 5000,0 to 6000,1000;
// - a circle of radius 2000 round 12000,0, from 14000,0.
Drawing PlayInSamplePlan(const std::string& lines, const Desk& desk = Desk());
