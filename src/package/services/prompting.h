// The package's own ways of asking. Points are in the UCS unless a call says otherwise.
#pragma once

#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/geometry/poly2d.h"

namespace KyvExport {
// acedInitGet for the next prompt or drag only, so nothing has to end it. A keyword is answered with Enter or a blank,
// as at any prompt: typing a word that starts with an option letter must not answer with that letter and leave the
// rest to the next prompt. Negative flags count as none.
void InitGetBegin(int flags, const CString& keywords);

// acedGetPoint; a prompt that does not end in a colon gets "<退出>: ".
int GetPickPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& result);

// 1 for yes, 0 for no, or RTCAN.
int YesNoQuestion(const CString& prompt, bool defaultYes);

// Types into the waiting prompt from a dialog. A blank is Enter and '\x1b' is Esc.
void PostCommand(const CString& text);

// Shows a world box as large as the current viewport allows.
void ArxZoom(const AcDbExtents& box);
}  // namespace KyvExport

namespace KyvExport2 {
int GetCornerPoint(const AcGePoint3d& base, AcGePoint3d& result, const CString& prompt = L"\n另一个角点<退出>: ");
}  // namespace KyvExport2

// Asks for a path of lines and arcs, point by point until Enter, or as a curve of the drawing, whose id then comes back
// in `source`. The path is in world coordinates, and closed when it ends at its start. RTNORM, RTNONE or RTCAN.
int GetOpenPoly2D(const CString& prompt, TGGePoly2D& path, AcDbObjectId& source);

// Moves a world point to the best snap point (OsnapBit) of the filter's objects within the distance, if there is one.
bool XOsnap(AcGePoint3d& point, int modes, double distance, const SelectionFilter& filter = {});
