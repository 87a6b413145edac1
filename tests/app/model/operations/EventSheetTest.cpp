/*
 * Checks the event editor's sheet and the deletion of events, from the selection or directly, with
 * undo and redo. A deletion goes to the fake calendar store for a system event and to the model's
 * state for an own one, so the tests look in the matching place. The toast is checked along with
 * the data, since its text and button tell the user whether the deletion can be taken back.
 * Several tests clear the toast or set a failure switch first, so that a later check sees the
 * effect of a single call.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"
#include "tests/support/HungBook.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class EventSheetTest : public DropsFixture {
protected:
    // Asks the store for the span from the start of this day to the start of the next in Paris
    // time, so the length of the day need not be assumed.
    std::vector<StoreEvent> storedOn(const char* on) {
        return calendars->events(paris.startOfDay(day(on)),
                                 paris.startOfDay(day(on).addingDays(1)));
    }
};

// A new event's id is made of its day, start minute and length, so 09:30 for an hour gives 570 and
// 60. An edited one uses the id of the shown piece.
TEST_F(EventSheetTest, SheetIdsNameTheEventOrTheNewEventsDayStartAndLength) {
    EXPECT_EQ(eventSheetId(EventSheet{EventSheet::New{day("2025-05-01"), WallTime{570}, 60}}),
              "new-2025-05-01-570-60");
    EXPECT_EQ(eventSheetId(EventSheet{EventSheet::Edit{timedEvent("2025-03-18", 600, 660)}}),
              "edit-piece-1");
}

// The 660 in the id is 11:00 as minutes after midnight, and 60 is the length in minutes.
TEST_F(EventSheetTest, ANewEventOpensAtTheNextFullHourOfTodayWithTheDefaultLength) {
    model->openNewEvent();
    ASSERT_TRUE(model->session().eventSheet());
    EXPECT_EQ(eventSheetId(*model->session().eventSheet()), "new-2025-03-14-660-60");
}

// The result tells whether the key was handled, not whether something was deleted: a repeating
// event returns true but just opens its editor, where the span can be chosen.
TEST_F(EventSheetTest, DeleteOnTheSelectionByKind) {
    const AgendaEvent repeating = storedEvent("2025-03-18", 600, 660, "cal-work", true);
    const AgendaEvent foreign = storedEvent("2025-03-18", 720, 780, "cal-family");

    EXPECT_FALSE(model->deleteSelection()) << "nothing selected";
    model->session().setSelection(Selection{Selection::Band{"t-boiler"}});
    EXPECT_FALSE(model->deleteSelection()) << "a band is never deleted by a key";
    model->session().setSelection(Selection{Selection::EventItem{foreign}});
    EXPECT_FALSE(model->deleteSelection()) << "a foreign calendar's event";

    model->session().setSelection(Selection{Selection::EventItem{repeating}});
    EXPECT_TRUE(model->deleteSelection());
    ASSERT_TRUE(model->session().eventSheet()) << "a repeating event opens its editor";
    EXPECT_EQ(eventSheetId(*model->session().eventSheet()), "edit-" + repeating.id);
    // Both the repeating event and the foreign one are still stored.
    EXPECT_EQ(storedOn("2025-03-18").size(), 2u) << "nothing is deleted";

    model->session().setSelection(Selection{Selection::Booking{"t-boiler"}});
    EXPECT_TRUE(model->deleteSelection());
    EXPECT_EQ(model->entry("t-boiler")->cycle().appointmentDate, std::nullopt)
        << "the appointment is cancelled";

    model->session().setSelection(Selection{Selection::Done{"o-done"}});
    EXPECT_TRUE(model->deleteSelection());
    // The completion no longer exists after this, so a selection left on it would point to
    // nothing.
    EXPECT_FALSE(model->session().selection()) << "cleared before the completion is taken back";
    EXPECT_FALSE(model->doneSlot("o-done"));
}

// The undo puts a new event into the store from the deleted one's data; title, calendar and start
// are compared, not the identifier. The toast's button changes from undo to redo with it.
TEST_F(EventSheetTest, ADeletedOneOffSystemEventComesBackByUndoAndGoesAgainByRedo) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    EXPECT_TRUE(model->deleteEvent(event, CalendarService::Span::thisEvent));
    EXPECT_TRUE(storedOn("2025-03-18").empty());
    EXPECT_EQ(model->toast()->message, "Event “Standup” deleted.");
    EXPECT_EQ(model->toast()->masked, "Event “Busy” deleted.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);

    ASSERT_TRUE(undo.undo());
    const std::vector<StoreEvent> back = storedOn("2025-03-18");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(std::tuple(back[0].title, back[0].calendarId, paris.wallTime(*back[0].start).minutes),
              std::tuple("Standup", "cal-work", 600));
    EXPECT_EQ(model->toast()->button, Toast::Button::redo);

    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(storedOn("2025-03-18").empty());
    EXPECT_EQ(model->toast()->message, "Redone.");
}

TEST_F(EventSheetTest, ARestoreTheCalendarRefusesBeepsWithoutAToast) {
    const AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    model->deleteEvent(event, CalendarService::Span::thisEvent);
    // Takes away the toast of the deletion, so that the check at the end shows the failed restore
    // added none.
    model->clearToast();
    calendars->failWrites = true;
    // The undo still returns true although the store refuses the event; the beep is what reports
    // the failure.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(model->toast());
}

// Deleting one occurrence of a repeating event succeeds, but its toast has no undo button. A
// refused deletion sets the error message and shows no toast.
TEST_F(EventSheetTest, RepeatingDeletionsOfferNoUndoAndFailuresSayTheEventStayed) {
    const AgendaEvent repeating = storedEvent("2025-03-18", 600, 660, "cal-work", true);
    EXPECT_TRUE(model->deleteEvent(repeating, CalendarService::Span::thisEvent));
    EXPECT_EQ(model->toast()->button, Toast::Button::none);

    const AgendaEvent event = storedEvent("2025-03-19", 600, 660, "cal-work");
    model->clearToast();
    calendars->failWrites = true;
    EXPECT_FALSE(model->deleteEvent(event, CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(),
              "The event could not be saved. Norvalle could not write in the calendar "
              "\u201cWork\u201d (folder cal-work). Check the disk and the folder.");
    EXPECT_FALSE(model->toast());
}

TEST_F(EventSheetTest, AnOwnEventIsDeletedWithItsTombstoneAsOneUndoableChange) {
    model->saveEvent(EventDraft{"Concert", paris.instant(day("2025-03-18"), 20, 0, 0),
                                paris.instant(day("2025-03-18"), 22, 0, 0), false, "",
                                OwnAgendaEvents::calendarId, std::nullopt, EventStatus::confirmed},
                     std::nullopt, CalendarService::Span::thisEvent);
    // Finds the new record's id by leaving out the booking's events.
    std::string id;
    for (const auto& [saved, event] : model->state().events)
        if (!bookingEventIds.contains(saved))
            id = saved;
    AgendaEvent shown = timedEvent("2025-03-18", 1200, 1320);
    shown.eventIdentifier = id;
    shown.title = "Concert";
    // The book's disk does not answer: the toast takes back its "deleted" once the
    // deletion waits past the bound, in its words.
    HungBook hung(model->stateStore().database);
    // The state changes at once, before the database answers: the record is gone and its tombstone
    // is there while the write still waits.
    EXPECT_TRUE(model->deleteEvent(shown, CalendarService::Span::thisEvent));
    EXPECT_FALSE(model->state().events.contains(id));
    EXPECT_TRUE(model->state().tombstones.contains("events/" + id));
    EXPECT_EQ(model->toast()->message, "Event “Concert” deleted.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    // Moving the test clock to the bound makes the toast change its words, both plain and masked.
    // The undo button stays, because the change in the state can still be taken back.
    clock.advance(UnwrittenChanges::answerBound);
    EXPECT_EQ(model->toast()->message, "Event “Concert” deleted, not saved yet.");
    EXPECT_EQ(model->toast()->masked, "Event “Busy” deleted, not saved yet.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    hung.answer();

    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(model->state().events.contains(id));
}

// An id without a completion is refused. For a known one the completion goes and its thing,
// "t-ficus", becomes the chosen one.
TEST_F(EventSheetTest, ADoneSlotDroppedOnThePanelIsTakenBack) {
    EXPECT_EQ(model->takeBackDoneSlot("o-gone"), DropResult::refused);
    EXPECT_EQ(model->takeBackDoneSlot("o-done"), DropResult::applied);
    EXPECT_FALSE(model->doneSlot("o-done"));
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
}

} // namespace
} // namespace norvalle
