// Holders that change something for the length of a scope and restore it on every way out.
#pragma once

#include <type_traits>
#include <utility>

#include "host/editor/commands.h"
#include "host/editor/sysvars.h"
#include "host/geometry/point.h"

// TPushAcadVar echo(L"CMDECHO", 0);
using TPushAcadVar = ScopedSysVar;

// One undo group; inside a running command it adds nothing.
using TPushAcadUndo = CommandScope;

// TPushValue snap(g_bWallSnap, 0);
template <class T>
class TPushValue {
public:
    TPushValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~TPushValue() { variable_ = std::move(saved_); }
    TPushValue(const TPushValue&) = delete;
    TPushValue& operator=(const TPushValue&) = delete;

private:
    T& variable_;
    T saved_;
};

// Holds the distance and angle tolerances of the geometry, KyvGeLib::_DIST_SNAP and _angSnap, for its scope.
class TPushPrec {
public:
    TPushPrec(double distance, double angle)
        : distance_(KyvGeLib::_DIST_SNAP, distance), angle_(KyvGeLib::_angSnap, angle) {}

private:
    TPushValue<double> distance_;
    TPushValue<double> angle_;
};
