// The package's own block reference: a host block reference under its own type name, which filters and commands can
// tell from the host's, saved with its block, place and attributes.
#pragma once

#include "host/db/block_reference.h"

class TDbBlockInsert : public AcDbClass<TDbBlockInsert, AcDbBlockReference> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_BLOCK_INSERT";
    using AcDbClass::AcDbClass;
};
