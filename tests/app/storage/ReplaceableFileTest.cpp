/*
 * Builds one path of each kind in a temporary folder and asks ReplaceableFile::refusal about it,
 * where an empty answer means the path may be replaced and a text gives the reason against it.
 * Links are judged by what they lead to.
 */
#include "app/storage/ReplaceableFile.hpp"

#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

TEST(ReplaceableFile, OnlyARegularFileOrNothingMayBeReplaced) {
    TempFolder temp;
    writeFile(temp / "file", "{}");
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp / "folder");
    struct Case {
        std::string name;
        std::filesystem::path target; // what a link points to; none for no link
        bool replaceable;
    };
    for (const Case& c : std::vector<Case>{
             {"file", {}, true},
             {"absent", {}, true},
             {"link to file", temp / "file", true},
             {"link to nothing", temp / "absent", true},
             {"fifo", {}, false},
             {"folder", {}, false},
             {"link to fifo", temp / "fifo", false},
             {"link to device", "/dev/null", false},
         }) {
        auto path = temp / c.name;
        // Creating a link does not need its target to exist, which is how "link to nothing" comes
        // to dangle.
        if (!c.target.empty())
            std::filesystem::create_symlink(c.target, path);
        auto refusal = ReplaceableFile::refusal(path);
        EXPECT_EQ(!refusal, c.replaceable) << c.name;
        // An empty refusal falls back to the expected text, so this checks the wording only where
        // there is one.
        EXPECT_EQ(refusal.value_or("it is not a regular file"), "it is not a regular file")
            << c.name;
    }
}

} // namespace
} // namespace norvalle
