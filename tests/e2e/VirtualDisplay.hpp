#pragma once

// Runs an end-to-end test on a virtual X screen of its own: the test is run again
// under xvfb-run -a, inside dbus-run-session with the tests' own bus configuration, so
// the program it starts never reaches the user's display or session bus. The screen
// lives until the test ends, through the times no client is connected to it.

#include <gtest/gtest.h>

namespace norvalle::e2e {

enum class VirtualDisplay { here, ranElsewhere };

// Whether the running test is on its virtual screen. When it is not, the test is run
// again as a child under xvfb-run and dbus-run-session (its failures become this
// test's) and the answer is ranElsewhere. A virtual server that fails to start (two
// runs that picked the same free display) is tried again a few times.
VirtualDisplay virtualDisplay();

} // namespace norvalle::e2e

// The rest of the test runs only on the virtual screen.
#define NORVALLE_ON_VIRTUAL_DISPLAY()                                                              \
    if (::norvalle::e2e::virtualDisplay() == ::norvalle::e2e::VirtualDisplay::ranElsewhere)        \
    return
