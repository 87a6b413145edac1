#pragma once

#include "app/model/state/MainAgendaChoice.hpp"
#include "app/services/CalendarAccount.hpp"
#include "core/records/WeekHours.hpp"

#include <cstdint>
#include <functional>
#include <string>

// What the agenda and read-calendars tabs use besides the model: the calendar service
// and the model's calendar operations, each given by whoever builds the window. A
// missing operation leaves its control out or greyed.

namespace norvalle {

class CalendarService;

struct CalendarSettingsParts {
    CalendarService* calendar = nullptr;
    // The account's display title; without it the account's own title is shown.
    std::function<std::string(AccountKind, const std::string&)> accountTitle;
    // The account kind's help line; none is shown without it.
    std::function<std::string(AccountKind)> accountHelpText;
    // Stores a main agenda choice; without it the picker is greyed.
    std::function<void(const MainAgendaChoice&)> setMainAgenda;
    // Asks for calendar access and refreshes the agenda once answered.
    std::function<void()> requestAccess;
    // Whether cloud sync is on.
    std::function<bool()> isCloudOn;
    // The week grid's hours and their write; without both the section is left out.
    std::function<WeekHours()> weekHours;
    std::function<void(std::int64_t start, std::int64_t end)> setWeekHours;
};

} // namespace norvalle
