/*
 * Looks kyv.ini up and parses its product number anew on each call; storing the result in
 * g_nProductId is left to the caller.
 */
#include "package/services/edition.h"

#include "host/base/ini_file.h"
#include "package/services/data_files.h"

int ReadProductId() {
    const std::optional<CString> ini = KyvExport::FindFile(L"kyv.ini");
    if (!ini) return Edition::kGeneric;
    const std::optional<int> id = IniFile(*ini).GetString(L"Product", L"ProductId").Trimmed().ParseInt();
    return id && *id > 0 ? *id : Edition::kGeneric;
}
