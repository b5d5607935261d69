// TDeviation: how far an arc may lie from the facets that stand for it in bodies and exported outlines.
#include "host/editor/prompts.h"
#include "host/geometry/mesh3d.h"
#include "module/app/input.h"
#include "module/settings/commands.h"
#include "package/services/globals.h"

void TDeviation() {
    double precision = KyvGeLib::g_nCirDeviation;
    const int status = AskWithinLargest(precision, [&] {
        KyvGeLib::adsout << L"\n分弧精度<" << KyvGeLib::g_nCirDeviation << L">:";
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        return acedGetReal(L"", precision);
    });
    if (status == RTNORM) KyvGeLib::g_nCirDeviation = precision;
}
