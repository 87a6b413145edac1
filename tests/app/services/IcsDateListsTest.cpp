// The dates an event lists in EXDATE and RDATE lines: each is read, however many share
// one line (libical's parser alone keeps 500 values of a property), as DATE and DATE-TIME
// values with their zone, and an edit writes every one of them back.

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "tests/app/services/ParisCalendar.hpp"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

const CalendarDate firstDay = CalendarDate::unchecked(2025, 1, 1);

// How an event writes its times: DTSTART's name and value, the name and parameters of
// its date lines, a date line's value for a day, and the moment each day's start is.
struct Form {
    const char* name;
    std::string start;
    std::string parameters;
    std::function<std::string(CalendarDate)> value;
    std::function<Instant(CalendarDate)> instant;
};

std::string digits(CalendarDate date) {
    auto [year, month, day] = date.components();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", int(year), int(month), int(day));
    return text;
}

const DayBridge utcDays{"UTC"};

const std::vector<Form> forms = {
    {"UTC", ":20250101T100000Z", "", [](CalendarDate d) { return digits(d) + "T100000Z"; },
     [](CalendarDate d) { return utcDays.instant(d, 10, 0); }},
    {"zoned", ";TZID=Europe/Paris:20250101T100000", ";TZID=Europe/Paris",
     [](CalendarDate d) { return digits(d) + "T100000"; },
     [](CalendarDate d) { return paris.instant(d, 10, 0); }},
    {"dates", ";VALUE=DATE:20250101", ";VALUE=DATE", [](CalendarDate d) { return digits(d); },
     [](CalendarDate d) { return paris.startOfDay(d); }},
};

// `kind` lines (EXDATE, RDATE) listing the days `from` to `to` - 1 after the first, in one
// line or one line each.
std::string dateLines(const Form& form, const std::string& kind, int from, int to, bool oneLine) {
    std::string lines;
    for (int day = from; day < to; ++day) {
        auto value = form.value(firstDay.addingDays(day));
        if (!oneLine || day == from)
            lines += kind + form.parameters + ":" + value;
        else
            lines += "," + value;
        if (!oneLine || day + 1 == to)
            lines += "\r\n";
    }
    return lines;
}

std::string eventFile(const Form& form, const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\n"
           "UID:listed\r\nDTSTART" +
           form.start + "\r\n" + lines + "SUMMARY:Listed\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The days after the first, within [from, to), on which the event starts.
std::vector<int> daysListed(const IcsEvent& event, const Form& form, int from, int to) {
    IcsRuleSteps steps;
    bool cut = false;
    std::vector<int> days;
    auto begin = form.instant(firstDay.addingDays(from));
    auto end = form.instant(firstDay.addingDays(to));
    for (auto& occurrence : event.occurrences(begin, end, steps, cut))
        for (int day = from; day < to; ++day)
            if (occurrence.start == form.instant(firstDay.addingDays(day)))
                days.push_back(day);
    return days;
}

std::vector<int> daysFrom(int from, int to) {
    std::vector<int> days;
    for (int day = from; day < to; ++day)
        days.push_back(day);
    return days;
}

TEST(IcsDateLists, EveryDateIsReadHoweverManyShareOneLine) {
    for (auto& form : forms) {
        for (int count : {1, 500, 501, 36000}) {
            for (bool oneLine : {true, false}) {
                SCOPED_TRACE(std::string(form.name) + " " + std::to_string(count) +
                             (oneLine ? " in one line" : " one a line"));
                // A daily series whose first `count` days are left out.
                auto series = IcsFile::parse(
                    eventFile(form, "RRULE:FREQ=DAILY\r\n" +
                                        dateLines(form, "EXDATE", 0, count, oneLine)),
                    paris);
                ASSERT_NE(series.event(std::nullopt), nullptr) << series.reason();
                auto& daily = *series.event(std::nullopt);
                EXPECT_EQ(daysListed(daily, form, std::max(count - 3, 0), count + 2),
                          daysFrom(count, count + 2));
                EXPECT_EQ(daysListed(daily, form, 497, 503), daysFrom(std::max(count, 497), 503));
                // A start and the `count` days after it.
                auto added = IcsFile::parse(
                    eventFile(form, dateLines(form, "RDATE", 1, count + 1, oneLine)), paris);
                ASSERT_NE(added.event(std::nullopt), nullptr) << added.reason();
                auto& dates = *added.event(std::nullopt);
                EXPECT_EQ(daysListed(dates, form, std::max(count - 3, 0), count + 3),
                          daysFrom(std::max(count - 3, 0), count + 1));
                EXPECT_EQ(daysListed(dates, form, 497, 503),
                          daysFrom(497, std::min(count + 1, 503)));
            }
        }
    }
}

TEST(IcsDateLists, AnEditWritesEveryListedDateBack) {
    auto& form = forms[1];
    auto file = IcsFile::parse(
        eventFile(form, "RRULE:FREQ=DAILY\r\n" + dateLines(form, "EXDATE", 0, 501, true)), paris,
        true);
    auto event = *file.event(std::nullopt);
    event.exclude(form.instant(firstDay.addingDays(600)));
    auto written = event.text();
    std::size_t lines = 0;
    for (auto at = written.find("EXDATE;TZID=Europe/Paris:"); at != std::string::npos;
         at = written.find("EXDATE;TZID=Europe/Paris:", at + 1))
        ++lines;
    EXPECT_EQ(lines, 502u);
    auto again = IcsFile::parse(written, paris);
    auto& edited = *again.event(std::nullopt);
    EXPECT_EQ(daysListed(edited, form, 498, 503), daysFrom(501, 503));
    EXPECT_EQ(daysListed(edited, form, 599, 602), (std::vector{599, 601}));
}

} // namespace
} // namespace norvalle
