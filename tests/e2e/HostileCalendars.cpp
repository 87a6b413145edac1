/*
 * Writes a folder of iCalendar files whose rules are costly to expand, and returns their names
 * with what is expected of the reader. hostileEvent builds one event, writeHostile wraps a body in
 * a calendar and saves it, and the local add does the saving and the listing together. Dates are
 * reckoned from the given day, so the series started last year and can reach the day shown.
 */
#include "tests/e2e/HostileCalendars.hpp"

#include <QStringList>
#include <fstream>

namespace norvalle::e2e {
namespace {

namespace fs = std::filesystem;

// Takes content lines without their line ends and closes the event with CRLF, so that events can
// be joined by plain concatenation.
QString hostileEvent(const QString& uid, const QStringList& lines) {
    QStringList event{"BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:20250101T000000Z",
                      "SUMMARY:Hostile " + uid};
    event += lines;
    event += "END:VEVENT";
    return event.join("\r\n") + "\r\n";
}

// The body must end in CRLF, because END:VCALENDAR follows it directly. Binary mode keeps the line
// ends as written, and the temporary stream closes the file before the function returns.
void writeHostile(const fs::path& folder, const QString& name, const QString& body) {
    std::ofstream((folder / name.toStdString()).string(), std::ios::binary)
        << ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Hostile//EN\r\n" + body +
            "END:VCALENDAR\r\n")
               .toStdString();
}

} // namespace

std::vector<HostileFile> writeHostileCalendar(const fs::path& root, QDate today) {
    const fs::path folder = root / "hostile";
    fs::create_directories(folder);
    std::ofstream((folder / "displayname").string()) << "Hostile\n";
    const QString year = QString::number(today.year() - 1);
    const QString dayStart = "DTSTART;VALUE=DATE:" + year + "0101";
    std::vector<HostileFile> files;
    // Each file is written and listed in one step, so the returned list follows the order of
    // writing.
    auto add = [&](const QString& name, bool said, const QString& body) {
        writeHostile(folder, name, body);
        files.push_back({name, said});
    };
    // Stepping by seconds from 1 January, the rule finds its first match only on a 29 February,
    // which may be years away.
    add("secondly-from-a-date.ics", false,
        hostileEvent("secondly", {dayStart, "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29"}));
    add("chinese-minutely.ics", true,
        hostileEvent("chinese", {dayStart, "RRULE:RSCALE=CHINESE;FREQ=MINUTELY;BYMONTHDAY=30;"
                                           "BYMONTH=2"}));
    // Each month holds a day of it: followed.
    add("skip-forward.ics", false,
        hostileEvent("skip", {"DTSTART:" + year + "0131T090000Z",
                              "RRULE:RSCALE=GREGORIAN;SKIP=FORWARD;FREQ=MONTHLY;BYMONTHDAY=31"}));
    // libical searches for the next leap twelfth month of the Chinese calendar for minutes.
    add("chinese-leap-month.ics", true,
        hostileEvent("leap", {dayStart, "RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=12L"}));
    // No month has six Mondays, so BYSETPOS=6 selects nothing and COUNT=10 is never reached;
    // twenty such events stand in the one file.
    QString sixth;
    for (int i = 0; i < 20; ++i)
        sixth += hostileEvent("sixth-" + QString::number(i),
                              {"DTSTART:" + year + "0106T090000Z",
                               "RRULE:FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6;COUNT=10"});
    add("sixth-monday.ics", true, sixth);
    // Both halves of the zone repeat every minute from 1970, thirty seconds apart, so the offset
    // flips between +0000 and +0100 twice a minute.
    const QStringList minutelyZone{
        "BEGIN:VTIMEZONE",         "TZID:Evil/Zone",     "BEGIN:STANDARD",
        "DTSTART:19700101T000000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0000",
        "RRULE:FREQ=MINUTELY",     "END:STANDARD",       "BEGIN:DAYLIGHT",
        "DTSTART:19700101T000030", "TZOFFSETFROM:+0000", "TZOFFSETTO:+0100",
        "RRULE:FREQ=MINUTELY",     "END:DAYLIGHT",       "END:VTIMEZONE"};
    add("evil-zone.ics", true,
        minutelyZone.join("\r\n") + "\r\n" +
            hostileEvent("zoned", {"DTSTART;TZID=Evil/Zone:" +
                                       today.toString(QStringLiteral("yyyyMMdd")) + "T100000",
                                   "DURATION:PT1H"}));
    // 30 February never comes, whatever the interval; the intervals 1 to 5000 make each rule
    // differ from the others.
    QString never;
    for (int i = 1; i <= 5000; ++i)
        never += hostileEvent(
            "never-" + QString::number(i),
            {"DTSTART:" + year + "0301T090000Z",
             "RRULE:FREQ=YEARLY;INTERVAL=" + QString::number(i) + ";BYMONTH=2;BYMONTHDAY=30"});
    add("never-a-day.ics", false, never);
    // A daily series whose changes, each written for every later occurrence, move each
    // day of it onto today: thousands of runs of it reach the day shown.
    QString ontoToday = hostileEvent(
        "onto-today", {"DTSTART:" + year + "0101T090000Z", "DURATION:PT1H", "RRULE:FREQ=DAILY"});
    // Must be the day the series starts: i = 1 then names the occurrence of 2 January, and 4000
    // changes cover nearly eleven years of days.
    const QDate first(today.year() - 1, 1, 1);
    for (int i = 1; i <= 4000; ++i) {
        // The shared UID ties each change to the series, and the 09:00 in RECURRENCE-ID matches
        // the series' start time, which is how an occurrence is identified.
        ontoToday += hostileEvent(
            "onto-today", {"RECURRENCE-ID;RANGE=THISANDFUTURE:" +
                               first.addDays(i).toString(QStringLiteral("yyyyMMdd")) + "T090000Z",
                           "DTSTART:" + today.toString(QStringLiteral("yyyyMMdd")) + "T120000Z",
                           "DURATION:PT1H"});
    }
    add("onto-today.ics", false, ontoToday);
    // Each spends every step a file may take, counting its starts from a year back.
    for (int i = 0; i < 20; ++i)
        add("every-second-" + QString::number(i) + ".ics", false,
            hostileEvent(
                "every-second-" + QString::number(i),
                {"DTSTART:" + year + "0105T080000Z", "RRULE:FREQ=SECONDLY;COUNT=999999999"}));
    return files;
}

} // namespace norvalle::e2e
