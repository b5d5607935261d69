// The layer fields of the curtain wall sheet's pages.
#pragma once

#include "host/db/object_id.h"
#include "host/ui/controls.h"

// Selects the entry, after putting it at the top when the list lacks it.
void SelectOrInsert(CComboBox combo, const CString& text);
// Lists the current drawing's layers in order, and selects the name.
void FillLayerCombo(CComboBox combo, const CString& name);
