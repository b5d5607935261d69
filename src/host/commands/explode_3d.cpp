#include "host/commands/explode_3d.h"

#include <algorithm>

#include "host/db/draw.h"

EntityList ExplodedFaces(const AcDbEntity& entity) {
    const std::vector<Primitive> primitives = RecordPrimitives(entity, {ViewKind::Model3D, false, {}});
    const auto isFace = [](const Primitive& primitive) { return primitive.kind == Primitive::Kind::Face; };
    EntityList pieces;
    if (std::ranges::none_of(primitives, isFace)) return pieces;
    for (const Primitive& primitive : primitives)
        for (auto& piece : ToEntities(primitive))
            pieces.push_back(std::move(piece));
    return pieces;
}
