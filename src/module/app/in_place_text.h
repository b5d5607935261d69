// The double-click editor of texts, plain and the package's: the text is edited where it stands.
#pragma once

#include "host/db/object_id.h"

// One undoable change when the edited text differs; Esc leaves the text as it was.
int EditTextInPlace(AcDbObjectId id);
