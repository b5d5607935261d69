// Selecting openings by windows, together with the texts that stand for their labels.
#pragma once

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

// False unless the label has a prefix and ends in two codes of two characters that both read as more than 0, the width
// code first: "M1021" gives "M", "21" and "10". The codes are read by their leading digits.
bool SplitNumber(const CString& label, CString& prefix, CString& heightCode, CString& widthCode);
// True for the layers of opening labels, also as those of an attached or a bound external reference.
bool IsOpeningDimLayer(const CString& layer);
// True for a label that encodes an opening's size, such as "M1021" and "C-1515": a prefix of an opening class, then the
// width and the height in two characters each.
bool IsStandardOpeningLabel(const CString& label);

// Asks for windows until Enter (RTNORM) or Esc (RTCAN), and appends what is new in them to `picked`. Block references
// are appended to `blockReferences` too. No highlight is left.
int SelectOpeningsWithLabels(const CString& prompt, AcDbObjectIdArray& picked, AcDbObjectIdArray& blockReferences,
                             bool withBlocks, bool withLabelTexts);
