// The zone file watch on a real folder: each way a system changes its zone file is
// seen, and the file is watched again after it was replaced, so that a later rewrite
// in place (which its folder does not tell of) is seen too.
#include "app/clock/LocalTimeFileWatch.hpp"

#include "tests/support/TempFolder.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace norvalle {
namespace {

namespace fs = std::filesystem;

class LocalTimeFileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
    }

    // Runs the event loop for `time` milliseconds.
    static void runFor(int time) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < time)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Whether a notice comes within five seconds; then lets the late ones of the same
    // change arrive, so that they do not count for the next.
    bool noticed(int& count) {
        const int before = count;
        QElapsedTimer elapsed;
        elapsed.start();
        while (count == before && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runFor(200);
        return count > before;
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;
    TempFolder temp;
};

TEST_F(LocalTimeFileWatchTest, EveryWayTheZoneFileChangesIsSeen) {
    const fs::path file = temp / "etc/localtime";
    fs::create_directories(file.parent_path());
    writeFile(temp / "zoneinfo/Paris", "TZif Paris");
    writeFile(temp / "zoneinfo/Tokyo", "TZif Tokyo");
    int count = 0;
    LocalTimeFileWatch watch(QString::fromStdString(file.string()), [&count] { ++count; });
    EXPECT_FALSE(watch.watchesFile()) << "no file yet";

    const auto replaceBy = [&](const std::function<void(const fs::path&)>& make) {
        const fs::path next = temp / "etc/localtime.new";
        make(next);
        fs::rename(next, file);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"created", [&] { writeFile(file, "TZif UTC"); }},
        {"rewritten in place", [&] { writeFile(file, "TZif Paris"); }},
        {"replaced by a rename",
         [&] { replaceBy([](const fs::path& at) { writeFile(at, "TZif Tokyo"); }); }},
        {"rewritten in place after the replacement", [&] { writeFile(file, "TZif Lima"); }},
        {"replaced by a link",
         [&] {
             replaceBy(
                 [&](const fs::path& at) { fs::create_symlink(temp / "zoneinfo/Paris", at); });
         }},
        {"its link replaced by another",
         [&] {
             replaceBy(
                 [&](const fs::path& at) { fs::create_symlink(temp / "zoneinfo/Tokyo", at); });
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_TRUE(noticed(count));
        EXPECT_TRUE(watch.watchesFile());
    }
}

} // namespace
} // namespace norvalle
