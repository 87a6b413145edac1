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
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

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
    // A watcher of the test's own over the calendar: what it tells of, the store's has
    // been told of too.
    std::unique_ptr<QFileSystemWatcher> witness;
    int witnessed = 0;

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        lockedFolder = root + "/Locked";
        QDir().mkpath(folder);
        witness = std::make_unique<QFileSystemWatcher>(QStringList{folder});
        QObject::connect(witness.get(), &QFileSystemWatcher::directoryChanged,
                         [this] { ++witnessed; });
    }

    void TearDown() override {
        QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the event loop until the folders have told of no change for a while.
    void untilQuiet() {
        QDeadlineTimer deadline(10000);
        int seen = -1;
        while (seen != witnessed && !deadline.hasExpired()) {
            seen = witnessed;
            QDeadlineTimer quiet(200);
            while (!quiet.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // Runs the event loop until the folders told of a change.
    void untilWitnessed() {
        const int before = witnessed;
        QDeadlineTimer deadline(5000);
        while (witnessed == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

TEST_F(VdirNotices, ASyncRewritingHundredsOfFilesIsToldAsOneChange) {
    for (int i = 0; i < 300; ++i)
        writeText(folder + QString("/event-%1.ics").arg(i), eventText("e" + std::to_string(i)));
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    CalendarService service(store, zone);
    // The calendars it starts with, listed on the store's worker.
    ASSERT_TRUE(settledListings(*store));
    int changes = 0;
    QObject::connect(&service, &CalendarService::changed, [&] { ++changes; });

    // Each file written anew and renamed over the old one, as vdirsyncer writes.
    for (int i = 0; i < 300; ++i) {
        const QString path = folder + QString("/event-%1.ics").arg(i);
        writeText(path + ".tmp", eventText("e" + std::to_string(i) + "-changed"));
        ASSERT_TRUE(std::rename(QFile::encodeName(path + ".tmp").constData(),
                                QFile::encodeName(path).constData()) == 0);
    }
    untilQuiet();
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 0) << "told only once the folders are quiet";
    clock.advance(VdirCalendarStore::noticeQuiet);
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 1);

    clock.advance(VdirCalendarStore::noticeBurst);
    untilQuiet();
    ASSERT_TRUE(settledListings(*store));
    EXPECT_EQ(changes, 1) << "nothing changed since";
}

TEST_F(VdirNotices, ChangesThatNeverStopAreToldAtLeastOnceABurst) {
    auto store = std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
    // Its folders watched, once its worker has listed them.
    ASSERT_TRUE(settledListings(*store));
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });
    // A file every tenth of a second for three seconds: never quiet for long.
    for (int i = 0; i < 30; ++i) {
        writeText(folder + QString("/event-%1.ics").arg(i), eventText("e" + std::to_string(i)));
        untilWitnessed();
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

    auto linesNaming = [&](const QString& path) {
        const auto& lines = diagnostics.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(path.toStdString() + " ") != std::string::npos;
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

// Qt's own lines (the file watcher's among them), caught while it lives.
class CapturedQtMessages {
public:
    CapturedQtMessages() : previous_(qInstallMessageHandler(&CapturedQtMessages::caught)) {
        lines().clear();
    }
    ~CapturedQtMessages() { qInstallMessageHandler(previous_); }
    CapturedQtMessages(const CapturedQtMessages&) = delete;
    CapturedQtMessages& operator=(const CapturedQtMessages&) = delete;

    // The lines that hold `part`.
    static long holding(const QString& part) {
        return std::count_if(lines().begin(), lines().end(),
                             [&](const QString& line) { return line.contains(part); });
    }

private:
    static QStringList& lines() {
        static QStringList caught;
        return caught;
    }
    static void caught(QtMsgType, const QMessageLogContext&, const QString& text) {
        lines() << text;
    }

    QtMessageHandler previous_;
};

TEST_F(VdirNotices, AFileThatCannotBeWatchedIsSaidOnceOverListingsAndWatchedOnceItCanBe) {
    const QString locked = folder + "/locked.ics";
    writeText(locked, eventText("locked"));
    QFile::setPermissions(locked, {});
    CapturedDiagnostics diagnostics;
    CapturedQtMessages qtLines;
    std::unique_ptr<VdirCalendarStore> store;
    {
        // The watcher and the store's threads meet the permission bits as any user.
        WithoutPermissionOverride asAnyUser;
        store = std::make_unique<VdirCalendarStore>(std::vector<QString>{root}, zone, clock);
        ASSERT_TRUE(settledListings(*store));
        int notices = 0;
        store->setChangeHandler([&] { ++notices; });
        // Each change is told, and the paths to watch are listed and watched again.
        for (int change = 1; change <= 8; ++change) {
            writeText(folder + QString("/other-%1.ics").arg(change),
                      eventText("other" + std::to_string(change)));
            untilWitnessed();
            clock.advance(VdirCalendarStore::noticeQuiet);
            ASSERT_TRUE(settledListings(*store));
            store->listEvents(at("2024-03-01", 0), at("2024-04-01", 0), [](StoreListing) {});
            ASSERT_TRUE(settledListings(*store));
            ASSERT_EQ(notices, change);
        }
        EXPECT_EQ(CapturedQtMessages::holding("inotify_add_watch(" + locked), 1);
        const auto& lines = diagnostics.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find(locked.toStdString()) != std::string::npos;
                                }),
                  1)
            << diagnostics.text();

        // Readable again: the change of its permissions is told, and it is watched.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
        untilWitnessed();
        clock.advance(VdirCalendarStore::noticeQuiet);
        ASSERT_TRUE(settledListings(*store));
    }
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });
    // A write in place, which only a watch of the file itself tells of.
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\n");
    file.close();
    QDeadlineTimer deadline(5000);
    while (!store->noticesWaiting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.advance(VdirCalendarStore::noticeQuiet);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(CapturedQtMessages::holding("inotify_add_watch(" + locked), 1);
}

} // namespace
} // namespace norvalle
