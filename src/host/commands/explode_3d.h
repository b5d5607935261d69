// What an entity's 3D form becomes when it is exploded in a 3D view: plain entities in no database, its faces as
// 3D faces. Separate from EXPLODE so that a face model can take its place without touching the command.
#pragma once

#include "host/db/entity.h"

// Empty when the 3D form has no faces.
EntityList ExplodedFaces(const AcDbEntity& entity);
