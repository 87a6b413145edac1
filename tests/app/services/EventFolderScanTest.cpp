// A calendar folder's scan gives its visible .ics files in name order, each with the
// version it has now, however many threads examine them: a folder past one thread's share
// of entries, with what is not an event file among them. A listing that fails part-way is
// not taken for the whole folder: what was held for it stays listed, the cause is said,
// and the folder is read again at the next listing; an account folder's likewise keeps
// the calendars listed before.
#include "app/services/EventFolderScan.hpp"

#include "app/services/CalendarStore.hpp"
#include "app/services/IndexedEventFiles.hpp"
#include "app/services/VdirRootCalendars.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

void writeScannedFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

TEST(EventFolderScan, GivesEachEventFileInNameOrderWithItsVersion) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Personal";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Written out of order and of different sizes, so that each file's version is its own.
    std::vector<QString> expected;
    for (int index = 299; index >= 0; --index) {
        const QString name = QString("event-%1.ics").arg(index * 7919 % 1000, 4, 10, QChar('0'));
        writeScannedFile(folder + '/' + name, QByteArray(index + 1, 'x'));
        expected.push_back(name);
    }
    // Named with a letter outside the basic plane, which sorts after the others.
    expected.push_back(QString::fromUtf8("\xF0\x9F\x93\x85 birthday.ics"));
    writeScannedFile(folder + '/' + expected.back(), "birthday");
    // A link whose target is gone is listed without a version.
    const QString dangling = "dangling.ics";
    std::filesystem::create_symlink((dir.path() + "/gone.ics").toStdString(),
                                    (folder + '/' + dangling).toStdString());
    expected.push_back(dangling);
    std::sort(expected.begin(), expected.end());
    // Not event files: hidden, another kind, a folder named as one.
    writeScannedFile(folder + "/.hidden.ics", "hidden");
    writeScannedFile(folder + "/displayname", "Personal");
    ASSERT_TRUE(QDir().mkpath(folder + "/nested.ics"));

    const auto scan = scanEventFolder(folder);

    std::vector<QString> names;
    for (const auto& [name, version] : scan) {
        names.push_back(name);
        const auto now = EventFileVersion::of(folder + '/' + name);
        EXPECT_EQ(version.has_value(), name != dangling) << name.toStdString();
        if (version && now) {
            EXPECT_EQ(*version, *now) << name.toStdString();
        }
    }
    EXPECT_EQ(names, expected);
}

TEST(EventFolderScan, FolderThatCannotBeListedThrows) {
    QTemporaryDir dir;
    EXPECT_THROW(scanEventFolder(dir.path() + "/missing"), CalendarStoreError);
}

// readdir that gives `entriesBeforeFailure` entries, then fails with EIO.
std::atomic<int> entriesBeforeFailure{0};
dirent* readdirFailingPartWay(DIR* folder) {
    if (entriesBeforeFailure.fetch_sub(1) <= 0) {
        errno = EIO;
        return nullptr;
    }
    return ::readdir(folder);
}

TEST(EventFolderScan, ListingThatFailsPartWayIsNotTakenForTheFolder) {
    QTemporaryDir dir;
    for (const char* name : {"a.ics", "b.ics", "c.ics"})
        writeScannedFile(dir.path() + '/' + name, "event");
    entriesBeforeFailure = 2;
    try {
        scanEventFolder(dir.path(), readdirFailingPartWay);
        ADD_FAILURE() << "a listing cut short was taken for the whole folder";
    } catch (const FolderReadCutShort& error) {
        EXPECT_NE(std::string(error.what()).find("could not be read whole"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(dir.path().toStdString()), std::string::npos);
    }
}

TEST(IndexedEventFiles, FolderReadPartWayKeepsWhatWasHeldAndIsReadAgain) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Personal";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"a.ics", "b.ics", "c.ics"})
        writeScannedFile(folder + '/' + name, "event");
    const Instant at = instantFromSeconds(1'800'000'000);
    // Each file reads as one event an hour long at `at`.
    auto readAll = [&](const std::vector<QString>& paths) {
        std::vector<IndexedEventFiles::Reading> readings;
        for (const QString& path : paths) {
            auto held = std::make_shared<HeldEventFile>();
            held->version = EventFileVersion::of(path).value_or(EventFileVersion{});
            StoreEvent event;
            event.title = path.toStdString();
            event.start = at;
            event.end = at + std::chrono::hours(1);
            held->occurrences = std::vector<StoreEvent>{event};
            readings.push_back({std::move(held), {}});
        }
        return readings;
    };
    std::vector<QString> said;
    auto say = [&](const QString&, const QString& line) { said.push_back(line); };
    int scans = 0;
    bool failing = false;
    HeldEventFiles held;
    IndexedEventFiles indexed(held, [&](const QString& scanned) {
        ++scans;
        entriesBeforeFailure = 1;
        return failing ? scanEventFolder(scanned, readdirFailingPartWay) : scanEventFolder(scanned);
    });
    StoreCalendar calendar;
    calendar.id = folder.toStdString();
    auto listedNames = [&] {
        std::vector<QString> names;
        for (const auto& [path, file] :
             indexed.overlapping({calendar}, at, at + std::chrono::hours(2), "UTC", readAll, say))
            names.push_back(path.mid(path.lastIndexOf('/') + 1));
        return names;
    };
    const std::vector<QString> whole{"a.ics", "b.ics", "c.ics"};
    ASSERT_EQ(listedNames(), whole);

    failing = true;
    indexed.noteChange(folder);
    EXPECT_EQ(listedNames(), whole) << "the files after the failure were taken as gone";
    EXPECT_TRUE(indexed.anyCutShort()) << "to be read again";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said.front().contains("could not be read whole")) << said.front().toStdString();
    // Read again at the next listing, without a notice.
    const int scansBefore = scans;
    EXPECT_EQ(listedNames(), whole);
    EXPECT_EQ(scans, scansBefore + 1);

    // Once it reads through, the folder is what it holds now.
    failing = false;
    ASSERT_TRUE(QFile::remove(folder + "/b.ics"));
    EXPECT_EQ(listedNames(), (std::vector<QString>{"a.ics", "c.ics"}));
    EXPECT_FALSE(indexed.anyCutShort());
}

// An account folder whose listing fails part-way gives the calendars it read and those of
// its last whole listing whose folders are there; it counts as cut short until a listing
// reads it through.
TEST(VdirRootCalendars, RootReadPartWayKeepsTheCalendarsListedBefore) {
    QTemporaryDir dir;
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(QDir().mkpath(dir.path() + '/' + name));
        writeScannedFile(dir.path() + '/' + name + "/displayname", QByteArray("Calendar ") + name);
    }
    std::optional<std::size_t> readBeforeFailure;
    auto list = [&](const QString& root) {
        std::vector<QString> folders;
        for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders.push_back(root + '/' + name);
        if (!readBeforeFailure || *readBeforeFailure >= folders.size())
            return folders;
        std::vector<std::string> read;
        for (std::size_t at = 0; at < *readBeforeFailure; ++at)
            read.push_back(folders[at].toStdString());
        throw FolderReadCutShort("the folder could not be read whole: Input/output error", read);
    };
    auto titles = [](const std::vector<StoreCalendar>& calendars) {
        std::vector<std::string> found;
        for (const StoreCalendar& calendar : calendars)
            found.push_back(calendar.title);
        return found;
    };
    const std::vector<std::string> all{"Calendar a", "Calendar b", "Calendar c"};
    std::optional<std::string> cutShort;

    VdirRootCalendars fresh(list);
    readBeforeFailure = 1;
    EXPECT_EQ(titles(fresh.of(dir.path(), cutShort)), std::vector<std::string>{"Calendar a"})
        << "with none listed before, what was read";
    EXPECT_TRUE(cutShort);
    EXPECT_TRUE(fresh.anyCutShort());

    VdirRootCalendars roots(list);
    readBeforeFailure.reset();
    EXPECT_EQ(titles(roots.of(dir.path(), cutShort)), all);
    EXPECT_FALSE(cutShort);
    EXPECT_FALSE(roots.anyCutShort());

    readBeforeFailure = 1;
    EXPECT_EQ(titles(roots.of(dir.path(), cutShort)), all) << "the calendars past the failure";
    ASSERT_TRUE(cutShort);
    EXPECT_NE(cutShort->find("could not be read whole"), std::string::npos);
    EXPECT_TRUE(roots.anyCutShort());
    ASSERT_TRUE(QDir(dir.path() + "/c").removeRecursively());
    EXPECT_EQ(titles(roots.of(dir.path(), cutShort)),
              (std::vector<std::string>{"Calendar a", "Calendar b"}))
        << "a calendar whose folder is gone is not kept";

    readBeforeFailure.reset();
    EXPECT_EQ(titles(roots.of(dir.path(), cutShort)),
              (std::vector<std::string>{"Calendar a", "Calendar b"}));
    EXPECT_FALSE(roots.anyCutShort());
}

} // namespace
} // namespace norvalle
