// The current drawing's openings by label, kept up to date as they are added, changed and erased, so that a check of
// one label, or the list of labels, reads the openings of that label and not every opening of the drawing.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "package/entities/openings/opening.h"

// CheckOpening of a table of the model space's openings that bear the opening's label.
bool LabelAgreesInDrawing(const TDbOpening& opening);
// GetLabels of the table of the model space's listed openings, unsorted.
std::vector<CString> ListedLabelsInDrawing(OpeningKind kind);
