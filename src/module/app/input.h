// Small prompts, numbers as the drawing shows them, and typing into the waiting prompt from a dialog.
#pragma once

#include <functional>

#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"

// These leave an empty answer unless they return RTNORM.
int GetStringInput(bool allowBlanks, const CString& prompt, CString& answer);
int GetKeywordToBuffer(const CString& prompt, CString& answer);

// Asks until the answer is no number beyond what a building part takes: "数值太大！" and the value as it was, then the
// question again. `ask` sets its own acedInitGet each time.
int AskWithinLargest(double& value, const std::function<int()>& ask);
// acedGetDist and acedGetReal under the acedInitGet flags and keywords, asked again after "数值太大！" for a number
// beyond what a building part takes.
int GetDistWithin(const AcGePoint3d* base, const CString& prompt, double& value, int flags = 0,
                  const CString& keywords = {});
int GetRealWithin(const CString& prompt, double& value, int flags = 0, const CString& keywords = {});

// Asks "prompt<value>:" under the acedInitGet flags, as GetDistWithin does. Enter gives RTNONE and keeps the value.
int GetDistWithDefault(const CString& prompt, double& value, int flags = 0);
// The same for a length that is remembered in millimetres: asked and answered in the drawing's unit.
int GetLengthWithDefault(const CString& prompt, double& millimetres, int flags = 0);
// The same for a plain number, which takes no points.
int GetRealWithDefault(const CString& prompt, double& value, int flags = 0);
// Whether such a question was answered, with a value or with Enter for the one shown.
inline bool Answered(int status) {
    return status == RTNORM || status == RTNONE;
}

CString FormatNumberByLuprec(double value);
// A length to LUPREC places, but never coarser than a millimetre: in a metre drawing 0.45 stays 0.450.
CString FormatLengthByLuprec(double length);
CString FormatAngleByAuprec(double value);  // in the unit that is to be shown

int SetSysVarInt(const CString& name, int value);
int SetSysVarReal(const CString& name, double value);

// Queues text for the current drawing's command line. A blank or '\n' is Enter and '\x1b' is Esc.
void SendCommandToExecute(const CString& text);
