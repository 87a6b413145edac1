/*
 * Runs the current test a second time inside dbus-run-session. The process forks, the child
 * executes this same binary with a filter naming the running test, and the parent waits and fails
 * its own test on an exit status other than 0.
 */
#include "tests/app/services/PrivateBus.hpp"

#include <QStandardPaths>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace norvalle {
namespace {

const char* const marker = "NORVALLE_PRIVATE_BUS";

} // namespace

PrivateBus privateBus() {
    // The second run inherits the marker through its environment, so it stops here instead of
    // forking again.
    if (std::getenv(marker))
        return PrivateBus::here;
    auto tool = QStandardPaths::findExecutable("dbus-run-session").toStdString();
    if (tool.empty())
        return PrivateBus::missing;

    char self[PATH_MAX] = {};
    // readlink writes no terminator: the zeroed last byte ends the path.
    auto length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    EXPECT_GT(length, 0);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();

    pid_t child = ::fork();
    if (child == 0) {
        ::setenv(marker, "1", 1);
        ::execl(tool.c_str(), "dbus-run-session", "--config-file=" NORVALLE_TEST_BUS_CONFIG, "--",
                self, filter.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run on a private bus failed; its output is above";
    return PrivateBus::ranElsewhere;
}

} // namespace norvalle
