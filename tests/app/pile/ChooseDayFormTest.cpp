/*
 * Tests the form that gives a thing a day and hour, then its week strip alone. Choosing a day in
 * the strip lists that day's hours, where a free hour has a button and a taken one does not.
 * Clicking a free hour drops the thing there, which may first raise a question that the form
 * itself must ask. The sheet finishes only when the drop is applied or the user cancels, and the
 * tests tell these apart by the finish count, the undo state and the chosen-day flag.
 */
#include "app/pile/ChooseDayForm.hpp"

#include "app/agenda/DropConfirmations.hpp"
#include "app/pile/DayChoice.hpp"
#include "app/pile/TakenBlock.hpp"
#include "app/pile/WeekStrip.hpp"
#include "app/pile/WeekStripDay.hpp"
#include "tests/app/pile/ChooseDayFixture.hpp"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Today is Friday 14 March 2025; the week hours run from 7 to 21, slots last 60 minutes.
class ChooseDayFormTest : public ChooseDayFixture {
protected:
    void SetUp() override {
        ChooseDayFixture::SetUp();
        storeThings();
    }
    // Cells run from Monday at 0 to Sunday at 6, so 5 is Saturday 15 March. A disabled cell
    // ignores click(), so the day must be open.
    void chooseInStrip(std::size_t weekday) {
        form().weekStrip()->cells().at(weekday)->click();
        settle();
    }
    // Does not settle, so a test can look at the state right after the click. The assertion leaves
    // only this helper when it fails, not the calling test.
    void pickFirstFreeHour() {
        ASSERT_FALSE(freeHours().empty());
        row(freeHours().front())->button->click();
    }
};

TEST_F(ChooseDayFormTest, TodayStartsAtTheCurrentHourAndBlocksTakeEveryHourTheirSlotOverlaps) {
    nowAt(14, 20);
    // From 9:30 to 10:30 the event overlaps both the 9:00 and the 10:00 slot, so both lose their
    // button. Only 9:00, where it starts, draws the block; 10:00 is faded instead. The Sunday
    // event ends exactly at 10:00 and touches no part of that slot.
    addEvent("Standup", parisTime("2025-03-15", 9, 30), parisTime("2025-03-15", 10, 30));
    addEvent("Yoga", parisTime("2025-03-16", 8), parisTime("2025-03-16", 10));
    open("t-a", ThingQuestion::chooseDay);
    EXPECT_EQ(form().shownDay(), day("2025-03-14"));
    ASSERT_FALSE(form().dayHours()->rows().empty());
    EXPECT_EQ(form().dayHours()->rows().front().hour, 14) << "earlier hours are not listed";
    EXPECT_EQ(freeHours().front(), 15) << "14:00 lies before 14:20";

    chooseInStrip(5);
    EXPECT_EQ(form().shownDay(), day("2025-03-15"));
    EXPECT_EQ(form().dayHours()->rows().front().hour, 7);
    // row() returns null for an hour that is not listed, so both are checked before use.
    ASSERT_TRUE(row(9) && row(10));
    EXPECT_FALSE(row(9)->button);
    ASSERT_EQ(row(9)->blocks.size(), 1u);
    EXPECT_EQ(row(9)->blocks[0]->block().title, "Standup");
    EXPECT_FALSE(row(9)->faded);
    EXPECT_FALSE(row(10)->button) << "the event runs into 10:00's slot";
    EXPECT_TRUE(row(10)->blocks.empty()) << "drawn where it starts only";
    EXPECT_TRUE(row(10)->faded);
    EXPECT_TRUE(row(11)->button);

    chooseInStrip(6);
    EXPECT_FALSE(row(9)->button);
    EXPECT_TRUE(row(10)->button) << "an event ending at 10:00 leaves 10:00 free";
    EXPECT_EQ(row(10)->button->objectName(), "card.chooseDayAt");
    EXPECT_EQ(row(10)->button->accessibleName(),
              "Choose " + QString::fromStdString(englishTexts().dates().timeText("10:00")));
}

TEST_F(ChooseDayFormTest, HoursOfADayTheAgendaDoesNotShowAreTakenByItsEvents) {
    nowAt(8, 0);
    addEvent("Dentist", parisTime("2025-03-18", 9), parisTime("2025-03-18", 10));
    // The shown week ends on Sunday 16 March, so the agenda holds nothing for Tuesday 18 March. If
    // it did, the test would not show that the hours are read from the calendars for days outside
    // that week.
    ASSERT_FALSE(model->visibleEvents().contains(day("2025-03-18"))) << "the fixture";
    // Builds a new DayChoice on each call, so the last check also covers anything the model itself
    // might have kept from the first reading.
    const auto freeOnTuesday = [this] {
        return DayChoice(*model, *model->entry("t-a")).freeHours(day("2025-03-18"));
    };
    EXPECT_FALSE(freeOnTuesday().contains(9));
    EXPECT_TRUE(freeOnTuesday().contains(11));

    addEvent("Lunch", parisTime("2025-03-18", 11), parisTime("2025-03-18", 12));
    EXPECT_FALSE(freeOnTuesday().contains(11)) << "read again once the calendars changed";
}

TEST_F(ChooseDayFormTest, ShowsTheFirstOpenDayWithAFreeHourElseToday) {
    // The listed hours of today have all started by 21:05, so the form opens on Saturday.
    nowAt(21, 5);
    open("t-a", ThingQuestion::chooseDay);
    EXPECT_EQ(form().shownDay(), day("2025-03-15")) << "no hour of today is left";

    // A one-time thing already done can be dropped nowhere. With no open day to prefer, the form
    // falls back to today, lists no free hour and disables the whole strip.
    store(ActionFixture::thing("t-passport", "Passport", Schedule::once()),
          {ActionFixture::doneOn("o-passport", "2025-03-01")});
    ASSERT_FALSE(DayChoice(*model, *model->entry("t-passport")).dropKind()) << "the fixture";
    open("t-passport", ThingQuestion::chooseDay);
    EXPECT_EQ(form().shownDay(), day("2025-03-14"));
    EXPECT_TRUE(freeHours().empty());
    for (const WeekStripDay* cell : form().weekStrip()->cells())
        EXPECT_FALSE(cell->isEnabled()) << cell->face().day.description();
}

TEST_F(ChooseDayFormTest, ADropThatAsksIsAskedByTheFormAloneAndEndsItOnlyOnceApplied) {
    QWidget agenda;
    agenda.show();
    // A second asker on the same model, as the agenda has. It would put up its own dialog if the
    // form left the question in the session.
    DropConfirmations agendaQuestions(agenda, *model, environment());
    open("t-a", ThingQuestion::chooseDay);
    pickFirstFreeHour();
    EXPECT_TRUE(form().holdsQuestion());
    // Checked before settle(): the question has to leave the session during the click itself,
    // before the event loop gives the other asker a turn.
    EXPECT_FALSE(session().pendingPlace() || session().pendingMove() ||
                 session().pendingCompletion())
        << "taken out of the session at once";
    settle();
    ASSERT_TRUE(form().question());
    EXPECT_TRUE(form().question()->isVisible());
    EXPECT_TRUE(agenda.findChildren<QDialog*>().isEmpty()) << "the agenda does not ask";

    QTest::keyClick(form().question(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finished, 0) << "Escape answers the question, not the sheet";
    EXPECT_FALSE(form().holdsQuestion());
    // Cancelling the question changes nothing and keeps the form open, so the same hour can be
    // picked again below.
    EXPECT_FALSE(undo.canUndo());

    pickFirstFreeHour();
    settle();
    ASSERT_TRUE(form().question());
    // The first answer applies the drop. Only now does the sheet finish, the chosen-day flag go up
    // and an undo step appear.
    form().question()->answerButton(0)->click();
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(model->hasChosenDay());
    EXPECT_TRUE(undo.canUndo());
}

TEST_F(ChooseDayFormTest, ARefusedDropBeepsAndARefusedAnswerLeavesTheFormOpen) {
    open("t-a", ThingQuestion::chooseDay);
    // Gone on another device: the model refuses before the sheet follows.
    remove("t-a");
    // The form still lists hours for the removed thing because nothing has settled since. The drop
    // itself is refused, so there is a beep and no question.
    pickFirstFreeHour();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(form().holdsQuestion());

    open("t-b", ThingQuestion::chooseDay);
    pickFirstFreeHour();
    settle();
    ASSERT_TRUE(form().question());
    // Here the thing goes while the question is already up, so the answer is refused and not the
    // drop.
    remove("t-b");
    // Closing the sheet clears the error message, as the next test shows, so a message still
    // present at the end means the form was not closed.
    model->setErrorMessage("Refused");
    form().question()->answerButton(0)->click();
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(model->hasChosenDay());
    EXPECT_TRUE(model->errorMessage()) << "no close wiped it";
}

TEST_F(ChooseDayFormTest, CancelAndEscapeCloseWithoutTheTipFlag) {
    const std::function<void(ChooseDayForm&)> closings[] = {
        [](ChooseDayForm& form) { form.cancelButton()->click(); },
        [](ChooseDayForm& form) { QTest::keyClick(form.weekStrip(), Qt::Key_Escape); },
    };
    for (const auto& closing : closings) {
        // Reset so that each way of closing is counted by itself.
        finished = 0;
        open("t-a", ThingQuestion::chooseDay);
        model->setErrorMessage("Refused");
        closing(form());
        settle();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(model->hasChosenDay());
        EXPECT_FALSE(model->errorMessage());
    }
}

// Runs the strip without a sheet around it. The callback only records the day and does not bind
// it, so a test can see what the strip does on its own. The recorded day is declared before the
// strip and so outlives it.
class WeekStripTest : public ChooseDayFixture {
protected:
    std::optional<CalendarDate> chosen;
    std::unique_ptr<WeekStrip> strip;

    void SetUp() override {
        ChooseDayFixture::SetUp();
        strip = std::make_unique<WeekStrip>(
            environment(), [this](CalendarDate d) { chosen = d; }, nullptr);
    }
    // Days from today on are open, and Wednesdays carry the mark; the bound day may itself be
    // closed.
    void show(CalendarDate bound, CalendarDate today) {
        strip->setWeek(
            bound, today, [today](CalendarDate d) { return d >= today; },
            [](CalendarDate d) { return d.weekday() == 3; });
    }
};

TEST_F(WeekStripTest, ShowsTheMondayToSundayWeekOfTheBoundDay) {
    // The Sunday belongs to the week that began six days earlier, not to the one starting next
    // day. 31 December 1969 has day number -1, where a plain C++ remainder turns negative and
    // would give the wrong Monday.
    const struct {
        const char* bound;
        const char* monday;
    } cases[] = {
        {"2025-03-16", "2025-03-10"}, // a Sunday
        {"2025-03-10", "2025-03-10"},
        {"1969-12-31", "1969-12-29"}, // before 1970
    };
    for (const auto& c : cases) {
        show(day(c.bound), day(c.bound));
        EXPECT_EQ(strip->cells().front()->face().day, day(c.monday)) << c.bound;
        EXPECT_EQ(strip->cells().back()->face().day, day(c.monday).addingDays(6)) << c.bound;
    }
    QString letters;
    for (const WeekStripDay* cell : strip->cells())
        letters += cell->face().weekday;
    EXPECT_EQ(letters, "MTWTFSS");
}

TEST_F(WeekStripTest, MarksTheBoundDayAndTodayAndChoosesOnlyOpenDays) {
    // Binds Wednesday 12 March, cells[2], while today is Friday, cells[4]. The bound day lies
    // before today, so it is checked and disabled at once.
    show(day("2025-03-12"), day("2025-03-14"));
    const auto& cells = strip->cells();
    EXPECT_TRUE(cells[2]->isChecked()) << "bound, though closed";
    EXPECT_FALSE(cells[2]->isEnabled());
    EXPECT_TRUE(cells[2]->face().hasMark);
    EXPECT_TRUE(cells[4]->face().isToday);
    EXPECT_FALSE(cells[4]->isChecked());
    EXPECT_EQ(cells[4]->accessibleName(),
              QString::fromStdString(englishTexts().dates().shortText(day("2025-03-14"))));

    strip->show();
    QTest::mouseClick(cells[1], Qt::LeftButton);
    EXPECT_FALSE(chosen) << "a closed day";
    QTest::mouseClick(cells[5], Qt::LeftButton);
    EXPECT_EQ(chosen, day("2025-03-15"));
    // The strip reports the choice and leaves its own state alone; the check moves only when
    // setWeek() is called again.
    EXPECT_FALSE(cells[5]->isChecked()) << "the owner binds the day";

    // The arrows step seven days from the bound day, still 12 March, whatever was chosen since:
    // back gives 5 March and forward gives 19 March, not 12. Unlike the cells, they also report a
    // closed day.
    strip->previousButton()->click();
    EXPECT_EQ(chosen, day("2025-03-05")) << "a week back, onto a closed day";
    strip->nextButton()->click();
    EXPECT_EQ(chosen, day("2025-03-19"));
}

} // namespace
} // namespace norvalle
