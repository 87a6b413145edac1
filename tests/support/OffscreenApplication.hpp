#pragma once

// The one offscreen widget application of a test or benchmark program.

#include <QApplication>
#include <cstdlib>

namespace norvalle::testing {

// Made at the first call, named `name` (a literal, which the application keeps); never
// destroyed: at exit Qt's thread storage is gone before static objects are.
inline QApplication& offscreenApplication(const char* name) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static auto* app = new QApplication(argc, argv);
    return *app;
}

} // namespace norvalle::testing
