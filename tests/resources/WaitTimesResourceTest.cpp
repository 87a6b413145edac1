/*
 * Parses each wait-times.json found one level below the content folder and checks the record
 * against the name of its folder.
 */
#include "core/agenda/WaitTimes.hpp"
#include "tests/resources/ResourceFiles.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle::testing {
namespace {

// Every shipped waiting-time file reads as the record the thing form asks.
TEST(Content, WaitTimesFilesReadAsWaitTimes) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resourceFolder() / "content")) {
        const auto path = entry.path() / "wait-times.json";
        if (!std::filesystem::exists(path)) {
            continue;
        }
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<WaitTimes> waits = WaitTimes::read(text.str());
        // Ends the test at the first file that does not parse, since the checks below dereference
        // the optional.
        ASSERT_TRUE(waits.has_value());
        EXPECT_EQ(waits->country, entry.path().filename().string());
        EXPECT_FALSE(waits->defaultWaits.empty());
        ++files;
    }
    // Without this count, a content folder holding no such file would pass with nothing checked.
    EXPECT_GT(files, 0u);
}

} // namespace
} // namespace norvalle::testing
