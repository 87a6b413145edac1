#pragma once

// The calendars of each account folder as last listed whole, which stand in for a folder
// whose listing fails part-way.

#include "app/services/CalendarStore.hpp"
#include "app/services/VdirFolders.hpp"

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// The calendar of a vdir folder in `root`: its title, colour and whether it takes writes.
StoreCalendar vdirCalendar(const QString& folder, const QString& root);

// Safe to call from any thread.
class VdirRootCalendars {
public:
    // Lists a root's calendar folders as VdirFolders::calendarFolders does.
    using ListFolders = std::function<std::vector<QString>(const QString& root)>;

    explicit VdirRootCalendars(ListFolders list = VdirFolders::calendarFolders)
        : list_(std::move(list)) {}

    // The calendars of `root`, sorted; none when it is not there. Where its listing failed
    // part-way, those it read joined by those of its last whole listing, and `cutShort`
    // says why; the root then counts as cut short until a listing reads it through.
    // Throws CalendarStoreError when the root is there and cannot be listed.
    std::vector<StoreCalendar> of(const QString& root, std::optional<std::string>& cutShort);
    // Whether the last listing of some root was cut short.
    bool anyCutShort() const;

private:
    ListFolders list_;
    mutable std::mutex mutex_;
    std::map<QString, std::vector<StoreCalendar>> whole_;
    std::set<QString> cutShort_;
};

} // namespace norvalle
