// A thing that goes, by itself or with its contact or group, takes its coming booking
// events out of the calendar folder, and undo writes them back.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// Deletes things, contacts and groups and checks which events leave the calendar folder.
// bookedThing() makes a thing with a booking and returns its occurrence id, and meantFor() then
// ties the thing to a contact or group. linkedMoment() goes from the occurrence through its link
// to the event, so one comparison covers both the link and the date and time. eventFiles() counts
// what is left, which would also show a duplicate after an undo.
class BookedEventsRemovalTest : public CalendarMirrorFixture {
protected:
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
    }

    // The thing is meant for the contact or the group.
    void meantFor(const std::string& trackerId, std::optional<std::string> contactId,
                  std::optional<std::string> groupId) {
        // Changes a copy of the thing and puts it back under a new stamp. The thing must exist
        // already, as at() throws otherwise, and both ids are overwritten, so std::nullopt clears
        // an earlier one.
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = state.trackers.at(trackerId).value;
            thing.contactId = contactId;
            thing.groupId = groupId;
            state.trackers.insert_or_assign(trackerId, Stamped<Tracker>(thing, stamp, device));
        });
    }

    // Where the occurrence's linked event stands; none without a link or an event.
    std::optional<Moment> linkedMoment(const std::string& occurrenceId) const {
        const std::optional<BookingLink> found = link(occurrenceId);
        return found ? eventMoment(found->eventId) : std::nullopt;
    }
};

TEST_F(BookedEventsRemovalTest, EachDeletionTakesTheThingsComingEventAndUndoWritesItBack) {
    const std::string alone = bookedThing("t-alone", "Boiler", day("2025-03-18"), "14:30");
    const std::string anna = bookedThing("t-anna", "Dentist", day("2025-03-19"), "09:15");
    meantFor("t-anna", "c-anna", std::nullopt);
    const std::string club = bookedThing("t-club", "Club fee", day("2025-03-20"), "18:00");
    meantFor("t-club", std::nullopt, "g-club");
    const std::map<std::string, Moment> booked = {
        {alone, {day("2025-03-18"), "14:30"}},
        {anna, {day("2025-03-19"), "09:15"}},
        {club, {day("2025-03-20"), "18:00"}},
    };

    // The cases share one model and run in order; each undo brings back the third event that the
    // next case counts on.
    const struct {
        const char* name;
        std::function<void()> remove;
        std::string occurrenceId;
    } cases[] = {
        {"deleting the thing", [this] { model->deleteThing("t-alone"); }, alone},
        {"deleting its contact", [this] { model->deleteContact("c-anna"); }, anna},
        {"deleting its group", [this] { model->deleteGroup("g-club"); }, club},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.remove();
        EXPECT_EQ(eventFiles(), 2);
        EXPECT_FALSE(link(c.occurrenceId));
        for (const auto& [occurrenceId, moment] : booked) {
            if (occurrenceId == c.occurrenceId)
                continue;
            // A booking that was not deleted must keep its link and its event, at the same date
            // and time.
            EXPECT_EQ(linkedMoment(occurrenceId), moment) << occurrenceId << " stays";
        }

        // Stops the test on failure, because the later cases would start with an event too few.
        ASSERT_TRUE(undo.undo());
        EXPECT_TRUE(model->state().occurrences.contains(c.occurrenceId));
        // Looked up through the link as it stands after the undo, so the check does not depend on
        // the event keeping its id.
        EXPECT_EQ(linkedMoment(c.occurrenceId), booked.at(c.occurrenceId));
        EXPECT_EQ(eventFiles(), 3);
    }
}

TEST_F(BookedEventsRemovalTest, OnlyTheComingEventsOfTheThingsThatGoLeave) {
    const std::string coming = bookedThing("t-coming", "Dentist", day("2025-03-18"), "14:30");
    const std::string earlierToday = bookedThing("t-today", "Optician", day("2025-03-14"), "08:00");
    const std::string past = bookedThing("t-past", "Physio", day("2025-03-12"), "10:00");
    const std::string other = bookedThing("t-other", "Haircut", day("2025-03-18"), "11:00");
    // Three of the four things go with c-anna; the haircut belongs to another contact and shows
    // that the deletion reaches no further.
    for (const char* trackerId : {"t-coming", "t-today", "t-past"})
        meantFor(trackerId, "c-anna", std::nullopt);
    meantFor("t-other", "c-paul", std::nullopt);

    model->deleteContact("c-anna");
    EXPECT_FALSE(link(coming));
    EXPECT_FALSE(link(earlierToday)) << "an appointment earlier today is still today's";
    // The link stays as well, or linkedMoment() would give nothing. The parentheses keep the macro
    // from splitting the braced Moment at its comma.
    EXPECT_EQ(linkedMoment(past), (Moment{day("2025-03-12"), "10:00"}))
        << "a past appointment's event stays in the calendar";
    EXPECT_EQ(linkedMoment(other), (Moment{day("2025-03-18"), "11:00"}));
    // Four were booked and two left, the one on 18 March and the one earlier today.
    EXPECT_EQ(eventFiles(), 2);
}

} // namespace
} // namespace norvalle
