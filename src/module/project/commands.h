// The project commands, for the command table.
#pragma once

#include "module/project/assembly/group_floor.h"
#include "module/project/building_info/arch_info.h"
#include "module/project/palette/floor_frames.h"
#include "module/project/palette/project_bar.h"
#include "module/project/physics/building_figures.h"
#include "module/project/physics/condensation.h"
#include "module/project/physics/outline_room.h"
