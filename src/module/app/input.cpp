#include "module/app/input.h"

#include <cmath>

#include "host/editor/document.h"
#include "package/services/config.h"

namespace {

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

int GetDistWithDefault(const CString& prompt, double& value, int flags) {
    acedInitGet(flags);
    return acedGetDist(nullptr, prompt + L"<" + FormatNumberByLuprec(value) + L">:", value);
}

int GetLengthWithDefault(const CString& prompt, double& millimetres, int flags) {
    double length = millimetres * DocGetUnitFactor();
    const int status = GetDistWithDefault(prompt, length, flags);
    // 0.9 m is 900 mm, not 899.9999999.
    if (status == RTNORM) millimetres = std::round(length / DocGetUnitFactor() * 1e6) / 1e6;
    return status;
}

int GetRealWithDefault(const CString& prompt, double& value, int flags) {
    acedInitGet(flags);
    return acedGetReal(prompt + L"<" + FormatNumberByLuprec(value) + L">:", value);
}

CString FormatNumberByLuprec(double value) {
    return FormatWithPrecision(value, L"LUPREC");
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
    if (AcApDocument* document = curDoc()) acDocManagerPtr()->sendStringToExecute(document, text);
}
