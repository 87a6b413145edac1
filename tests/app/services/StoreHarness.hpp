#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/DeviceZone.hpp"
#include "app/services/CalendarStore.hpp"

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace norvalle {

// A calendar store of one kind, filled the same way for every kind so that one
// table of cases runs against each.
class StoreHarness {
public:
    virtual ~StoreHarness() = default;
    virtual std::shared_ptr<CalendarStore> store() = 0;
    // A calendar in an account titled `account`; gives the calendar identifier.
    virtual std::string addCalendar(const std::string& account, const std::string& title,
                                    bool writable) = 0;
    // A weekly event of `count` occurrences; gives its event identifier.
    virtual std::string addWeekly(const std::string& calendarId, const std::string& title,
                                  Instant start, std::chrono::minutes length, int count) = 0;
    // Makes the store read what changed on disk, where it keeps anything on disk.
    virtual void settle() {}
    // From now on the store cannot be searched.
    virtual void breakReads() = 0;
};

// The zone must outlive the harness.
std::unique_ptr<StoreHarness> memoryHarness(const DeviceZone& zone);
// Real vdir folders in a temporary folder.
std::unique_ptr<StoreHarness> vdirHarness(const DeviceZone& zone);

// Makes sure a QCoreApplication exists, for the file watcher's notices.
void ensureCoreApplication();
// The system's clock, made once after the application: the store's notices wait on it.
Clock& systemClock();
// Writes a file as another program would, replacing what it held.
void writeText(const QString& path, const std::string& text);
// The whole of a file; one that cannot be opened fails the test and reads as empty.
std::string readText(const QString& path);

// A kind of store a table of cases runs against: its name and how to make one.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<StoreHarness>()> make;
};

} // namespace norvalle
