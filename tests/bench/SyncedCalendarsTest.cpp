// The generated synced calendars: every file is a whole calendar that libical reads
// without error, with its Paris time zone and the one event its name says; the store
// lists, per calendar and window, the occurrences (with their times) that the generated
// events describe; and one count always gives the same files.
#include "bench/SyncedCalendars.hpp"

#include "app/services/VdirCalendarStore.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <libical/ical.h>
#include <map>
#include <set>
#include <sstream>

namespace norvalle {
namespace {

using namespace std::chrono;
using bench::SyncedEvent;

// How many events to generate, each in a file of its own. It is also the divisor for the average
// file size.
constexpr int generatedCount = 300;

// Qt allows one application object per process, so an existing one is kept. QCoreApplication holds
// on to argc and argv for its whole life; as statics set up before it, they are destroyed after
// it.
void ensureGeneratorTestApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "synced-calendars-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Reads in binary so that line endings are compared as written. A file that cannot be opened gives
// an empty string.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file under `root`, by its path below it, with its contents.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    // Keys are paths relative to the root, so that two trees in different temporary folders can
    // compare equal.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root).string()] = contentsOf(entry.path());
    return files;
}

// Generates a fresh set of calendars for each test, since GoogleTest builds a new fixture every
// time. The folder member is constructed before the constructor's body runs, so root() is valid
// there, and QTemporaryDir deletes the files with the fixture.
class SyncedCalendarsTest : public ::testing::Test {
protected:
    SyncedCalendarsTest() {
        ensureGeneratorTestApplication();
        written = bench::writeSyncedCalendars(root(), generatedCount);
    }

    std::filesystem::path root() const { return folder.path().toStdString(); }

    QTemporaryDir folder;
    bench::SyncedCalendars written;
};

// Owns the component tree that libical allocates and frees it at the end of the scope. The
// component is null when nothing could be parsed, so callers check it first. Copying is deleted
// because two owners would free the same tree.
struct ParsedCalendar {
    explicit ParsedCalendar(const std::string& text)
        : component(icalparser_parse_string(text.c_str())) {}
    ~ParsedCalendar() {
        if (component)
            icalcomponent_free(component);
    }
    ParsedCalendar(const ParsedCalendar&) = delete;
    ParsedCalendar& operator=(const ParsedCalendar&) = delete;

    icalcomponent* component;
};

// Looks at the first observance of the given kind. A zone without that observance, or an
// observance without an RRULE, counts as having no yearly rule.
bool hasYearlyRule(icalcomponent* zone, icalcomponent_kind kind) {
    auto* observance = icalcomponent_get_first_component(zone, kind);
    if (!observance)
        return false;
    auto* rule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY);
    return rule && icalproperty_get_rrule(rule).freq == ICAL_YEARLY_RECURRENCE;
}

// Whether each start, end and excluded start of the event is a day or a wall time in the
// zone the file defines.
bool timesAreDaysOrParisTimes(icalcomponent* event) {
    for (auto kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_EXDATE_PROPERTY}) {
        for (auto* time = icalcomponent_get_first_property(event, kind); time;
             time = icalcomponent_get_next_property(event, kind)) {
            auto* zone = icalproperty_get_first_parameter(time, ICAL_TZID_PARAMETER);
            const bool isDay = icalvalue_isa(icalproperty_get_value(time)) == ICAL_DATE_VALUE;
            // A value with a TZID must name Europe/Paris, and one without must be a plain date. So
            // a start of 20240325T080000Z fails: it has no TZID parameter and is not a date.
            if (zone ? std::string(icalparameter_get_tzid(zone)) != "Europe/Paris" : !isDay)
                return false;
        }
    }
    return true;
}

TEST_F(SyncedCalendarsTest, EveryFileIsOneWholeEventWithItsTimeZone) {
    std::map<std::string, int> filesPerCalendar;
    for (const auto& calendar : {"work", "personal"}) {
        EXPECT_FALSE(contentsOf(root() / calendar / "displayname").empty()) << calendar;
        EXPECT_EQ(contentsOf(root() / calendar / "color").front(), '#') << calendar;
        for (const auto& entry : std::filesystem::directory_iterator(root() / calendar)) {
            // The calendar's folder also holds its displayname and color files, which are not
            // events.
            if (entry.path().extension() != ".ics")
                continue;
            ++filesPerCalendar[calendar];
            const auto name = entry.path().filename().string();
            ParsedCalendar parsed(contentsOf(entry.path()));
            // Fatal, because the calls below would be given a null component.
            ASSERT_NE(parsed.component, nullptr) << name;
            ASSERT_EQ(icalcomponent_isa(parsed.component), ICAL_VCALENDAR_COMPONENT) << name;
            // libical keeps going after a bad line and records the error inside the tree, so a
            // component that is not null does not yet mean a clean parse.
            EXPECT_EQ(icalcomponent_count_errors(parsed.component), 0) << name;
            EXPECT_EQ(icalcomponent_count_components(parsed.component, ICAL_VTIMEZONE_COMPONENT), 1)
                << name;
            auto* zone =
                icalcomponent_get_first_component(parsed.component, ICAL_VTIMEZONE_COMPONENT);
            ASSERT_NE(zone, nullptr) << name;
            EXPECT_STREQ(
                icalproperty_get_tzid(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY)),
                "Europe/Paris")
                << name;
            EXPECT_TRUE(hasYearlyRule(zone, ICAL_XSTANDARD_COMPONENT)) << name;
            EXPECT_TRUE(hasYearlyRule(zone, ICAL_XDAYLIGHT_COMPONENT)) << name;
            EXPECT_EQ(icalcomponent_count_components(parsed.component, ICAL_VEVENT_COMPONENT), 1)
                << name;
            auto* event =
                icalcomponent_get_first_component(parsed.component, ICAL_VEVENT_COMPONENT);
            ASSERT_NE(event, nullptr) << name;
            EXPECT_EQ(std::string(icalcomponent_get_uid(event)) + ".ics", name);
            EXPECT_TRUE(timesAreDaysOrParisTimes(event)) << name;
        }
    }
    std::map<std::string, int> generatedPerCalendar;
    for (const auto& event : written.events)
        ++generatedPerCalendar[event.calendar];
    // Comparing whole maps catches a missing file, a surplus one, and an event assigned to a
    // calendar other than the two walked above.
    EXPECT_EQ(filesPerCalendar, generatedPerCalendar);
    EXPECT_EQ(int(written.events.size()), generatedCount);
    // About 4 KB a file, as a server's calendar with invitations keeps them.
    const double average = double(written.bytes) / generatedCount;
    EXPECT_GT(average, 3000);
    EXPECT_LT(average, 5000);
}

// The starts of the event's occurrences that overlap [from, to), from what the generator
// says it wrote. A weekly series counts its excluded occurrences toward its count, as
// RFC 5545 takes EXDATE out of the set the rule makes.
std::vector<local_seconds> startsIn(const SyncedEvent& event, local_seconds from,
                                    local_seconds to) {
    // Length and time of day are taken in wall time, so a series that starts at 9:00 stays at 9:00
    // on both sides of a clock change.
    const auto length = event.end - event.start;
    const auto timeOfDay = event.start - floor<days>(event.start);
    std::vector<local_seconds> starts;
    // Keeps a start when its occurrence overlaps the half-open window. With a window from Monday
    // 00:00, an event on Sunday from 23:00 to 00:00 is dropped, as its end equals the bound, while
    // one lasting until 01:00 is kept.
    const auto keep = [&](local_seconds start) {
        if (start < to && start + length > from)
            starts.push_back(start);
    };
    switch (event.repeat) {
    case SyncedEvent::Repeat::never:
        keep(event.start);
        break;
    case SyncedEvent::Repeat::yearly: {
        const year_month_day first{floor<days>(event.start)};
        // Begins at the first year even when the window lies later; keep() drops the occurrences
        // that end too early.
        for (auto year = first.year(); local_days{year / first.month() / first.day()} < to; ++year)
            keep(local_days{year / first.month() / first.day()} + timeOfDay);
        break;
    }
    case SyncedEvent::Repeat::weekly: {
        int made = 0;
        // Walks day by day from the series' own start, not from the window's, because occurrences
        // before the window use up the count too.
        for (auto day = floor<days>(event.start); day + timeOfDay < to; day += days(1)) {
            // The last day itself still belongs to the series; the walk ends on the day after it.
            if ((event.count && made == *event.count) || (event.lastDay && day > *event.lastDay))
                break;
            if (std::find(event.weekDays.begin(), event.weekDays.end(), weekday{day}) ==
                event.weekDays.end())
                continue;
            // Counted before the exclusion is looked up. With a count of 3 on Mondays and the
            // second one excluded, the first and third are kept and no fourth is made.
            ++made;
            if (std::find(event.excluded.begin(), event.excluded.end(), day + timeOfDay) ==
                event.excluded.end())
                keep(day + timeOfDay);
        }
        break;
    }
    }
    return starts;
}

CalendarDate calendarDateOf(local_days day) {
    const year_month_day date{day};
    return CalendarDate::fromComponents(int(date.year()), unsigned(date.month()),
                                        unsigned(date.day()));
}

// Converts through the zone's bridge for each moment, so the offset fits the date: 9:00 is 08:00
// UTC on 25 March 2024 but 07:00 UTC on 1 April, after the change to summer time.
Instant inParis(const DayBridge& paris, local_seconds wall) {
    const auto day = floor<days>(wall);
    const hh_mm_ss time{wall - day};
    return paris.instant(calendarDateOf(day), time.hours().count(), time.minutes().count(),
                         time.seconds().count());
}

// One occurrence as "uid start end", in seconds since the epoch.
std::string occurrenceText(const std::string& uid, Instant start, Instant end) {
    return uid + " " + std::to_string(secondsOf(start)) + " " + std::to_string(secondsOf(end));
}

using Listing = std::map<std::string, std::multiset<std::string>>;

// The occurrences of each calendar that the generated events put in [from, to). The store
// ends a whole-day occurrence on the last second of its last day.
Listing expectedListing(const std::vector<SyncedEvent>& events, const DayBridge& paris,
                        local_seconds from, local_seconds to) {
    Listing listing;
    for (const auto& event : events) {
        for (auto start : startsIn(event, from, to)) {
            // The length is added in wall time and the result converted afterwards. A whole day on
            // 31 March 2024 thus ends at the next midnight in Paris, 23 real hours after its
            // start, less the one second.
            const auto end =
                inParis(paris, start + (event.end - event.start)) - seconds(event.wholeDay ? 1 : 0);
            listing[event.calendar].insert(occurrenceText(event.uid, inParis(paris, start), end));
        }
    }
    return listing;
}

Listing storeListing(const VdirCalendarStore& store, Instant from, Instant to) {
    Listing listing;
    for (const auto& event : store.events(from, to)) {
        // The store's calendar id is read as a path whose last part is the calendar's folder name,
        // the same key that the expected listing uses.
        const auto calendar = std::filesystem::path(event.calendarId.value_or("")).filename();
        // A missing id or time falls back to an empty or default value, so it turns up as a
        // difference in the comparison instead of throwing.
        listing[calendar.string()].insert(occurrenceText(event.externalId.value_or(""),
                                                         event.start.value_or(Instant{}),
                                                         event.end.value_or(Instant{})));
    }
    return listing;
}

// Up to three occurrences that `listed` lacks and three it has too many; empty when alike.
std::string differences(const std::multiset<std::string>& expected,
                        const std::multiset<std::string>& listed) {
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    // set_difference needs sorted input, which a multiset gives. It also respects repeats: an
    // occurrence expected once but listed twice leaves one extra.
    std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(),
                        std::back_inserter(missing));
    std::set_difference(listed.begin(), listed.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, missing.size()); ++i)
        text += "missing " + missing[i] + "\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(3, extra.size()); ++i)
        text += "extra " + extra[i] + "\n";
    return text;
}

// A run of whole days from the first one, its end excluded: seven days from Monday 25 March 2024
// stop at the start of Monday 1 April, so Sunday the 31st, when the clocks change, is inside.
struct Window {
    const char* label;
    local_days first;
    int days;
};

const local_days anchor{bench::syncedCalendarsAnchor};

// The windows range from a week to the whole set. The last begins 800 days before the anchor and
// ends 800 days after it, 70 days earlier than the window at the start of the spread.
const Window windows[] = {
    {"the anchor's week", anchor, 7},
    {"the week Paris moves to summer time", local_days{2024y / March / 25}, 7},
    {"the first fortnight of the spread", anchor - days(730), 14},
    {"a quarter a year on", local_days{2025y / January / 1}, 90},
    // Every occurrence of every series, each end and exclusion included.
    {"the whole spread and more", anchor - days(800), 1600},
};

TEST_F(SyncedCalendarsTest, StoreListsTheGeneratedOccurrencesOfEachCalendar) {
    // Fixes the zone to Paris, so the result does not depend on the machine's own time zone.
    const DeviceZone zone("Europe/Paris");
    const auto& paris = zone.bridge();
    // Nothing changes while it lists: its notices never come.
    VirtualClock clock(std::chrono::system_clock::now());
    VdirCalendarStore store({QString::fromStdString(root().string())}, zone, clock);
    for (const auto& window : windows) {
        SCOPED_TRACE(window.label);
        const auto last = window.first + days(window.days);
        auto expected = expectedListing(written.events, paris, window.first, last);
        // Both bounds are starts of days in Paris rather than a number of hours apart: the week of
        // 25 March 2024 lasts 167 hours, not 168.
        auto listed = storeListing(store, paris.startOfDay(calendarDateOf(window.first)),
                                   paris.startOfDay(calendarDateOf(last)));
        for (const auto& calendar : {"work", "personal"}) {
            // Two empty lists would agree, so a window without expected occurrences must fail here
            // instead of passing unnoticed.
            ASSERT_FALSE(expected[calendar].empty()) << calendar;
            // The sizes show how far apart the lists are, as the text below names at most three
            // occurrences each way.
            EXPECT_EQ(listed[calendar].size(), expected[calendar].size()) << calendar;
            EXPECT_EQ(differences(expected[calendar], listed[calendar]), "") << calendar;
        }
    }
}

TEST_F(SyncedCalendarsTest, OneCountAlwaysWritesTheSameFiles) {
    QTemporaryDir again;
    const std::filesystem::path otherRoot = again.path().toStdString();
    bench::writeSyncedCalendars(otherRoot, generatedCount);
    // Compares paths and contents, the displayname and color files included. EXPECT_TRUE on the
    // comparison keeps a failure from printing both trees, which hold over a megabyte each.
    EXPECT_TRUE(filesUnder(root()) == filesUnder(otherRoot));
}

} // namespace
} // namespace norvalle
