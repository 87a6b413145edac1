// Status lines in French, the texts the pile and the agenda write for every thing on
// every redraw (target: 10,000 under 50 ms), and what the formatter cache saves over
// building an ICU formatter per call (target: at least 50 times faster).
#include "app/clock/WallTime.hpp"
#include "app/presentation/DateFormatCache.hpp"
#include "app/presentation/StatusTexts.hpp"

#include <benchmark/benchmark.h>
#include <unicode/datefmt.h>
#include <vector>

namespace norvalle {
namespace {

// The texts are built on the first call and shared by every later one, so the benchmarks here read
// the translations once per process.
const LocaleTexts& french() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    return texts;
}

// 10,000 lines over every key, a year of days and a spread of times.
std::vector<StatusLine> statusLines() {
    std::vector<StatusLine> lines;
    const CalendarDate first = CalendarDate::parse("2025-01-01");
    for (std::int64_t index = 0; index < 10'000; ++index) {
        // The cast needs the keys to be numbered 0 to 11, one for each of the 12 cases that
        // statusLineBuildingFormatters handles; a key added there calls for a new divisor here.
        const auto key = static_cast<StatusLine::Key>(index % 12);
        const std::optional<std::string> time =
            index % 3 == 0 ? std::optional(WallTime{(index * 7) % 1440}.text()) : std::nullopt;
        lines.push_back({key, first.addingDays(index % 365), time});
    }
    return lines;
}

void BM_TenThousandFrenchStatusLines(benchmark::State& state) {
    // Built before the loop, so that only the writing of the texts is timed.
    const std::vector<StatusLine> lines = statusLines();
    for (auto _ : state) {
        for (const StatusLine& line : lines) {
            benchmark::DoNotOptimize(statusLineText(french(), line));
        }
    }
}
BENCHMARK(BM_TenThousandFrenchStatusLines)->Unit(benchmark::kMillisecond);

// The same lines written with a formatter built for each day and time text: what
// statusLineText would cost without the formatter cache.
std::string formattedByANewFormatter(const std::string& locale, std::string_view skeleton,
                                     double moment) {
    const auto format = DateFormatCache::built(locale, skeleton);
    icu::UnicodeString text;
    format->format(moment, text);
    std::string out;
    return text.toUTF8String(out);
}

// Picks a phrase by key and fills it with freshly formatted texts. The two lambdas run only where
// a case calls them, so six keys build at least one formatter and the other six build none. Keys
// that show a day need line.date to be set, as statusLines() does for every line.
std::string statusLineBuildingFormatters(const StatusLine& line) {
    using Key = StatusLine::Key;
    const std::string locale = DisplayLocale{"fr", "FR"}.icuName();
    const Phrases& phrases = french().phrases();
    const auto day = [&](std::string_view skeleton) {
        // ICU takes milliseconds since 1970 and dayNumber counts days from there. The added half
        // day means noon UTC, which keeps the date the same in a zone less than 12 hours away:
        // 2025-03-04 is day 20151 and gives 1,741,089,600,000.
        return formattedByANewFormatter(
            locale, skeleton, (static_cast<double>(line.date->dayNumber) + 0.5) * 86'400'000.0);
    };
    const auto time = [&] {
        // Both dereferences are unchecked: the caller must have tested line.time, and its text
        // must be one that WallTime::read accepts, as the texts made by WallTime in statusLines()
        // are.
        const double minutes = static_cast<double>(WallTime::read(*line.time)->minutes);
        // The day is a fixed one, since the skeleton asks for hour and minute only and the day
        // never shows in the text.
        return formattedByANewFormatter(locale, "jmm", (11'323 * 1440 + minutes) * 60'000.0);
    };
    switch (line.key) {
    case Key::planned:
    case Key::booked: {
        const bool planned = line.key == Key::planned;
        // Only planned and booked lines look at the time; with one they build two formatters,
        // without one a single formatter. The other keys ignore it.
        if (line.time) {
            return phrases.sentence(planned ? "status.plannedAt" : "status.bookedAt",
                                    {day("EEEdMMM"), time()});
        }
        return phrases.sentence(planned ? "status.planned" : "status.booked", {day("EEEdMMM")});
    }
    case Key::snoozed:
        return phrases.sentence("status.snoozed", {day("dMMM")});
    case Key::scheduledDay:
        return phrases.sentence("status.scheduledDay", {day("dMMM")});
    // Names only the month and year, unlike scheduledDay, which gives the day and month.
    case Key::scheduled:
        return phrases.sentence("status.scheduled", {day("MMMMy")});
    case Key::overdue:
        return phrases.sentence("status.overdue", {day("dMMM")});
    case Key::toBook:
        return phrases.text("status.toBook");
    case Key::toDo:
        return phrases.text("status.toDo");
    case Key::needsInput:
        return phrases.text("status.needsInput");
    case Key::ended:
        return phrases.text("status.ended");
    case Key::paused:
        return phrases.text("status.paused");
    case Key::dismissed:
        return {};
    }
    // Every case above returns, so this is reached only by a value outside the enumeration.
    return {};
}

void BM_TenThousandFrenchStatusLinesBuildingFormatters(benchmark::State& state) {
    const std::vector<StatusLine> lines = statusLines();
    for (auto _ : state) {
        for (const StatusLine& line : lines) {
            benchmark::DoNotOptimize(statusLineBuildingFormatters(line));
        }
    }
}
BENCHMARK(BM_TenThousandFrenchStatusLinesBuildingFormatters)->Unit(benchmark::kMillisecond);

void BM_ShortDayTextCached(benchmark::State& state) {
    const CalendarDate day = CalendarDate::parse("2025-03-04");
    for (auto _ : state) {
        benchmark::DoNotOptimize(french().dates().shortText(day));
    }
}
BENCHMARK(BM_ShortDayTextCached)->Unit(benchmark::kMicrosecond);

void BM_ShortDayTextBuildingAFormatter(benchmark::State& state) {
    const std::string locale = DisplayLocale{"fr", "FR"}.icuName();
    // Locale and moment are computed ahead of the loop, which leaves building the formatter,
    // formatting and the UTF-8 conversion in the measured time.
    const UDate noon =
        (static_cast<double>(CalendarDate::parse("2025-03-04").dayNumber) + 0.5) * 86'400'000.0;
    for (auto _ : state) {
        const auto format = DateFormatCache::built(locale, "EEEdMMM");
        icu::UnicodeString text;
        format->format(noon, text);
        // toUTF8String appends to its argument, so each round needs a new empty string.
        std::string out;
        benchmark::DoNotOptimize(text.toUTF8String(out));
    }
}
BENCHMARK(BM_ShortDayTextBuildingAFormatter)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace norvalle
