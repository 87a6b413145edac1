/*
 * Drives the event editor as a person would, by typing, clicking and moving its pickers, then
 * checks the draft, the widgets and what reached the calendar. Most tests open a sheet through the
 * fixture, act on it, let the event loop settle and count how often the dialog finished. That
 * counter lives in the fixture and adds up over several sheets, so loops that check it set it back
 * to zero. Times are compared as Paris wall times, which keeps the cases around the March clock
 * change readable. One test swaps the calendar store of the fixture for one that reads and writes
 * real files on a worker.
 */
#include "app/editor/DayPicker.hpp"
#include "app/pile/EventEditorDraft.hpp"
#include "app/pile/WallMomentPicker.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/pile/EventEditorFixture.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/TestTexts.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

std::string text(const char* key) {
    return englishTexts().phrases().text(key);
}

class EventEditorSheetTest : public EventEditorFixture {
protected:
    // Gives a moment as text such as 2024-03-11T14:05, so that a failure shows a readable Paris
    // time.
    std::string shown(Instant moment) const { return wall(moment).description(); }
    // Moves a picker as the user does: the change is told.
    static void pick(WallMomentPicker& picker, const char* wallValue) {
        const LocalDateTime value = LocalDateTime::parse(wallValue);
        // The wall time is wrapped in UTC, which has no clock changes, so Qt neither shifts nor
        // refuses an hour that a local zone would skip. 14:05 is stored as 845 minutes and becomes
        // hour 14, minute 5.
        picker.setDateTime(QDateTime(
            toQDate(value.date), QTime(int(value.minutes / 60), int(value.minutes % 60)), Qt::UTC));
    }
    // The own events saved beside the boiler's booking.
    std::vector<Event> savedOwnEvents() const {
        // The booking of the boiler is also among the model's events, so its identifiers are left
        // out to count just what the editor saved.
        std::vector<Event> saved;
        for (const auto& [id, record] : model->state().events)
            if (!bookingEventIds.contains(id))
                saved.push_back(record.value);
        return saved;
    }
};

// The same moment is typed in each locale's order and clock. The last French case leaves out the
// leading zero of the month, and all three must give 14:05 on 11 March.
TEST_F(EventEditorSheetTest, PickersWriteAndReadTimesOnTheClockOfTheLocale) {
    const struct {
        const char* language;
        const char* shown;
        const char* typed;
    } cases[] = {
        {"en", "3/11/2024 9:30 AM", "3/11/2024 2:05 PM"},
        {"fr", "11/03/2024 09:30", "11/03/2024 14:05"},
        {"fr", "11/03/2024 09:30", "11/3/2024 14:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ViewEnvironment env = environment();
        env.texts = &textsIn(c.language);
        open(EventSheet{EventSheet::New{day("2024-03-11"), WallTime{570}, 45}}, &env);
        WallMomentPicker& start = *sheet->startPicker();
        EXPECT_EQ(start.text(), c.shown);
        start.setFocus();
        // Selecting the whole text makes the typed date replace the old one instead of being
        // inserted into it.
        start.selectAll();
        QTest::keyClicks(&start, c.typed);
        // Tab ends the typing by leaving the field, before the draft is read.
        QTest::keyClick(&start, Qt::Key_Tab);
        EXPECT_EQ(shown(sheet->draft().start), "2024-03-11T14:05");
        sheet->close();
    }
}

// Starts are minutes after midnight: 570 is 09:30, and 45 minutes later is 10:15. The draft and
// both pickers must agree on it.
TEST_F(EventEditorSheetTest, ANewEventStartsAtItsWallTimeAndLastsItsMinutes) {
    const struct {
        const char* day;
        std::int64_t start;
        std::int64_t minutes;
        const char* from;
        const char* to;
    } cases[] = {
        {"2024-03-11", 570, 45, "2024-03-11T09:30", "2024-03-11T10:15"},
        // The clocks go forward at 02:00 that night: 09:30 is still 09:30.
        {"2024-03-31", 570, 60, "2024-03-31T09:30", "2024-03-31T10:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        openNew(c.day, c.start, c.minutes);
        EXPECT_EQ(shown(sheet->draft().start), c.from);
        EXPECT_EQ(shown(sheet->draft().end), c.to);
        EXPECT_EQ(sheet->startPicker()->wallValue().description(), c.from);
        EXPECT_EQ(sheet->endPicker()->wallValue().description(), c.to);
        EXPECT_EQ(sheet->titleField()->text(), "");
        EXPECT_FALSE(sheet->allDaySwitch()->isChecked());
        EXPECT_EQ(sheet->heading()->text().toStdString(), text("event.newTitle"));
        // The title is still empty, so Save is held. A new event has nothing to delete, no series
        // to choose a span for and no booking to open.
        EXPECT_FALSE(sheet->saveButton()->isEnabled());
        EXPECT_EQ(sheet->deleteButton(), nullptr);
        EXPECT_EQ(sheet->spanThisButton(), nullptr);
        EXPECT_EQ(sheet->bookingButton(), nullptr);
    }
}

TEST_F(EventEditorSheetTest, SaveAndReturnNeedAVisibleCharacterInTheTitle) {
    const struct {
        const char* typed;
        bool saves;
    } cases[] = {{"", false},       {"   ", false},      {"\t ", false},   {"\n", false},
                 {" \r\n ", false}, {"  Concert", true}, {"\nOpera", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.typed)));
        openNew("2025-03-18", 1200, 60);
        // Typed or pasted: a one-line field keeps line breaks until read.
        sheet->titleField()->setText(c.typed);
        EXPECT_EQ(sheet->saveButton()->isEnabled(), c.saves);
        // Events saved by earlier cases stay in the same day of the same store, so the count is
        // taken anew before Return is pressed and only the difference is checked.
        const std::size_t before = calendars
                                       ->events(paris.instant(day("2025-03-18"), 0, 0),
                                                paris.instant(day("2025-03-19"), 0, 0))
                                       .size();
        // Return must follow the same rule as the button: with a blank title it neither saves nor
        // closes the sheet.
        QTest::keyClick(sheet->titleField(), Qt::Key_Return);
        settle();
        EXPECT_EQ(finished, c.saves ? 1 : 0);
        const auto after = calendars->events(paris.instant(day("2025-03-18"), 0, 0),
                                             paris.instant(day("2025-03-19"), 0, 0));
        ASSERT_EQ(after.size(), before + (c.saves ? 1 : 0));
        if (c.saves) {
            // The title given as a line break and Opera is the case that matters here: it saves,
            // but the break must not reach the calendar.
            EXPECT_EQ(after.back().title.find('\n'), std::string::npos) << after.back().title;
        }
        finished = 0;
    }
}

TEST_F(EventEditorSheetTest, TheCalendarRowNamesWhereANewEventGoes) {
    // With access, the system's default calendar serves as main agenda.
    openNew("2025-03-18", 600, 60);
    EXPECT_EQ(sheet->draft().calendarId, "cal-work");
    EXPECT_EQ(sheet->calendarRow()->text(), "Work");
    // The sheet is already open, so its row has to follow the model's change without being opened
    // again.
    model->setMaskedForCapture(true);
    EXPECT_EQ(sheet->calendarRow()->text().toStdString(), text("settings.hiddenName"));

    // Without access the own agenda takes it, named as the app even while hidden.
    calendars->authorizationStatus = CalendarAuthorization::denied;
    // The service and the model are built again after access is denied, so that both start from
    // the new authorization. The mask is then set on the rebuilt model.
    calendar = std::make_unique<CalendarService>(calendars, zone);
    makeModelOn(*calendar);
    model->setMaskedForCapture(true);
    openNew("2025-03-18", 600, 60);
    EXPECT_EQ(sheet->draft().calendarId, OwnAgendaEvents::calendarId);
    EXPECT_EQ(sheet->calendarRow()->text().toStdString(), text("app.name"));
    model->setMaskedForCapture(false);
    EXPECT_EQ(sheet->calendarRow()->text().toStdString(), text("app.name"));
    sheet->titleField()->setText("Concert");
    sheet->saveButton()->click();
    settle();
    // With no calendar to write to, the event must be found in the model's own state.
    ASSERT_EQ(savedOwnEvents().size(), 1u);
    EXPECT_EQ(savedOwnEvents()[0].title, "Concert");
}

// The length kept is the difference between wall times: 09:00 to 10:30 is 90 minutes, so a start
// moved to 14:00 ends at 15:30. Over the clock change, six elapsed hours from 22:00 would end at
// 05:00, while six wall hours end at 04:00. An end an hour before the start counts as no length,
// so it lands on the new start.
TEST_F(EventEditorSheetTest, MovingTheStartKeepsTheWallClockLength) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* movedTo;
        const char* end;
    } cases[] = {
        {"next day", "2025-03-17T09:00", "2025-03-17T10:30", "2025-03-18T14:00",
         "2025-03-18T15:30"},
        // Clocks go forward in the night of 30 March: six wall hours, five real ones.
        {"into the clock change", "2025-03-22T22:00", "2025-03-23T04:00", "2025-03-29T22:00",
         "2025-03-30T04:00"},
        {"end before start", "2025-03-17T10:00", "2025-03-17T09:00", "2025-03-18T14:00",
         "2025-03-18T14:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalDateTime from = LocalDateTime::parse(c.from);
        const LocalDateTime to = LocalDateTime::parse(c.to);
        // The times given here are placeholders, replaced just below by the start and end of the
        // case.
        AgendaEvent event = timedEvent("2025-03-17", 0, 60);
        event.occurrenceStart = paris.instant(from);
        event.occurrenceEnd = paris.instant(to);
        openEdit(event);
        pick(*sheet->startPicker(), c.movedTo);
        EXPECT_EQ(shown(sheet->draft().start), c.movedTo);
        EXPECT_EQ(shown(sheet->draft().end), c.end);
        EXPECT_EQ(sheet->endPicker()->wallValue().description(), c.end);
    }
    // The end and the all-day switch move nothing else.
    const Instant start = sheet->draft().start;
    pick(*sheet->endPicker(), "2025-03-18T16:00");
    sheet->allDaySwitch()->setChecked(true);
    EXPECT_EQ(sheet->draft().start, start);
    EXPECT_EQ(shown(sheet->draft().end), "2025-03-18T16:00");
    EXPECT_TRUE(sheet->draft().isAllDay);
}

// Calls openingDraft directly, with no window or model, since the rule under test is plain date
// arithmetic.
TEST(EventEditorDraft, AnAllDayEventOpensOnItsDays) {
    const DayBridge paris("Europe/Paris");
    const struct {
        const char* name;
        const char* firstDay;
        std::int64_t days;
        const char* endDay;
    } cases[] = {
        {"one day", "2025-03-18", 1, "2025-03-18"},
        {"two days", "2025-03-18", 2, "2025-03-19"},
        {"no length", "2025-03-18", 0, "2025-03-18"},
        // Midnight to midnight across the night clocks go forward.
        {"over the clock change", "2025-03-30", 1, "2025-03-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgendaEvent event;
        event.isAllDay = true;
        const CalendarDate first = CalendarDate::parse(c.firstDay);
        event.occurrenceStart = paris.startOfDay(first);
        // The stored end is the midnight after the last day: two days from the 18th end at the
        // start of the 20th, yet the editor shows the 19th. Asking for the start of each day, not
        // adding 24 hours, matters on 30 March, which has 23 hours in Paris.
        event.occurrenceEnd = paris.startOfDay(first.addingDays(c.days));
        const EventDraft draft = openingDraft(EventSheet{EventSheet::Edit{event}}, paris);
        EXPECT_EQ(draft.start, event.occurrenceStart);
        EXPECT_EQ(paris.day(draft.end), CalendarDate::parse(c.endDay));
        // With no length, stepping back from the end would land before the start; the draft must
        // stay on the first day.
        EXPECT_GE(draft.end, draft.start);
    }
}

// The editor shows the last day of an event while the file holds the day after it. Opening and
// saving without a change must convert there and back exactly, or the trip would gain or lose a
// day at each save.
TEST_F(EventEditorSheetTest, AnAllDayEventSavedUnchangedKeepsItsDaysInItsCalendarFile) {
    const QString folder = QString::fromStdString((temp / "calendars" / "family").string());
    QDir().mkpath(folder);
    std::ofstream((folder + "/displayname").toStdString()) << "Family\n";
    // The main agenda is named by its folder path, and set before the model below is made.
    defaults.setString("agenda.main", folder.toStdString());
    auto store = std::make_shared<VdirCalendarStore>(
        std::vector<QString>{QString::fromStdString((temp / "calendars").string())}, zone, clock);
    calendar = std::make_unique<CalendarService>(store, zone);
    makeModelOn(*calendar);
    // The calendars, which the store lists on its worker.
    ASSERT_TRUE(settledListings(*store));

    const struct {
        const char* name;
        const char* end;
        const char* lastShown;
    } cases[] = {{"one day", "20250321", "2025-03-20"}, {"two days", "20250322", "2025-03-21"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (folder + "/trip.ics").toStdString();
        // DTEND is exclusive in iCalendar: 20250321 makes a trip of one day, the 20th, and
        // 20250322 one that also covers the 21st.
        const std::string dates =
            std::string("DTSTART;VALUE=DATE:20250320\r\nDTEND;VALUE=DATE:") + c.end + "\r\n";
        std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                               "BEGIN:VEVENT\r\nUID:trip-1\r\nDTSTAMP:20250301T000000Z\r\n"
                            << dates << "SUMMARY:Trip\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // Asks the calendar anew at each call, over a range wider than either trip, so a changed
        // start or end would still be found.
        const auto read = [this] {
            return calendar->events(paris.startOfDay(day("2025-03-19")),
                                    paris.startOfDay(day("2025-03-24")));
        };
        ASSERT_EQ(read().size(), 1u);
        const AgendaEvent trip = read()[0];

        openEdit(trip);
        ASSERT_TRUE(sheet->canEdit());
        EXPECT_EQ(sheet->startPicker()->wallValue().date, day("2025-03-20"));
        EXPECT_EQ(sheet->endPicker()->wallValue().date, day(c.lastShown));
        // Nothing was edited, so what is written shows the conversion alone.
        sheet->saveButton()->click();
        // The file is written on the store's worker: the sheet waits for it, Save held.
        EXPECT_EQ(finished, 0);
        EXPECT_FALSE(sheet->saveButton()->isEnabled());
        // The worker has to finish its write first; settle then runs the event loop so that the
        // sheet hears of it and closes.
        ASSERT_TRUE(settledListings(*store));
        settle();
        EXPECT_EQ(finished, 1);
        ASSERT_EQ(read().size(), 1u);
        EXPECT_TRUE(read()[0].isAllDay);
        EXPECT_EQ(read()[0].occurrenceStart, trip.occurrenceStart);
        EXPECT_EQ(read()[0].occurrenceEnd, trip.occurrenceEnd);
        std::ifstream saved(file);
        const std::string written((std::istreambuf_iterator<char>(saved)), {});
        // Both date lines are searched for as one text, so they must still be plain dates, in the
        // same order and with the same days.
        EXPECT_NE(written.find(dates), std::string::npos) << written;
        finished = 0;
    }
}

// A title and a place longer than their fields open at their beginning: the first words
// drawn at the field's leading edge, the end hidden, as a person reads them.
TEST_F(EventEditorSheetTest, ALongTitleAndPlaceOpenAtTheirStart) {
    AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    event.title = "Quarterly review of the supplier contracts with purchasing, legal, finance "
                  "and the regional directors before the budget is closed";
    event.location = "Salle Jean-Baptiste Poquelin, troisième étage du bâtiment B, 12 rue des "
                     "Petits-Champs, 75002 Paris, entrée par la cour";
    openEdit(event);
    for (QLineEdit* field : {sheet->titleField(), sheet->placeField()}) {
        // If the text fitted, the field would have nothing to scroll and the checks below would
        // pass without proving anything.
        ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width())
            << "the text is longer than its field";
        const std::vector<DrawnText> drawn = drawnTexts(*field);
        ASSERT_FALSE(drawn.empty());
        // A field scrolled to its end draws its text from a negative left edge, outside what can
        // be seen.
        EXPECT_GE(drawn.front().rect.left(), 0)
            << field->text().toStdString() << " is drawn scrolled to its end";
        // QLineEdit scrolls to keep its cursor in view, so the cursor has to be at the beginning
        // for the first words to show.
        EXPECT_EQ(field->cursorPosition(), 0);
    }
}

// The family calendar is not the one the editor may write to: the fields are disabled, the note
// gives the model's reason, and Save and Delete are not there at all. What remains is the cancel
// button, named Close.
TEST_F(EventEditorSheetTest, AnEventOfAnotherCalendarIsOnlyShown) {
    const AgendaEvent family = storedEvent("2025-03-18", 600, 660, "cal-family");
    openEdit(family);
    EXPECT_FALSE(sheet->canEdit());
    EXPECT_EQ(sheet->heading()->text().toStdString(), text("event.viewTitle"));
    EXPECT_FALSE(sheet->fields()->isEnabled());
    ASSERT_NE(sheet->readOnlyNote(), nullptr);
    EXPECT_EQ(sheet->readOnlyNote()->text().toStdString(),
              model->readOnlyEventReason(family, false));
    EXPECT_EQ(sheet->deleteButton(), nullptr);
    EXPECT_EQ(sheet->saveButton(), nullptr);
    EXPECT_EQ(sheet->cancelButton()->text().toStdString(), text("action.close"));
    EXPECT_EQ(sheet->spanThisButton(), nullptr) << "it does not repeat";
    EXPECT_EQ(sheet->calendarRow()->text(), "Family");

    // Escape is sent to a picker and not to the dialog, and must close the sheet all the same.
    QTest::keyClick(sheet->startPicker(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finished, 1);
}

// The same event is opened twice, first as it is and then cancelled, so the note can come from
// nothing but the status.
TEST_F(EventEditorSheetTest, AnEventCalledOffSaysSoUnderItsHeading) {
    AgendaEvent event = storedEvent("2025-03-18", 600, 660, "cal-work");
    openEdit(event);
    EXPECT_EQ(sheet->cancelledNote(), nullptr);
    event.status = EventStatus::cancelled;
    openEdit(event);
    ASSERT_NE(sheet->cancelledNote(), nullptr);
    EXPECT_EQ(sheet->cancelledNote()->text().toStdString(), text("event.cancelled"));
    EXPECT_TRUE(sheet->canEdit()) << "its calendar may still be written";
    EXPECT_TRUE(saveGalleryPicture(galleryPicture(*dialog), NORVALLE_GALLERY_DIR,
                                   "event-editor-cancelled"));
}

TEST_F(EventEditorSheetTest, ARepeatingEventsSpanReachesTheLaterOccurrences) {
    const AgendaEvent standup = storedEvent("2025-03-18", 600, 660, "cal-work", true);
    // Reads the titles from the store itself, over the two weeks from 17 March, which hold two
    // occurrences of the standup. The booking falls in that range too and is left out.
    const auto titles = [this] {
        std::vector<std::string> found;
        for (const StoreEvent& event : calendars->events(paris.instant(day("2025-03-17"), 0, 0),
                                                         paris.instant(day("2025-03-31"), 0, 0)))
            if (event.title != "Boiler")
                found.push_back(event.title);
        return found;
    };

    openEdit(standup);
    EXPECT_EQ(sheet->heading()->text().toStdString(), text("event.editTitle"));
    ASSERT_NE(sheet->spanThisButton(), nullptr);
    // The narrower span is chosen at the start, so saving without touching the choice changes one
    // occurrence and leaves the later one as Standup.
    EXPECT_TRUE(sheet->spanThisButton()->isChecked());
    sheet->titleField()->setText("Retro");
    sheet->saveButton()->click();
    settle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Retro", "Standup"}));

    // The value captured at the beginning is opened again, although the first occurrence is now
    // called Retro in the store.
    openEdit(standup);
    sheet->spanFutureButton()->click();
    EXPECT_EQ(sheet->span(), CalendarService::Span::futureEvents);
    sheet->titleField()->setText("Weekly");
    sheet->saveButton()->click();
    settle();
    // The span starts at the first occurrence, so the later one takes the new title as well.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Weekly", "Weekly"}));

    openEdit(standup);
    sheet->spanFutureButton()->click();
    sheet->deleteButton()->click();
    settle();
    EXPECT_TRUE(titles().empty());
    // The counter was not reset here: two saves and one deletion each closed their sheet once.
    EXPECT_EQ(finished, 3);
}

TEST_F(EventEditorSheetTest, TheBookingRowOpensTheThingOnceTheEditorHasGone) {
    openEdit(boilerBooking());
    ASSERT_NE(sheet->bookingButton(), nullptr);
    EXPECT_EQ(sheet->bookingButton()->text(), "Boiler");
    EXPECT_FALSE(sheet->bookingButton()->icon().isNull());
    sheet->bookingButton()->click();
    settle();
    EXPECT_EQ(finished, 1);
    // The fixture's clock is moved by hand, so no real time passes. Nothing may be selected at 349
    // milliseconds, and the thing opens at 350, after the editor has closed.
    clock.advance(std::chrono::milliseconds(349));
    EXPECT_EQ(model->session().selectedTrackerId(), std::nullopt);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(model->session().selectedTrackerId(), "t-boiler");
}

TEST_F(EventEditorSheetTest, AFailedSaveKeepsTheDraftAndClosingClearsTheMessage) {
    const AgendaEvent standup = storedEvent("2025-03-18", 600, 660, "cal-work");
    // Writes to the store now fail with ENOSPC, the system's error for a full disk, which is what
    // the expected sentence below explains.
    calendars->failWrites = true;
    calendars->failedWritesErrno = ENOSPC;
    // Creating and changing an event are both tried, since each must keep the sheet open with its
    // draft.
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an event of the calendar" : "a new event");
        if (existing)
            openEdit(standup);
        else
            openNew("2025-03-18", 600, 60);
        sheet->titleField()->setText("Concert");
        sheet->saveButton()->click();
        settle();
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(sheet->titleField()->text(), "Concert");
        EXPECT_TRUE(sheet->saveButton()->isEnabled()) << "the save can be tried again";
        EXPECT_FALSE(sheet->errorLine()->isHidden());
        // What failed, then why, of the calendar by its name, and what to do.
        EXPECT_EQ(sheet->errorLine()->text().toStdString(),
                  text("event.saveFailed") +
                      " The disk that holds the calendar \u201cWork\u201d (folder cal-work) is "
                      "full. Free some space on it.");
        EXPECT_EQ(sheet->errorLine()->palette().color(QPalette::WindowText),
                  environment().color(ColorTokens::coralText));

        // Closing also has to clear the message in the model, which outlives the sheet; otherwise
        // the next one would open with an old failure.
        QTest::keyClick(sheet->titleField(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(model->errorMessage(), std::nullopt);
        finished = 0;
    }
}

} // namespace
} // namespace norvalle
