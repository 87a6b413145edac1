#pragma once

// The one offscreen widget application of a view benchmark's program.

#include "tests/support/OffscreenApplication.hpp"

namespace norvalle::bench {

// Made at the first call; never destroyed.
inline QApplication& widgetApplication() {
    return testing::offscreenApplication("view_bench");
}

// A base, so that the application exists before the members that need it (a clock's
// timers, a widget).
struct WithWidgetApplication {
    WithWidgetApplication() { widgetApplication(); }
};

} // namespace norvalle::bench
