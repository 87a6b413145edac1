/*
 * Checks the wording of the pile's lines: targets, statuses, calls, completions, sequels and drag
 * labels. The line tests hand small hand-built values straight to PileTexts, while the tests for
 * the done view and the sequels store things first and read them back through the model. Expected
 * strings spell out their no-break spaces as escapes, since these look like plain spaces in a
 * failure message.
 */
#include "app/pile/PileTexts.hpp"

#include "app/presentation/StatusTexts.hpp"
#include "tests/app/pile/PileFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Target = CardLines::Target;
using Call = CardLines::Call;

class PileTextsTest : public PileFixture {
protected:
    const LocaleTexts& texts = englishTexts();
    // A Thursday, which the expected lines name.
    const CalendarDate march20 = day("2025-03-20");
};

// The days and counts of the lines keep on one line (no-break spaces): a line that
// wraps breaks around them.
TEST_F(PileTextsTest, TargetLines) {
    // The last field of a target is its count of days. For a "by" target, 0 and no count both read
    // as today, 1 names tomorrow, and 6 is written out in brackets; a "since" target leaves its 3
    // out of the line.
    struct Case {
        Target target;
        std::string text;
    } cases[] = {
        {{Target::Key::by, march20, 0}, "Due today"},
        {{Target::Key::by, march20, std::nullopt}, "Due today"},
        {{Target::Key::by, march20, 1}, "Due by tomorrow, Thu,\u00a0Mar\u00a020"},
        {{Target::Key::by, march20, 6}, "By Thu,\u00a0Mar\u00a020 (6\u00a0days left)"},
        {{Target::Key::since, march20, 3}, "Was due by Thu,\u00a0Mar\u00a020"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PileTexts::targetText(texts, c.target), c.text);
    }
}

// The time keeps the word before it: "at 2:00 PM", "à 14:00" go to the next line together.
TEST_F(PileTextsTest, TheStatusLineKeepsItsDayAndTimeWhole) {
    const Rule appointment =
        ActionFixture::thing("t", "Dentist", Schedule::once(), Mode::appointment).rule;
    // The table below holds its cycles by reference, so each one is a named local that outlives
    // the loop.
    Cycle late = Cycle::make("t", Status::overdue);
    late.momentEnd = march20;
    Cycle booked = Cycle::make("t", Status::booked);
    booked.appointmentDate = march20;
    booked.appointmentTime = "14:00";
    Cycle snoozed = Cycle::make("t", Status::toDo);
    snoozed.snoozed = true;
    snoozed.snoozedUntil = march20;
    const struct {
        const Cycle& cycle;
        const LocaleTexts& texts;
        std::string text;
    } cases[] = {
        {late, texts, "Late since Mar\u00a020"},
        {late, frenchTexts(), "En retard depuis le 20\u00a0mars"},
        {booked, texts, "Appointment on Thu,\u00a0Mar\u00a020 at\u00a02:00\u202fPM"},
        {booked, frenchTexts(), "Rendez-vous le jeu.\u00a020\u00a0mars à\u00a014:00"},
        {snoozed, texts, "Snoozed until Mar\u00a020"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PileTexts::statusText(c.texts, c.cycle, appointment), c.text);
        // The same words as everywhere else.
        QString plain = QString::fromStdString(c.text);
        // Only the ordinary no-break space is turned back into a space. The narrow one before PM
        // stays, so the shared statusText() must contain it too.
        plain.replace(QChar(0x00a0), QChar(' '));
        EXPECT_EQ(plain.toStdString(), statusText(c.texts, c.cycle, appointment));
    }
}

TEST_F(PileTextsTest, CallLinesAndWhy) {
    // The last number of a call is the wait in days. It is told in days up to 13 and in weeks from
    // 14, rounded to the nearest week: 17 / 7 is about 2.4 and gives 2 weeks, 18 / 7 is about 2.6
    // and gives 3. A "by" call without a date keeps the space on both sides of the gap, hence the
    // two spaces. A "now" call names the date to be met only when it has one, and otherwise uses
    // the general sentence.
    struct Case {
        Call call;
        std::string text;
        std::string why;
    } cases[] = {
        {{Call::Key::by, march20, 0, 13},
         "Call by Thu,\u00a0Mar\u00a020 (0\u00a0days left)",
         "Expect a wait of about 13\u00a0days for an appointment."},
        {{Call::Key::by, march20, 1, 14},
         "Call by tomorrow, Thu,\u00a0Mar\u00a020",
         "Expect a wait of about 2\u00a0weeks for an appointment."},
        {{Call::Key::by, std::nullopt, 3, 18},
         "Call by  (3\u00a0days left)",
         "Expect a wait of about 3\u00a0weeks for an appointment."},
        {{Call::Key::today, std::nullopt, std::nullopt, 17},
         "Call today",
         "Expect a wait of about 2\u00a0weeks for an appointment."},
        {{Call::Key::now, march20, std::nullopt, 6},
         "Call now",
         "With a wait of about 6\u00a0days, call now for an appointment before March\u00a020."},
        {{Call::Key::now, std::nullopt, std::nullopt, 6},
         "Call now",
         "Expect a wait of about 6\u00a0days for an appointment."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PileTexts::callText(texts, c.call), c.text);
        EXPECT_EQ(PileTexts::callWhyText(texts, c.call), c.why);
    }
}

TEST_F(PileTextsTest, DoneAndNextLinesOfTheDoneView) {
    storeThings();
    session().setPanelView(PanelView::done);
    const auto items = model->doneItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(PileTexts::doneLineText(texts, items[0]), "Done on Mon,\u00a0Feb\u00a010");
    // The items come newest first, so the first is the one that can tell what follows; an older
    // completion of the thing has no next line.
    const auto next = PileTexts::doneNextLine(*model, texts, items[0]);
    ASSERT_TRUE(next) << "the thing's latest completion";
    EXPECT_EQ(next->symbol, "repeat");
    EXPECT_EQ(PileTexts::doneNextLine(*model, texts, items[1]), std::nullopt) << "an older one";

    Tracker once = ActionFixture::thing("t-once", "Passport", Schedule::once());
    store(once, {ActionFixture::doneOn("o-once", "2025-03-01")});
    for (const auto& item : model->doneItems()) {
        // The new completion is found by its id, so the test does not depend on its place in the
        // list. A thing done once has words but no symbol.
        if (item.id == "o-once") {
            EXPECT_EQ(PileTexts::doneNextLine(*model, texts, item),
                      (SymbolLine{std::nullopt, "Done, once only"}));
        }
    }
}

TEST_F(PileTextsTest, SequelsByView) {
    storeThings();
    // The entry is copied, so the same value is asked about in both views and only the view
    // decides whether there is a sequel.
    const Entry done = *model->entry("t-done");
    session().setPanelView(PanelView::toPlace);
    EXPECT_EQ(PileTexts::sequel(*model, texts, done), std::nullopt);
    session().setPanelView(PanelView::estimated);
    EXPECT_EQ(PileTexts::sequel(*model, texts, done),
              (SymbolLine{"checkmark", "Done on Mon,\u00a0Feb\u00a010"}));
}

TEST_F(PileTextsTest, DragLabels) {
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::plan),
              texts.phrases().text("card.dragLabel"));
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::book),
              texts.phrases().text("card.dragLabel"));
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::reschedule),
              texts.phrases().text("card.dragLabelMove"));
}

} // namespace
} // namespace norvalle
