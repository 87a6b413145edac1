// What the vdir store tells of changes other programs make in its folders, and what it
// says of files and folders it cannot read: a burst of changes is told once, a file or
// folder that cannot be read, or went between the listing and the read, is said once per
// version of it.
#include "app/services/CalendarService.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace norvalle {
namespace {

std::string eventText(const std::string& uid) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Sync//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T080000Z\r\nSUMMARY:" + uid +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class VdirNotices : public testing::Test {
protected:
    DeviceZone zone{"Europe/Paris"};
    // Time stands still: the store tells of what it noticed only as the test moves it.
    VirtualClock clock{std::chrono::system_clock::now()};
    QTemporaryDir dir;
    QString root;
    QString folder;
    // A calendar folder that cannot be listed, for the tests that make it.
    QString lockedFolder;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        lockedFolder = root + "/Locked";
        QDir().mkpath(folder);
    }

    void TearDown() override {
        QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Writes the calendar's file `name` aside and renames it into the folder, as a sync
    // writes: the folder's watch tells of it once.
    void sync(const QString& name, const std::string& text) {
        writeText(dir.path() + "/aside.ics", text);
        ASSERT_EQ(std::rename(QFile::encodeName(dir.path() + "/aside.ics").constData(),
                              QFile::encodeName(folder + "/" + name).constData()),
                  0);
    }
};

// Runs the event loop until the store has noticed `count` changes in all; whether it has.
bool untilNoticed(const VdirCalendarStore& store, int count) {
    QDeadlineTimer deadline(10000);
    while (store.changesNoticed() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return store.changesNoticed() >= count;
}

TEST_F(VdirNotices, ASyncRewritingHundredsOfFilesIsToldAsOneChange) {
    for (int i = 0; i < 300; ++i)
        writeText(folder + QString("/event-%1.ics").arg(i), eventText("e" + std::to_string(i)));
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    CalendarService service(store, zone);
    // The calendars it starts with, listed on the store's worker.
    ASSERT_TRUE(settledListings(*store));
    int changes = 0;
    QObject::connect(&service, &CalendarService::changed, [&] { ++changes; });

    // Each file written anew and renamed over the old one.
    const int noticed = store->changesNoticed();
    for (int i = 0; i < 300; ++i)
        sync(QString("event-%1.ics").arg(i), eventText("e" + std::to_string(i) + "-changed"));
    ASSERT_TRUE(untilNoticed(*store, noticed + 300));
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 0) << "told only once the folders are quiet";
    clock.advance(VdirCalendarStore::noticeQuiet);
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 1);

    clock.advance(VdirCalendarStore::noticeBurst);
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 1) << "nothing changed since";
    EXPECT_EQ(store->changesNoticed(), noticed + 300);
}

TEST_F(VdirNotices, ChangesThatNeverStopAreToldAtLeastOnceABurst) {
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    // Its folders watched, once its worker has listed them.
    ASSERT_TRUE(settledListings(*store));
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });
    // A file every tenth of a second for three seconds: never quiet for long.
    for (int i = 0; i < 30; ++i) {
        const int noticed = store->changesNoticed();
        sync(QString("event-%1.ics").arg(i), eventText("e" + std::to_string(i)));
        ASSERT_TRUE(untilNoticed(*store, noticed + 1));
        clock.advance(std::chrono::milliseconds{100});
    }
    EXPECT_EQ(notices, 1) << "told when the burst reached its length, two seconds in";
    clock.advance(VdirCalendarStore::noticeQuiet);
    EXPECT_EQ(notices, 2) << "the changes after it, once quiet";
}

TEST_F(VdirNotices, WhatCannotBeReadIsSaidOncePerVersion) {
    CapturedDiagnostics diagnostics;
    writeText(folder + "/readable.ics", eventText("readable"));
    const QString locked = folder + "/locked.ics";
    writeText(locked, eventText("locked"));
    QFile::setPermissions(locked, {});
    // Listed, and gone when it is read.
    QFile::link(dir.path() + "/nowhere.ics", folder + "/gone.ics");
    QDir().mkpath(lockedFolder);
    QFile::setPermissions(lockedFolder, {});
    // The store's threads meet the permission bits as any user, root too.
    WithoutPermissionOverride asAnyUser;
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);

    // What cannot be read; that a folder cannot be watched is said apart.
    auto linesNaming = [&](const QString& path) {
        const auto& lines = diagnostics.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(path.toStdString() + " ") != std::string::npos &&
                   line.find(" cannot be watched ") == std::string::npos;
        });
    };
    auto list = [&] {
        store->listEvents(at("2024-03-01", 0), at("2024-04-01", 0), [](StoreListing) {});
        ASSERT_TRUE(settledListings(*store));
    };
    for (int listing = 0; listing < 3; ++listing)
        list();
    EXPECT_EQ(linesNaming(locked), 1) << diagnostics.text();
    EXPECT_EQ(linesNaming(folder + "/gone.ics"), 1) << diagnostics.text();
    EXPECT_EQ(linesNaming(lockedFolder), 1) << diagnostics.text();

    // A new version, as unreadable: said again, once.
    QFile::setPermissions(locked, QFile::WriteOwner);
    writeText(locked, eventText("locked-again"));
    QFile::setPermissions(locked, {});
    list();
    list();
    EXPECT_EQ(linesNaming(locked), 2) << diagnostics.text();
}

// Runs the event loop until the store has noticed a change it has not told yet.
bool untilNoticesWait(const VdirCalendarStore& store) {
    QDeadlineTimer deadline(10000);
    while (!store.noticesWaiting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return store.noticesWaiting();
}

// The titles the store lists for March 2024, sorted.
std::vector<std::string> marchTitles(VdirCalendarStore& store) {
    std::vector<std::string> titles;
    store.listEvents(at("2024-03-01", 0), at("2024-04-01", 0), [&](StoreListing listing) {
        for (const auto& event : listing.events)
            titles.push_back(event.title);
    });
    EXPECT_TRUE(settledListings(store));
    std::sort(titles.begin(), titles.end());
    return titles;
}

// Tells what the store noticed, as time passes, until it lists `expected` for March 2024;
// whether it did. A file of an hour ago lists changed only once its change is told.
bool listedOnceTold(VdirCalendarStore& store, VirtualClock& clock,
                    const std::vector<std::string>& expected) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (untilNoticesWait(store)) {
            clock.advance(VdirCalendarStore::noticeQuiet);
            EXPECT_TRUE(settledListings(store));
        }
        if (marchTitles(store) == expected)
            return true;
    }
    return false;
}

// Leaves the file as a sync an hour ago left it: held from then on without being examined.
void leftBySync(const QString& path, const std::string& text) {
    writeText(path, text);
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Each change another program makes in a calendar folder is told by the folder's watch,
// with the file it names: a write in place too, also by a writer that has not closed the
// file yet.
TEST_F(VdirNotices, EachChangeInACalendarFolderIsToldAndListed) {
    for (const char* uid : {"rewritten", "kept-open", "moved-out", "removed"})
        leftBySync(folder + "/" + uid + ".ics", eventText(uid));
    writeText(dir.path() + "/outside.ics", eventText("moved-in"));
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(marchTitles(*store),
              (std::vector<std::string>{"kept-open", "moved-out", "removed", "rewritten"}));
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });
    int openWriter = -1;
    auto rename = [](const QString& from, const QString& to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    };
    const struct {
        const char* label;
        std::function<void()> make;
        std::vector<std::string> listed;
    } changes[] = {
        {"a file written in place",
         [&] { writeText(folder + "/rewritten.ics", eventText("rewritten in place")); },
         {"kept-open", "moved-out", "removed", "rewritten in place"}},
        {"a file written in place by a writer that keeps it open",
         [&] {
             openWriter = ::open(QFile::encodeName(folder + "/kept-open.ics").constData(),
                                 O_WRONLY | O_TRUNC);
             const auto text = eventText("still open");
             ASSERT_EQ(::write(openWriter, text.data(), text.size()), ssize_t(text.size()));
         },
         {"moved-out", "removed", "rewritten in place", "still open"}},
        {"a file made",
         [&] { writeText(folder + "/made.ics", eventText("made")); },
         {"made", "moved-out", "removed", "rewritten in place", "still open"}},
        {"a file moved in",
         [&] { ASSERT_EQ(rename(dir.path() + "/outside.ics", folder + "/moved-in.ics"), 0); },
         {"made", "moved-in", "moved-out", "removed", "rewritten in place", "still open"}},
        {"a file moved out",
         [&] { ASSERT_EQ(rename(folder + "/moved-out.ics", dir.path() + "/out.ics"), 0); },
         {"made", "moved-in", "removed", "rewritten in place", "still open"}},
        {"a file removed",
         [&] { QFile::remove(folder + "/removed.ics"); },
         {"made", "moved-in", "rewritten in place", "still open"}},
    };
    for (const auto& change : changes) {
        const int before = notices;
        change.make();
        EXPECT_TRUE(listedOnceTold(*store, clock, change.listed)) << change.label;
        EXPECT_GT(notices, before) << change.label;
    }
    ::close(openWriter);
}

TEST_F(VdirNotices, ACalendarFolderMadeInARootIsWatchedFromItsFirstFile) {
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    ASSERT_TRUE(settledListings(*store));
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });
    const QString work = root + "/Work";
    QDir().mkpath(work);
    leftBySync(work + "/first.ics", eventText("first"));
    EXPECT_TRUE(listedOnceTold(*store, clock, {"first"}));
    EXPECT_GE(notices, 1);
    EXPECT_TRUE(store->unwatchedFolders().empty());

    const int before = notices;
    leftBySync(work + "/first.ics", eventText("first, rewritten"));
    EXPECT_TRUE(listedOnceTold(*store, clock, {"first, rewritten"}))
        << "its own watch tells of a write in place";
    EXPECT_GT(notices, before);
}

// More events than the system queues are dropped: the store then takes every folder as
// changed, also one whose own event was lost.
TEST_F(VdirNotices, AnOverflowOfTheEventQueueTellsEveryFolderChanged) {
    const QString other = root + "/Other";
    QDir().mkpath(other);
    leftBySync(other + "/quiet.ics", eventText("quiet"));
    const QString busy[] = {folder + "/busy-a.ics", folder + "/busy-b.ics"};
    leftBySync(busy[0], eventText("busy a"));
    leftBySync(busy[1], eventText("busy b"));
    // The watch's thread is held in the watch of a new folder while events pile up.
    struct Gate {
        std::atomic<bool> held = false;
        std::promise<void> entered;
        std::promise<void> opened;
        std::shared_future<void> open = opened.get_future().share();
    };
    auto gate = std::make_shared<Gate>();
    auto heldAtGate = [gate](int descriptor, const char* path, std::uint32_t mask) {
        if (QFile::decodeName(path).endsWith("/Gate") && !gate->held.exchange(true)) {
            gate->entered.set_value();
            gate->open.wait();
        }
        return ::inotify_add_watch(descriptor, path, mask);
    };
    auto store =
        std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock, heldAtGate);
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(marchTitles(*store), (std::vector<std::string>{"busy a", "busy b", "quiet"}));

    QDir().mkpath(root + "/Gate");
    ASSERT_EQ(gate->entered.get_future().wait_for(std::chrono::seconds{10}),
              std::future_status::ready)
        << "the root's watch tells of the new folder, which the watch's thread watches at once";
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    int queued = 16384;
    limitFile >> queued;
    for (int event = 0; event <= queued; ++event)
        ::utimensat(AT_FDCWD, QFile::encodeName(busy[event % 2]).constData(), nullptr, 0);
    writeText(other + "/quiet.ics", eventText("changed while the queue was full"));
    gate->opened.set_value();

    EXPECT_TRUE(
        listedOnceTold(*store, clock, {"busy a", "busy b", "changed while the queue was full"}));
}

TEST_F(VdirNotices, AFolderThatCannotBeWatchedIsSaidOnceOverChangesAndWatchedOnceItCanBe) {
    QDir().mkpath(lockedFolder);
    writeText(lockedFolder + "/locked.ics", eventText("locked"));
    QFile::setPermissions(lockedFolder, {});
    CapturedDiagnostics diagnostics;
    auto watchLines = [&] {
        const auto& lines = diagnostics.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(lockedFolder.toStdString() + " cannot be watched") !=
                   std::string::npos;
        });
    };
    std::unique_ptr<VdirCalendarStore> store;
    int notices = 0;
    {
        // The store's threads meet the permission bits as any user.
        WithoutPermissionOverride asAnyUser;
        store = std::make_unique<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    }
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(store->unwatchedFolders(), std::vector<QString>{lockedFolder});
    store->setChangeHandler([&] { ++notices; });
    // Each change is told, and the folders are listed and watched again.
    for (int change = 1; change <= 8; ++change) {
        const int noticed = store->changesNoticed();
        sync(QString("other-%1.ics").arg(change), eventText("other" + std::to_string(change)));
        ASSERT_TRUE(untilNoticed(*store, noticed + 1));
        clock.advance(VdirCalendarStore::noticeQuiet);
        ASSERT_TRUE(settledListings(*store));
        ASSERT_EQ(notices, change);
    }
    EXPECT_EQ(watchLines(), 1) << diagnostics.text();

    // Readable again: the root's watch tells of the change of its permissions, and it is
    // watched.
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::vector<std::string> listed{"locked"};
    for (int change = 1; change <= 8; ++change)
        listed.push_back("other" + std::to_string(change));
    EXPECT_TRUE(listedOnceTold(*store, clock, listed));
    EXPECT_TRUE(store->unwatchedFolders().empty());

    leftBySync(lockedFolder + "/locked.ics", eventText("locked, rewritten"));
    listed.front() = "locked, rewritten";
    EXPECT_TRUE(listedOnceTold(*store, clock, listed)) << "its own watch tells of a write in place";
    EXPECT_EQ(watchLines(), 1);
}

// A watch stuck in a file system that stalls does not hold the store's end.
TEST_F(VdirNotices, TheStoresEndDoesNotWaitForAStuckWatch) {
    struct Stall {
        std::promise<void> entered;
        std::promise<void> lifted;
        std::shared_future<void> lift = lifted.get_future().share();
    };
    auto stall = std::make_shared<Stall>();
    auto stalled = [stall](int descriptor, const char* path, std::uint32_t mask) {
        if (QFile::decodeName(path).endsWith("/Personal")) {
            stall->entered.set_value();
            stall->lift.wait();
        }
        return ::inotify_add_watch(descriptor, path, mask);
    };
    auto store =
        std::make_unique<VdirCalendarStore>(std::vector<QString>{root}, zone, clock, stalled);
    // The folders to watch reach the watch through the event loop.
    auto entered = stall->entered.get_future();
    QDeadlineTimer deadline(10000);
    while (entered.wait_for(std::chrono::seconds{0}) != std::future_status::ready &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(entered.wait_for(std::chrono::seconds{0}), std::future_status::ready);
    // Lifted once the store has ended, or after a while: a store that waited for its watch
    // ends only then.
    std::promise<void> ended;
    auto lifter = std::async(std::launch::async, [stall, until = ended.get_future()] {
        until.wait_for(std::chrono::seconds{10});
        stall->lifted.set_value();
    });
    store.reset();
    EXPECT_EQ(stall->lift.wait_for(std::chrono::seconds{0}), std::future_status::timeout)
        << "the store ended while its watch was still stuck";
    ended.set_value();
}

} // namespace
} // namespace norvalle
