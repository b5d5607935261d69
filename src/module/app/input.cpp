/*
 * Wraps the host's prompts so that answers have a bounded size and defaults are shown in the
 * drawing's precision. The numeric questions end in AskWithinLargest, which repeats the prompt
 * that it is given; the variants with a default only build the text and convert units around it.
 */
#include "module/app/input.h"

#include <algorithm>
#include <cmath>

#include "host/editor/document.h"
#include "module/app/number_fields.h"
#include "package/services/config.h"

namespace {

// The inner Format builds the pattern and the outer one applies it: a precision of 3 gives "%.3f",
// and 2.5 becomes "2.500".
CString FormatWithPrecision(double value, const CString& precisionVariable) {
    return Format(Format(L"%%.%df", SysVarInt(precisionVariable)), value);
}

}  // namespace

int GetStringInput(bool allowBlanks, const CString& prompt, CString& answer) {
    answer.Empty();
    return acedGetString(allowBlanks, prompt, answer);
}

int GetKeywordToBuffer(const CString& prompt, CString& answer) {
    answer.Empty();
    return acedGetKword(prompt, answer);
}

int AskWithinLargest(double& value, const std::function<int()>& ask) {
    const double offered = value;
    while (true) {
        const int status = ask();
        // Only RTNORM carries a new number, so Enter, a keyword or a cancel goes back to the
        // caller without a size check.
        if (status != RTNORM || std::abs(value) <= kLargestFieldNumber) return status;
        acutPrintf(L"\n数值太大！");
        // The refused number is already in `value`; without this step an Enter at the repeated
        // question would keep it.
        value = offered;
    }
}

int GetDistWithin(const AcGePoint3d* base, const CString& prompt, double& value, int flags, const CString& keywords) {
    return AskWithinLargest(value, [&] {
        // acedInitGet holds for the next input call only, so it is repeated inside the lambda for
        // each attempt.
        acedInitGet(flags, keywords);
        return acedGetDist(base, prompt, value);
    });
}

int GetRealWithin(const CString& prompt, double& value, int flags, const CString& keywords) {
    return AskWithinLargest(value, [&] {
        acedInitGet(flags, keywords);
        return acedGetReal(prompt, value);
    });
}

int GetDistWithDefault(const CString& prompt, double& value, int flags) {
    return GetDistWithin(nullptr, prompt + L"<" + FormatLengthByLuprec(value) + L">:", value, flags);
}

// At a unit factor of 0.001 a stored 600 is offered as 0.6. Enter leaves the stored value exactly
// as it was, with no rounding.
int GetLengthWithDefault(const CString& prompt, double& millimetres, int flags) {
    double length = millimetres * DocGetUnitFactor();
    // Never coarser than a millimetre: at LUPREC 0 a metre drawing would be offered 1 for 0.6.
    const int status = GetDistWithin(nullptr, prompt + L"<" + FormatLengthByLuprec(length) + L">:", length, flags);
    // 0.9 m is 900 mm, not 899.9999999.
    if (status == RTNORM) millimetres = std::round(length / DocGetUnitFactor() * 1e6) / 1e6;
    return status;
}

int GetRealWithDefault(const CString& prompt, double& value, int flags) {
    return GetRealWithin(prompt + L"<" + FormatNumberByLuprec(value) + L">:", value, flags);
}

CString FormatNumberByLuprec(double value) {
    return FormatWithPrecision(value, L"LUPREC");
}

CString FormatLengthByLuprec(double length) {
    const double unit = DocGetUnitFactor();
    // A factor of 0.001 gives 3 places, so LUPREC 2 still shows three. The 1e-9 keeps a logarithm
    // that lands just above 3 from being rounded up to 4. Factors of 1 and more need no extra
    // places.
    const int millimetrePlaces = unit > 0 && unit < 1 ? static_cast<int>(std::ceil(-std::log10(unit) - 1e-9)) : 0;
    return Format(Format(L"%%.%df", std::max(SysVarInt(L"LUPREC"), millimetrePlaces)), length);
}

CString FormatAngleByAuprec(double value) {
    return FormatWithPrecision(value, L"AUPREC");
}

int SetSysVarInt(const CString& name, int value) {
    return acedSetVar(name, value);
}

int SetSysVarReal(const CString& name, double value) {
    return acedSetVar(name, value);
}

void SendCommandToExecute(const CString& text) {
    // With no current document the text is dropped.
    if (AcApDocument* document = curDoc()) acDocManagerPtr()->sendStringToExecute(document, text);
}
