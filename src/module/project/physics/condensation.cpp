#include "module/project/physics/condensation.h"

#include <cmath>

#include "host/editor/prompts.h"

namespace {

// Saturation pressure over water referred to the triple point, as log10 of standard atmospheres.
double LogSaturationPressure(double temperature) {
    const double x = 273.16 / (temperature + 273.16);
    return 5.02808 * std::log10(x) - 10.79574 * (x - 1) - 0.000150475 * (std::pow(10, 18.2969 * (1 - 1 / x)) - 1) +
           0.00042875 * (std::pow(10, -4.76955 * (x - 1)) - 1) - 2.2195768;
}

// The room and the wall of the check.
constexpr double kInnerAir = 18.0;        // °C
constexpr double kOuterAir = -9.0;        // °C
constexpr double kWallTransfer = 2.3;     // K, W/(m²·K)
constexpr double kInnerSurface = 8.7;     // αi, W/(m²·K)
constexpr double kAirPressure = 99860.0;  // Pa
constexpr double kHumidity = 0.5;

}  // namespace

double CalcDewPoint(double temperature, double pressure, double humidity) {
    const double vapour = std::pow(10, LogSaturationPressure(temperature)) * pressure * humidity / 1000;  // kPa
    const double y = std::log(vapour) + 2.015;
    return y > 1.522 ? 0.88887 * y * y + 11.005 * y - 18.807 : 0.72733 * y * y + 11.533 * y - 19.237;
}

double LinearInterpolate(double a, double b, double c, double d) {
    return b + (c - b) * d / a;
}

void CheckCondensation() {
    const double surface = LinearInterpolate(kInnerSurface, kInnerAir, kOuterAir, kWallTransfer);
    const double dewPoint = CalcDewPoint(kInnerAir, kAirPressure, kHumidity);
    acutPrintf(L"\n露点温度=%.3f; 内表面温度=%.3f;%s", dewPoint, surface, surface > dewPoint ? L" 不结露!" : L" 结露!");
}
