/*
 * Checks which notification requests the planner makes for small inputs with known dates. A test
 * builds Things, puts them with a current time into an Input, runs NotificationPlanner::plan and
 * compares keys, ids or messages. The letter at the start of a key tells the sort of request, such
 * as r for reminders, d for digests or g for a folded day, so comparing key lists checks content
 * and order at once. Several tests change one Input and plan again, so later assertions depend on
 * the changes before them.
 */
#include "core/planners/NotificationPlanner.hpp"
#include "tests/core/planners/PlannerFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle::NotificationPlanner {
namespace {

// Things of several people all due on 2026-03-12 and planned at 10:00 on 03-10.
class SameDay : public ::testing::Test {
protected:
    const CalendarDate today = date("2026-03-10");
    const CalendarDate due = date("2026-03-12");

    Thing thingOf(std::string id, std::string profileId) {
        Thing thing = openThing(std::move(id), due, date("2026-03-20"));
        thing.profileId = std::move(profileId);
        return thing;
    }

    // Only the requests on the shared day.
    std::vector<Request> dayRequests(const Input& input) {
        // Filters by the fire date, not by the date inside the key, since the two can differ: a
        // presumed-done key names the day before the request fires.
        std::vector<Request> found;
        for (const Request& request : NotificationPlanner::plan(input).requests) {
            if (request.fireAt.date == due) {
                found.push_back(request);
            }
        }
        return found;
    }
};

TEST_F(SameDay, GroupsPerPersonAndFoldsBeyondTheDailyLimit) {
    const std::vector<Thing> things = {thingOf("t3", "bob"), thingOf("t1", "me"),
                                       thingOf("t2", "ann"), thingOf("t0", "ann")};
    struct Case {
        int64_t maxPerDay;
        std::vector<std::string> keys;
    };
    // The four things make three requests, one each for ann, bob and me. Three is not above a
    // limit of 3, so they stay; it is above 2 and above 0, so the day becomes one g request.
    for (const Case& c : std::vector<Case>{
             {3, {"r:ann:2026-03-12", "r:bob:2026-03-12", "r:me:2026-03-12"}},
             {2, {"g:2026-03-12"}},
             {0, {"g:2026-03-12"}},
         }) {
        Input input = inputAt(today, 600, things);
        input.limits.maxPerDay = c.maxPerDay;
        const std::vector<Request> requests = dayRequests(input);
        std::vector<std::string> keys;
        for (const Request& request : requests) {
            keys.push_back(request.key);
        }
        EXPECT_EQ(keys, c.keys) << c.maxPerDay;
        if (c.maxPerDay == 3) {
            // Index 0 is ann because requests with the same fire time are ordered by key, and t0
            // precedes t2 although it was added last.
            EXPECT_EQ(requests[0].trackerIds, (std::vector<std::string>{"t0", "t2"}));
            EXPECT_EQ(requests[0].message, (Message{"notif.group", {{"count", "2"}}}));
            EXPECT_EQ(requests[1].message.key, "notif.book.soon");
        } else {
            EXPECT_EQ(requests[0].trackerIds, (std::vector<std::string>{"t0", "t1", "t2", "t3"}));
            EXPECT_EQ(requests[0].profileId, std::nullopt);
            EXPECT_EQ(requests[0].kind, Kind::reminder);
            // The count is the number of things, 4, not the 3 requests that were folded.
            EXPECT_EQ(requests[0].message, (Message{"notif.global", {{"count", "4"}}}));
        }
    }

    // A single request on a day is folded too when the limit is 0.
    Input single = inputAt(today, 600, {thingOf("t1", "me")});
    single.limits.maxPerDay = 0;
    EXPECT_EQ(dayRequests(single).at(0).key, "g:2026-03-12");
}

TEST_F(SameDay, NeedsInputCountsTowardTheDailyLimit) {
    Thing waiting = thingOf("w", "me");
    waiting.status = Status::needsInput;
    waiting.needsInputSince = due;
    const std::vector<Request> kept =
        dayRequests(inputAt(today, 600, {thingOf("t", "me"), waiting}));
    // One group and one question are two requests, and the day keeps both. They fire at the same
    // time, so the n key comes before the r key.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].key, "r:me:2026-03-12");
    EXPECT_EQ(kept[0].key, "n:w:2026-03-12");
    EXPECT_EQ(kept[0].kind, Kind::needsInput);
    EXPECT_EQ(kept[0].message, (Message{"notif.needsInput", {{"title", "Title w"}}}));

    const std::vector<Request> folded =
        dayRequests(inputAt(today, 600, {thingOf("t", "me"), thingOf("u", "ann"), waiting}));
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_EQ(folded[0].trackerIds, (std::vector<std::string>{"t", "u", "w"}));
}

TEST_F(SameDay, NotifyModes) {
    Thing booked = thingOf("booked", "ann");
    booked.status = Status::booked;
    booked.appointmentDate = date("2026-03-15");
    Thing open = thingOf("open", "ann");
    // Zed has no profile entry and so gets individual reminders in all three cases.
    Thing stranger = thingOf("stranger", "zed");

    Input input = inputAt(today, 600, {booked, open, stranger});
    input.settings.digest = Digest{Digest::Frequency::weekly, 4, std::nullopt}; // Thursdays
    input.limits.maxPerDay = 5;
    for (auto [mode, expected] : std::vector<std::pair<NotifyMode, std::vector<std::string>>>{
             {NotifyMode::off,
              {"d:2026-03-12", "r:zed:2026-03-12", "d:2026-03-19", "r:zed:2026-03-19"}},
             {NotifyMode::digest,
              {"d:2026-03-12", "r:zed:2026-03-12", "a:booked:2026-03-15", "p:booked:2026-03-15",
               "d:2026-03-19", "r:zed:2026-03-19"}},
             {NotifyMode::individual,
              {"d:2026-03-12", "r:ann:2026-03-12", "r:zed:2026-03-12", "a:booked:2026-03-15",
               "p:booked:2026-03-15", "d:2026-03-19", "r:ann:2026-03-19", "r:zed:2026-03-19"}},
         }) {
        // The second entry for ann says off in each case, and the first one has to win; if the
        // later entry replaced it, the digest and individual cases would lose their ann keys.
        input.profiles = {Profile{"ann", mode}, Profile{"ann", NotifyMode::off}};
        input.limits.horizonDays = 10;
        const Plan plan = NotificationPlanner::plan(input);
        EXPECT_EQ(keysOf(plan), expected) << rawValue(mode);
        // Off takes ann's things out of the digest as well. The booked thing is missing in all
        // three modes because its status is not an open one.
        const std::vector<std::string> digested =
            mode == NotifyMode::off ? std::vector<std::string>{"stranger"}
                                    : std::vector<std::string>{"open", "stranger"};
        EXPECT_EQ(findRequest(plan, "d:2026-03-19")->trackerIds, digested);
    }
}

TEST(NotificationPlan, NeedsInputAgainAMonthLater) {
    Thing thing = openThing("t", date("2026-01-01"), date("2026-01-31"));
    thing.status = Status::needsInput;
    // February has no day 31, so the repeat a month later falls on 02-28.
    thing.needsInputSince = date("2026-01-31");
    Input input = inputAt(date("2026-01-20"), 600, {thing});
    EXPECT_EQ(keysOf(NotificationPlanner::plan(input)),
              (std::vector<std::string>{"n:t:2026-01-31", "n:t:2026-02-28"}));
    input.now = LocalDateTime{date("2026-02-01"), 600};
    EXPECT_EQ(keysOf(NotificationPlanner::plan(input)),
              (std::vector<std::string>{"n:t:2026-02-28"}));
    input.now = LocalDateTime{date("2026-01-01"), 600};
    // Forty days from 01-01 end on 02-10, before the repeat on 02-28.
    input.limits.horizonDays = 40;
    EXPECT_EQ(keysOf(NotificationPlanner::plan(input)),
              (std::vector<std::string>{"n:t:2026-01-31"}));
}

TEST(NotificationPlan, PresumedDoneQuestion) {
    Thing presumed = openThing("p", date("2026-01-01"), date("2026-06-01"));
    presumed.status = Status::ended;
    presumed.presumedDoneOn = date("2026-03-09");
    Thing booked = openThing("b", date("2026-01-01"), date("2026-06-01"));
    booked.status = Status::booked;
    booked.appointmentDate = date("2026-03-12");
    // For a booked thing the appointment date decides, so the question is keyed to 03-12 and this
    // earlier date has no effect.
    booked.presumedDoneOn = date("2026-03-01");

    Input input = inputAt(date("2026-03-10"), 500, {presumed, booked});
    input.settings.appointmentReminders.dayBefore.reset();
    const Plan plan = NotificationPlanner::plan(input);
    EXPECT_EQ(keysOf(plan), (std::vector<std::string>{"p:p:2026-03-09", "p:b:2026-03-12"}));
    // The question fires the day after 03-09 at 09:30 (570 minutes), which is still ahead because
    // it is 08:20 (500) now.
    EXPECT_EQ(plan.requests[0].fireAt, (LocalDateTime{date("2026-03-10"), 570}));
    EXPECT_EQ(plan.requests[0].kind, Kind::presumedDone);
    EXPECT_EQ(plan.requests[0].message, (Message{"notif.presumedDone", {{"title", "Title p"}}}));

    input.things[0].told = true;
    input.things[1].told = true;
    EXPECT_TRUE(NotificationPlanner::plan(input).requests.empty());
}

TEST(NotificationPlan, Digests) {
    Thing open = openThing("o", date("2026-03-01"), date("2026-06-01"));
    Thing waiting = openThing("w", date("2026-03-01"), date("2026-06-01"));
    waiting.status = Status::needsInput;
    Thing later = openThing("l", date("2026-03-20"), date("2026-06-01"));
    Thing seasonal = openThing("s", date("2026-03-01"), date("2026-03-18"));
    seasonal.seasonal = true;

    // 2026-03-16 is a Monday; planned on Monday 03-09.
    Input input = inputAt(date("2026-03-09"), 570, {seasonal, later, waiting, open});
    input.settings.digest = Digest::defaults();
    input.limits.horizonDays = 14;
    // A limit of 0 folds each day's reminders but must leave digests alone, since they are not
    // counted.
    input.limits.maxPerDay = 0;
    std::vector<Request> digests;
    for (const Request& request : NotificationPlanner::plan(input).requests) {
        if (request.kind == Kind::digest) {
            digests.push_back(request);
        }
    }
    ASSERT_EQ(digests.size(), 2u); // not today at 09:30: it is 09:30 now
    EXPECT_EQ(digests[0].key, "d:2026-03-16");
    // On 03-16 the thing l, starting 03-20, is not in yet, and the seasonal s, ending 03-18, still
    // is. A week later it is the other way round.
    EXPECT_EQ(digests[0].trackerIds, (std::vector<std::string>{"o", "s", "w"}));
    EXPECT_EQ(digests[0].message, (Message{"notif.digest.week", {{"count", "3"}}}));
    EXPECT_EQ(digests[1].trackerIds, (std::vector<std::string>{"l", "o", "w"}));

    input.now.minutes = 569;
    // Sixty days from 03-09 end on 05-08, so the 28th comes up twice.
    input.settings.digest = Digest{Digest::Frequency::monthly, std::nullopt, 28};
    input.limits.horizonDays = 60;
    input.things = {open};
    std::vector<std::string> keys = keysOf(NotificationPlanner::plan(input));
    std::erase_if(keys, [](const std::string& key) { return key[0] != 'd'; });
    EXPECT_EQ(keys, (std::vector<std::string>{"d:2026-03-28", "d:2026-04-28"}));

    input.things.clear();
    EXPECT_TRUE(NotificationPlanner::plan(input).requests.empty());
}

TEST(NotificationPlan, WeeklyDigestBefore1970) {
    Thing open = openThing("o", date("1969-01-01"), date("1969-12-01"));
    Input input = inputAt(date("1969-12-20"), 600, {open}); // a Saturday
    // Weekday 3 is Wednesday. Days before 1970-01-01 have negative numbers, 12-24 being -8, so the
    // weekday has to come out right for negative values too.
    input.settings.digest = Digest{Digest::Frequency::weekly, 3, std::nullopt};
    input.limits.horizonDays = 13;
    input.limits.maxPerDay = 0;
    std::vector<std::string> keys = keysOf(NotificationPlanner::plan(input));
    std::erase_if(keys, [](const std::string& key) { return key[0] != 'd'; });
    EXPECT_EQ(keys, (std::vector<std::string>{"d:1969-12-24", "d:1969-12-31"}));
}

} // namespace
} // namespace norvalle::NotificationPlanner
