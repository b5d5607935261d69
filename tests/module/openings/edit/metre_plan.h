// Plays a script in an empty drawing that is set to metres.
#pragma once

#include "support/metre_drawing.h"
