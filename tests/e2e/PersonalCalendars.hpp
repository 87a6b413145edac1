#pragma once

// The calendars of a person's desktop, as vdirsyncer or khal leave them: vdir folders
// under a calendar root, each with its "displayname" and "color" files and one .ics
// file per event, in the shapes calendar servers write. Every date is set from the
// day the test runs, so that the week the program opens on always holds the events.

#include <QDate>
#include <filesystem>

namespace norvalle::e2e {

// Writes under `root` a personal calendar holding a timed event today, an event set in
// another time zone (with its VTIMEZONE), a weekly series with one occurrence moved
// (RECURRENCE-ID) and one left out (EXDATE), a whole-day event today and one running
// over the end of the week; and a birthdays calendar holding a yearly birthday in the
// week of `today`.
void writePersonalCalendars(const std::filesystem::path& root, QDate today);

// The Monday of the week of `day`.
QDate mondayOf(QDate day);

} // namespace norvalle::e2e
