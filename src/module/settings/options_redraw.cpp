#include "module/settings/options_redraw.h"

#include "package/services/pick_sets.h"

void RedrawObjectsOfTypes(const CString& types) {
    if (types.Tokens(L",").empty()) return;
    UpdateGraphic(KyvExport::GetEntByDxf(types + L"INSERT"));
}
