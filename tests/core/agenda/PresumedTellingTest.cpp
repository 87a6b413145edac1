/*
 * Checks how a list of things presumed done becomes one telling, along with two small rules on
 * passed appointments and long rhythms. PresumedTelling::update takes the listed things, the
 * current day and the occurrence ids already told, and gives back one thing and its day to name,
 * plus the ids told with it. The cases share one fixed day, so each expected date can be read
 * against it. The JSON form and the two rules are checked on their own.
 */
#include "core/agenda/PresumedTelling.hpp"

#include "tests/core/agenda/ListedThingsFixtures.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listedFixtures;
using engineFixtures::bookedFor;

// The span update looks back over is counted from here: March 6 is 14 days back and still told,
// March 5 is not.
const CalendarDate today = day("2025-03-20");

// A thing presumed done on the day of its open appointment.
Engine::ListedThing presumed(std::string id, const char* appointment, std::string occurrenceId,
                             std::optional<Urgency> urgency = Urgency::later) {
    Engine::ListedThing thing = listed(std::move(id), Status::scheduled, urgency);
    // The presumed day and the open occurrence carry the same date because update matches one
    // against the other. If only one is changed the thing yields nothing, as the moved case below
    // shows.
    thing.cycle.presumedDone = true;
    thing.cycle.presumedDoneOn = day(appointment);
    thing.occurrences = {bookedFor(appointment, {}, std::move(occurrenceId))};
    return thing;
}

// The thing named and the order of the ids follow different rules. With b on March 6, a on March 7
// and c on March 9, the latest day names c, while the ids go by urgency (now, month, later) and
// give ob, oc, oa. Urgency also settles a tie: on March 10 a, being now, is named before b.
TEST(PresumedTelling, ChoosesTheMostRecentAndTellsAll) {
    using Told = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<Engine::ListedThing> things;
        std::unordered_set<std::string> alreadyTold;
        PresumedTelling expected;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"exactly 14 days back is told",
         {presumed("a", "2025-03-06", "oa")},
         {},
         {"a", day("2025-03-06"), Told{"oa"}}},
        {"15 days back is not", {presumed("a", "2025-03-05", "oa")}, {}, {}},
        {"the latest day wins, all told in listing order",
         {presumed("b", "2025-03-06", "ob", Urgency::now), presumed("a", "2025-03-07", "oa"),
          presumed("c", "2025-03-09", "oc", Urgency::month)},
         {},
         {"c", day("2025-03-09"), Told{"ob", "oc", "oa"}}},
        {"on the same day the first in agenda order",
         {presumed("b", "2025-03-10", "ob"), presumed("a", "2025-03-10", "oa", Urgency::now)},
         {},
         {"a", day("2025-03-10"), Told{"oa", "ob"}}},
        {"already told contributes nothing", {presumed("a", "2025-03-10", "oa")}, {"oa"}, {}},
    };
    for (const Case& c : cases) {
        const PresumedTelling result = PresumedTelling::update(c.things, today, c.alreadyTold);
        EXPECT_EQ(result.trackerId, c.expected.trackerId) << c.name;
        EXPECT_EQ(result.day, c.expected.day) << c.name;
        EXPECT_EQ(result.told, c.expected.told) << c.name;
    }
}

TEST(PresumedTelling, OnlyTheFirstMatchingOpenOccurrenceCounts) {
    // Both occurrences fall on the presumed day, but the first one stands for the thing. As its id
    // is already told, the result is empty and the second is not taken in its place.
    Engine::ListedThing twice = presumed("a", "2025-03-10", "first");
    twice.occurrences.push_back(bookedFor("2025-03-10", {}, "second"));
    EXPECT_EQ(PresumedTelling::update({twice}, today, {"first"}), PresumedTelling{});

    Engine::ListedThing moved = presumed("a", "2025-03-10", "oa");
    moved.occurrences[0].appointmentDate = day("2025-03-11");
    EXPECT_EQ(PresumedTelling::update({moved}, today, {}), PresumedTelling{});
}

TEST(PresumedTelling, JSONForm) {
    const PresumedTelling told{"a", day("2025-03-10"), {"oa", "ob"}};
    EXPECT_EQ(JSONValue::encoding(told).decoded<PresumedTelling>(), told);
    // An empty telling leaves out the thing and the day but still writes told, and reading insists
    // on that key.
    const JSONValue nothing = JSONValue::encoding(PresumedTelling{});
    EXPECT_EQ(nothing.canonicalText(), R"({"told":[]})");
    EXPECT_THROW(JSONValue::object().decoded<PresumedTelling>(), JSONDecodingError);
}

TEST(AppointmentHasPassed, ByOutcomeMinuteOrDay) {
    const CalendarDate tenToday = day("2025-03-20");
    // Minutes count from midnight, so 600 is 10:00.
    auto at = [&](int64_t minutes) { return LocalDateTime{tenToday, minutes}; };
    Occurrence open = bookedFor("2025-03-20", "10:00");
    Occurrence done = open;
    done.outcome = Outcome::done;
    Occurrence missed = bookedFor("2025-03-01");
    missed.outcome = Outcome::missed;
    // The outcome is weighed before the clock: a done one has passed even at minute 0, and a
    // missed one has not, though March 1 is long gone. An open one with a time passes only after
    // its minute, at 601 and not at 600. Without a clock today's is still ahead, while yesterday's
    // is past by its day alone.
    struct Case {
        const char* name;
        Occurrence occurrence;
        std::optional<LocalDateTime> now;
        bool passed;
    } cases[] = {
        {"at 10:00 itself", open, at(600), false},
        {"at 10:01", open, at(601), true},
        {"without now", open, std::nullopt, false},
        {"a done one, whatever the time", done, at(0), true},
        {"a missed one never", missed, at(600), false},
        {"without appointment", engineFixtures::openOne(), at(600), false},
        {"yesterday by the day", bookedFor("2025-03-19"), std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appointmentHasPassed(c.occurrence, tenToday, c.now), c.passed) << c.name;
    }
}

// Eight weeks are 56 days and fall short, nine weeks are 63 and reach the limit, and two months
// count as long too. A schedule that is no interval is long without any measuring.
TEST(IsLongRhythm, SixtyDaysOrNotAnInterval) {
    using engineFixtures::every;
    EXPECT_FALSE(isLongRhythm(every("P8W")));
    EXPECT_TRUE(isLongRhythm(every("P2M")));
    EXPECT_TRUE(isLongRhythm(every("P9W")));
    EXPECT_TRUE(isLongRhythm(Schedule::once()));
    EXPECT_TRUE(isLongRhythm(engineFixtures::season("01-01", "02-01")));
}

} // namespace
} // namespace norvalle
