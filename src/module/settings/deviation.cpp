// TDeviation: how far an arc may lie from the facets that stand for it in bodies and exported outlines.
#include "host/editor/prompts.h"
#include "host/geometry/mesh3d.h"
#include "module/app/input.h"
#include "module/settings/commands.h"
#include "package/services/globals.h"

void TDeviation() {
    KyvGeLib::adsout << L"\n分弧精度<" << KyvGeLib::g_nCirDeviation << L">:";
    double precision = KyvGeLib::g_nCirDeviation;
    if (GetRealWithin(L"", precision, RSG_NOZERO | RSG_NONEG) == RTNORM) KyvGeLib::g_nCirDeviation = precision;
}
