#pragma once

#include "app/storage/UserDefaults.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// The model's settings that stay on this device, as read once at creation from the
// user defaults; unreadable values read as their defaults. From then on the model's
// properties are the truth and write their keys back.
struct DeviceSettings {
    static constexpr const char* floatingLaneFoldedKey = "agenda.floatingLaneFolded";
    static constexpr const char* hiddenSourcesKey = "agenda.hiddenSources";
    static constexpr const char* hiddenCalendarsKey = "agenda.hiddenCalendars";
    static constexpr const char* announcedDoneKey = "agenda.announcedDone";
    static constexpr const char* maskAgendaKey = "maskAgenda";
    static constexpr const char* notificationsEnabledKey = "notifications.enabled";
    static constexpr const char* offerAnsweredKey = "backup.offerAnswered";
    static constexpr const char* offerDeclinesKey = "backup.offerDeclines";
    static constexpr const char* offerDeclinedOnKey = "backup.offerDeclinedOn";
    static constexpr const char* chosenDayKey = "tips.chosenDay";

    bool isFloatingLaneFolded = false;
    std::set<std::string> hiddenSources;
    std::set<std::string> hiddenCalendars;
    // The presumed-done cycles already announced.
    std::set<std::string> announcedDone;
    // Set only from outside (the command line or the defaults).
    bool maskAgendaTitles = false;
    // True unless a Boolean false is stored: a text such as "no" leaves reminders on.
    bool notificationsEnabled = true;
    bool isBackupOfferAnswered = false;
    std::int64_t backupOfferDeclines = 0;
    std::optional<CalendarDate> backupOfferDeclinedOn;
    bool hasChosenDay = false;

    static DeviceSettings read(const UserDefaults& defaults);
};

// A set of texts as the text list the defaults keep, in the set's order.
void storeTextSet(UserDefaults& defaults, const std::string& key,
                  const std::set<std::string>& texts);

// A day as its text, or the key removed for none.
void storeDay(UserDefaults& defaults, const std::string& key,
              const std::optional<CalendarDate>& day);

} // namespace norvalle
