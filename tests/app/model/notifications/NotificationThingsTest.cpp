// The planner's things read from the listing: the same things as a reading of every
// thing with all its occurrences, with the occurrences read only where they count.
#include "app/model/notifications/NotificationThings.hpp"

#include "core/records/RecordEdits.hpp"
#include "core/records/ThingIndex.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::Thing;

Occurrence done(std::string id, const char* on) {
    Occurrence occurrence;
    occurrence.id = std::move(id);
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = day(on);
    return occurrence;
}

Occurrence openWithAppointment(std::string id, const char* appointment) {
    Occurrence occurrence;
    occurrence.id = std::move(id);
    occurrence.appointmentDate = day(appointment);
    return occurrence;
}

// Three listed things: one booked with an open appointment, one waiting for input after
// two completions, one to book with a past completion. The booked thing's occurrences
// are stored under its id in decomposed form, which names the same thing.
class NotificationThingsTest : public ::testing::Test {
protected:
    const std::string bookedId = "t-caf\u00e9";
    const std::string storedBookedId = "t-cafe\u0301";

    void SetUp() override {
        const std::string stamp = "2025-01-01T08:00:00.000Z";
        const std::string device = "mac-0123456789abcdef";
        setOccurrences(
            state, storedBookedId,
            {done("o-booked-1", "2025-02-01"), openWithAppointment("o-booked-2", "2025-06-03")},
            stamp, device);
        setOccurrences(state, "t-waiting",
                       {done("o-waiting-1", "2025-03-04"), done("o-waiting-2", "2025-05-06")},
                       stamp, device);
        setOccurrences(state, "t-plain", {done("o-plain-1", "2025-04-01")}, stamp, device);

        Cycle booked = Cycle::make(bookedId, Status::booked);
        booked.appointmentDate = day("2025-06-03");
        add(bookedId, booked);
        add("t-waiting", Cycle::make("t-waiting", Status::needsInput));
        Cycle plain = Cycle::make("t-plain", Status::toBook);
        plain.bookFrom = day("2025-06-01");
        plain.momentEnd = day("2025-07-01");
        add("t-plain", plain);
    }

    void add(const std::string& id, Cycle cycle) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = "Title of " + id;
        tracker.startDate = day("2024-01-01");
        listing.entries.push_back(Entry{tracker, std::move(cycle)});
    }

    // The things as read now, and the ids whose occurrences were read.
    std::vector<Thing> read(const std::set<std::string>& announced) {
        const ThingIndex index(state);
        return notificationThings(listing, state, announced, [&](const std::string& id) {
            readIds.push_back(id);
            return index.occurrences(id);
        });
    }

    // Every thing read with all its occurrences.
    std::vector<Thing> readInFull(const std::set<std::string>& announced) const {
        const ThingIndex index(state);
        std::vector<Thing> things;
        for (const Entry& entry : listing.entries)
            things.push_back(Thing::make(entry.tracker(), entry.cycle(),
                                         index.occurrences(entry.tracker().id), announced));
        return things;
    }

    GlobalState state;
    Listing listing;
    std::vector<std::string> readIds;
};

TEST_F(NotificationThingsTest, ReadsOccurrencesOnlyWhereTheyChangeTheThing) {
    struct Case {
        const char* name;
        std::set<std::string> announced;
        std::vector<std::string> readIds;
        bool bookedTold;
    };
    const Case cases[] = {
        {"nothing announced: only the waiting thing", {}, {"t-waiting"}, false},
        {"the booked appointment announced", {"o-booked-2"}, {bookedId, "t-waiting"}, true},
        {"a done occurrence announced", {"o-plain-1"}, {"t-waiting", "t-plain"}, false},
        {"an unknown occurrence announced", {"o-gone"}, {"t-waiting"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readIds.clear();
        const std::vector<Thing> things = read(c.announced);
        EXPECT_EQ(things, readInFull(c.announced));
        EXPECT_EQ(readIds, c.readIds);
        ASSERT_EQ(things.size(), 3u);
        EXPECT_EQ(things[0].told, c.bookedTold);
        EXPECT_EQ(things[1].needsInputSince, day("2025-05-06"));
    }
}

TEST(NotificationProfiles, TakeThePeopleWithAModeAndTheListedOrderWhereIdsRepeat) {
    using NotificationPlanner::NotifyMode;
    using NotificationPlanner::Profile;
    GlobalState state;
    const auto put = [&](const char* key, const char* id, const char* firstName,
                         std::optional<NotifyMode> mode) {
        const Contact contact{id, firstName, std::nullopt, std::nullopt, mode};
        state.contacts.insert_or_assign(
            key, Stamped<Contact>(contact, "2025-01-01T08:00:00.000Z", "mac-0123456789abcdef"));
    };
    put("c-1", "c-1", "Zoe", NotifyMode::digest);
    put("c-2", "c-2", "Ann", std::nullopt);
    put("c-3", "c-3", "Bob", NotifyMode::off);
    EXPECT_EQ(notificationProfiles(state),
              (std::vector<Profile>{{"c-1", NotifyMode::digest}, {"c-3", NotifyMode::off}}));

    // A second record under another key with the id of the first: the people lists'
    // order, by name, decides which counts.
    put("c-4", "c-1", "Al", NotifyMode::individual);
    EXPECT_EQ(notificationProfiles(state), (std::vector<Profile>{{"c-1", NotifyMode::individual},
                                                                 {"c-3", NotifyMode::off},
                                                                 {"c-1", NotifyMode::digest}}));
}

} // namespace
} // namespace norvalle
