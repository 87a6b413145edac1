/*
 * Runs Presence::decide over a table of remembered states and compares the whole Decision for a
 * given day. The function takes today as an argument, so the cases need no clock and can be read
 * as plain dates.
 */
#include "core/cloud/Presence.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Presence::Decision;

CalendarDate day(const char* text) {
    return CalendarDate::parse(text);
}

TEST(PresenceTest, DecidesFromWhatIsRemembered) {
    const Decision nothing{};
    // Members not named here stay false, so comparing with this value also proves that nothing is
    // renewed, started fresh or forgotten.
    const Decision send{.send = true};
    const Decision renew{.send = true, .renew = true};
    const Decision first{.send = true, .renew = true, .fresh = true};
    const Decision forget{.forget = true};
    struct Case {
        const char* what;
        Presence::State state;
        const char* today;
        Decision expected;
    };
    // A state lists the counter, its start day, the day last sent and whether sending is on. A
    // counter falls due thirteen months after its start: 2024-03-15 gives 2025-04-15. From
    // 2024-01-31 the target would be 31 February 2025, so it is clamped to the 28th. The last sent
    // day blocks only when it equals today; a later one, left by a changed clock, does not.
    const Case cases[] = {
        {"off with a counter", {"c", day("2024-01-01"), {}, false}, "2024-06-01", forget},
        {"off without a counter", {{}, {}, {}, false}, "2024-06-01", nothing},
        {"sent today", {"c", day("2024-01-01"), day("2024-06-01"), true}, "2024-06-01", nothing},
        {"sent today, due",
         {"c", day("2020-01-01"), day("2024-06-01"), true},
         "2024-06-01",
         nothing},
        {"sent today, no counter", {{}, {}, day("2024-06-01"), true}, "2024-06-01", nothing},
        {"sent earlier", {"c", day("2024-01-01"), day("2024-05-31"), true}, "2024-06-01", send},
        {"sent in the future",
         {"c", day("2024-01-01"), day("2024-07-01"), true},
         "2024-06-01",
         send},
        {"no counter", {{}, {}, {}, true}, "2024-06-01", first},
        {"no counter, old start", {{}, day("2020-01-01"), {}, true}, "2024-06-01", first},
        {"no start day", {"c", {}, {}, true}, "2024-06-01", renew},
        {"clamped, day before", {"c", day("2024-01-31"), {}, true}, "2025-02-27", send},
        {"clamped, due", {"c", day("2024-01-31"), {}, true}, "2025-02-28", renew},
        {"day before", {"c", day("2024-03-15"), {}, true}, "2025-04-14", send},
        {"due", {"c", day("2024-03-15"), {}, true}, "2025-04-15", renew},
        {"long overdue", {"c", day("2024-03-15"), {}, true}, "2026-01-01", renew},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Presence::decide(c.state, day(c.today)), c.expected) << c.what;
    }
}

} // namespace
} // namespace norvalle
