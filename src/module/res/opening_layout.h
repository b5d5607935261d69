// What the templates of the opening dialogs share.
#pragma once

#include "host/ui/template.h"
#include "module/openings/insert/opening_ids.h"

// Puts round a kind's own `fields`: the parameter list at their right; below them a row with "查表", "收藏", the
// distance or "单侧改宽", and the `extra` controls; then the toolbar, or OK and Cancel. The dialog shows what its use
// needs. The fields hold the combos kLabel, kWidth, kHeight and kSill, the last with the caption kSillCaption.
ui::Template OpeningTemplate(int id, const CString& caption, const ui::Node& fields, ui::Nodes extra = {});

// The preview of a style.
ui::Node StyleCanvas(int id);
