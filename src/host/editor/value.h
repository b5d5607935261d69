// The typed value that passes through acedCommandS, acedInvoke and the system variables.
#pragma once

#include <variant>

#include "host/base/wide_string.h"
#include "host/editor/selection_set.h"

using EditorValue =
    std::variant<std::monostate, int, double, CString, AcGePoint3d, AcDbObjectId, PickedEntity, SelectionSet>;
