/*
 * Checks the short status words of an agenda block and the label spoken for it, against things
 * each test stores itself. Storing, booking and removing change what the model holds, and the
 * words are worked out from its present state, so the order of steps in a test decides the
 * expected text. Expected phrases are looked up in the same English texts that are passed to the
 * functions under test, so rewording a phrase leaves the tests valid.
 */
#include "app/agenda/BlockStatus.hpp"

#include "app/agenda/GridBlocks.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class BlockStatusTest : public AgendaFixture {
protected:
    std::string text(const char* key) const { return englishTexts().phrases().text(key); }
    std::optional<StatusWords> appointmentWords(const char* trackerId) const {
        return appointmentStatusWords(*model, englishTexts(), trackerId);
    }
    // The slot is dereferenced unchecked, so the id must name a completion the model holds at the
    // time of the call.
    StatusWords doneWords(const char* occurrenceId) const {
        return completionStatusWords(*model, englishTexts(), *model->doneSlot(occurrenceId));
    }
};

TEST_F(BlockStatusTest, AnAppointmentSaysWhenItComesBackOrHowItWasPlacedOnce) {
    store(ActionFixture::thing("t-weekly", "Market",
                               Schedule::interval(DateDuration::make(0, 0, 1, 0))));
    store(ActionFixture::thing("t-passport", "Passport", Schedule::once(), Mode::appointment));
    store(ActionFixture::thing("t-tax", "Tax form", Schedule::once()));
    for (const char* id : {"t-weekly", "t-passport", "t-tax"})
        ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "10:00"), id)) << id;

    const std::optional<Cycle> next = model->nextCycle("t-weekly");
    ASSERT_TRUE(next);
    // The words for a repeating thing look past the booking itself: they must equal the
    // coming-back text of the cycle that nextCycle gives.
    const std::optional<StatusWords> weekly = appointmentWords("t-weekly");
    ASSERT_TRUE(weekly);
    EXPECT_TRUE(weekly->repeats);
    EXPECT_EQ(weekly->text, comingBackText(englishTexts(), *ComingBack::make(*next)));
    // Both things happen once and are booked alike; only the appointment mode turns "planned" into
    // "booked".
    EXPECT_EQ(appointmentWords("t-passport"), (StatusWords{false, text("block.booked")}));
    EXPECT_EQ(appointmentWords("t-tax"), (StatusWords{false, text("block.planned")}));
    // An id that was never stored gives no words at all, not an empty text.
    EXPECT_FALSE(appointmentWords("t-unlisted"));
}

TEST_F(BlockStatusTest, OnlyTheLatestCompletionSaysWhatComesNext) {
    // The ficus, done a month ago, is to place now; the fern, done this week, is
    // estimated to come back in a month.
    store(task("t-ficus"), {ActionFixture::doneOn("o-old", "2025-02-03", "2025-02-03"),
                            ActionFixture::doneOn("o-new", "2025-02-10", "2025-02-10")});
    store(
        ActionFixture::thing("t-fern", "Fern", Schedule::interval(DateDuration::make(0, 1, 0, 0))),
        {ActionFixture::doneOn("o-fern", "2025-03-10", "2025-03-10")});
    store(ActionFixture::thing("t-once", "Passport", Schedule::once()),
          {ActionFixture::doneOn("o-once", "2025-03-11", "2025-03-11")});
    // Both completions belong to the ficus. The one of 3 February is followed by that of 10
    // February, so it only says done and does not count as repeating.
    EXPECT_EQ(doneWords("o-old"), (StatusWords{false, text("block.done")}));
    EXPECT_EQ(doneWords("o-new"), (StatusWords{true, text("block.moment")}))
        << "neither estimated nor booked";
    // This is the latest completion too, but a thing that happens once has nothing to follow it.
    EXPECT_EQ(doneWords("o-once"), (StatusWords{false, text("block.ended")}));
    const Entry fern = *model->entry("t-fern");
    EXPECT_EQ(doneWords("o-fern"),
              (StatusWords{true, comingBackText(englishTexts(), *ComingBack::make(fern.cycle()))}));

    // Booking changes the words of a completion already made: o-new goes from the "moment" phrase
    // to the date of 8 April.
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-04-08"), "10:00"), "t-ficus"));
    EXPECT_EQ(doneWords("o-new"),
              (StatusWords{true, englishTexts().dates().shortDayMonthText(day("2025-04-08"))}))
        << "a booked next appointment gives its day and month";

    // Copied before the removal, so that words can still be asked for a completion whose thing has
    // left the model.
    const DoneSlot kept = *model->doneSlot("o-new");
    remove("t-ficus");
    EXPECT_EQ(completionStatusWords(*model, englishTexts(), kept),
              (StatusWords{false, text("block.done")}))
        << "a thing no longer listed";
}

TEST_F(BlockStatusTest, SpokenLabelsNameTitleOnceAndStatusOrTime) {
    store(ActionFixture::thing("t-passport", "Passport", Schedule::once(), Mode::appointment));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "10:00"), "t-passport"));
    const GridBlock block = gridBlocks(*model, day("2025-03-15")).at(0);
    const Entry entry = *model->entry("t-passport");
    EXPECT_EQ(appointmentSpokenLabel(*model, englishTexts(), block),
              "Passport, " + text("rhythm.once") + ", " +
                  statusText(englishTexts(), entry.cycle(), entry.tracker().rule));
    // Built by hand with no model behind it. The title's angle brackets must come through
    // unchanged, and the start of 9 * 60 + 30 = 570 minutes must be spoken as 09:30.
    GridBlock event;
    event.title = "<b>Standup</b>";
    event.start = WallTime{9 * 60 + 30};
    EXPECT_EQ(eventSpokenLabel(englishTexts(), event),
              "<b>Standup</b>, " + englishTexts().dates().timeText("09:30"));
}

} // namespace
} // namespace norvalle
