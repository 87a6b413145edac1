/*
 * Runs a VdirCalendarStore on real folders in a temporary directory, behind the StoreHarness
 * interface. An account becomes a root folder and a calendar a folder inside it, whose path serves
 * as the calendar's id; events are written as files straight to disk, past the store. The store
 * learns of them through the event loop, so settle() has to run between a change and a look at its
 * result.
 */
#include "app/clock/SystemClock.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/StoreHarness.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace norvalle {

void ensureCoreApplication() {
    if (QCoreApplication::instance())
        return;
    // Qt keeps references to argc and argv for as long as the application lives, so all three are
    // static too.
    static int argc = 1;
    static char name[] = "services-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

Clock& systemClock() {
    // The application is made before the clock, so at exit the clock is destroyed first.
    ensureCoreApplication();
    static SystemClock clock;
    return clock;
}

void writeText(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::string readText(const QString& path) {
    QFile file(path);
    // A failed open is recorded but does not stop the test: the caller then gets an empty string,
    // where writeText throws.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

namespace {

class VdirHarness : public StoreHarness {
public:
    explicit VdirHarness(const DeviceZone& zone) : zone_(zone) {
        ensureCoreApplication();
        store_ = std::make_shared<VdirCalendarStore>(std::vector<QString>{}, zone, systemClock());
    }

    // Gives write permission back before dir_ is destroyed, since entries cannot be deleted from a
    // folder that is not writable.
    ~VdirHarness() override {
        for (auto& folder : readOnly_)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::shared_ptr<CalendarStore> store() override { return store_; }

    // The changes on disk noticed and told, and the listings they led to answered.
    void settle() override {
        QDeadlineTimer deadline(10000);
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Both conditions count, as a notice once told can start a listing. The wait gives up
        // after ten seconds.
        while ((store_->noticesWaiting() || store_->listingsUnderWay() > 0) &&
               !deadline.hasExpired());
    }

    std::string addCalendar(const std::string& account, const std::string& title,
                            bool writable) override {
        auto root = dir_.path() + "/" + QString::fromStdString(account);
        // A second calendar of the same account reuses its root; setRoots is called only when the
        // list grows, with the whole list.
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) {
            QDir().mkpath(root);
            roots_.push_back(root);
            store_->setRoots(roots_);
        }
        auto folder = root + "/" + QString::fromStdString(title);
        QDir().mkpath(folder);
        folders_.push_back(folder);
        writeText(folder + "/displayname", title + "\n");
        writeText(folder + "/color", "#3366cc\n");
        // Permission is taken away last, as the two files above could not be made in a read-only
        // folder.
        if (!writable) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            readOnly_.push_back(folder);
        }
        return QDir::cleanPath(folder).toStdString();
    }

    // Written as a program that syncs calendars would: a zoned start and a counted rule.
    std::string addWeekly(const std::string& calendarId, const std::string& title, Instant start,
                          std::chrono::minutes length, int count) override {
        const QTimeZone zone(QByteArray::fromStdString(zone_.zoneId()));
        // Local time without an offset, to go with the TZID: 08:00 UTC on 5 March 2024 in
        // Europe/Paris gives 20240305T090000.
        auto wall = [&](Instant at) {
            return QDateTime::fromSecsSinceEpoch(secondsOf(at), zone)
                .toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
                .toStdString();
        };
        auto tzid = zone.id().toStdString();
        auto uid = "weekly-" + std::to_string(++made_) + "@example.org";
        std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Sync//EN\r\n"
                           "BEGIN:VEVENT\r\nUID:" +
                           uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;TZID=" + tzid + ":" +
                           wall(start) + "\r\nDTEND;TZID=" + tzid + ":" + wall(start + length) +
                           "\r\nSUMMARY:" + title +
                           "\r\nRRULE:FREQ=WEEKLY;COUNT=" + std::to_string(count) +
                           "\r\nX-EXAMPLE-COLOUR:teal\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        auto folder = QString::fromStdString(calendarId);
        // Only the mode bits: the flags for the current user would set the owner's bits.
        auto permissions =
            QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        // Making a file needs a writable folder, so a read-only calendar is opened for the write
        // and closed again after it.
        QFile::setPermissions(folder, permissions | QFile::WriteOwner);
        auto path = folder + "/" + QString::fromStdString(uid) + ".ics";
        writeText(path, text);
        QFile::setPermissions(folder, permissions);
        return path.toStdString();
    }

    // A file in every calendar that cannot be opened, as a broken disk or a link
    // into a missing mount would leave it.
    void breakReads() override {
        for (auto& folder : folders_) {
            auto permissions =
                QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            QFile::setPermissions(folder, permissions | QFile::WriteOwner);
            // The link's target does not exist, so the name is listed but opening it fails,
            // whatever the user's permissions.
            QFile::link(dir_.path() + "/missing/disk.ics", folder + "/unreadable.ics");
            QFile::setPermissions(folder, permissions);
        }
    }

private:
    const DeviceZone& zone_;
    std::vector<QString> folders_;
    // Declared before store_, so the harness lets go of the store before the directory is removed.
    QTemporaryDir dir_;
    std::vector<QString> roots_;
    std::vector<QString> readOnly_;
    std::shared_ptr<VdirCalendarStore> store_;
    int made_ = 0;
};

} // namespace

std::unique_ptr<StoreHarness> vdirHarness(const DeviceZone& zone) {
    return std::make_unique<VdirHarness>(zone);
}

} // namespace norvalle
