// The entities that the database does not model: what they show, and how their kept groups are brought up to date.
#pragma once

#include "host/db/proxy_entity.h"
#include "host/dxf/codec.h"

namespace dxf {

std::unique_ptr<AcDbProxyEntity> ReadProxy(std::string_view type, const Source& in);

bool IsDimension(std::string_view type);

// Xlines and rays have no end. Once all is read, each is drawn across the box of what else lies in its space, so that
// it can be seen and picked there and leaves the drawing's extents as they are.
void ReachAcross(AcDbDatabase& database);

// Whether WriteProxyBody can apply the transformation to the groups of this type.
bool CanTransformGroups(std::string_view type, Groups body, const AcGeMatrix3d& placement);

struct ProxyChanges {
    AcGeMatrix3d placement;
    CString block;           // replaces the block's name, unless empty
    CString dimensionStyle;  // likewise
    bool dropsLinks = false;
};

// Writes the kept body with the changes. One of R12 gets the subclass markers that later versions need.
void WriteProxyBody(std::string_view type, const RecordParts& parts, const ProxyChanges& changes, GroupWriter& out);

}  // namespace dxf
