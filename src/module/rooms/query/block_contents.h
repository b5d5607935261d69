// Reaching the objects that block references and external references show.
#pragma once

#include <functional>

#include "host/db/entity.h"

using PlacedEntityVisitor = std::function<void(const AcDbEntity& entity, const AcGeMatrix3d& toWorld)>;

// Visits the entity itself or, for a block reference, all that it holds at any depth. The objects stay in their blocks,
// where walls have their joints.
void VisitThroughBlocks(const AcDbEntity& entity, const PlacedEntityVisitor& visit);
