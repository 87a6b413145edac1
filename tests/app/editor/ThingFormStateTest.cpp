// The thing form's state on a real model: the questions asked, the save check, the
// draft and its preview, opening, saving and the assistant's guesses.

#include "app/editor/FormTexts.hpp"
#include "app/model/session/AppSession.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"
#include "tests/support/BookFaults.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Step = FormStep;
using Form = std::unique_ptr<ThingFormState>;

// Checks the form's state with no widget in between. A test opens a form through a fixture helper
// such as newOwn, newFrom, editing or form, changes its answers with edit, and then reads the
// answers, the draft or what a save wrote to the model. The thing stored in SetUp is there in each
// test, so a new thing has to be told apart from it. Unless a test overrides today, the expected
// days count from 14 March 2025.
class ThingFormStateTest : public ThingFormFixture {
protected:
    // This override replaces the base SetUp, so the base one is called by name, and before
    // anything is stored.
    void SetUp() override {
        ThingFormFixture::SetUp();
        // A monthly own task done on 1 February.
        store(thing("t-ficus", "Water the ficus", Schedule::interval(months(1))),
              {ActionFixture::doneOn("o-1", "2025-02-01")});
    }

    // Builds the expected sentence from the form's own phrase table, with the day in the long
    // format as its one argument. A changed wording therefore does not break the tests that use
    // it, while a wrong key or day does.
    std::string sentence(const char* key, CalendarDate day) const {
        return englishTexts().phrases().sentence(
            key, {englishTexts().dates().longDayMonthYearText(day)});
    }
};

// Each row opens a form and compares the whole list, so a missing, extra or misplaced question
// fails. A suggestion is not asked what it is, whether it recurs or whether it needs an
// appointment. The t-ficus row has no wait question because that thing is a task.
TEST_F(ThingFormStateTest, AsksOnlyTheQuestionsTheThingNeeds) {
    const struct {
        const char* name;
        // The fixture comes in as an argument, so the lambdas in the table need no capture.
        std::function<Form(ThingFormStateTest&)> open;
        std::vector<Step> steps;
    } cases[] = {
        {"new own thing",
         [](auto& t) { return t.newOwn(); },
         {Step::what, Step::who, Step::recurs, Step::often, Step::appointment, Step::wait,
          Step::date}},
        {"new from a suggestion",
         [](auto& t) { return t.newFrom(dentist()); },
         {Step::who, Step::often, Step::wait, Step::date}},
        {"with history",
         [](auto& t) { return t.editing("t-ficus"); },
         {Step::what, Step::who, Step::often, Step::appointment, Step::date}},
        {"not coming back",
         [](auto& t) {
             // Answering no to recurs removes the often question but keeps recurs itself, so the
             // user can still change the answer.
             auto f = t.newOwn();
             f->edit([](FormAnswers& a) { a.recurs = false; });
             return f;
         },
         {Step::what, Step::who, Step::recurs, Step::appointment, Step::wait, Step::date}},
        {"a task",
         [](auto& t) {
             // A task has no appointment to wait for: the wait question goes, while the
             // appointment question that set the mode stays.
             auto f = t.newOwn();
             f->edit([](FormAnswers& a) { a.mode = Mode::task; });
             return f;
         },
         {Step::what, Step::who, Step::recurs, Step::often, Step::appointment, Step::date}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Form f = c.open(*this);
        // The steps are worked out from a draft taken now, so edits made by the row's opener
        // count.
        EXPECT_EQ(f->steps(f->draft()), c.steps);
    }
    // With history the date question is the last time.
    EXPECT_EQ(editing("t-ficus")->dateQuestion().kind, DateQuestion::Kind::lastTime);
}

// Rows that leave the title alone rely on newOwn opening with a title that can be saved, so the
// field they change is what decides the result.
TEST_F(ThingFormStateTest, SavesOnlyWithTheNeededTextsAndStorableDays) {
    const struct {
        const char* name;
        bool suggestion;
        std::function<void(FormAnswers&)> change;
        bool canSave;
    } cases[] = {
        {"own title of spaces and tabs", false, [](auto& a) { a.title = " \t "; }, false},
        {"own title", false, [](auto& a) { a.title = " Ficus "; }, true},
        {"suggestion with an empty title", true, [](auto& a) { a.title = ""; }, true},
        {"new contact named with spaces", false,
         [](auto& a) {
             // Choosing a new contact makes the first name a needed text, and spaces alone do not
             // fill it.
             a.choice = FormChoice::newContact();
             a.newFirstName = "  ";
         },
         false},
        {"new contact with a first name only", false,
         [](auto& a) {
             // The last name and the place stay unanswered here, which does not stop the save.
             a.choice = FormChoice::newContact();
             a.newFirstName = "Ana";
         },
         true},
        // Due in 2024 + 999 years: a day the book could not read back.
        {"due beyond 2200", false,
         [](auto& a) {
             // The count and unit matter once the rhythm is other, and the lastOn way makes the
             // due day follow from the last time plus that interval.
             a.rhythm = FormRhythm::other();
             a.every = 999;
             a.unit = FormUnit::years;
             a.way = FormWay::lastOn;
         },
         false},
        {"before day beyond 2200", false,
         [](auto& a) {
             // One day past distantFuture is the nearest day that must be refused, so this row
             // sits right at the limit.
             a.way = FormWay::before;
             a.before = CalendarDate::distantFuture.addingDays(1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A suggestion brings its title from the template, which is why its row may empty the
        // title and still save.
        const Form f = c.suggestion ? newFrom(dentist()) : newOwn();
        f->edit(c.change);
        EXPECT_EQ(f->canSave(), c.canSave);
    }
}

// The count is held between 1 and 999 when the duration is made: 0 weeks gives 1 week and 5000
// weeks gives 999 weeks.
TEST_F(ThingFormStateTest, AFreeIntervalCountsAtLeastOneAndAtMost999) {
    const Form f = newOwn();
    f->edit([](FormAnswers& a) {
        a.rhythm = FormRhythm::other();
        a.every = 0;
        a.unit = FormUnit::weeks;
    });
    EXPECT_EQ(f->everyDuration(), weeks(1));
    // The unit stays weeks from the first edit, since an edit changes just the answers its
    // function touches.
    f->edit([](FormAnswers& a) { a.every = 5000; });
    EXPECT_EQ(f->everyDuration(), weeks(999));
}

TEST_F(ThingFormStateTest, DraftsTheDueDayFromTheLastTime) {
    // Set before the form opens, because the lastAgo way below counts back from today.
    model->setTodayOverride(day("2026-03-10"));
    const Form f = newOwn();
    f->edit([](FormAnswers& a) {
        a.rhythm.usual = months(1);
        a.way = FormWay::lastOn;
        a.lastOn = day("2026-01-31");
    });
    // One month after 31 January would be 31 February, so the day is held to the month's end: 28
    // February, as 2026 is no leap year.
    EXPECT_EQ(f->draft().dueDate, day("2026-02-28"));

    f->edit([](FormAnswers& a) {
        a.way = FormWay::lastAgo;
        a.lastAgo = weeks(1);
    });
    // One week before 10 March is 3 March, and the monthly rhythm then gives 3 April. The lastOn
    // answer from the first edit no longer counts once the way is lastAgo.
    EXPECT_EQ(f->draft().dueDate, day("2026-04-03"));
    // The preview input of a new thing holds no history, even with a last time.
    EXPECT_TRUE(f->draftInput(f->draft()).occurrences.empty());
}

TEST_F(ThingFormStateTest, PreviewsWhatTheEngineMakesOfTheDraft) {
    model->setTodayOverride(day("2026-03-10"));
    // Due on 28 February, so late on 10 March: the late sentence alone.
    const Form late = newOwn();
    late->edit([](FormAnswers& a) {
        a.rhythm.usual = months(1);
        a.way = FormWay::lastOn;
        a.lastOn = day("2026-01-31");
    });
    // The test runs the engine on the same input the form previews, so the expected day comes from
    // the cycle and not from a second calculation here.
    const Cycle cycle = Engine::cycle(late->draftInput(late->draft()));
    ASSERT_EQ(cycle.status, Status::overdue);
    // Equality with the full text shows that no other sentence follows. value_or evaluates its
    // argument even when momentEnd is set, so the cycle must have a due date in either case.
    EXPECT_EQ(late->previewSentence(late->draft()),
              sentence("add.previewLateAppointment", cycle.momentEnd.value_or(*cycle.dueDate)));

    // A task due within a year: the due sentence first.
    const Form coming = newOwn();
    // The way is left as a new form opens it, within, so one year from 10 March 2026 gives 10
    // March 2027.
    coming->edit([](FormAnswers& a) {
        a.mode = Mode::task;
        a.within = years(1);
    });
    const auto preview = coming->previewSentence(coming->draft());
    ASSERT_TRUE(preview);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and further sentences may follow the due one.
    EXPECT_EQ(preview->rfind(sentence("add.previewBefore", day("2027-03-10")), 0), 0u) << *preview;

    // A one-off thing as soon as possible is due today; with no date answer at all
    // there is nothing to preview.
    ThingDraft undated = coming->draft();
    // This draft is a copy and previewSentence works on the draft it is given, so the form's own
    // answers stay as they were. Both the due day and the recurring schedule have to go for the
    // preview to be empty.
    undated.dueDate.reset();
    undated.rule.schedule = ThingDraft::oneOffSchedule();
    EXPECT_FALSE(coming->previewSentence(undated));
}

// Two stored things reach the same result by different routes: one through its tracker state, the
// other through an open booking in its history.
TEST_F(ThingFormStateTest, PausedOrBookedThingsHaveNoPreview) {
    Tracker paused = thing("t-paused", "Gutters", Schedule::interval(years(1)));
    paused.state = TrackerState::paused;
    store(paused);
    Occurrence booked;
    booked.id = "o-booked";
    booked.bookedOn = day("2025-03-01");
    // Six days after 14 March, so the booking is still ahead when the form opens.
    booked.appointmentDate = day("2025-03-20");
    store(thing("t-booked", "Dentist", Schedule::interval(months(6)), Mode::appointment, 14),
          {booked});
    for (const char* id : {"t-paused", "t-booked"}) {
        SCOPED_TRACE(id);
        const Form f = editing(id);
        EXPECT_FALSE(f->previewSentence(f->draft()));
    }
}

TEST_F(ThingFormStateTest, OpensAnExistingThingAsStored) {
    // A ready-made seasonal thing: its date step tells the season.
    Tracker roses = thing("t-garden", "Prune the roses",
                          Schedule::seasonal(MonthDay::make(2, 1), MonthDay::make(3, 31)));
    // The entry id ties the stored thing to a ready-made one, and with it the date question
    // becomes the season instead of a day to pick.
    roses.entryId = "roses";
    store(roses);
    const Form seasonal = editing("t-garden");
    // A seasonal schedule holds no interval the form could show, so recurs opens as false and the
    // rhythm falls back to the preset.
    EXPECT_FALSE(seasonal->answers().recurs);
    EXPECT_EQ(seasonal->answers().rhythm.usual, rules.rhythm.preset);
    EXPECT_EQ(seasonal->dateQuestion().kind, DateQuestion::Kind::season);

    // The valid-until day is the anchor the schedule counts from, not the first one.
    store(thing("t-passport", "Passport",
                Schedule::anchor("passport", DateDuration::make(0, 3, 0, 0, true), false)),
          {}, {{"due", day("2025-06-01")}, {"passport", day("2027-05-01")}});
    // Two days are stored and the one named due comes first, so the form has to look up the day by
    // the schedule's anchor name, passport.
    EXPECT_EQ(editing("t-passport")->answers().validUntil, day("2027-05-01"));

    // A thing the model no longer lists opens from the origin's copy.
    const Tracker gone = thing("t-gone", "Gone", Schedule::interval(months(1)));
    // This thing is never stored, so there is no history to read: before opens on today itself,
    // lastOn on today moved by the configured offset, and lastDone stays empty.
    const Form f = form(ThingFormState::Origin::edit(gone));
    EXPECT_EQ(f->answers().before, day("2025-03-14"));
    EXPECT_EQ(f->answers().lastOn, day("2025-03-14").adding(rules.dates.lastOn));
    EXPECT_FALSE(f->lastDone());
}

// Zero is a real answer here and must not be read as a missing one. If it opened as a preset, the
// untouched form would look changed and saveEdits would write.
TEST_F(ThingFormStateTest, AStoredWaitOfZeroOpensAsZeroAndSavesNothing) {
    store(thing("t-vet", "Vet", Schedule::interval(months(6)), Mode::appointment, 0));
    const Form f = editing("t-vet");
    EXPECT_EQ(f->answers().waitDays, 0);
    // Comparing revisions catches a write of any kind, including one that leaves this thing
    // looking the same.
    const auto revision = model->stateRevision();
    f->saveEdits();
    EXPECT_EQ(model->stateRevision(), revision);
    EXPECT_FALSE(model->toast());
    // The shipped choices offer no waiting; one they lack joins them in order.
    EXPECT_EQ(f->waitChoices(), rules.waitDays.choices);
    // The size check below holds only while 45 is not among the shipped choices. Together with the
    // order check it shows the value is inserted once and not appended.
    f->edit([](FormAnswers& a) { a.waitDays = 45; });
    const std::vector<std::int64_t> with45 = f->waitChoices();
    EXPECT_TRUE(std::is_sorted(with45.begin(), with45.end()));
    EXPECT_EQ(with45.size(), rules.waitDays.choices.size() + 1);
}

// A proposed interval that is no ready choice becomes a free one: 1 year and 6 months turns into 1
// year, 14 days stay 14 days and are not turned into 2 weeks, and an empty duration becomes 1 day.
// Six months is a ready choice, so it stays in usual.
TEST_F(ThingFormStateTest, ASetRhythmKeepsOnlyTheLargestUnit) {
    const struct {
        DateDuration proposed;
        // Empty means the free interval is chosen, so every and unit carry the rhythm.
        std::optional<DateDuration> usual;
        std::int64_t every;
        FormUnit unit;
    } cases[] = {
        {DateDuration::make(1, 6, 0, 0), std::nullopt, 1, FormUnit::years},
        {DateDuration::make(0, 0, 0, 14), std::nullopt, 14, FormUnit::days},
        {DateDuration::make(0, 0, 0, 0), std::nullopt, 1, FormUnit::days},
        {months(6), months(6), 1, FormUnit::years},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed.description());
        ProposedAnswers proposed;
        proposed.every = c.proposed;
        const Form f =
            form(ThingFormState::Origin::newThing(std::nullopt, "", std::nullopt, std::nullopt),
                 proposed);
        EXPECT_EQ(f->answers().rhythm.usual, c.usual);
        EXPECT_EQ(f->answers().every, c.every);
        EXPECT_EQ(f->answers().unit, c.unit);
    }
}

// A proposed future day or span does not touch the date answers, which keep their presets. A
// proposed last time sets both the way and the day.
TEST_F(ThingFormStateTest, WritesOnlyLastTimesOfAProposedDate) {
    const auto opened = [&](DateAnswer date) {
        ProposedAnswers proposed;
        proposed.date = date;
        return form(ThingFormState::Origin::newThing(std::nullopt, "", std::nullopt, std::nullopt),
                    proposed);
    };
    for (const DateAnswer& date : {DateAnswer::within(weeks(2)),
                                   DateAnswer::before(day("2025-05-01")), DateAnswer::asap()}) {
        const Form f = opened(date);
        // The way stays within for all three proposals, even for before and asap, which have ways
        // of their own.
        EXPECT_EQ(f->answers().way, FormWay::within);
        EXPECT_EQ(f->answers().within, rules.within.preset);
        EXPECT_EQ(f->answers().before, day("2025-03-14").adding(rules.dates.before));
    }
    const Form last = opened(DateAnswer::lastOn(day("2025-01-10")));
    EXPECT_EQ(last->answers().way, FormWay::lastOn);
    EXPECT_EQ(last->answers().lastOn, day("2025-01-10"));
}

// The proposed id may name a contact or a group. One the model does not know falls back to the
// user and leaves no guess to mark.
TEST_F(ThingFormStateTest, TakesAProposedPersonOnlyWhenTheUserHasThem) {
    // The contact is saved with an empty id, and the id the model gives it is what the proposal
    // must carry.
    const std::string ana = model->saveContact({"", "Ana", std::nullopt, std::nullopt, {}}, {});
    const auto opened = [&](const std::string& person, std::optional<Recipient> preset) {
        ProposedAnswers proposed;
        proposed.personId = person;
        // Unsure lists the proposed fields that should be marked as guesses.
        proposed.unsure = std::vector<std::string>{"personId"};
        return form(ThingFormState::Origin::newThing(std::nullopt, "Call", std::nullopt, preset),
                    proposed);
    };
    const Form known = opened(ana, std::nullopt);
    EXPECT_EQ(known->answers().choice, FormChoice::contact(ana));
    EXPECT_TRUE(known->personIsGuess());

    const Form unknown = opened("someone-else", std::nullopt);
    EXPECT_EQ(unknown->answers().choice, FormChoice::user());
    EXPECT_FALSE(unknown->guesses().person);

    const Form group = opened("work", std::nullopt);
    EXPECT_EQ(group->answers().choice, FormChoice::group("work"));

    // A preset recipient wins over the proposal. Ana exists and is listed as unsure, yet no guess
    // about her remains, since her id was not used.
    const Form preset = opened(ana, Recipient::group("family"));
    EXPECT_EQ(preset->answers().choice, FormChoice::group("family"));
    EXPECT_FALSE(preset->guesses().person);
}

// The pending answer works once: the first new form takes it and clears it in the session, so the
// second opens with recurs true again.
TEST_F(ThingFormStateTest, APendingComesBackAnswerServesTheFirstNewForm) {
    model->session().setPendingCustomRecurs(false);
    EXPECT_FALSE(newOwn()->answers().recurs);
    EXPECT_FALSE(model->session().pendingCustomRecurs());
    EXPECT_TRUE(newOwn()->answers().recurs);
}

// The template answers the title and the mode, so the assistant's values for them are dropped. The
// date is still asked, so the proposed last time gets through.
TEST_F(ThingFormStateTest, AssistedFromATemplateKeepsOnlyThePersonAndAnAskedDate) {
    ProposedAnswers proposed;
    proposed.title = "Teeth";
    proposed.mode = Mode::task;
    proposed.date = DateAnswer::lastAgo(months(3));
    proposed.unsure = std::vector<std::string>{"title", "mode", "date"};
    const Form f = newFrom(dentist(), std::nullopt, proposed);
    EXPECT_TRUE(f->isAssisted());
    EXPECT_EQ(f->answers().title, "Dentist check-up");
    EXPECT_EQ(f->answers().mode, Mode::appointment);
    EXPECT_EQ(f->answers().way, FormWay::lastAgo);
    // The whole set of guesses is compared, which shows that the unsure title and mode left
    // nothing behind although they were listed.
    FormGuesses onlyTheDate;
    onlyTheDate.date = DateAnswer::lastAgo(months(3));
    EXPECT_EQ(f->guesses(), onlyTheDate);
    EXPECT_TRUE(f->dateIsGuess());
}

TEST_F(ThingFormStateTest, SavesANewSuggestionUnderTheTemplatesTitle) {
    const auto before = model->state().trackers.size();
    const Form f = newFrom(dentist());
    // A suggestion's title is not among its questions, so this edit must have no effect on what is
    // saved.
    f->edit([](FormAnswers& a) { a.title = "Something else"; });
    f->save();
    ASSERT_EQ(model->state().trackers.size(), before + 1);
    // The size check above guarantees one thing besides t-ficus, so the search finds the new one
    // and the iterator may be dereferenced.
    const auto added = std::find_if(model->state().trackers.begin(), model->state().trackers.end(),
                                    [](const auto& item) { return item.first != "t-ficus"; });
    EXPECT_EQ(added->second.value.title, "Dentist check-up");
    EXPECT_EQ(added->second.value.entryId, "dentist");
    // The new id starts with the entry id and a dash, which keeps it readable and tied to its
    // template.
    EXPECT_EQ(added->first.rfind("dentist-", 0), 0u);
}

// A thing added on a full disk: the toast says it was added, and that the book lacks it
// once the book's worker tells, whether or not the disk was known to be full before.
TEST_F(ThingFormStateTest, ANewThingSavedOnAFullDiskSaysItWasAddedButNotSaved) {
    BookDatabase& book = model->stateStore().database;
    const auto settle = [&] {
        // The empty job gives the book's worker its turn to finish, and processEvents then
        // delivers what it reported to this thread. Without both steps the toast could still be
        // the one from before the report.
        book.sync([](BookDatabase&) {});
        QCoreApplication::processEvents();
    };
    BookFaults::fillDisk(book);
    // The first round discovers the full disk and the second starts with that already known. Both
    // must end with the same message.
    for (const char* title : {"Flu jab", "Boiler service"}) {
        SCOPED_TRACE(title);
        const Form f = newOwn(title);
        // The long note makes each write a large one.
        f->edit([](FormAnswers& a) { a.noteText = std::string(8000, 'n'); });
        f->save();
        settle();
        ASSERT_TRUE(model->toast());
        EXPECT_EQ(model->toast()->message, "“" + std::string(title) + "” added, not saved yet.");
        EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    }
    BookFaults::freeDisk(book);
}

// The three rows tie the hint to the result: where the hint is empty the contact joins no group,
// and a preset naming a group that no longer exists counts as none.
TEST_F(ThingFormStateTest, ANewContactJoinsThePresetGroupOnlyWhenTheHintShowed) {
    const struct {
        const char* name;
        std::optional<Recipient> preset;
        std::set<std::string> groups;
    } cases[] = {
        {"for a group", Recipient::group("family"), {"family"}},
        {"for the user", std::nullopt, {}},
        {"for a group that is gone", Recipient::group("group-gone"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Form f = form(
            ThingFormState::Origin::newThing(std::nullopt, "Swimming", std::nullopt, c.preset));
        EXPECT_EQ(newContactGroupHint(*f).empty(), c.groups.empty());
        // The texts carry stray white space on purpose: the first name and place are stored
        // trimmed, and a last name of spaces alone is stored as no last name.
        f->edit([](FormAnswers& a) {
            a.choice = FormChoice::newContact();
            a.newFirstName = " Léa\t";
            a.newLastName = "   ";
            a.newLocation = " Lyon\n";
        });
        const auto contactsBefore = model->contacts().size();
        f->save();
        ASSERT_EQ(model->contacts().size(), contactsBefore + 1);
        // Held in a local so that begin and end below belong to the same container.
        const auto contacts = model->contacts();
        const Contact lea = *std::find_if(contacts.begin(), contacts.end(),
                                          [](const Contact& c) { return c.firstName == "Léa"; });
        EXPECT_EQ(lea.lastName, std::nullopt);
        EXPECT_EQ(lea.location, "Lyon");
        EXPECT_EQ(lea.id.rfind("contact-", 0), 0u);
        EXPECT_EQ(model->groupIds(lea.id), c.groups);
        // Removed so that the next row's search finds its own contact and not the one from this
        // row.
        model->deleteContact(lea.id);
    }
}

// A changed title and a new last time are two kinds of change, one to the thing and one to its
// history. A single undo must take both back.
TEST_F(ThingFormStateTest, SavingEditsWithANewLastTimeIsOneUndoStep) {
    const Form f = editing("t-ficus");
    f->edit([](FormAnswers& a) {
        a.title = "Water the fern";
        a.lastOn = day("2025-03-10");
    });
    f->save();
    EXPECT_EQ(model->entry("t-ficus")->tracker().title, "Water the fern");
    EXPECT_EQ(model->entry("t-ficus")->cycle().lastDoneOn, day("2025-03-10"));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(model->entry("t-ficus")->tracker().title, "Water the ficus");
    EXPECT_EQ(model->entry("t-ficus")->cycle().lastDoneOn, day("2025-02-01"));
}

// The form opens with the stored last time as its answer, so saving another change must not record
// that day a second time.
TEST_F(ThingFormStateTest, SavingTheSameLastTimeRecordsNothingNew) {
    const auto history = occurrences("t-ficus");
    const Form f = editing("t-ficus");
    f->edit([](FormAnswers& a) { a.title = "Water the fern"; });
    f->save();
    EXPECT_EQ(model->entry("t-ficus")->tracker().title, "Water the fern");
    EXPECT_EQ(occurrences("t-ficus"), history);
}

TEST_F(ThingFormStateTest, SaveEditsWritesAndToastsOnlyAChange) {
    const Form f = editing("t-ficus");
    const auto revision = model->stateRevision();
    f->saveEdits();
    // An unchanged revision shows that saveEdits compares first and skips the write, not merely
    // the toast.
    EXPECT_EQ(model->stateRevision(), revision);
    EXPECT_FALSE(model->toast());

    f->edit([](FormAnswers& a) { a.category = "garden"; });
    f->saveEdits();
    EXPECT_EQ(model->entry("t-ficus")->tracker().category, "garden");
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message,
              englishTexts().phrases().sentence("edit.saved", {"Water the ficus"}));
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
}

// The note is trimmed at both ends, including the carriage return and line feed. The write comes
// before the question, so what is shared holds the latest edits.
TEST_F(ThingFormStateTest, ShareWritesTheEditsThenAsksTheShareQuestion) {
    const Form f = editing("t-ficus");
    f->edit([](FormAnswers& a) { a.noteText = "  by the window \r\n"; });
    f->share();
    EXPECT_EQ(model->entry("t-ficus")->tracker().note, "by the window");
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::share);
}

// Checked both through entry and in the raw state, so a thing merely hidden from view would fail.
TEST_F(ThingFormStateTest, DeletesTheEditedThing) {
    editing("t-ficus")->deleteThing();
    EXPECT_FALSE(model->entry("t-ficus"));
    EXPECT_FALSE(model->state().trackers.contains("t-ficus"));
}

TEST_F(ThingFormStateTest, StoppingToComeBackLeavesALastTimeWay) {
    const Form f = newOwn();
    f->edit([](FormAnswers& a) { a.way = FormWay::lastAgo; });
    // A separate edit, so that recurs changes while a last-time way is already chosen. With
    // nothing to count from a last time, the way falls back to within.
    f->edit([](FormAnswers& a) { a.recurs = false; });
    EXPECT_EQ(f->answers().way, FormWay::within);
    // Recurs goes back to true first, so that the next edit is again a real change to false. The
    // asap way needs no last time and is kept.
    f->edit([](FormAnswers& a) {
        a.recurs = true;
        a.way = FormWay::asap;
    });
    f->edit([](FormAnswers& a) { a.recurs = false; });
    EXPECT_EQ(f->answers().way, FormWay::asap);
}

// The mark follows from comparing the current answer with the guess, not from whether the field
// was touched, so returning to the guessed value brings it back.
TEST_F(ThingFormStateTest, AGuessIsMarkedWhileTheAnswerEqualsIt) {
    ProposedAnswers proposed;
    proposed.title = "Call Ana";
    proposed.personId = "family";
    proposed.unsure = std::vector<std::string>{"title", "personId"};
    const Form f = form(
        ThingFormState::Origin::newThing(std::nullopt, "", std::nullopt, std::nullopt), proposed);
    EXPECT_TRUE(f->titleIsGuess());
    f->edit([](FormAnswers& a) { a.title += "e"; });
    EXPECT_FALSE(f->titleIsGuess());
    f->edit([](FormAnswers& a) { a.title.pop_back(); });
    EXPECT_TRUE(f->titleIsGuess());

    EXPECT_TRUE(f->personIsGuess());
    f->edit([](FormAnswers& a) { a.choice = FormChoice::user(); });
    EXPECT_FALSE(f->personIsGuess());
    f->edit([](FormAnswers& a) { a.choice = FormChoice::group("family"); });
    EXPECT_TRUE(f->personIsGuess());

    // Nothing guessed about the mode: never marked, whatever it is.
    EXPECT_FALSE(f->modeIsGuess());
    // With both guessed answers changed, no mark remains and the assist title switches to its done
    // text.
    f->edit([](FormAnswers& a) {
        a.title = "Call";
        a.choice = FormChoice::user();
    });
    EXPECT_FALSE(f->hasGuesses());
    EXPECT_EQ(assistTitle(*f, false).text, englishTexts().phrases().text("add.assistDone"));
}

// An own or existing thing starts at the title. A suggestion does not ask for it, so the focus
// goes to the field of the chosen date way, and asap has no field to focus.
TEST_F(ThingFormStateTest, FocusesTheTitleOrASuggestionsDateField) {
    EXPECT_EQ(newOwn()->focusTarget(), FormField::title);
    EXPECT_EQ(editing("t-ficus")->focusTarget(), FormField::title);
    const Form f = newFrom(dentist());
    EXPECT_EQ(f->focusTarget(), FormField::within);
    f->edit([](FormAnswers& a) { a.way = FormWay::asap; });
    EXPECT_EQ(f->focusTarget(), std::nullopt);
}

} // namespace
} // namespace norvalle
