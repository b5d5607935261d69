/*
 * Gives the dialogs Qt's logical screen density, rounded to nearest: 119.6 counts as 120.
 */
#include "host/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

int ScreenDotsPerInch() {
    constexpr int kUsual = 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : kUsual;
}
