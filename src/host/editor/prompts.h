// Messages, and prompts for points, numbers and words. Points are in the current UCS, angles in radians.
// A prompt blocks but keeps dialogs alive. It returns RTNORM, RTNONE (Enter), RTKWORD (see acedGetInput) or RTCAN,
// and changes its result only on RTNORM. Nonsense gets a message and the prompt again.
// With an empty prompt text, the unfinished line last printed serves as the prompt.
#pragma once

#include "host/base/status.h"
#include "host/base/wide_string.h"
#include "host/geometry/point.h"

/// Prints the text as it stands.
void acutPrintf(const CString& text);

/// Prints like CString::Format.
template <class First, class... Rest>
void acutPrintf(const wchar_t* format, const First& first, const Rest&... rest) {
    CString text;
    text.Format(format, first, rest...);
    acutPrintf(text);
}

void acedAlert(const CString& message);

enum InitGetFlag : int {
    RSG_NONULL = 1,
    RSG_NOZERO = 2,
    RSG_NONEG = 4,
    RSG_2D = 64,                 ///< a distance ignores Z
    RSG_OTHER = 128,             ///< any other text comes back as RTKWORD
    RSG_ONEKEY = 0x10000,        ///< a keyword of one character answers as soon as its key is pressed
    RSG_VIEWPORTPICK = 0x20000,  ///< a click in another viewport makes it the current one and also answers
};

/// Sets the flags and the blank-separated keywords of the next prompt, selection or drag, and of that one only.
/// A keyword is matched in any case, by its capitals or by a beginning at least that long ("Undo": U, UN, UNDO).
void acedInitGet(int flags, const CString& keywords = {});

/// The keyword, spelt as in its list, or the other text with which a prompt last returned RTKWORD.
CString acedGetInput();

/// With a base: a rubber band, ortho, and a typed distance along the pointer's direction.
int acedGetPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& result);
int acedGetCorner(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& result);

/// A number, or a point measured from the base; without a base, two points.
int acedGetDist(const AcGePoint3d* base, const CString& prompt, double& result);

/// Typed in degrees or shown like a distance; the result is in [0, 2π) from the UCS X axis.
int acedGetAngle(const AcGePoint3d* base, const CString& prompt, double& result);

int acedGetReal(const CString& prompt, double& result);
int acedGetInt(const CString& prompt, int& result);

/// RTNORM with the keyword (or the other text, under RSG_OTHER); RTNONE for Enter.
int acedGetKword(const CString& prompt, CString& result);

/// Enter alone gives RTNORM and an empty text.
int acedGetString(bool allowBlanks, const CString& prompt, CString& result);
