/*
 * Checks how a list of requests is cut to a limit. cut takes the limit and a number of places
 * reserved for appointments; a list that fits comes back unchanged. Otherwise the first
 * appointments up to that number are kept, one place goes to a sentinel, and the earliest of the
 * remaining requests fill what is left. The sentinel fires at the time of the first dropped
 * request and is sorted in among the kept ones.
 */
#include "core/planners/NotificationPlanner.hpp"
#include "tests/core/planners/PlannerFixtures.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace norvalle::NotificationPlanner {
namespace {

// Request number i fires at 10:00 on day i; the appointment ones are those named.
std::vector<Request> requestsOn(int count, const std::set<int>& appointments = {}) {
    std::vector<Request> requests;
    for (int i = 0; i < count; ++i) {
        const bool isAppointment = appointments.contains(i);
        // Large enough for any int: two characters of prefix, at most eleven for the number, and
        // the terminator.
        char key[16];
        std::snprintf(key, sizeof key, "%c:%03d", isAppointment ? 'a' : 'r', i);
        requests.push_back(Request{key,
                                   LocalDateTime{CalendarDate{i}, 600},
                                   isAppointment ? Kind::appointment : Kind::reminder,
                                   "me",
                                   {"t"},
                                   Message{"m", {}}});
    }
    return requests;
}

// Half open: range(75, 100) holds 25 numbers, 75 to 99.
std::set<int> range(int first, int end) {
    std::set<int> numbers;
    for (int i = first; i < end; ++i) {
        numbers.insert(i);
    }
    return numbers;
}

TEST(NotificationCut, WithinTheLimitNothingChanges) {
    const std::vector<Request> requests = requestsOn(60);
    EXPECT_EQ(cut(requests, 60, 20), (Plan{requests, false}));
}

TEST(NotificationCut, SentinelAtTheFirstDroppedRequest) {
    const std::vector<Request> requests = requestsOn(61);
    const Plan plan = cut(requests, 60, 20);
    EXPECT_TRUE(plan.truncated);
    ASSERT_EQ(plan.requests.size(), 60u);
    // One request too many costs two, because the sentinel needs a place as well: 59 stay, and
    // requests 59 and 60 go.
    EXPECT_EQ(std::vector<Request>(plan.requests.begin(), plan.requests.begin() + 59),
              std::vector<Request>(requests.begin(), requests.begin() + 59));
    EXPECT_EQ(plan.requests.back(), (Request{"s:1970-03-01",
                                             LocalDateTime{CalendarDate{59}, 600},
                                             Kind::sentinel,
                                             std::nullopt,
                                             {},
                                             Message{"notif.sentinel", {}}}));
}

TEST(NotificationCut, ReservedAppointmentsWhereverTheyFall) {
    // 25 appointment requests at the end of 100: the first 20 are kept, the last 5 are not.
    const Plan plan = cut(requestsOn(100, range(75, 100)), 60, 20);
    ASSERT_EQ(plan.requests.size(), 60u);
    int appointments = 0;
    for (const Request& request : plan.requests) {
        appointments += request.kind == Kind::appointment ? 1 : 0;
    }
    EXPECT_EQ(appointments, 20);
    // 60 places less 20 reserved and 1 for the sentinel leave 39, which go to requests 0 to 38.
    EXPECT_EQ(plan.requests[38].key, "r:038");
    EXPECT_EQ(plan.requests[39].key, "s:1970-02-09"); // request 39 is the first dropped
    EXPECT_EQ(plan.requests[40].key, "a:075");
    EXPECT_EQ(plan.requests.back().key, "a:094");

    // Appointments beyond the first 20 compete for the 39 free places.
    const Plan early = cut(requestsOn(100, range(0, 25)), 60, 20);
    // Appointments 0 to 19 take the reserved places. Numbers 20 to 24 then count like reminders,
    // and being early they are among the 39 requests 20 to 58.
    EXPECT_EQ(early.requests[24].key, "a:024");
    EXPECT_EQ(early.requests[58].key, "r:058");
    EXPECT_EQ(early.requests[59].key, "s:1970-03-01");
}

TEST(NotificationCut, ReservedPlacesMayExceedTheLimit) {
    const Plan plan = cut(requestsOn(30, range(15, 30)), 10, 20);
    // All 15 appointments fit into the 20 reserved places, although the limit is 10. No free place
    // remains, so each reminder is dropped and the sentinel makes 16, at the time of request 0.
    EXPECT_EQ(plan.requests.size(), 16u);
    EXPECT_EQ(plan.requests.front().key, "s:1970-01-01");
    EXPECT_EQ(plan.requests[1].key, "a:015");
}

TEST(NotificationCut, SentinelSortsAmongRequestsOfItsMinute) {
    std::vector<Request> requests = requestsOn(4);
    for (Request& request : requests) {
        // With one shared minute, the keys alone decide the order. The limit of 3 leaves two
        // places beside the sentinel, whose s: key sorts after n:x.
        request.fireAt = LocalDateTime{CalendarDate{5}, 600};
    }
    requests[0].key = "a:x";
    requests[1].key = "n:x";
    requests[2].key = "r:x";
    requests[3].key = "z:x";
    const Plan plan = cut(requests, 3, 0);
    EXPECT_EQ(keysOf(plan), (std::vector<std::string>{"a:x", "n:x", "s:1970-01-06"}));
}

} // namespace
} // namespace norvalle::NotificationPlanner
