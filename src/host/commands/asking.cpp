/*
 * Wraps the editor's prompt calls so that their status codes become an optional or a bool for the
 * calling command.
 */
#include "host/commands/asking.h"

#include "host/editor/sysvars.h"

std::optional<AcGePoint3d> AskPoint(const CString& prompt, const AcGePoint3d* base) {
    AcGePoint3d point;
    if (acedGetPoint(base, prompt, point) != RTNORM) return std::nullopt;
    return point;
}

std::optional<double> AskDistance(const CString& prompt, double byDefault, int flags, const AcGePoint3d* base) {
    double value = byDefault;
    // The flags hold for the next input call only, so this must come directly before it.
    acedInitGet(flags);
    if (acedGetDist(base, Format(L"%s <%.10g>: ", prompt, byDefault), value) == RTCAN) return std::nullopt;
    return value;
}

std::optional<double> AskAngle(const CString& prompt, double byDefault, const AcGePoint3d* base) {
    double value = byDefault;
    // The angle is held in radians and shown in degrees.
    if (acedGetAngle(base, Format(L"%s <%g>: ", prompt, ToDegrees(byDefault)), value) == RTCAN) return std::nullopt;
    return value;
}

bool AskDistanceVariable(const CString& prompt, const CString& variable, int flags) {
    const auto value = AskDistance(prompt, SysVarReal(variable), flags);
    // The optional is tested, not its number, so 0 is stored too, while a cancelled prompt leaves
    // the variable alone.
    return value && acedSetVar(variable, *value) == RTNORM;
}

std::optional<CString> AskName(const CString& prompt) {
    CString name;
    // Trim changes the name in place, so the returned text is trimmed as well.
    if (acedGetString(true, prompt, name) != RTNORM || name.Trim().IsEmpty()) return std::nullopt;
    return name;
}
