#include "module/walls/curtain/page_helpers.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/tables.h"
#include "package/services/layers.h"

namespace {
constexpr const wchar_t* kOwnLayer = L"0";
}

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

AcDbObjectId PieceLayerId(const CString& name) {
    return name == kOwnLayer ? AcDbObjectId() : InitLayer(name);
}

CString PieceLayerName(AcDbObjectId layer) {
    return layer.isValid() ? SymbolName(layer) : kOwnLayer;
}
