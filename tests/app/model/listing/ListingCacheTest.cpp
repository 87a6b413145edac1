/*
 * Checks a listing that is updated edit by edit against one computed from scratch. The fixture
 * holds a state, its revision and the cache: edit() changes the state, works out which records
 * differ and tells the cache under the next revision, and read() then asks for the listing at that
 * revision. The tests compare the result with fresh() and use wholeComputations() to tell an
 * update thing by thing from a full start over. Raising revision without noteEdit stands for a
 * change the cache was not told of.
 */
#include "app/model/listing/ListingCache.hpp"

#include "tests/app/model/listing/ListingThings.hpp"
#include "tests/support/VirtualClock.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;

// Later than the 2025-03-01 stamp that put() writes, so an edit carries a newer stamp than a
// record stored by put().
const std::string editStamp = "2025-03-14T09:00:00.000Z";

// The records of one collection whose lines differ between two states.
template <class Map>
void addDiffering(const Map& before, const Map& after, std::set<std::string>& ids) {
    // This pass finds the records that are gone or changed, the next one those that are new. With
    // {1: x, 2: y} before and {2: z, 3: w} after, it inserts 1 and 2, and the second pass adds 3.
    for (const auto& [id, record] : before) {
        const auto found = after.find(id);
        if (found == after.end() || !(found->second == record))
            ids.insert(id);
    }
    for (const auto& [id, record] : after) {
        if (!before.contains(id))
            ids.insert(id);
    }
}

ListingTouch::Records changedRecords(const GlobalState& before, const GlobalState& after) {
    ListingTouch::Records records;
    // An edit outside these three collections, such as a setting, leaves the sets empty; edit()
    // still tells the cache of its revision.
    addDiffering(before.trackers, after.trackers, records.trackers);
    addDiffering(before.occurrences, after.occurrences, records.occurrences);
    addDiffering(before.anchors, after.anchors, records.anchors);
    return records;
}

// A decomposed "é": the thing's id as another device may have written it.
const std::string decomposedEAcute = "e\xCC\x81";

GlobalState sample() {
    GlobalState state;
    put(state, thing("a", "Dentist", "amy"), {bookedFor("a-1", "2025-03-14", "15:00")});
    put(state, thing("b", "Barber"), {doneAt("b-1", "2025-02-10")});
    Occurrence marked = open("c-1");
    marked.bookmarkedOn = day("2025-03-01");
    put(state, thing("c", "Car"), {marked});
    put(state, thing("d", "Doctor", "zoe"), {bookedFor("d-1", "2025-03-20", "09:00")});
    put(state, thing("\xC3\xA9t\xC3\xA9", "Summer"));
    // The thing above is stored under composed letters, while its occurrences name it with a
    // decomposed first é. The bytes differ, so a plain string comparison would not join the two.
    setOccurrences(state, decomposedEAcute + "t\xC3\xA9", {doneAt("\xC3\xA9-1", "2025-02-01")},
                   editStamp, "mac-a");
    setAnchor(state, "b", "birth", day("2020-05-01"), editStamp, "mac-a");
    return state;
}

struct Edit {
    const char* name;
    std::function<void(GlobalState&)> apply;
};

class ListingCacheTest : public ::testing::Test {
public:
    // 09:26:00 UTC, which is 10:26 in Paris, the minute that friday names.
    VirtualClock clock{std::chrono::system_clock::from_time_t(1'741'944'360)};
    ListingCache cache{clock, [] {}};
    GlobalState state = sample();
    std::int64_t revision = 0;

    // The key takes the date from now but not the minutes, so reads at two times of one day share
    // it. The index is rebuilt from the current state on each call.
    std::shared_ptr<const Listing> read(LocalDateTime now = friday, std::int64_t passing = 0) {
        const ThingIndex index(state);
        return cache.read({revision, now.date, passing}, [&] {
            return ListingCache::Source{state, index, now, 0};
        });
    }

    // Edits the state as the model does: the touched things are told before the read.
    void edit(const std::function<void(GlobalState&)>& apply) {
        // The edit runs on a copy, so that both states are at hand when their records are
        // compared.
        GlobalState after = state;
        apply(after);
        const ListingTouch::Records records = changedRecords(state, after);
        ListingTouch touch;
        // Noted against both states because a record can belong to another thing afterwards: when
        // a-1 moves from a to c, the old state names a and the new one c.
        touch.note(state, records);
        touch.note(after, records);
        state = std::move(after);
        // The revision goes up by one for each edit told, and the next read asks for that same
        // number. A skipped number is an untold change and costs a whole computation.
        cache.noteEdit(++revision, touch);
    }

    // The yardstick for the tests: built from the state alone, without the cache.
    static Listing fresh(const GlobalState& state, LocalDateTime now = friday) {
        return computeListing(state, ThingIndex(state), now).listing;
    }
};

TEST_F(ListingCacheTest, AfterAnEditOnlyTheTouchedThingsAreComputedAndTheListingEqualsAFreshOne) {
    const std::vector<Edit> edits{
        {"an occurrence of one thing bookmarked",
         [](GlobalState& state) {
             Occurrence marked = open("b-2");
             marked.bookmarkedOn = day("2025-03-14");
             setOccurrences(state, "b", {doneAt("b-1", "2025-02-10"), marked}, editStamp, "mac-a");
         }},
        {"a booking moved to today, ahead of the other",
         [](GlobalState& state) {
             // Moves d-1 from 20 March to today at 11:00, before a-1 at 15:00, so the order
             // changes as well as the entry.
             setOccurrences(state, "d", {bookedFor("d-1", "2025-03-14", "11:00")}, editStamp,
                            "mac-a");
         }},
        {"a thing retitled changes its place",
         [](GlobalState& state) {
             Tracker renamed = state.trackers.at("a").value;
             renamed.title = "Aardvark";
             renamed.contactId.reset();
             state.trackers.insert_or_assign("a", Stamped<Tracker>(renamed, editStamp, "mac-a"));
         }},
        {"a thing added", [](GlobalState& state) { put(state, thing("b0", "Bakery")); }},
        {"a thing deleted with its occurrences",
         [](GlobalState& state) { deleteTracker(state, "d", editStamp, "mac-a"); }},
        {"a thing record gone, its occurrences left",
         [](GlobalState& state) { state.trackers.erase("c"); }},
        {"a thing the engine now refuses",
         [](GlobalState& state) {
             // Two occurrences without an outcome on one thing. The next test gives c the same
             // shape and finds no entry for it.
             setOccurrences(state, "b", {open("b-2"), bookedFor("b-3", "2025-03-18", "10:00")},
                            editStamp, "mac-a");
         }},
        {"an occurrence moved to another thing",
         [](GlobalState& state) {
             auto& record = state.occurrences.at("a-1");
             // The record keeps its key a-1 and changes only its owner, so both a and c have to be
             // computed again.
             record.value.trackerId = "c";
         }},
        {"an anchor changed",
         [](GlobalState& state) {
             setAnchor(state, "b", "birth", day("2024-05-01"), editStamp, "mac-a");
         }},
        {"an occurrence under a thing's decomposed id",
         [](GlobalState& state) {
             Occurrence marked = open("\xC3\xA9-2");
             marked.bookmarkedOn = day("2025-03-10");
             setOccurrences(state, decomposedEAcute + "t\xC3\xA9",
                            {doneAt("\xC3\xA9-1", "2025-02-01"), marked}, editStamp, "mac-a");
         }},
        {"a second record of one id under another key",
         [](GlobalState& state) { put(state, thing("a", "Second"), {}, "a-copy"); }},
        {"a setting the listing does not read",
         [](GlobalState& state) { setSetting(state, "weekHours", "{}", editStamp, "mac-a"); }},
    };
    for (const Edit& change : edits) {
        SCOPED_TRACE(change.name);
        state = sample();
        // Going back to the sample is an untold change, so the read below computes everything. The
        // count is taken after that read, and the edit must then leave it as it is.
        ++revision;
        read();
        const std::int64_t whole = cache.wholeComputations();
        edit(change.apply);
        EXPECT_EQ(*read(), fresh(state));
        EXPECT_EQ(cache.wholeComputations(), whole) << "computed thing by thing";
    }
}

// No read comes between the first two edits, so the cache has to keep the touched things of both,
// c and f, until the next read.
TEST_F(ListingCacheTest, EditsBetweenTwoReadsAddUpAndARefusedThingComesBack) {
    read();
    edit([](GlobalState& state) {
        setOccurrences(state, "c", {open("c-1"), open("c-2")}, editStamp, "mac-a");
    });
    edit([](GlobalState& state) { put(state, thing("f", "Florist")); });
    EXPECT_EQ(*read(), fresh(state));
    EXPECT_EQ(read()->entry("c"), nullptr) << "refused";

    // A listing a reader still holds is left as it was.
    const GlobalState refused = state;
    // The next edit and read must build a new listing rather than change the one held here, which
    // is compared with the state saved above.
    const auto held = read();
    edit([](GlobalState& state) { setOccurrences(state, "c", {open("c-1")}, editStamp, "mac-a"); });
    EXPECT_EQ(*read(), fresh(state));
    EXPECT_NE(read()->entry("c"), nullptr);
    EXPECT_EQ(*held, fresh(refused));
    // The one whole computation is the first read of the test; the three edits after it added
    // none.
    EXPECT_EQ(cache.wholeComputations(), 1);
}

TEST_F(ListingCacheTest, AnUntoldRevisionADayOrAPassingComputesEveryThing) {
    read();
    // A whole state set: the revision moves on untold.
    ++revision;
    put(state, thing("f", "Florist"));
    EXPECT_EQ(*read(), fresh(state));
    EXPECT_EQ(cache.wholeComputations(), 2);
    // An edit told after an untold one does not mend the chain.
    ++revision;
    // Done outside edit(), whose comparison therefore starts from a state already without f and
    // reports g alone. Relying on that touch would leave f in the listing.
    state.trackers.erase("f");
    edit([](GlobalState& state) { put(state, thing("g", "Garden")); });
    EXPECT_EQ(*read(), fresh(state));
    EXPECT_EQ(cache.wholeComputations(), 3);

    edit([](GlobalState& state) { put(state, thing("h", "Hat")); });
    // The edit above was told, so the new date is the sole reason for the whole computation that
    // follows.
    const LocalDateTime nextDay{day("2025-03-15"), 9 * 60};
    EXPECT_EQ(*read(nextDay), fresh(state, nextDay));
    EXPECT_EQ(cache.wholeComputations(), 4);

    edit([](GlobalState& state) { put(state, thing("i", "Ink")); });
    // Revision told and day unchanged: the passing going from 0 to 1 is enough to compute
    // everything again.
    read(nextDay, 1);
    EXPECT_EQ(cache.wholeComputations(), 5);
}

} // namespace
} // namespace norvalle
