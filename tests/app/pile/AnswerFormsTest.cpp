/*
 * Drives the two forms that ask about a thing done on an earlier day: one states a presumed day
 * and lets the user deny it, the other lets the user pick the day. Each test opens a question on
 * the sheet, answers by key or button, and lets the event loop settle. It then reads three
 * results: how often the sheet finished, whether an undo step exists, and what the model now
 * holds.
 */
#include "app/editor/DayPicker.hpp"
#include "app/pile/AlreadyDoneForm.hpp"
#include "app/pile/Answers.hpp"
#include "app/pile/PresumedDoneForm.hpp"
#include "tests/app/pile/DetailFixture.hpp"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AnswerFormsTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        storeThings();
        // An appointment booked on a day gone by is presumed done on it.
        store(appointment("t-past"), {bookedFor("o-past", "2025-03-10")});
        model->clearToast();
    }
    // The key goes to whichever widget has the focus, so some widget must have it. A test that
    // presses a key straight after opening also checks where the form puts the focus.
    void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }
    // Occurrences without a completion day are left out, so an empty list means nothing was
    // recorded.
    std::vector<CalendarDate> doneDays(const std::string& trackerId) const {
        std::vector<CalendarDate> days;
        for (const Occurrence& occurrence : occurrencesOf(trackerId))
            if (occurrence.completedOn)
                days.push_back(*occurrence.completedOn);
        return days;
    }
};

TEST_F(AnswerFormsTest, ThePresumedDayIsStatedWithOneFullStop) {
    // The French month "janv." already ends in a full stop, and the sentence must not add a
    // second; the English dates have none and get one. The thing t-a yields Friday 14 March, the
    // day used as today in these tests.
    store(appointment("t-january"), {bookedFor("o-january", "2025-01-04")});
    const struct {
        const char* trackerId;
        bool french;
        const char* expected;
    } cases[] = {
        {"t-past", false, "Probably done on Mon,\u00a0Mar\u00a010."},
        {"t-january", true, "Sans doute fait le sam.\u00a04\u00a0janv."},
        {"t-a", false, "Probably done on Fri,\u00a0Mar\u00a014."},
    };
    for (const auto& c : cases) {
        const ViewEnvironment env = c.french ? frenchEnvironment() : environment();
        EXPECT_EQ(
            PresumedDoneForm::statement(*model, env, *model->entry(c.trackerId)).toStdString(),
            c.expected)
            << c.trackerId;
    }
}

TEST_F(AnswerFormsTest, PresumedDoneReturnClosesAndChangesNothingWhileNotDoneRecordsAMiss) {
    open("t-past", ThingQuestion::presumedDone);
    ASSERT_NE(shown<PresumedDoneForm>(), nullptr);
    // Return accepts the presumption as it stands, so the sheet closes without an undo step.
    press(Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(undo.canUndo());

    open("t-past", ThingQuestion::presumedDone);
    shown<PresumedDoneForm>()->answers()->otherButton()->click();
    settle();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(undo.canUndo());
    // The miss replaces the presumption, so the question has no reason to come back for that
    // cycle.
    EXPECT_FALSE(model->entry("t-past")->cycle().presumedDone);
}

TEST_F(AnswerFormsTest, ARefusedNotDoneKeepsTheFormOpenWithTheReasonAbove) {
    open("t-a", ThingQuestion::presumedDone);
    shown<PresumedDoneForm>()->answers()->otherButton()->click();
    settle();
    // A refused answer must not count as finishing, or the sheet would close over its own message.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(model->errorMessage());
    EXPECT_FALSE(sheet->errorLine()->isHidden());
}

TEST_F(AnswerFormsTest, AlreadyDoneOffersNoDayAfterTodayOrTheOverrideAndStartsOnIt) {
    // The first round has no override and uses 14 March; the second moves today to 20 March, and
    // the picker's start and limit have to follow it.
    for (std::optional<CalendarDate> override :
         {std::optional<CalendarDate>(), std::optional(day("2025-03-20"))}) {
        model->setTodayOverride(override);
        open("t-a", ThingQuestion::alreadyDone);
        const CalendarDate today = override.value_or(day("2025-03-14"));
        DayPicker& picker = *shown<AlreadyDoneForm>()->dayPicker();
        EXPECT_EQ(picker.day(), today);
        EXPECT_EQ(fromQDate(picker.maximumDate()), today);
        // Tries three days past the limit, 17 March and then 23 March; the picker must stay on the
        // limit both times.
        picker.setDate(toQDate(today).addDays(3));
        EXPECT_EQ(picker.day(), today);
    }
}

TEST_F(AnswerFormsTest, AlreadyDoneReturnRecordsTheChosenDayAndEscapeCloses) {
    open("t-a", ThingQuestion::alreadyDone);
    press(Qt::Key_Escape);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(undo.canUndo());

    open("t-a", ThingQuestion::alreadyDone);
    shown<AlreadyDoneForm>()->dayPicker()->setDate(QDate(2025, 3, 12));
    // press() sends Return to the focused widget, so the focus is put on the button that records
    // the day.
    shown<AlreadyDoneForm>()->answers()->mainButton()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(doneDays("t-a"), std::vector{day("2025-03-12")});
}

TEST_F(AnswerFormsTest, ADayPickedIsForgottenWhenTheQuestionComesBack) {
    open("t-a", ThingQuestion::alreadyDone);
    shown<AlreadyDoneForm>()->dayPicker()->setDate(QDate(2025, 3, 1));
    // Going to the other question and back must drop the picked 1 March. The form is looked up
    // again afterwards, since the earlier one may not have survived the switch.
    session().setThingQuestion(ThingQuestion::presumedDone);
    settle();
    session().setThingQuestion(ThingQuestion::alreadyDone);
    settle();
    EXPECT_EQ(shown<AlreadyDoneForm>()->dayPicker()->day(), day("2025-03-14"));
}

} // namespace
} // namespace norvalle
