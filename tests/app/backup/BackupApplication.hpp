#pragma once

// The widget application of the backup tests, made before any model asks for one.

#include <QApplication>
#include <cstdlib>

namespace norvalle {

// The one application of the test program, made before any model asks for one.
inline QApplication& backupApplication() {
    static int argc = 1;
    static char name[] = "test_app_backup";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
}

struct ApplicationFirst {
    ApplicationFirst() { backupApplication(); }
};

} // namespace norvalle
