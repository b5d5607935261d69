// The layer fields of the curtain wall sheet's pages. Layer "0" stands for the wall's own, which is stored as null.
#pragma once

#include "host/db/object_id.h"
#include "host/ui/controls.h"

// Selects the entry, after putting it at the top when the list lacks it.
void SelectOrInsert(CComboBox combo, const CString& text);
// Lists the current drawing's layers in order, and selects the name.
void FillLayerCombo(CComboBox combo, const CString& name);

// A missing layer is made.
AcDbObjectId PieceLayerId(const CString& name);
CString PieceLayerName(AcDbObjectId layer);
