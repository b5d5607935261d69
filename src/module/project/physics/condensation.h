// TConCheck: whether moisture condenses on the inner face of an outer wall, for fixed air and wall values.
#pragma once

// The dew point in °C of air at `temperature` °C, `pressure` Pa and relative `humidity` (0.5 for 50 %).
double CalcDewPoint(double temperature, double pressure, double humidity);
// b + (c − b) × d / a: the inner surface temperature θi = ti + (te − ti) × K / αi as (αi, ti, te, K).
double LinearInterpolate(double a, double b, double c, double d);

void CheckCondensation();
