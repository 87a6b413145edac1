/*
 * Checks how the model saves, moves and refuses agenda events, and what it tells the user each
 * time. A draft goes through saveEvent either to Norvalle's own records in the state or to a
 * system calendar in the fake store, depending on its calendar id and on the event being edited.
 * The tests then read the state, the store, the undo history, the error message, the toast and the
 * count of beeps. The booking of the fixture keeps its events in the same map as the saved ones,
 * so the helpers filter those out by id.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/operations/DropsFixture.hpp"

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Adds draft building and lookups of own records to the fixture, which supplies the calendars, the
// booking and the Paris time zone.
class EventEditsTest : public DropsFixture {
protected:
    // Start and end are minutes after midnight of their own day, split into hour and minute: 1230
    // becomes 20 and 30, so 20:30. Without a calendar id, the draft leaves the choice of calendar
    // to the save.
    EventDraft draft(const char* title, const char* from, std::int64_t start, const char* to,
                     std::int64_t end, std::optional<std::string> calendarId = std::nullopt) {
        return EventDraft{title,
                          paris.instant(day(from), start / 60, start % 60, 0),
                          paris.instant(day(to), end / 60, end % 60, 0),
                          false,
                          "",
                          std::move(calendarId),
                          std::nullopt,
                          EventStatus::confirmed};
    }

    // The pointer leads into the state held by the model, so it must be read before the record is
    // erased. An unknown id gives nullptr.
    const Event* ownRecord(const std::string& id) {
        auto found = model->state().events.find(id);
        return found == model->state().events.end() ? nullptr : &found->second.value;
    }

    // The one own event the test saved, beside the booking's.
    const Event& onlyOwnRecord() {
        std::vector<const Event*> saved;
        for (const auto& [id, event] : model->state().events)
            if (!bookingEventIds.contains(id))
                saved.push_back(&event.value);
        // A wrong count is reported here but does not stop the function. With no record at all,
        // at(0) then throws and ends the test instead of reading past the vector.
        EXPECT_EQ(saved.size(), 1u);
        return *saved.at(0);
    }

    bool savedNone() {
        for (const auto& [id, event] : model->state().events)
            if (!bookingEventIds.contains(id))
                return false;
        return true;
    }
};

// Two things decide: the calendar and the editable flag. An event in cal-work counts as own until
// it is locked, while one in cal-family does not count even though it is editable.
TEST_F(EventEditsTest, OwnEventsAreTheOwnAgendasAndTheMainCalendarsEditableOnes) {
    EXPECT_TRUE(model->isOwnEvent(timedEvent("2025-03-18", 600, 660)));
    EXPECT_TRUE(model->isOwnEvent(timedEvent("2025-03-18", 600, 660, "cal-work")));
    AgendaEvent locked = timedEvent("2025-03-18", 600, 660, "cal-work");
    locked.isEditable = false;
    EXPECT_FALSE(model->isOwnEvent(locked));
    EXPECT_FALSE(model->isOwnEvent(timedEvent("2025-03-18", 600, 660, "cal-family")));
}

// The second argument of readOnlyEventReason asks for the calendar's name to be hidden. An
// editable event of another calendar is "only read here", while a locked one "is read only".
TEST_F(EventEditsTest, TheReadOnlyReasonTellsReadFromLockedAndHidesNamesWhenAsked) {
    AgendaEvent family = timedEvent("2025-03-18", 600, 660, "cal-family");
    EXPECT_THAT(model->readOnlyEventReason(family, false),
                AllOf(HasSubstr("Family"), HasSubstr("only read here")));
    AgendaEvent holidays = timedEvent("2025-03-18", 600, 660, "cal-holidays");
    holidays.isEditable = false;
    EXPECT_THAT(model->readOnlyEventReason(holidays, false),
                AllOf(HasSubstr("Holidays"), HasSubstr("is read only")));
    EXPECT_THAT(model->readOnlyEventReason(holidays, true),
                AllOf(Not(HasSubstr("Holidays")), HasSubstr("Hidden calendar")));
    // This event is in the main calendar, so the calendar is not the reason for the refusal. The
    // damaged file has to be named as the cause instead of the general read-only wording.
    AgendaEvent damaged = timedEvent("2025-03-18", 600, 660, "cal-work");
    damaged.isEditable = false;
    damaged.isInDamagedFile = true;
    EXPECT_FALSE(model->isOwnEvent(damaged));
    EXPECT_THAT(model->readOnlyEventReason(damaged, false),
                AllOf(HasSubstr("Work"), HasSubstr("its file"), HasSubstr("is damaged")));

    model->explainImmovableEvent(family);
    ASSERT_TRUE(model->toast());
    EXPECT_THAT(model->toast()->message, HasSubstr("Family"));
    // The toast carries two texts at once: the plain message with the name, and a masked one that
    // must not contain it.
    EXPECT_THAT(*model->toast()->masked, Not(HasSubstr("Family")));

    model->setMaskedForCapture(true);
    EXPECT_EQ(model->calendarDisplayName("Family", false), "Hidden calendar");
    // The minutes run past 1440, so this event lasts from 23:00 to 01:00 the next day. Its
    // explanation names no foreign calendar, hence no masked text.
    model->explainImmovableEvent(timedEvent("2025-03-18", 1380, 1500));
    EXPECT_EQ(model->toast()->masked, std::nullopt) << "an own event is moved in the editor";
}

// A move refused for an event of another calendar says so in the user's language: the
// calendar by its name, and where the one calendar Norvalle changes is chosen, by the
// names the settings window shows.
TEST_F(EventEditsTest, ARefusedMoveNamesTheCalendarAndWhereTheMainOneIsChosen) {
    struct Case {
        const char* language;
        const char* calendarId;
        bool editable;
        const char* said;
    };
    const Case cases[] = {
        {"en", "cal-family", true,
         "The calendar Family is only read here: Norvalle changes only the calendar chosen in "
         "Settings → Agenda → Main calendar."},
        {"fr", "cal-family", true,
         "L'agenda Family est seulement lu ici\u00a0: Norvalle ne modifie que l'agenda choisi "
         "dans Réglages → Agenda → Agenda principal."},
        {"en", "cal-holidays", false, "The calendar Holidays is read only."},
        {"fr", "cal-holidays", false, "L'agenda Holidays est en lecture seule."},
    };
    for (const Case& c : cases) {
        // The language is chosen before the model is made anew, so each row also starts without
        // the toast of the row before.
        texts = &textsIn(c.language);
        makeModelOn(*calendar);
        AgendaEvent event = timedEvent("2025-03-18", 600, 660, c.calendarId);
        event.isEditable = c.editable;
        model->explainImmovableEvent(event);
        ASSERT_TRUE(model->toast()) << c.language << " " << c.calendarId;
        EXPECT_EQ(model->toast()->message, c.said);
        EXPECT_FALSE(model->toast()->tellsDone) << "nothing was moved: no success mark";
    }
    // Builds the path from the labels of the settings window itself. Renaming a label in one
    // language without changing the refusal message makes this fail.
    for (const char* language : {"en", "fr"}) {
        const Phrases& phrases = textsIn(language).phrases();
        const std::string place = phrases.text("sidebar.settings") + " → " +
                                  phrases.text("settings.tabAgenda") + " → " +
                                  phrases.text("settings.mainAgenda");
        EXPECT_THAT(phrases.text("event.readOnlyRead"), HasSubstr(place)) << language;
    }
}

// Passing no event creates a record with a new id; passing one whose eventIdentifier is a stored
// id updates that record.
TEST_F(EventEditsTest, ANewOwnEventGetsAFreshIdAndAnEditKeepsIdAndNote) {
    EXPECT_TRUE(model->saveEvent(
        draft("Concert", "2025-03-18", 1200, "2025-03-18", 1320, OwnAgendaEvents::calendarId),
        std::nullopt, CalendarService::Span::thisEvent));
    // A copy, not a reference, because the commit and the second save below change the stored
    // record.
    const Event made = onlyOwnRecord();
    EXPECT_THAT(made.id, StartsWith("event-"));
    EXPECT_EQ(std::tuple(made.startTime, made.endTime, made.tz),
              std::tuple("20:00", "22:00", "Europe/Paris"));
    EXPECT_EQ(model->errorMessage(), std::nullopt);

    // The note is put straight into the record. The later draft does not carry "Row 4", so the
    // text can survive only if the save takes it over from what is stored.
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        Event noted = made;
        noted.note = "Row 4";
        state.events.insert_or_assign(made.id, Stamped<Event>(noted, stamp, device));
    });
    AgendaEvent edited = timedEvent("2025-03-18", 1200, 1320);
    edited.eventIdentifier = made.id;
    EXPECT_TRUE(model->saveEvent(draft("Opera", "2025-03-18", 1230, "2025-03-18", 1320), edited,
                                 CalendarService::Span::thisEvent));
    EXPECT_EQ(onlyOwnRecord().title, "Opera");
    EXPECT_EQ(onlyOwnRecord().note, "Row 4");

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(ownRecord(made.id)->title, "Concert") << "the save is one undo step";
}

// Each case saves "Concert", alters the stored record behind the editor's back, then saves again.
// The expected write is seen in two ways: a new undo step and a changed stamp.
TEST_F(EventEditsTest, AnOwnEventIsWrittenOnlyWhenItChangesAndKeepsWhatTheEditorDoesNotKnow) {
    const std::optional<JSONValue> newer = JSONValue(JSONValue::Object{{"colour", "red"}});
    const struct {
        const char* name;
        // What happened to the stored record since it was saved.
        std::function<void(GlobalState&, const std::string& id)> since;
        const char* title;
        bool writes;
    } cases[] = {
        {"saved unchanged", [](GlobalState&, const std::string&) {}, "Concert", false},
        {"copied, then saved unchanged",
         [](GlobalState& state, const std::string& id) {
             // The record now differs from what the editor knows, but not in anything the editor
             // can change. Saving the same title must neither write nor drop this value.
             state.events.at(id).value.copyUid = "uid-copy";
         },
         "Concert", false},
        {"written by a newer version",
         [&](GlobalState& state, const std::string& id) { state.events.at(id).unknown = newer; },
         "Opera", true},
        {"deleted on another device",
         [](GlobalState& state, const std::string& id) {
             // Here even an unchanged draft has to be written, since there is no record left to be
             // equal to; the save must also remove the tombstone.
             state.events.erase(id);
             state.tombstones.insert_or_assign("events/" + id,
                                               Tombstone{"2025-03-14T09:00:00.000Z", "mac-other"});
         },
         "Concert", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(model->saveEvent(
            draft("Concert", "2025-03-18", 1200, "2025-03-18", 1320, OwnAgendaEvents::calendarId),
            std::nullopt, CalendarService::Span::thisEvent));
        const std::string id = onlyOwnRecord().id;
        model->commit([&](GlobalState& state, const std::string&, const std::string&) {
            c.since(state, id);
        });
        const GlobalState before = model->state();
        // With the history empty, canUndo afterwards tells exactly whether the second save
        // recorded a step.
        undo.removeAll();
        // A write now would carry a later stamp.
        clock.setWall(clock.wallNow() + std::chrono::seconds(1));

        AgendaEvent edited = timedEvent("2025-03-18", 1200, 1320);
        edited.eventIdentifier = id;
        ASSERT_TRUE(model->saveEvent(draft(c.title, "2025-03-18", 1200, "2025-03-18", 1320), edited,
                                     CalendarService::Span::thisEvent));
        const Stamped<Event>& saved = model->state().events.at(id);
        EXPECT_EQ(saved.value.title, c.title);
        EXPECT_EQ(undo.canUndo(), c.writes);
        EXPECT_FALSE(model->state().tombstones.contains("events/" + id));
        // The deleted case has no earlier record, so there is no stamp, unknown part or copyUid to
        // compare with.
        if (auto stored = before.events.find(id); stored != before.events.end()) {
            EXPECT_EQ(saved.updatedAt != stored->second.updatedAt, c.writes);
            EXPECT_EQ(saved.unknown, stored->second.unknown);
            EXPECT_EQ(saved.value.copyUid, stored->second.value.copyUid);
        }

        // Removes the record and its tombstone so that onlyOwnRecord finds a single event in the
        // next case.
        model->commit([&](GlobalState& state, const std::string&, const std::string&) {
            state.events.erase(id);
            state.tombstones.erase("events/" + id);
        });
    }
}

// A blank title is refused, whereas an end that comes too early is moved to one step of 15 minutes
// after the start. The step is also a minimum length: 23:50 to 23:55 is in order but too short, so
// it becomes 23:50 to 00:05 on the next day.
TEST_F(EventEditsTest, OwnDraftsAreMendedOrRefused) {
    const struct {
        const char* label;
        EventDraft draft;
        bool saved;
        const char* endDate;
        const char* endTime;
    } drafts[] = {
        {"a blank title", draft(" \n", "2025-03-18", 600, "2025-03-18", 660), false, "", ""},
        {"an end before the start lasts one step",
         draft("Call", "2025-03-18", 600, "2025-03-18", 540), true, "2025-03-18", "10:15"},
        {"an end day before the start day lasts one step",
         draft("Call", "2025-03-18", 600, "2025-03-17", 660), true, "2025-03-18", "10:15"},
        {"one step from 23:50 ends after midnight",
         draft("Call", "2025-03-18", 1430, "2025-03-18", 1435), true, "2025-03-19", "00:05"},
    };
    for (const auto& row : drafts) {
        // Clears what the previous row saved but keeps the events of the booking, which the
        // helpers expect to skip.
        model->commit([this](GlobalState& state, const std::string&, const std::string&) {
            std::erase_if(state.events, [this](const auto& stored) {
                return !bookingEventIds.contains(stored.first);
            });
        });
        // The rows carry no calendar id. Setting the own agenda's id here sends the draft to the
        // records in the state and not to the default system calendar.
        EventDraft own = row.draft;
        own.calendarId = OwnAgendaEvents::calendarId;
        EXPECT_EQ(model->saveEvent(own, std::nullopt, CalendarService::Span::thisEvent), row.saved)
            << row.label;
        if (!row.saved) {
            EXPECT_EQ(model->errorMessage(), "The event could not be saved. It has no title.")
                << row.label;
            EXPECT_TRUE(savedNone()) << row.label;
            continue;
        }
        const Event& saved = onlyOwnRecord();
        EXPECT_EQ(saved.endDate, day(row.endDate)) << row.label;
        EXPECT_EQ(saved.endTime, row.endTime) << row.label;
        EXPECT_EQ(saved.tz, "Europe/Paris") << row.label;
    }
}

// Follows a system draft through success, two kinds of failed write and a vanished event. The
// order matters, because the failure switches on the fake store stay set until they are changed.
TEST_F(EventEditsTest, SystemDraftsGoToTheirCalendarOrTheDefaultOne) {
    EXPECT_TRUE(model->saveEvent(draft("Standup", "2025-03-18", 540, "2025-03-18", 555),
                                 std::nullopt, CalendarService::Span::thisEvent));
    const std::vector<StoreEvent> made =
        calendars->events(paris.startOfDay(day("2025-03-18")), paris.startOfDay(day("2025-03-19")));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].calendarId, "cal-work") << "the service's default calendar";
    // The event went to the store alone; no own record was made beside it.
    EXPECT_TRUE(savedNone());

    // A refused save says why, of the calendar by its name, and what to do.
    calendars->failWrites = true;
    // With ENOSPC as the cause, the message speaks of a full disk. With the errno at 0 below, the
    // same refusal falls back to the general advice about the disk and the folder.
    calendars->failedWritesErrno = ENOSPC;
    EXPECT_FALSE(
        model->saveEvent(draft("Standup", "2025-03-18", 600, "2025-03-18", 615, "cal-family"),
                         std::nullopt, CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(),
              "The event could not be saved. The disk that holds the calendar \u201cFamily\u201d "
              "(folder cal-family) is full. Free some space on it.");
    calendars->failedWritesErrno = 0;
    EXPECT_FALSE(
        model->saveEvent(draft("Standup", "2025-03-18", 600, "2025-03-18", 615, "cal-family"),
                         std::nullopt, CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(),
              "The event could not be saved. Norvalle could not write in the calendar "
              "\u201cFamily\u201d (folder cal-family). Check the disk and the folder.");

    // An event another program removed while the editor held it.
    calendars->failWrites = false;
    const AgendaEvent standup = storedEvent("2025-03-19", 600, 615, "cal-work");
    // The removal goes through the calendar service and not the model, so the copy held in standup
    // still carries the identifier of an event that is gone.
    ASSERT_EQ(calendar->removeEvent(standup.eventIdentifier).outcome,
              EventRemoval::Outcome::removed);
    EXPECT_FALSE(model->saveEvent(draft("Standup", "2025-03-19", 600, "2025-03-19", 630), standup,
                                  CalendarService::Span::thisEvent));
    EXPECT_EQ(model->errorMessage(),
              "The event could not be saved. It is no longer in its calendar: another program may "
              "have changed or removed it.");
}

TEST_F(EventEditsTest, AnOwnEventMovedInTheGridIsSavedAgainAndAFailedSaveBeeps) {
    model->saveEvent(
        draft("Concert", "2025-03-18", 1200, "2025-03-18", 1320, OwnAgendaEvents::calendarId),
        std::nullopt, CalendarService::Span::thisEvent);
    // The identifier ties the shown event to its stored record. The move gives a new day and
    // minutes, 1140 to 1260, which are saved as 19:00 to 21:00.
    AgendaEvent shown = timedEvent("2025-03-18", 1200, 1320);
    shown.eventIdentifier = onlyOwnRecord().id;
    model->moveEvent(shown, day("2025-03-19"), 1140, 1260);
    EXPECT_EQ(
        std::tuple(onlyOwnRecord().startDate, onlyOwnRecord().startTime, onlyOwnRecord().endTime),
        std::tuple(day("2025-03-19"), "19:00", "21:00"));
    EXPECT_EQ(beeps, 0);

    // The save behind a move takes the title from the event passed in, so a title of spaces is
    // refused like a blank draft. A drag has no editor to show the reason in, and the beep reports
    // it.
    shown.title = "  ";
    model->moveEvent(shown, day("2025-03-20"), 1140, 1260);
    EXPECT_EQ(beeps, 1) << "a record that is not valid is not saved";
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// The hint depends on what is selected: nothing or an own event gives a beep, other selections
// give a toast that says what to do. The beep count is carried through the test.
TEST_F(EventEditsTest, DeleteHintsExplainOrBeepByTheSelection) {
    model->deleteSelectionHint();
    EXPECT_EQ(beeps, 1) << "nothing selected";
    model->session().setSelection(
        Selection{Selection::EventItem{timedEvent("2025-03-18", 600, 660)}});
    model->deleteSelectionHint();
    EXPECT_EQ(beeps, 2) << "an own event";

    // Masking is on just for this selection; the checks after it expect the real titles in the
    // messages.
    model->setMaskedForCapture(true);
    model->session().setSelection(
        Selection{Selection::EventItem{timedEvent("2025-03-18", 600, 660, "cal-family")}});
    model->deleteSelectionHint();
    EXPECT_THAT(*model->toast()->masked, AllOf(Not(HasSubstr("Family")), HasSubstr("Hidden")))
        << "names hidden while captured";
    model->setMaskedForCapture(false);

    model->session().setSelection(Selection{Selection::Band{"t-boiler"}});
    model->deleteSelectionHint();
    EXPECT_EQ(model->toast()->message, "To delete “Boiler”, open Edit…, then Delete.");
    // The selection holds the id of a completion, while the message names the thing it belongs to,
    // "Ficus".
    model->session().setSelection(Selection{Selection::Done{"o-done"}});
    model->deleteSelectionHint();
    EXPECT_EQ(model->toast()->message, "To remove “Ficus” from the history, open Edit….");
    // Still 2, as after the own event: the hints shown as toasts since then added no beep.
    EXPECT_EQ(beeps, 2);

    EXPECT_FALSE(model->toast()->tellsDone) << "a hint tells of nothing done";
    model->explainRefusedDrag("t-ficus");
    EXPECT_EQ(model->toast()->message, "“Ficus” has nothing to place for now.");
    EXPECT_FALSE(model->toast()->tellsDone);
    // The same thing now gets another answer, because in month view the mode of the agenda is
    // explained before the state of the thing.
    model->session().setAgendaMode(AgendaMode::month);
    model->explainRefusedDrag("t-ficus");
    EXPECT_THAT(model->toast()->message, HasSubstr("Switch to the day or week view"));
}

} // namespace
} // namespace norvalle
