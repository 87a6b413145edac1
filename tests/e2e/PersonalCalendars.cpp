/*
 * Writes two vdir calendar folders full of events for the program under test to read. Each event
 * is a list of iCalendar lines: small helpers build the timing lines, these are wrapped as a
 * VEVENT, put into a VCALENDAR after the zone definition they refer to, and written one file per
 * event or series. The dates of one run hang on the single `today` passed in, mostly through the
 * Monday of its week, so both calendars agree on the week. Only DTSTAMP reads the clock.
 */
#include "tests/e2e/PersonalCalendars.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <fstream>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

namespace fs = std::filesystem;

QString dateText(QDate day) {
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// The quotes make Qt copy T and Z as literal letters; the Z holds because the time is taken in
// UTC.
QString stampText() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// A VCALENDAR around `body`, with the line ends of RFC 5545.
QString calendarText(const QStringList& body) {
    QStringList lines{"BEGIN:VCALENDAR", "VERSION:2.0",
                      "PRODID:-//Example Corp//CalDAV Server//EN"};
    lines += body;
    lines += "END:VCALENDAR";
    // The join sets line ends only between lines, so the last line gets its own here.
    return lines.join("\r\n") + "\r\n";
}

const QStringList parisZone{"BEGIN:VTIMEZONE",
                            "TZID:Europe/Paris",
                            "BEGIN:DAYLIGHT",
                            "TZOFFSETFROM:+0100",
                            "TZOFFSETTO:+0200",
                            "TZNAME:CEST",
                            "DTSTART:19700329T020000",
                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
                            "END:DAYLIGHT",
                            "BEGIN:STANDARD",
                            "TZOFFSETFROM:+0200",
                            "TZOFFSETTO:+0100",
                            "TZNAME:CET",
                            "DTSTART:19701025T030000",
                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
                            "END:STANDARD",
                            "END:VTIMEZONE"};

const QStringList newYorkZone{"BEGIN:VTIMEZONE",
                              "TZID:America/New_York",
                              "BEGIN:DAYLIGHT",
                              "TZOFFSETFROM:-0500",
                              "TZOFFSETTO:-0400",
                              "TZNAME:EDT",
                              "DTSTART:20070311T020000",
                              "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
                              "END:DAYLIGHT",
                              "BEGIN:STANDARD",
                              "TZOFFSETFROM:-0400",
                              "TZOFFSETTO:-0500",
                              "TZNAME:EST",
                              "DTSTART:20071104T020000",
                              "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
                              "END:STANDARD",
                              "END:VTIMEZONE"};

// `when` takes any property lines, not just times: rules, exceptions and places go in the same
// way. Nothing is escaped, so a comma or semicolon in `summary` would need its backslash from the
// caller.
QStringList event(const QString& uid, const QString& summary, const QStringList& when) {
    QStringList lines{"BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:" + stampText(), "SUMMARY:" + summary};
    lines += when;
    lines += "END:VEVENT";
    return lines;
}

// DTEND is exclusive for dates: a Saturday with `days` 3 ends on Tuesday's date and covers
// Saturday, Sunday and Monday.
QStringList wholeDays(QDate first, int days) {
    return {"DTSTART;VALUE=DATE:" + dateText(first),
            "DTEND;VALUE=DATE:" + dateText(first.addDays(days))};
}

// `zone` must match the TZID of a VTIMEZONE in the same calendar; `start` and `end` are wall times
// there, as HHmmss, on the same day.
QStringList inZone(const QString& zone, QDate day, const QString& start, const QString& end) {
    return {"DTSTART;TZID=" + zone + ":" + dateText(day) + "T" + start,
            "DTEND;TZID=" + zone + ":" + dateText(day) + "T" + end};
}

// Binary mode keeps the CRLF ends as built, and toStdString gives UTF-8 for the accents. The
// stream makes no folders, so makeCalendar must run first. A failure marks the test failed but
// lets the other files be written.
void writeFile(const fs::path& path, const QString& text) {
    std::ofstream file(path, std::ios::binary);
    file << text.toStdString();
    EXPECT_TRUE(file.good()) << "could not write " << path;
}

void makeCalendar(const fs::path& folder, const QString& name, const QString& colour) {
    fs::create_directories(folder);
    writeFile(folder / "displayname", name + "\n");
    writeFile(folder / "color", colour + "\n");
}

// A day of the week of `today` on which a birthday can fall in every year: never 29
// February.
QDate birthdayIn(QDate monday) {
    const QDate wednesday = monday.addDays(2);
    // The birth year 1990 has no 29 February, so that date would be invalid and its text empty.
    // With Monday 27 February 2012, Wednesday is the 29th and Thursday 1 March is used instead.
    return wednesday.month() == 2 && wednesday.day() == 29 ? wednesday.addDays(1) : wednesday;
}

void writePersonal(const fs::path& folder, QDate today) {
    makeCalendar(folder, QStringLiteral("Personnel"), QStringLiteral("#2E7D6B"));
    const QDate monday = mondayOf(today);
    const QString day = dateText(today);
    // These times are in UTC, so the file needs no VTIMEZONE.
    writeFile(folder / "team-meeting.ics",
              calendarText(event("c1f0e7d2-team@example.org", QStringLiteral("Réunion d'équipe"),
                                 {"DTSTART:" + day + "T080000Z", "DTEND:" + day + "T090000Z",
                                  "LOCATION:Salle Jura"})));
    QStringList call = newYorkZone;
    call += event("8a31-ny-call@example.org", QStringLiteral("Appel avec l'agence de New York"),
                  inZone("America/New_York", monday.addDays(1), "110000", "114500"));
    writeFile(folder / "new-york-call.ics", calendarText(call));

    // A choir on Thursdays since four weeks: two weeks ago it did not meet, and this
    // week it meets on Friday for its dress rehearsal.
    const QDate firstThursday = monday.addDays(3 - 28);
    const QDate skipped = monday.addDays(3 - 14);
    const QDate thisThursday = monday.addDays(3);
    QStringList choir = parisZone;
    // EXDATE drops an occurrence only if it equals its start, so it repeats the zone and the 19:00
    // of the series.
    choir += event("4d1c-choir@example.org", QStringLiteral("Chorale"),
                   inZone("Europe/Paris", firstThursday, "190000", "203000") +
                       QStringList{"RRULE:FREQ=WEEKLY;BYDAY=TH",
                                   "EXDATE;TZID=Europe/Paris:" + dateText(skipped) + "T190000"});
    // The same UID ties this event to the series, and RECURRENCE-ID names the start being
    // replaced, Thursday 19:00, not the new one. With another UID, Thursday's rehearsal would stay
    // beside Friday's.
    choir +=
        event("4d1c-choir@example.org", QStringLiteral("Chorale (répétition générale)"),
              QStringList{"RECURRENCE-ID;TZID=Europe/Paris:" + dateText(thisThursday) + "T190000"} +
                  inZone("Europe/Paris", thisThursday.addDays(1), "180000", "210000"));
    writeFile(folder / "choir.ics", calendarText(choir));

    writeFile(folder / "screen-free-day.ics",
              calendarText(event("e2b9-screen-free@example.org",
                                 QStringLiteral("Journée sans écran"), wholeDays(today, 1))));
    // Saturday to Monday: past the end of the week whichever day it starts on.
    writeFile(folder / "annecy.ics",
              calendarText(event("77aa-annecy@example.org", QStringLiteral("Week-end à Annecy"),
                                 wholeDays(monday.addDays(5), 3))));
}

void writeBirthdays(const fs::path& folder, QDate today) {
    makeCalendar(folder, QStringLiteral("Anniversaires"), QStringLiteral("#C2185B"));
    const QDate birthday = birthdayIn(mondayOf(today));
    // The series starts in 1990 and has no end, so this week's birthday comes from the yearly
    // rule, not from DTSTART.
    const QDate born(1990, birthday.month(), birthday.day());
    writeFile(folder / "lea-birthday.ics",
              calendarText(event("bd-lea-martin@example.org", QStringLiteral("Anniversaire de Léa"),
                                 wholeDays(born, 1) +
                                     QStringList{"RRULE:FREQ=YEARLY", "TRANSP:TRANSPARENT"})));
}

} // namespace

QDate mondayOf(QDate day) {
    // Qt counts Monday as 1 and Sunday as 7, so Monday moves by 0 and Sunday back by 6.
    return day.addDays(1 - day.dayOfWeek());
}

void writePersonalCalendars(const fs::path& root, QDate today) {
    writePersonal(root / "personnel", today);
    writeBirthdays(root / "anniversaires", today);
}

} // namespace norvalle::e2e
