// A fire compartment, or one piece of it: a room of its own class.
#pragma once

#include "package/entities/rooms/space.h"

class TDbFireZone : public AcDbClass<TDbFireZone, TDbSpace> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_FIREZONE";

    CString GetDefaultLayer() const override;
    // Of this piece, in square metres.
    double GetSubFireZoneArea() const { return GetArea(); }
};
