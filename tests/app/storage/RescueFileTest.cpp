#include "app/storage/RescueFile.hpp"

#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;

RescuedChanges changes(std::string book, std::string writtenAt, std::string title) {
    RescuedChanges made;
    made.book = std::move(book);
    made.writtenAt = std::move(writtenAt);
    made.lines.emplace("trackers/t1", "{\"title\":\"" + title + "\"}");
    made.lines.emplace("trackers/t2", std::nullopt);
    made.device.emplace("calendar.copy/t1", "{\"uid\":\"u1\"}");
    made.device.emplace("calendar.copy/t2", std::nullopt);
    return made;
}

// A folder that others may write in, that is a link or not a folder at all, or that cannot
// be made is passed over with its reason; the first folder of the user's own takes the
// file, which only the user may read.
TEST(RescueFileTest, TheFirstFolderOfTheUsersOwnTakesTheFile) {
    TempFolder temp;
    std::ofstream(temp / "file") << "not a folder";
    std::filesystem::create_directory(temp / "open");
    ::chmod((temp / "open").c_str(), 0757);
    std::filesystem::create_directory(temp / "real");
    ::chmod((temp / "real").c_str(), 0700);
    std::filesystem::create_directory_symlink(temp / "real", temp / "link");
    const std::vector<std::filesystem::path> places{temp / "file", temp / "open", temp / "link",
                                                    temp / "file" / "under", temp / "own"};
    const RescuedChanges rescued =
        changes("/home/anne/book.sqlite", "2025-03-14T09:00:00.000Z", "A");
    const RescueFile::Kept kept = RescueFile::write(places, rescued);
    EXPECT_EQ(kept.file.parent_path(), temp / "own");
    EXPECT_THAT(kept.refusals,
                ElementsAre((temp / "file").string() + ": it is not a folder",
                            (temp / "open").string() + ": others may write in it",
                            (temp / "link").string() + ": it is not a folder",
                            (temp / "file" / "under").string() + ": Not a directory"));
    struct stat info {};
    ASSERT_EQ(::stat(kept.file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto found = RescueFile::find(places, "/home/anne/book.sqlite");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, kept.file);
    EXPECT_EQ(found[0].changes, rescued);
    EXPECT_TRUE(RescueFile::write({}, rescued).file.empty());
    // A data folder others may read, as a umask of 022 makes it, takes the file beside the book.
    std::filesystem::create_directory(temp / "readable");
    ::chmod((temp / "readable").c_str(), 0755);
    EXPECT_EQ(RescueFile::write({temp / "readable"}, rescued).file.parent_path(),
              temp / "readable");
}

// The files of one book, from every folder, in the order they were written; another
// book's are left alone, and one that does not read is named and left where it is.
TEST(RescueFileTest, FilesAreFoundForTheirBookInTheOrderWritten) {
    TempFolder temp;
    const std::filesystem::path first = temp / "first", second = temp / "second";
    const std::string book = (temp / "book.sqlite").string();
    RescueFile::write({second}, changes(book, "2025-03-14T09:00:00.000Z", "early"));
    RescueFile::write({first}, changes(book, "2025-03-14T10:00:00.000Z", "late"));
    RescueFile::write({first}, changes("/elsewhere/book.sqlite", "2025-03-14T11:00:00.000Z", "x"));
    std::ofstream(first / "book.rescue-broken.json") << "{";
    // A file planted where others may write is anyone's: it is never laid over the book.
    const std::filesystem::path shared = temp / "shared";
    RescueFile::write({shared}, changes(book, "2025-03-14T12:00:00.000Z", "planted"));
    ::chmod(shared.c_str(), 0777);
    DiagnosticLines diagnostics;
    const auto found = RescueFile::find({first, second, shared}, book);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file.parent_path(), second);
    EXPECT_EQ(found[1].changes.lines.at("trackers/t1"), "{\"title\":\"late\"}");
    ASSERT_EQ(diagnostics.lines.size(), 2u);
    EXPECT_TRUE(diagnostics.lines[0].starts_with(
        "RescueFile: " + (first / "book.rescue-broken.json").string() + " does not read: "))
        << diagnostics.lines[0];
    EXPECT_EQ(diagnostics.lines[1],
              "RescueFile: " + shared.string() + " is not looked in: others may write in it");
    EXPECT_TRUE(std::filesystem::exists(first / "book.rescue-broken.json"));

    RescuedChanges laid = found[0].changes;
    laid.add(found[1].changes);
    EXPECT_EQ(laid.lines.at("trackers/t1"), "{\"title\":\"late\"}");
    EXPECT_EQ(laid.writtenAt, "2025-03-14T10:00:00.000Z");
}

// The device of a folder not made yet is the one that would hold it; the places off a hung
// device are those whose device is known and another, in their order.
TEST(RescueFileTest, PlacesOffAHungDiskAreChosenByTheDevicesLearned) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "made");
    struct stat info {};
    ASSERT_EQ(::stat(temp.path().c_str(), &info), 0);
    const RescueFile::Devices devices =
        RescueFile::devicesOf({temp / "made", temp / "not" / "made", "relative/never"});
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0], info.st_dev);
    EXPECT_EQ(devices[1], info.st_dev) << "its nearest parent's";
    EXPECT_FALSE(devices[2]) << "no stat answered along it";

    const std::vector<std::filesystem::path> places{"/data", "/config", "/state", "/var/tmp/n"};
    const RescueFile::Devices learned{7, 7, std::nullopt, 9};
    EXPECT_THAT(RescueFile::placesOff(places, learned, 7), ElementsAre("/var/tmp/n"));
    EXPECT_THAT(RescueFile::placesOff(places, learned, 9), ElementsAre("/data", "/config"));
    EXPECT_TRUE(RescueFile::placesOff(places, learned, std::nullopt).empty())
        << "a hung device not known rules every place out";
}

} // namespace
} // namespace norvalle
