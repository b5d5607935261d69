// TDeviation: how far an arc may lie from the facets that stand for it in bodies and exported outlines.
#include "host/editor/prompts.h"
#include "host/geometry/mesh3d.h"
#include "module/settings/commands.h"
#include "package/services/globals.h"

void TDeviation() {
    KyvGeLib::adsout << L"\n分弧精度<" << KyvGeLib::g_nCirDeviation << L">:";
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    double precision = 0;
    if (acedGetReal(L"", precision) == RTNORM) KyvGeLib::g_nCirDeviation = precision;
}
