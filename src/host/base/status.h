// The result codes of prompts, selections, jigs and the geometry calls that can fail.
#pragma once

inline constexpr int RTNORM = 5100;    // a value was given, or the call succeeded
inline constexpr int RTNONE = 5000;    // Enter alone
inline constexpr int RTERROR = -5001;  // the call failed
inline constexpr int RTCAN = -5002;    // Esc
inline constexpr int RTREJ = -5003;    // the request itself was not valid
inline constexpr int RTKWORD = -5005;  // a keyword was given
