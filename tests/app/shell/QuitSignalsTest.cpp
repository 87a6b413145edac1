/*
 * Raises SIGTERM and SIGINT in the test's own process and waits for QuitSignals to turn each into
 * a Qt signal.
 */
#include "app/shell/QuitSignals.hpp"

#include "tests/app/shell/ShellApplication.hpp"

#include <csignal>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(QuitSignals, TerminationAndInterruptBecomeQuitRequests) {
    testing::shellApplication();
    // Must exist before the first raise, since either signal would by default end the process.
    QuitSignals quitSignals;
    int requests = 0;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, [&] { ++requests; });
    for (int signal : {SIGTERM, SIGINT}) {
        int before = requests;
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(testing::runUntil([&] { return requests > before; })) << signal;
    }
}

} // namespace
} // namespace norvalle
