// The sweep of folders that no watch tells of: each change of an entry, or of the folder
// itself, is found once; a first look and a folder inside only look.
#include "app/services/FolderSweep.hpp"

#include "tests/app/services/StoreHarness.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(FolderSweep, FindsEachChangeOnceAndLooksFirst) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Personal";
    QDir().mkpath(folder + "/inner");
    writeText(folder + "/event.ics", "first");
    writeText(folder + "/gone.ics", "gone");
    FolderSweep sweep;
    EXPECT_TRUE(sweep.changedAmong({folder}).empty()) << "a first look";
    EXPECT_TRUE(sweep.changedAmong({folder}).empty()) << "nothing changed";

    auto rename = [](const QString& from, const QString& to) {
        ASSERT_EQ(
            std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    };
    const struct {
        const char* label;
        std::function<void()> make;
        bool found;
    } changes[] = {
        {"a file written in place", [&] { writeText(folder + "/event.ics", "second, longer"); },
         true},
        {"a file made", [&] { writeText(folder + "/made.ics", "made"); }, true},
        {"a file removed", [&] { QFile::remove(folder + "/gone.ics"); }, true},
        {"a file renamed", [&] { rename(folder + "/made.ics", folder + "/renamed.ics"); }, true},
        {"a file's permissions",
         [&] { QFile::setPermissions(folder + "/event.ics", QFile::ReadOwner); }, true},
        {"the folder's permissions",
         [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); }, true},
        {"a file in a folder inside", [&] { writeText(folder + "/inner/event.ics", "inner"); },
         false},
    };
    for (const auto& change : changes) {
        change.make();
        EXPECT_EQ(sweep.changedAmong({folder}),
                  change.found ? std::vector<QString>{folder} : std::vector<QString>{})
            << change.label;
        EXPECT_TRUE(sweep.changedAmong({folder}).empty()) << change.label << ": found once";
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Left out of a sweep, it is looked at anew when it comes back.
    EXPECT_TRUE(sweep.changedAmong({}).empty());
    writeText(folder + "/event.ics", "third, longer still");
    EXPECT_TRUE(sweep.changedAmong({folder}).empty());
}

} // namespace
} // namespace norvalle
