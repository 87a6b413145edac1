// The vdir store reading one month from event files that other programs can leave in a
// calendar folder: a long zoned series with thousands of changed occurrences, a rule
// that repeats every second without end, and forty such rules from ten months back.
#include "app/services/VdirCalendarStore.hpp"
#include "core/base/Diagnostics.hpp"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace norvalle {
namespace {

const DayBridge paris{"Europe/Paris"};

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

void readMonth(benchmark::State& state, const std::string& text) {
    // The store watches its folders, which needs an application object.
    static int argc = 1;
    static char name[] = "calendar_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    Folder folder(text);
    auto previous = Diagnostics::setSink([](std::string_view) {});
    VdirCalendarStore store({QString::fromStdString(folder.root.string())}, paris);
    auto from = paris.instant(CalendarDate::parse("2024-03-01"), 0, 0, 0);
    auto to = paris.instant(CalendarDate::parse("2024-04-01"), 0, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.events(from, to));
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

} // namespace
} // namespace norvalle
