// Short forms of the prompts that the host's drafting commands share. Each gives nothing after Esc.
#pragma once

#include <optional>

#include "host/editor/prompts.h"
#include "host/editor/selection.h"

/// In the UCS; nothing after Enter too.
std::optional<AcGePoint3d> AskPoint(const CString& prompt, const AcGePoint3d* base = nullptr);

// These show the default after the prompt, and give it for Enter. `flags` are acedInitGet's.
std::optional<double> AskDistance(const CString& prompt, double byDefault, int flags,
                                  const AcGePoint3d* base = nullptr);
std::optional<double> AskAngle(const CString& prompt, double byDefault, const AcGePoint3d* base = nullptr);

/// AskDistance for a value that a system variable remembers.
bool AskDistanceVariable(const CString& prompt, const CString& variable, int flags);

/// The rest of the line, trimmed; nothing for an empty one too.
std::optional<CString> AskName(const CString& prompt);
