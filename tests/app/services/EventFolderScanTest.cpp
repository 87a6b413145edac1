// A calendar folder's scan gives its visible .ics files in name order, each with the
// version it has now, however many threads examine them: a folder past one thread's share
// of entries, with what is not an event file among them.
#include "app/services/EventFolderScan.hpp"

#include "app/services/CalendarStore.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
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

} // namespace
} // namespace norvalle
