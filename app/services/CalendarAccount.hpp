#pragma once

#include "app/services/CalendarStore.hpp"

#include <string>
#include <vector>

namespace norvalle {

enum class AccountKind { thisMac, iCloud, google, exchange, subscribed, birthdays, other };

// The kind of an account: its type first, then the words in its title (or in its
// calendars' titles when it has none).
AccountKind accountKind(const StoreSource& source, const std::vector<std::string>& calendarTitles);

struct CalendarAccount {
    struct Item {
        std::string id;
        std::string title;
        // As the calendar names it (StoreCalendar::color).
        std::string color;
        bool isWritable = false;

        bool operator==(const Item&) const = default;
    };

    std::string id;
    std::string title;
    AccountKind kind = AccountKind::other;
    std::vector<Item> calendars;

    bool operator==(const CalendarAccount&) const = default;
};

struct CalendarInfo {
    std::string id;
    std::string title;
    std::string accountTitle;
    AccountKind kind = AccountKind::other;

    bool operator==(const CalendarInfo&) const = default;
};

} // namespace norvalle
