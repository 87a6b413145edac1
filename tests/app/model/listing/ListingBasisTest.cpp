// The basis computed at start on several threads against the one computed on one.
#include "app/model/listing/ListingBasis.hpp"

#include "tests/app/model/listing/ListingThings.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;

// Listed, booked, refused things and ids kept by two records, under keys whose
// order differs from their ids'.
GlobalState mixedState(int count) {
    // Booked things come at every fifth index and pick their text by the index modulo 4, so all
    // four are used: t1 takes 15:00, t6 desk A, t11 desk B and t16 the plain 09:00. The desk texts
    // differ in their last letter alone.
    const char* const times[] = {"09:00", "15:00", "09:00 at the front desk A",
                                 "09:00 at the front desk B"};
    GlobalState state;
    for (int index = 0; index < count; ++index) {
        const std::string id = "t" + std::to_string(index);
        // The keys count down while the ids count up: with 1500 things, t0 is stored under k1500
        // and t1499 under k1.
        const std::string key = "k" + std::to_string(count - index);
        const std::string prefix = "o" + std::to_string(index) + "-";
        std::vector<Occurrence> occurrences;
        // Of every five things one is refused, one booked and three done, so 1500 things hold 300
        // that the engine refuses.
        switch (index % 5) {
        case 0:
            occurrences.push_back(doneAt(prefix + "1", "2025-02-10"));
            break;
        case 1:
            occurrences.push_back(bookedFor(prefix + "1",
                                            index % 2 == 0 ? "2025-03-14" : "2025-03-17",
                                            times[index % std::size(times)]));
            break;
        case 2:
            // Two open occurrences: the engine refuses the thing.
            occurrences = {doneAt(prefix + "1", "2025-02-11"), open(prefix + "2"),
                           bookedFor(prefix + "3", "2025-03-14", "15:00")};
            break;
        default:
            occurrences.push_back(doneAt(prefix + "1", "2025-01-20"));
        }
        // With just two titles and one person many entries tie on both, and their order must still
        // not depend on how the work was split.
        put(state, thing(id, index % 2 == 0 ? "Renew the passport" : "Call", "c1"), occurrences,
            key);
        if (index % 5 == 1) {
            // A second record of the thing, sharing its occurrences.
            state.trackers.insert_or_assign(
                "again-" + key,
                Stamped<Tracker>(thing(id, "Again"), "2025-03-01T08:00:00.000Z", "mac-a"));
        }
    }
    return state;
}

TEST(ListingBasis, ComputedOnAnyThreadsItListsAsOnOne) {
    const GlobalState state = mixedState(1500);
    const ThingIndex index(state);
    const ComputedListing expected = ListingBasis(state, index, friday, {1, 0}).listing();
    // Were these parts empty in the reference, the comparisons below could agree on them without
    // having tested anything.
    ASSERT_FALSE(expected.refusals.empty());
    ASSERT_FALSE(expected.listing.lists.planned.empty());
    ASSERT_FALSE(expected.listing.display.done.empty());

    const struct {
        const char* name;
        Engine::ListingThreads threads;
    } cases[] = {
        {"two threads", {2, 0}},
        {"the machine's threads", {}},
        {"chunks of one", {8, 1}},
    };
    for (const auto& each : cases) {
        const ComputedListing computed = ListingBasis(state, index, friday, each.threads).listing();
        EXPECT_EQ(computed.listing, expected.listing) << each.name;
        // Compared apart from the listing, which leaves refused things out and so would not show
        // that a refusal was lost.
        EXPECT_EQ(computed.refusals, expected.refusals) << each.name;
    }
}

} // namespace
} // namespace norvalle
