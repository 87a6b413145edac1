// A listing passes over the series that cannot reach its window, whose rules ended (COUNT
// or UNTIL) before it or begin after it, without following their rules, and lists what
// they give where they do reach; the windows within one block of time follow a series'
// rules once.
#include "app/services/VdirReader.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>
#include <utime.h>

namespace norvalle {
namespace {

std::string seriesText(const std::string& start, const std::string& rule,
                       const std::string& extra = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\n"
           "UID:series\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" +
           start + "\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\n" + extra +
           "SUMMARY:Series\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class SeriesReachListing : public testing::Test {
protected:
    DeviceZone zone{"Europe/Paris"};
    QTemporaryDir dir;
    QString root;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        QDir().mkpath(root + "/Personal");
    }

    std::size_t listedCount(VdirReader& reader, Instant from, Instant to) {
        return reader.list({root}, from, to, zone.bridge(), VdirReader::Wait::asLongAsItTakes)
            .events.size();
    }
};

TEST_F(SeriesReachListing, FollowsTheRulesOnlyOfSeriesThatCanReachTheWindow) {
    struct Case {
        const char* label;
        std::string text;
        Instant from;
        Instant to;
        std::uint64_t walks;
        std::size_t listed;
    };
    // Weekly on Mondays at 09:00 UTC from 1 January 2024.
    const std::string monday = "20240101T090000Z";
    const Case cases[] = {
        {"ended by COUNT, later window", seriesText(monday, "FREQ=WEEKLY;COUNT=4"),
         at("2024-03-04", 0), at("2024-03-11", 0), 0, 0},
        {"ended by UNTIL, later window", seriesText(monday, "FREQ=WEEKLY;UNTIL=20240130T000000Z"),
         at("2024-03-04", 0), at("2024-03-11", 0), 0, 0},
        {"not begun, earlier window", seriesText(monday, "FREQ=WEEKLY;COUNT=4"),
         at("2023-12-04", 0), at("2023-12-11", 0), 0, 0},
        {"ended by COUNT, window of its last", seriesText(monday, "FREQ=WEEKLY;COUNT=4"),
         at("2024-01-22", 0), at("2024-01-29", 0), 1, 1},
        {"ended by COUNT, window from within its last hour",
         seriesText(monday, "FREQ=WEEKLY;COUNT=4"), at("2024-01-22", 10, 30), at("2024-01-29", 0),
         1, 1},
        {"ended by COUNT, window from its last end", seriesText(monday, "FREQ=WEEKLY;COUNT=4"),
         at("2024-01-22", 11), at("2024-01-29", 0), 1, 0},
        {"an added date after COUNT",
         seriesText(monday, "FREQ=WEEKLY;COUNT=4", "RDATE:20240306T090000Z\r\n"),
         at("2024-03-04", 0), at("2024-03-11", 0), 1, 1},
        {"without an end", seriesText(monday, "FREQ=WEEKLY"), at("2030-03-04", 0),
         at("2030-03-11", 0), 1, 1},
    };
    for (const auto& each : cases) {
        writeText(root + "/Personal/series.ics", each.text);
        VdirReader reader;
        EXPECT_EQ(listedCount(reader, each.from, each.to), each.listed) << each.label;
        EXPECT_EQ(reader.seriesWalks(), each.walks) << each.label;
    }
}

// Weeks stepped one after another are served from the expansion of the block they start
// in, and list what a reader that holds nothing lists.
TEST_F(SeriesReachListing, WeeksSteppedWithinABlockFollowTheRulesOnce) {
    const auto path = root + "/Personal/series.ics";
    writeText(path, seriesText("20240101T090000Z", "FREQ=DAILY;BYDAY=MO,WE,FR"));
    // Written an hour ago, as a sync leaves it: its reading is held from one listing on.
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    VdirReader stepping;
    constexpr int weeks = 8;
    for (int week = 0; week < weeks; ++week) {
        const auto from = at("2024-03-04", 0) + std::chrono::days{7 * week};
        const auto to = from + std::chrono::days{7};
        VdirReader fresh;
        EXPECT_EQ(
            stepping.list({root}, from, to, zone.bridge(), VdirReader::Wait::asLongAsItTakes)
                .events,
            fresh.list({root}, from, to, zone.bridge(), VdirReader::Wait::asLongAsItTakes).events)
            << "week " << week;
    }
    const auto blocks = std::uint64_t(weeks * 7 / SeriesExpansions::blockLength.count() + 1);
    EXPECT_LE(stepping.seriesWalks(), blocks);
}

// Only the block listed last and one on each side of it are held: a week listed again
// after the listings moved two blocks away is walked again, one a block away is not.
TEST_F(SeriesReachListing, BlocksListedLongAgoAreLetGo) {
    const auto path = root + "/Personal/series.ics";
    writeText(path, seriesText("20240101T090000Z", "FREQ=DAILY;BYDAY=MO,WE,FR"));
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    VdirReader reader;
    const auto week = std::chrono::days{7};
    auto list = [&](Instant from) {
        return reader
            .list({root}, from, from + week, zone.bridge(), VdirReader::Wait::asLongAsItTakes)
            .events.size();
    };
    // Blocks start every 28 days from the epoch: 29 February 2024 starts one.
    const auto first = at("2024-02-29", 0);
    ASSERT_EQ(list(first), 3u);
    const auto walks = reader.seriesWalks();
    for (int block = 1; block <= 3; ++block)
        list(first + std::chrono::days{28 * block});
    EXPECT_EQ(reader.seriesWalks(), walks + 3) << "each block walked once";
    list(first + std::chrono::days{28 * 2});
    EXPECT_EQ(reader.seriesWalks(), walks + 3) << "the block beside the last is held";
    EXPECT_EQ(list(first), 3u);
    EXPECT_EQ(reader.seriesWalks(), walks + 4) << "the block listed first was let go";
}

} // namespace
} // namespace norvalle
