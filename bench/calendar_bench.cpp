// The vdir store reading one month from event files that other programs can leave in a
// calendar folder: a long zoned series with thousands of changed occurrences, a rule
// that repeats every second without end, forty such rules from ten months back, and
// one file holding thousands of events (read, and one of them moved), a series leaving out
// tens of thousands of days listed in one line (read anew, and held), and lunar series;
// and one day of rules that step in seconds, minutes or hours to a day that comes once a
// year, or never.
#include "app/clock/SystemClock.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "core/base/Diagnostics.hpp"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace norvalle {
namespace {

const DayBridge paris{"Europe/Paris"};
const DeviceZone parisZone{"Europe/Paris"};

std::string calendarOf(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// A daily series since 1990 in Paris time, with 3,000 of its occurrences moved.
std::string manyChanges() {
    std::string events = "BEGIN:VEVENT\r\nUID:daily\r\nDTSTART;TZID=Europe/Paris:19900101T120000"
                         "\r\nDTEND;TZID=Europe/Paris:19900101T130000\r\nRRULE:FREQ=DAILY\r\n"
                         "SUMMARY:Daily\r\nEND:VEVENT\r\n";
    for (int i = 0; i < 3000; ++i) {
        auto day = QDate(2015, 1, 1).addDays(i).toString("yyyyMMdd").toStdString();
        events += "BEGIN:VEVENT\r\nUID:daily\r\nRECURRENCE-ID;TZID=Europe/Paris:" + day +
                  "T120000\r\nDTSTART;TZID=Europe/Paris:" + day +
                  "T140000\r\nDTEND;TZID=Europe/Paris:" + day +
                  "T150000\r\nSUMMARY:Moved\r\nEND:VEVENT\r\n";
    }
    return calendarOf(events);
}

std::string everySecond() {
    return calendarOf("BEGIN:VEVENT\r\nUID:tick\r\nDTSTART:20240301T080000Z\r\n"
                      "RRULE:FREQ=SECONDLY\r\nSUMMARY:Tick\r\nEND:VEVENT\r\n");
}

// A small event whose forty rules each repeat every second from ten months before.
std::string fortySecondlyRules() {
    std::string rules;
    for (int i = 0; i < 40; ++i)
        rules += "RRULE:FREQ=SECONDLY\r\n";
    return calendarOf("BEGIN:VEVENT\r\nUID:ticks\r\nDTSTART:20230501T080000Z\r\n" + rules +
                      "SUMMARY:Ticks\r\nEND:VEVENT\r\n");
}

// `count` events of half an hour, ten minutes apart from March 2024 on, in one file.
std::string manyEvents(int count) {
    std::string events;
    auto first = QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        auto start = first.addSecs(600 * i);
        auto stamp = [](const QDateTime& time) {
            return time.toString("yyyyMMdd'T'HHmmss'Z'").toStdString();
        };
        events += "BEGIN:VEVENT\r\nUID:event-" + std::to_string(i) + "\r\nDTSTART:" + stamp(start) +
                  "\r\nDTEND:" + stamp(start.addSecs(1800)) + "\r\nSUMMARY:Event\r\nEND:VEVENT\r\n";
    }
    return calendarOf(events);
}

// A daily series since 2024 in Paris time whose first `count` days are left out, all in
// one EXDATE line (libical's parser alone keeps 500 values of a line).
std::string leftOutDays(int count) {
    std::string days;
    for (int i = 0; i < count; ++i)
        days += (i ? "," : "") + QDate(2024, 1, 1).addDays(i).toString("yyyyMMdd").toStdString() +
                "T120000";
    return calendarOf("BEGIN:VEVENT\r\nUID:left-out\r\n"
                      "DTSTART;TZID=Europe/Paris:20240101T120000\r\nRRULE:FREQ=DAILY\r\n"
                      "EXDATE;TZID=Europe/Paris:" +
                      days + "\r\nSUMMARY:Left out\r\nEND:VEVENT\r\n");
}

// A birthday by the Chinese calendar since 1950 and the 15th of each Chinese month since
// 2000: months and years that libical computes through ICU.
std::string lunarSeries() {
    return calendarOf("BEGIN:VEVENT\r\nUID:birthday\r\nDTSTART;VALUE=DATE:19500217\r\n"
                      "RRULE:RSCALE=CHINESE;FREQ=YEARLY\r\nSUMMARY:Birthday\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nUID:full-moon\r\nDTSTART:20000120T180000Z\r\n"
                      "RRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=15\r\n"
                      "SUMMARY:Full moon\r\nEND:VEVENT\r\n");
}

struct Folder {
    std::filesystem::path root;

    explicit Folder(const std::string& text) {
        auto pattern = (std::filesystem::temp_directory_path() / "norvalle-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "calendar");
        std::ofstream(root / "calendar/event.ics", std::ios::binary) << text;
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

// The store watches its folders, which needs an application object.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "calendar_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// The clock the stores' change notices wait on, made after the application.
Clock& benchClock() {
    ensureApplication();
    static SystemClock clock;
    return clock;
}

const Instant march = paris.instant(CalendarDate::parse("2024-03-01"), 0, 0, 0);
const Instant april = paris.instant(CalendarDate::parse("2024-04-01"), 0, 0, 0);

void readMonth(benchmark::State& state, const std::string& text) {
    ensureApplication();
    Folder folder(text);
    auto previous = Diagnostics::setSink([](std::string_view) {});
    VdirCalendarStore store({QString::fromStdString(folder.root.string())}, parisZone,
                            benchClock());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.events(march, april));
    Diagnostics::setSink(previous);
}

// Each time from a new store, which reads and parses the file.
void readMonthFirst(benchmark::State& state, const std::string& text) {
    ensureApplication();
    Folder folder(text);
    auto previous = Diagnostics::setSink([](std::string_view) {});
    for (auto _ : state) {
        VdirCalendarStore store({QString::fromStdString(folder.root.string())}, parisZone,
                                benchClock());
        benchmark::DoNotOptimize(store.events(march, april));
    }
    Diagnostics::setSink(previous);
}

// The file dated an hour back: the store trusts its reading of a file written within two
// seconds of it only until it reads it again, so that each listing here is of the file
// as held.
void readHeldMonth(benchmark::State& state, const std::string& text) {
    ensureApplication();
    Folder folder(text);
    std::filesystem::last_write_time(folder.root / "calendar/event.ics",
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::hours(1));
    auto previous = Diagnostics::setSink([](std::string_view) {});
    VdirCalendarStore store({QString::fromStdString(folder.root.string())}, parisZone,
                            benchClock());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.events(march, april));
    Diagnostics::setSink(previous);
}

void BM_MonthOfASeriesWithManyChanges(benchmark::State& state) {
    readMonth(state, manyChanges());
}
BENCHMARK(BM_MonthOfASeriesWithManyChanges)->Unit(benchmark::kMillisecond);

void BM_MonthOfAnEndlessSecondlyRule(benchmark::State& state) {
    readMonth(state, everySecond());
}
BENCHMARK(BM_MonthOfAnEndlessSecondlyRule)->Unit(benchmark::kMillisecond);

void BM_MonthOfFortySecondlyRulesFromLongAgo(benchmark::State& state) {
    readMonth(state, fortySecondlyRules());
}
BENCHMARK(BM_MonthOfFortySecondlyRulesFromLongAgo)->Unit(benchmark::kMillisecond);

// Rules stepping in seconds, minutes or hours whose days come once a year, or never.
const char* const rarelyMatchingRules[] = {
    "FREQ=SECONDLY;BYMONTH=3;BYMONTHDAY=2", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30",
    "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=31", "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30",
    "FREQ=SECONDLY;BYMONTH=4"};

// One day (3 March 2024, the day after the second of March) of the rule, from 1 March.
void BM_DayOfARuleThatRarelyMatches(benchmark::State& state) {
    ensureApplication();
    Folder folder(calendarOf(std::string("BEGIN:VEVENT\r\nUID:rare\r\n"
                                         "DTSTART:20240301T000000Z\r\nRRULE:") +
                             rarelyMatchingRules[state.range(0)] +
                             "\r\nSUMMARY:Rare\r\nEND:VEVENT\r\n"));
    auto previous = Diagnostics::setSink([](std::string_view) {});
    VdirCalendarStore store({QString::fromStdString(folder.root.string())}, parisZone,
                            benchClock());
    auto day = paris.instant(CalendarDate::parse("2024-03-03"), 0, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.events(day, paris.addingDays(day, 1)));
    state.SetLabel(rarelyMatchingRules[state.range(0)]);
    Diagnostics::setSink(previous);
}
BENCHMARK(BM_DayOfARuleThatRarelyMatches)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_FirstMonthOfASeriesWithManyLeftOutDays(benchmark::State& state) {
    readMonthFirst(state, leftOutDays(int(state.range(0))));
}
BENCHMARK(BM_FirstMonthOfASeriesWithManyLeftOutDays)
    ->Arg(500)
    ->Arg(36000)
    ->Unit(benchmark::kMillisecond);

void BM_MonthOfASeriesWithManyLeftOutDays(benchmark::State& state) {
    readHeldMonth(state, leftOutDays(int(state.range(0))));
}
BENCHMARK(BM_MonthOfASeriesWithManyLeftOutDays)
    ->Arg(500)
    ->Arg(36000)
    ->Unit(benchmark::kMillisecond);

void BM_MonthOfLunarSeries(benchmark::State& state) {
    readHeldMonth(state, lunarSeries());
}
BENCHMARK(BM_MonthOfLunarSeries)->Unit(benchmark::kMillisecond);

void BM_MonthOfAFileOfManyEvents(benchmark::State& state) {
    readMonth(state, manyEvents(int(state.range(0))));
}
BENCHMARK(BM_MonthOfAFileOfManyEvents)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Moves one event of the file by an hour and back, a write and a read each.
void BM_MoveOneEventOfAFileOfManyEvents(benchmark::State& state) {
    ensureApplication();
    Folder folder(manyEvents(int(state.range(0))));
    auto previous = Diagnostics::setSink([](std::string_view) {});
    VdirCalendarStore store({QString::fromStdString(folder.root.string())}, parisZone,
                            benchClock());
    auto event = store.events(march, april).at(0);
    auto by = std::chrono::hours(1);
    for (auto _ : state) {
        event.start = *event.start + by;
        event.end = *event.end + by;
        benchmark::DoNotOptimize(store.save(event, EventSpan::thisEvent));
        by = -by;
    }
    Diagnostics::setSink(previous);
}
BENCHMARK(BM_MoveOneEventOfAFileOfManyEvents)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
