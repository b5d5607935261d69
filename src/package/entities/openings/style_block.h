// The blocks that give an opening its look, and how they are stretched to its size.
//
// A plan style is a unit drawing. x runs from -0.5 to 0.5 along the wall, and y = 0 is the wall's centre line. One unit
// of y is the opening's width for a door (hinge at x = -0.5, swinging towards +y), and the wall's thickness for a
// window (so the wall faces are y = -0.5 and 0.5) or the breadth for an equipment box. Draw on layer "0", by block.
//
// A 3D style stands in the xz plane, centred on x = 0 and y = 0, with its foot at z = 0. x and z are stretched from the
// style's own size (any, 1 by 1 included) to the opening's; y is in millimetres and stays as drawn.
//
// Both may say more in extended data of the application "_KYV", on the block's record or on a key point among its
// entities: a plan style one real (1 when y follows the wall's thickness, 0 when it follows the width), a 3D style its
// width and height and, optionally, the handle of its outline on the layer "_KYV_BOUNDARY". Without such data the
// opening's kind decides for a plan style, and a 3D style's size is that of its extents.
#pragma once

#include <optional>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/poly2d.h"

inline constexpr const wchar_t* kStyleApplication = L"_KYV";
inline constexpr const wchar_t* kStyleKeyLayer = L"_KYV_KEY";
inline constexpr const wchar_t* kStyleBoundaryLayer = L"_KYV_BOUNDARY";

// Ready a freshly loaded style block: its key point's data moves to the block's record, and the point goes.
// They do nothing for a null id or a block without a key point.
void CheckOp2dStyle(AcDbObjectId block);
void CheckOp3dStyle(AcDbObjectId block);

// What a plan style says of its y unit: true for the wall's thickness, false for the width.
std::optional<bool> StyleFollowsThickness(AcDbObjectId block);

// The point of a style that stands for x = y = z = 0 above.
AcGePoint3d StyleOrigin(AcDbObjectId block);

struct StyleSize {
    double width = 0;
    double height = 0;
};
// The own size of a 3D style or an outline block; none when it has no width or no height.
std::optional<StyleSize> GetStyleSize(AcDbObjectId block);

// The outline of an outline block (its first entity) or of a 3D style (its entity on the boundary layer), seen from the
// front and fitted into the box of that width and height whose foot is centred on the origin. It may hold arcs.
std::optional<TGGePoly2D> GetStyleOutline(AcDbObjectId block, double width, double height);

// A new anonymous block for a round or irregular hole. The outline is seen from the front, with x along the wall's
// direction and y up; where it lies does not matter.
AcDbObjectId MakeOutlineBlock(AcDbDatabase& database, const TGGePoly2D& outline);
