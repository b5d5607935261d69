#include "package/entities/rooms/fire_zone.h"

#include "package/services/layers.h"

CString TDbFireZone::GetDefaultLayer() const {
    return LAY_FIREZONE;
}
