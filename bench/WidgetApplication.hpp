#pragma once

// The one offscreen widget application of a view benchmark's program.

#include <QApplication>
#include <cstdlib>

namespace norvalle::bench {

// Made at the first call; never destroyed.
inline QApplication& widgetApplication() {
    static int argc = 1;
    static char name[] = "view_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A base, so that the application exists before the members that need it (a clock's
// timers, a widget).
struct WithWidgetApplication {
    WithWidgetApplication() { widgetApplication(); }
};

} // namespace norvalle::bench
