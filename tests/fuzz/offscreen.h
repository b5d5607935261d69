// For readers that tell the user what they could not read: boxes with OK alone are dismissed at once, off screen.
#pragma once

#include <QApplication>

#include "host/ui/desktop.h"

inline void DismissMessageBoxes() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    if (!qApp) new QApplication(argc, argv);
    ui::InstallDesktop({.scripted = true});
}
