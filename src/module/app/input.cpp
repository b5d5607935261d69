#include "module/app/input.h"

#include "host/editor/document.h"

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
