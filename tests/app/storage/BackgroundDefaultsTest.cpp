// The defaults file written on the defaults' own thread: reads see each change at once,
// the file ends with the newest values, flush() and the destructor wait for it, and a
// write that fails is said once.
#include "app/storage/JSONFileDefaults.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace norvalle {
namespace {

using Writes = JSONFileDefaults::Writes;

class BackgroundDefaultsTest : public ::testing::Test {
protected:
    // The file's values in canonical text, "(unreadable)" when it holds no JSON.
    std::string onDisk() const {
        try {
            return JSONValue::parse(readFile(file)).canonicalText();
        } catch (const JSONDecodingError&) {
            return "(unreadable)";
        }
    }

    TempFolder folder;
    std::filesystem::path file = folder / "config/Norvalle/defaults.json";
};

TEST_F(BackgroundDefaultsTest, TheFileEndsWithTheNewestValuesOnceFlushedOrDestroyed) {
    struct Case {
        std::string name;
        std::function<void(JSONFileDefaults&)> change;
        bool flushed; // else left to the destructor
        std::string expected;
    };
    const auto quickChanges = [](JSONFileDefaults& defaults) {
        for (int count = 0; count < 200; ++count) {
            defaults.setInteger("count", count);
            ASSERT_EQ(defaults.integer("count"), count) << "seen at once";
        }
    };
    const auto severalKeys = [](JSONFileDefaults& defaults) {
        defaults.setString("agenda.main", "cal-1");
        defaults.setValues({{"agenda.copyLinks", JSONValue::object()}, {"flag", true}});
        defaults.remove("agenda.main");
        defaults.setString("deviceId", "mac-0000abcd");
    };
    const std::string severalKeysStored =
        R"({"agenda.copyLinks":{},"deviceId":"mac-0000abcd","flag":true})";
    for (const Case& c : std::vector<Case>{
             {"quick changes, flushed", quickChanges, true, R"({"count":199})"},
             {"quick changes, destroyed", quickChanges, false, R"({"count":199})"},
             {"several keys, flushed", severalKeys, true, severalKeysStored},
             {"several keys, destroyed", severalKeys, false, severalKeysStored},
         }) {
        std::filesystem::remove_all(file.parent_path());
        {
            JSONFileDefaults defaults(file, {}, Writes::inTheBackground);
            c.change(defaults);
            if (c.flushed) {
                defaults.flush();
                EXPECT_EQ(onDisk(), c.expected) << c.name;
            }
        }
        EXPECT_EQ(onDisk(), c.expected) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0600) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                std::filesystem::directory_iterator()),
                  1)
            << c.name << ": no temporary file is left";
    }
}

// Each write, as the writer's thread finds the file after it: never on the thread that
// made the change, never older than the write before.
TEST_F(BackgroundDefaultsTest, WritesRunOffTheChangingThreadAndNeverGoBack) {
    std::mutex seenMutex;
    std::vector<std::pair<std::thread::id, std::int64_t>> seen;
    {
        JSONFileDefaults defaults(file, {}, Writes::inTheBackground);
        defaults.setOnWritten([&] {
            const auto count = JSONValue::parse(readFile(file)).find("count")->asNumber();
            std::lock_guard lock(seenMutex);
            seen.emplace_back(std::this_thread::get_id(), static_cast<std::int64_t>(count));
        });
        for (int count = 1; count <= 500; ++count)
            defaults.setInteger("count", count);
        defaults.flush();
        std::lock_guard lock(seenMutex);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().second, 500) << "the newest values are on disk once flushed";
    }
    EXPECT_LE(seen.size(), 500u);
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_NE(seen[index].first, std::this_thread::get_id()) << index;
        if (index > 0) {
            EXPECT_LT(seen[index - 1].second, seen[index].second) << index;
        }
    }
}

TEST_F(BackgroundDefaultsTest, AWriteThatKeepsFailingIsSaidOnceAndTheValuesHeldForTheRun) {
    CapturedDiagnostics diagnostics;
    {
        JSONFileDefaults defaults(file, {}, Writes::inTheBackground);
        // A folder made where the file should be once it was read: it cannot be replaced.
        std::filesystem::create_directories(file / "in-the-way");
        for (int count = 0; count < 50; ++count) {
            defaults.setInteger("count", count);
            defaults.flush();
        }
        defaults.setString("agenda.main", "cal-3");
        EXPECT_EQ(defaults.integer("count"), 49);
        EXPECT_EQ(defaults.string("agenda.main"), "cal-3");
    }
    EXPECT_EQ(diagnostics.lines(),
              std::vector<std::string>{"UserDefaults: " + file.string() +
                                       " is not written: it is not a regular file"});
    EXPECT_TRUE(std::filesystem::is_directory(file / "in-the-way"));

    // Once the way is clear the next change lands, and a new failure is said again.
    std::filesystem::remove_all(file);
    {
        JSONFileDefaults defaults(file, {}, Writes::inTheBackground);
        defaults.setInteger("count", 1);
        defaults.flush();
        EXPECT_EQ(onDisk(), R"({"count":1})");
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "in-the-way");
        defaults.setInteger("count", 2);
        defaults.flush();
        std::filesystem::remove_all(file);
        defaults.setInteger("count", 3);
        defaults.flush();
        EXPECT_EQ(onDisk(), R"({"count":3})");
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "in-the-way");
        defaults.setInteger("count", 4);
    }
    EXPECT_EQ(diagnostics.lines().size(), 3u) << diagnostics.text();
}

} // namespace
} // namespace norvalle
