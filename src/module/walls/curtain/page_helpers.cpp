/*
 * Fills a combo box with the names in the drawing's layer table, sorted without regard to case,
 * and selects the wanted name even when the drawing has no such layer.
 */
#include "module/walls/curtain/page_helpers.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/tables.h"
#include "package/services/layers.h"

void SelectOrInsert(CComboBox combo, const CString& text) {
    if (!combo.SelectString(text)) combo.SetCurSel(combo.InsertString(0, text));
}

void FillLayerCombo(CComboBox combo, const CString& name) {
    std::vector<CString> names;
    for (const AcDbObjectId layer : acdbCurDwg()->records(SymbolTable::Layer))
        names.push_back(SymbolName(layer));
    std::ranges::sort(names, LessNoCase());
    combo.SetItems(names);
    SelectOrInsert(combo, name);
}
