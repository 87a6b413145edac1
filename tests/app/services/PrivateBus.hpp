#pragma once

#include <gtest/gtest.h>

namespace norvalle {

enum class PrivateBus { here, ranElsewhere, missing };

// Whether the running test is on a private session bus. When it is not, the test is
// run again inside dbus-run-session with the tests' own bus configuration, which
// starts only the tests' own services (its failures become this test's), and the
// answer is ranElsewhere, or missing when dbus-run-session is not installed.
PrivateBus privateBus();

} // namespace norvalle

// The rest of the test runs only on a private session bus.
#define NORVALLE_ON_PRIVATE_BUS()                                                                  \
    switch (::norvalle::privateBus()) {                                                            \
    case ::norvalle::PrivateBus::here:                                                             \
        break;                                                                                     \
    case ::norvalle::PrivateBus::missing:                                                          \
        GTEST_SKIP() << "dbus-run-session is missing";                                             \
    case ::norvalle::PrivateBus::ranElsewhere:                                                     \
        return;                                                                                    \
    }
