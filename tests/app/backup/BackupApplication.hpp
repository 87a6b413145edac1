#pragma once

// The widget application of the backup tests, made before any model asks for one.

#include "tests/support/OffscreenApplication.hpp"

namespace norvalle {

// The one application of the test program, made before any model asks for one.
inline QApplication& backupApplication() {
    return testing::offscreenApplication("test_app_backup");
}

struct ApplicationFirst {
    ApplicationFirst() { backupApplication(); }
};

} // namespace norvalle
