// Listings that read only what they were told changed: what they hold is found by time and
// lists as a reading of every file does; a change is read once told, and not before; in a
// folder that cannot be watched a write in place reaches a listing through a sweep.
#include "app/services/VdirCalendarStore.hpp"
#include "app/services/VdirReader.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <utime.h>

namespace norvalle {
namespace {

// One event from `start` to `end` (UTC texts), with `extra` lines.
std::string noticedEventText(const std::string& uid, const std::string& title,
                             const std::string& start, const std::string& end,
                             const std::string& extra = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" + start + "\r\nDTEND:" + end + "\r\n" +
           extra + "SUMMARY:" + title + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Written as a sync an hour ago left it.
void writeSynced(const QString& path, const std::string& text) {
    writeText(path, text);
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

std::vector<std::string> titlesOf(const std::vector<StoreEvent>& events) {
    std::vector<std::string> titles;
    for (const auto& event : events)
        titles.push_back(event.title);
    return titles;
}

class NoticedListing : public testing::Test {
protected:
    DeviceZone zone{"Europe/Paris"};
    QTemporaryDir dir;
    QString root;
    QString folder;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        QDir().mkpath(folder);
    }

    // The titles the store lists for the week of 4 March 2024, once it has answered.
    std::vector<std::string> weekTitles(VdirCalendarStore& store) {
        std::vector<StoreEvent> found;
        store.listEvents(at("2024-03-04", 0), at("2024-03-11", 0),
                         [&](StoreListing listing) { found = std::move(listing.events); });
        EXPECT_TRUE(settledListings(store));
        return titlesOf(found);
    }

    // Waits until the store is told of a change (`what`), then lets its quiet pass and
    // waits for the listings it asks for.
    void takeNotice(VdirCalendarStore& store, VirtualClock& clock, const char* what) {
        QDeadlineTimer deadline(10000);
        while (!store.noticesWaiting() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(store.noticesWaiting()) << what;
        clock.advance(VdirCalendarStore::noticeQuiet);
        ASSERT_TRUE(settledListings(store));
    }

    void put(const QString& name, const std::string& text) {
        writeSynced(folder + "/" + name, text);
    }

    StoreListing listed(VdirReader& reader, Instant from, Instant to,
                        VdirReader::Freshness freshness) {
        return reader.list({root}, from, to, zone.bridge(), VdirReader::Wait::asLongAsItTakes, {},
                           freshness);
    }
};

TEST_F(NoticedListing, ListsAsAReadingOfEveryFileAndReadsAChangeOnlyOnceTold) {
    put("meeting.ics",
        noticedEventText("meeting", "Meeting", "20240305T080000Z", "20240305T090000Z"));
    put("weeks.ics",
        noticedEventText("weeks", "Six weeks away", "20240220T080000Z", "20240405T080000Z"));
    put("mark.ics", noticedEventText("mark", "Mark", "20240303T230000Z", "20240303T230000Z"));
    put("weekly.ics", noticedEventText("weekly", "Weekly", "20240101T070000Z", "20240101T073000Z",
                                       "RRULE:FREQ=WEEKLY\r\n"));
    put("old.ics", noticedEventText("old", "Long ago", "20130305T080000Z", "20130305T090000Z"));
    // The weekly one of 4 March, moved weeks away in a file of its own.
    put("moved.ics", noticedEventText("weekly", "Weekly, moved", "20240320T070000Z",
                                      "20240320T073000Z", "RECURRENCE-ID:20240304T070000Z\r\n"));
    const std::pair<Instant, Instant> windows[] = {
        {at("2024-03-04", 0), at("2024-03-11", 0)}, // from Mark, which has no length
        {at("2024-01-01", 0), at("2025-01-01", 0)},
        {at("2013-03-04", 0), at("2013-03-11", 0)},
        {at("2024-04-05", 10), at("2024-04-06", 0)},
    };
    VdirReader reader;
    auto expectAsEveryFile = [&](const std::string& label) {
        VdirReader everyFile;
        for (auto [from, to] : windows) {
            auto noticed = listed(reader, from, to, VdirReader::Freshness::asNoticed);
            auto all = listed(everyFile, from, to, VdirReader::Freshness::examineEveryFile);
            EXPECT_EQ(noticed.events, all.events) << label;
            EXPECT_EQ(noticed.calendars, all.calendars) << label;
        }
    };
    expectAsEveryFile("first listing");
    EXPECT_EQ(titlesOf(listed(reader, windows[0].first, windows[0].second,
                              VdirReader::Freshness::asNoticed)
                           .events),
              (std::vector<std::string>{"Six weeks away", "Mark", "Meeting"}));

    struct Change {
        const char* label;
        std::function<void()> make;
        // The path the folders' watch tells the reader of.
        QString told;
    } changes[] = {
        {"a file removed", [&] { QFile::remove(folder + "/meeting.ics"); },
         folder + "/meeting.ics"},
        {"a series written in place",
         [&] {
             put("weekly.ics", noticedEventText("weekly", "Weekly, on Tuesdays", "20240102T070000Z",
                                                "20240102T073000Z", "RRULE:FREQ=WEEKLY\r\n"));
         },
         folder + "/weekly.ics"},
        {"a file added",
         [&] {
             put("added.ics",
                 noticedEventText("added", "Added", "20240306T080000Z", "20240306T090000Z"));
         },
         folder + "/added.ics"},
        {"the calendar folder made again under its name",
         [&] {
             QDir(folder).removeRecursively();
             QDir().mkpath(folder);
             put("again.ics",
                 noticedEventText("again", "Again", "20240307T080000Z", "20240307T090000Z"));
         },
         folder},
        {"the calendar renamed", [&] { writeSynced(folder + "/displayname", "Mine\n"); },
         folder + "/displayname"},
        {"a one-off written in place",
         [&] {
             put("again.ics",
                 noticedEventText("again", "Again, later", "20240308T080000Z", "20240308T090000Z"));
         },
         folder + "/again.ics"},
    };
    for (auto& change : changes) {
        const auto [from, to] = windows[0];
        const auto before = listed(reader, from, to, VdirReader::Freshness::asNoticed);
        change.make();
        EXPECT_EQ(listed(reader, from, to, VdirReader::Freshness::asNoticed).events, before.events)
            << change.label << ": untold, what is held is listed";
        reader.noteChange(change.told);
        expectAsEveryFile(change.label);
        const auto after = listed(reader, from, to, VdirReader::Freshness::asNoticed);
        EXPECT_TRUE(after.events != before.events || after.calendars != before.calendars)
            << change.label;
    }
}

TEST_F(NoticedListing,
       AWriteInPlaceInAFolderThatCannotBeWatchedReachesTheNextListingThroughASweep) {
    VirtualClock clock{std::chrono::system_clock::now()};
    QDir().mkpath(root + "/Other");
    put("event.ics", noticedEventText("event", "Before", "20240305T080000Z", "20240305T090000Z"));
    // The user's watch table is full by the time the calendar's folder is watched.
    auto fullAtFolder = [folder = folder](int descriptor, const char* path, std::uint32_t mask) {
        if (QFile::decodeName(path) == folder) {
            errno = ENOSPC;
            return -1;
        }
        return ::inotify_add_watch(descriptor, path, mask);
    };
    VdirCalendarStore store({root}, zone, clock, fullAtFolder);
    ASSERT_TRUE(settledListings(store));
    EXPECT_EQ(store.unwatchedFolders(), std::vector<QString>{folder})
        << "only it is swept: the root and the other calendar are watched";
    int notices = 0;
    store.setChangeHandler([&] { ++notices; });
    auto week = [&] { return weekTitles(store); };
    EXPECT_EQ(week(), std::vector<std::string>{"Before"});

    writeText(folder + "/event.ics",
              noticedEventText("event", "After, longer", "20240305T080000Z", "20240305T090000Z"));
    EXPECT_EQ(week(), std::vector<std::string>{"Before"}) << "not swept yet";
    clock.advance(VdirCalendarStore::sweepEvery);
    takeNotice(store, clock, "the sweep found the write");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(week(), std::vector<std::string>{"After, longer"});
}

// Two writes in place within one tick of the file's time, of the same size, leave the same
// size, time and inode: the text read after the first is not trusted to be the last, and
// the listing after the notice of the second reads it, though the folder's scan finds
// nothing changed.
TEST_F(NoticedListing, AFileWrittenTwiceWithinItsTimesTickShowsItsLastTextAfterTheNotice) {
    const QString path = folder + "/meeting.ics";
    auto meeting = [](const std::string& title) {
        return noticedEventText("meeting", title, "20240305T080000Z", "20240305T090000Z");
    };
    writeText(path, meeting("First"));
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &first), 0);
    VirtualClock clock{std::chrono::system_clock::now()};
    VdirCalendarStore store({root}, zone, clock);
    ASSERT_TRUE(settledListings(store));
    EXPECT_EQ(weekTitles(store), std::vector<std::string>{"First"});

    writeText(path, meeting("Later"));
    const timespec times[2] = {first.st_atim, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat second {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &second), 0);
    ASSERT_EQ(second.st_size, first.st_size);
    ASSERT_EQ(second.st_ino, first.st_ino);
    takeNotice(store, clock, "the watch told of the write");
    EXPECT_EQ(weekTitles(store), std::vector<std::string>{"Later"});
}

// A write killed before its rename leaves a hidden file beside the event; the store's first
// listing of the folder removes those that no write can still be making, and nothing of
// anyone else's.
TEST_F(NoticedListing, TheFirstListingOfAFolderRemovesTheHiddenFilesOfInterruptedWrites) {
    put("meeting.ics",
        noticedEventText("meeting", "Meeting", "20240305T080000Z", "20240305T090000Z"));
    struct Case {
        const char* name;
        const char* label;
        bool removed;
    };
    const std::vector<Case> cases{
        {".meeting.ics.Xq3Zk9", "an event's write", true},
        {".gone.ics.a0B1c2", "a new event's write", true},
        {".color.Ab12Cd", "a calendar's colour", true},
        {".notes.txt.Ab12Cd", "another program's file of the same shape", false},
        {".___atomicwrite3kq9.ics", "khal's hidden file", false},
        {".hidden", "the user's own hidden file", false},
    };
    for (const auto& c : cases)
        put(c.name, "x"); // an hour ago
    writeText(folder + "/.meeting.ics.Fresh1", "a write under way");
    VirtualClock clock{std::chrono::system_clock::now()};
    DiagnosticLines diagnostics;
    VdirCalendarStore store({root}, zone, clock);
    auto week = [&] { return weekTitles(store); };
    EXPECT_EQ(week(), std::vector<std::string>{"Meeting"});
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(folder + "/" + c.name), !c.removed) << c.label;
    EXPECT_TRUE(QFile::exists(folder + "/.meeting.ics.Fresh1"));
    EXPECT_EQ(diagnostics.lines,
              std::vector<std::string>{"VdirCalendarStore: " + folder.toStdString() +
                                       " held 3 hidden files that interrupted writes left; they "
                                       "are removed"});

    // Once a run: the folder read again leaves what appeared since, as its own writes may.
    put(".later.ics.Xq3Zk9", "x");
    put("later.ics", noticedEventText("later", "Later", "20240306T080000Z", "20240306T090000Z"));
    takeNotice(store, clock, "the watch told of the folder");
    EXPECT_EQ(week(), (std::vector<std::string>{"Meeting", "Later"}));
    EXPECT_TRUE(QFile::exists(folder + "/.later.ics.Xq3Zk9"));
}

} // namespace
} // namespace norvalle
