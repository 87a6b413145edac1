// A listing its lister called off, as the agenda calls off what it read ahead for a period
// a step no longer reaches: the store's worker does not make it, or stops it at its next
// file, and its lister is not answered; the listings asked beside it are.
#include "app/services/VdirCalendarStore.hpp"
#include "app/services/VdirReader.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class CalledOffListing : public testing::Test {
protected:
    QTemporaryDir dir;
    QString root;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        const QString folder = root + "/Personal";
        QDir().mkpath(folder);
        for (const char* uid : {"a", "b", "c"})
            writeText(
                folder + "/" + uid + ".ics",
                std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:") +
                    uid +
                    "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T090000Z\r\n"
                    "DTEND:20240305T100000Z\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
                    "END:VCALENDAR\r\n");
    }
};

TEST_F(CalledOffListing, IsNeitherMadeNorAnsweredWhileTheOthersAre) {
    VirtualClock clock{std::chrono::system_clock::now()};
    VdirCalendarStore store({root}, parisDeviceZone, clock);
    ASSERT_TRUE(settledListings(store));
    const Instant from = at("2024-03-04", 0), to = at("2024-03-11", 0);
    int calledOffAnswers = 0;
    std::size_t listed = 0;
    const ListingCallOff before, queued;
    before.callOff();
    store.listEvents(
        from, to, [&](StoreListing) { ++calledOffAnswers; }, {}, before);
    // Called off while it waits for the worker, or while the worker makes it: either way
    // no answer is given after the word.
    store.listEvents(
        from, to, [&](StoreListing) { ++calledOffAnswers; }, {}, queued);
    queued.callOff();
    store.listEvents(from, to, [&](StoreListing listing) { listed = listing.events.size(); });
    ASSERT_TRUE(settledListings(store)) << "a listing called off is no longer under way";
    EXPECT_EQ(calledOffAnswers, 0);
    EXPECT_EQ(listed, 3u) << "the listing asked beside them is answered whole";
}

TEST_F(CalledOffListing, StopsBeforeItsNextFile) {
    VdirReader reader;
    const ListingCallOff off;
    const Instant from = at("2024-03-04", 0), to = at("2024-03-11", 0);
    ASSERT_EQ(reader.list({root}, from, to, paris, VdirReader::Wait::asLongAsItTakes).events.size(),
              3u);
    off.callOff();
    EXPECT_TRUE(reader
                    .list({root}, from, to, paris, VdirReader::Wait::asLongAsItTakes, {},
                          VdirReader::Freshness::examineEveryFile, off)
                    .events.empty());
}

} // namespace
} // namespace norvalle
