#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <string>

// The agenda screen's header texts: the period's title and subtitle, and the one
// sentence that sums up the pile.
namespace norvalle {

class AppModel;
class LocaleTexts;

struct PeriodTitles {
    std::string title;
    std::string subtitle;
    bool operator==(const PeriodTitles&) const = default;
};

// "agenda.weekNumber" with the ISO 8601 week of the day.
std::string weekNumberText(const LocaleTexts& texts, CalendarDate day);

// By mode: the day's month with its long date and week; the week's months with its
// number and range; the month; the twelve months from the focused month with
// "year.title". Both empty when the week has no days.
PeriodTitles periodTitles(const AppModel& model, const LocaleTexts& texts);

// What waits to be placed and how much of it is late; when nothing waits, the next
// thing and its day, or "agenda.phrase.none".
std::string summaryPhrase(const AppModel& model, const LocaleTexts& texts);

} // namespace norvalle
