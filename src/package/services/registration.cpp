#include "package/services/registration.h"

#include "host/base/settings.h"
#include "host/editor/commands.h"
#include "package/services/user_settings.h"

namespace {

CString ApplicationKey(const CString& application) {
    return L"Applications\\" + application;
}

}  // namespace

CString GetFullCmdName(const CString& name) {
    return name;
}

void KyvAddCommand(const CString& group, CommandTable table) {
    for (const STArxCommandTable& entry : table)
        if (entry.handler) acedRegCmds().addCommand(group, GetFullCmdName(entry.name), entry.flags, entry.handler);
}

int GetCustomFlag() {
    int flag = 0;
    ReadSetting(GetRegLocation(), L"CustomFlag", flag);
    return flag;
}

void InitDLRegistry(const CString& moduleFile, const CString& application) {
    WriteSetting(ApplicationKey(application), L"Loader", moduleFile);
}

void UpdateDLRegistry(const CString& application, CommandTable table) {
    const CString key = ApplicationKey(application) + L"\\Commands";
    for (const STArxCommandTable& entry : table)
        if (entry.handler) WriteSetting(key, GetFullCmdName(entry.name), entry.flags);
}
