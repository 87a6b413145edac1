/*
 * Checks how the agenda's grid turns its sources into blocks: weekly demo events, calendar events
 * with or without masked titles, the calendar event that stands for a booking, and whether the own
 * events all belong to things. The second half covers ProjectionCache, which asks its caller to
 * fill an engine input for each thing it has to work out. Counting those fills shows which answers
 * came from the cache, and comparing two caches shows that the number of threads does not change
 * the result.
 */
#include "app/model/agenda/GridReads.hpp"

#include "app/model/agenda/ProjectionCache.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The id of the piece and the identifier of the event differ, so a check on one cannot pass by way
// of the other. The event runs from minute 600 to 660, 10:00 to 11:00.
AgendaEvent event(const char* identifier, bool allDay = false, const char* calendarId = "cal") {
    AgendaEvent shown;
    shown.id = std::string(identifier) + "-piece";
    shown.eventIdentifier = identifier;
    shown.title = identifier;
    shown.isAllDay = allDay;
    shown.start = 600;
    shown.end = 660;
    shown.calendarId = calendarId;
    return shown;
}

TEST(GridReads, DemoBlocksAreThoseOfTheWeekdayNamedByDayAndTitle) {
    const std::vector<WeeklyEvent> agenda = {{"Standup", 1, WallTime{540}, WallTime{555}},
                                             {"Gym", 3, WallTime{1080}, WallTime{1140}},
                                             {"Review", 1, WallTime{900}, WallTime{960}}};
    // 2 March 2026 is a Monday, weekday 1. Standup and Review match in the order given, and Gym on
    // weekday 3 is left out.
    const auto blocks = GridReads::demoBlocks(agenda, day("2026-03-02"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].id, "demo-2026-03-02-Standup");
    EXPECT_EQ(blocks[0].title, "Standup");
    EXPECT_EQ(blocks[0].color, std::nullopt);
    EXPECT_EQ(blocks[0].source, nullptr);
    EXPECT_EQ(blocks[1].id, "demo-2026-03-02-Review");
    // The day after is weekday 2, for which the agenda has nothing.
    EXPECT_TRUE(GridReads::demoBlocks(agenda, day("2026-03-03")).empty());
}

TEST(GridReads, CalendarBlocksAreTheTimedEventsTitledBusyWhileMasked) {
    // The whole-day event stands in the middle, so leaving it out moves "c" up to index 1.
    const std::vector<AgendaEvent> events = {event("a"), event("b", true), event("c")};
    const auto blocks = GridReads::calendarBlocks(events, std::string("Busy"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].title, "Busy");
    EXPECT_EQ(blocks[0].start, WallTime{600});
    // The mask replaces only the title; the block still leads to its event through the source.
    EXPECT_EQ(blocks[0].source->eventIdentifier, "a");
    EXPECT_EQ(GridReads::calendarBlocks(events, std::nullopt)[1].title, "c");
    EXPECT_EQ(GridReads::wholeDay(events).size(), 1u);
}

TEST(GridReads, ABookingsEventIsATimedSystemCalendarEventOfItsLinks) {
    // Three near misses come before the right one: a whole-day event, an event of the app's own
    // "norvalle" calendar, and another identifier. Taking the first match on the identifier alone
    // would return the wrong event.
    const std::vector<AgendaEvent> events = {
        event("linked", true), event("linked", false, "norvalle"), event("other"), event("linked")};
    auto found = GridReads::linkedEvent(events, {"linked"}, {});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->calendarId, "cal");
    EXPECT_FALSE(found->isAllDay);
    // The identifier matches nothing here, so only the uid in the third argument can find the
    // event.
    AgendaEvent byUid = event("x");
    byUid.externalId = "uid-1";
    EXPECT_TRUE(GridReads::linkedEvent({byUid}, {}, {"uid-1"}));
    EXPECT_FALSE(GridReads::linkedEvent({event("linked", true)}, {"linked"}, {}));
}

// A state with these own event ids and occurrences, each an id and the event it names.
GlobalState
stateWith(const std::vector<std::string>& eventIds,
          const std::vector<std::pair<std::string, std::optional<std::string>>>& named) {
    GlobalState state;
    for (const std::string& id : eventIds) {
        Event own;
        own.id = id;
        state.events.emplace(id, Stamped<Event>(own, "", ""));
    }
    for (const auto& [id, eventId] : named) {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.eventId = eventId;
        // All occurrences name the thing "t", which the state does not contain; the question asked
        // of this state does not need it.
        state.occurrences.emplace(id, Stamped<OccurrenceRecord>({"t", occurrence}, "", ""));
    }
    return state;
}

TEST(GridReads, OnlyThingEventsWhenEveryOwnEventIsNamedByAnOccurrence) {
    struct Case {
        const char* what;
        GlobalState state;
        bool onlyThingEvents;
    };
    // An own event counts as named when its id is either the id of an occurrence or the eventId of
    // one. One event that is not named makes the answer false. With no own events it is true, even
    // if an occurrence names an event such as e9 that does not exist.
    const std::vector<Case> cases = {
        {"nothing at all", stateWith({}, {}), true},
        {"occurrences without events", stateWith({}, {{"o1", std::nullopt}, {"o2", "e9"}}), true},
        {"an event without occurrences", stateWith({"e1"}, {}), false},
        {"named by an occurrence's id", stateWith({"o2"}, {{"o1", std::nullopt}, {"o2", "e9"}}),
         true},
        {"named by an occurrence's event", stateWith({"e9"}, {{"o1", std::nullopt}, {"o2", "e9"}}),
         true},
        {"named by the last occurrence only",
         stateWith({"e1", "e2"}, {{"a", std::nullopt}, {"b", "e1"}, {"z", "e2"}}), true},
        {"one of two unnamed", stateWith({"e1", "mine"}, {{"o1", "e1"}}), false},
        {"an own event alone", stateWith({"mine"}, {{"o1", "e1"}, {"o2", "e2"}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridReads::hasOnlyThingEvents(c.state), c.onlyThingEvents) << c.what;
}

TEST(ProjectionCache, ThingsThatComeBackWithinSixtyDaysAreNotProjected) {
    // The limit lies between 59 and 60 days: eight weeks are 56 days and count as short, while 60
    // days and two months are projected.
    struct Case {
        DateDuration every;
        bool projected;
    } cases[] = {{DateDuration::make(0, 0, 8, 0), false},
                 {DateDuration::make(0, 0, 0, 59), false},
                 {DateDuration::make(0, 0, 0, 60), true},
                 {DateDuration::make(0, 2, 0, 0), true}};
    for (const Case& c : cases) {
        const Tracker thing = ActionFixture::thing("t", "t", Schedule::interval(c.every));
        EXPECT_EQ(ProjectionCache::isShortInterval(thing), !c.projected)
            << c.every.approximateDays() << " days";
    }
}

TEST(ProjectionCache, TheEngineRunsOncePerThingDayRevisionAndToday) {
    ProjectionCache cache;
    const Tracker thing =
        ActionFixture::thing("t", "t", Schedule::interval(DateDuration::make(0, 3, 0, 0)));
    const Tracker weekly =
        ActionFixture::thing("w", "w", Schedule::interval(DateDuration::make(0, 0, 1, 0)));
    // Goes up once for each input filled. An answer from the cache fills none, so the count shows
    // how often the work was done.
    int inputs = 0;
    const ProjectionCache::InputFill fill = [&](const Tracker& tracker, EngineInput& input) {
        ++inputs;
        // Starts from an empty input, so that nothing left in it can carry over to this thing.
        input = EngineInput{};
        input.today = day("2025-03-14");
        input.tracker = tracker;
    };
    const auto windowsOf = [&](CalendarDate through, std::int64_t revision, CalendarDate today) {
        return cache.windows({&thing}, through, revision, today, fill).front();
    };
    const auto first = windowsOf(day("2025-12-31"), 1, day("2025-03-14"));
    EXPECT_FALSE(first.empty());
    // The same through day, revision and today: the answer is equal and the count stays at 1.
    EXPECT_EQ(windowsOf(day("2025-12-31"), 1, day("2025-03-14")), first);
    EXPECT_EQ(inputs, 1);
    // Each of these three calls changes one part of the key, in turn the through day, the revision
    // and today. Each needs a new run, and 1 + 3 = 4.
    windowsOf(day("2026-06-30"), 1, day("2025-03-14"));
    windowsOf(day("2025-12-31"), 2, day("2025-03-14"));
    windowsOf(day("2025-12-31"), 2, day("2025-03-15"));
    EXPECT_EQ(inputs, 4);
    // The weekly thing is a short interval, so it gets an empty list in its place without an input
    // being filled. The other was worked out for this very key just before, so the count stays at
    // 4.
    const auto both =
        cache.windows({&weekly, &thing}, day("2025-12-31"), 2, day("2025-03-15"), fill);
    EXPECT_TRUE(both[0].empty());
    // Equal although today is now 15 March in the key, because `fill` gives the engine 14 March
    // each time.
    EXPECT_EQ(both[1], first);
    EXPECT_EQ(inputs, 4);
}

// Many things are worked out on several threads, each with its own input, and give what
// one thread gives; a thing the engine refuses gives no window and stops nothing.
TEST(ProjectionCache, ThreadsGiveWhatOneThreadGives) {
    std::vector<Tracker> things;
    for (int index = 0; index < 1500; ++index) {
        const std::string id = "t" + std::to_string(index);
        // The intervals run from two to eight months, since index % 7 is 0 to 6. None is short, so
        // every thing reaches the engine.
        things.push_back(ActionFixture::thing(
            id.c_str(), "t", Schedule::interval(DateDuration::make(0, 2 + index % 7, 0, 0))));
    }
    std::vector<const Tracker*> trackers;
    // The pointers are taken only after the vector is complete, as a growing vector may move its
    // elements and leave earlier pointers dangling.
    for (const Tracker& thing : things)
        trackers.push_back(&thing);
    // Captures nothing and writes only to the input it is given, since several threads may call it
    // at the same time.
    const ProjectionCache::InputFill fill = [](const Tracker& tracker, EngineInput& input) {
        if (tracker.id == "t700")
            throw std::runtime_error("refused");
        input = EngineInput{};
        input.today = day("2025-03-14");
        input.tracker = tracker;
    };
    // Two separate caches, so the second run has to do its own work instead of returning what the
    // first one kept.
    ProjectionCache one;
    ProjectionCache several;
    const auto alone =
        one.windows(trackers, day("2026-12-31"), 1, day("2025-03-14"), fill, WorkThreads{1, 0});
    const auto shared = several.windows(trackers, day("2026-12-31"), 1, day("2025-03-14"), fill,
                                        WorkThreads{4, 100});
    // Also compares the order: each list must stand at the position of its thing, whichever thread
    // worked it out.
    EXPECT_EQ(shared, alone);
    // The refusal leaves an empty list at its own index, and the next thing still has its windows.
    EXPECT_TRUE(alone[700].empty());
    EXPECT_FALSE(alone[701].empty());
}

} // namespace
} // namespace norvalle
