#pragma once

#include "app/storage/UserDefaults.hpp"

#include <string>

namespace norvalle {

// Where new events and copies go on this device: a system calendar, the system's
// default calendar, or the application's own agenda. Stored under "agenda.main"
// ("norvalle" for the own agenda, a calendar identifier, or nothing for the default).
struct MainAgendaChoice {
    enum class Kind { calendar, systemDefault, norvalle };

    Kind kind = Kind::systemDefault;
    // Set for Kind::calendar only.
    std::string calendarId;

    static MainAgendaChoice calendar(std::string id) { return {Kind::calendar, std::move(id)}; }
    static MainAgendaChoice systemDefault() { return {}; }
    static MainAgendaChoice norvalle() { return {Kind::norvalle, {}}; }

    // Reads "agenda.main" after moving the older key "destinationCalendarId" into it
    // when "agenda.main" holds nothing; the older key is removed in any case.
    static MainAgendaChoice load(UserDefaults& defaults);
    // Writes the choice: the default removes the key.
    void store(UserDefaults& defaults) const;

    bool operator==(const MainAgendaChoice&) const = default;
};

} // namespace norvalle
