/*
 * Pins the exact French and English wording of toasts, drop labels, rhythm lines and card lines.
 * Most tests walk a table of inputs with both expected texts, calling the text functions once per
 * language. Non-breaking spaces are written as escapes because they look like plain ones in a
 * failure message, yet a comparison tells them apart. The functions take their locale as an
 * argument, so the cases share no changing state and can run in any order.
 */
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/CardTexts.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "tests/app/presentation/PinnedLocales.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

// The month matters as much as the day: French shortens January to "janv.", whose own full stop
// meets the end of a sentence in the toast cases.
const CalendarDate saturday = CalendarDate::parse("2025-01-04");

// In French without a time, the stop of "janv." also ends the sentence; once a time follows, as in
// "à 09:30.", a stop is added. A stop inside the quoted title does not count as the sentence's, so
// the English toast for "Call Dr. B." still ends with one.
TEST(ActionTexts, ToastsACompletionWithOneFullStop) {
    const struct {
        const char* why;
        std::string title;
        // Given as text, with or without a leading zero: "9:30" is written 09:30 in French.
        std::optional<std::string> time;
        const char* fr;
        const char* en;
    } cases[] = {
        {"plain title", "Vidange", std::nullopt,
         "«\u00a0Vidange\u00a0» fait le sam.\u00a04\u00a0janv.",
         "“Vidange” done on Sat,\u00a0Jan\u00a04."},
        {"title ending in a full stop", "Call Dr. B.", std::nullopt,
         "«\u00a0Call Dr. B.\u00a0» fait le sam.\u00a04\u00a0janv.",
         "“Call Dr. B.” done on Sat,\u00a0Jan\u00a04."},
        {"with a time", "Vidange", "9:30",
         "«\u00a0Vidange\u00a0» fait le sam.\u00a04\u00a0janv. à 09:30.",
         "“Vidange” done on Sat,\u00a0Jan\u00a04 at 9:30\u202fAM."},
        {"a place marker in the title stays", "Pay %2", std::nullopt,
         "«\u00a0Pay %2\u00a0» fait le sam.\u00a04\u00a0janv.",
         "“Pay %2” done on Sat,\u00a0Jan\u00a04."},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(doneOnToastText(french(), test.title, saturday, test.time), test.fr) << test.why;
        EXPECT_EQ(doneOnToastText(english(), test.title, saturday, test.time), test.en) << test.why;
    }
}

TEST(ActionTexts, SaysWhenADropLandsAndLabelsPanelDrops) {
    // The day and the time are kept whole on a line: their spaces do not break.
    EXPECT_EQ(dropWhenText(english(), saturday, std::nullopt), "Sat,\u00a0Jan\u00a04");
    // WallTime counts minutes from midnight: 9 × 60 + 30 = 570.
    EXPECT_EQ(dropWhenText(french(), saturday, WallTime{570}), "sam.\u00a04\u00a0janv. à 09:30");
    EXPECT_EQ(dropWhenText(english(), saturday, WallTime{570}),
              "Sat,\u00a0Jan\u00a04 at 9:30\u202fAM");
    EXPECT_EQ(panelDropLabel(french(), PanelDrop::cancelAppointment), "Annuler le rendez-vous");
    EXPECT_EQ(panelDropLabel(english(), PanelDrop::unplanMoment), "Unplan");
    EXPECT_EQ(panelDropLabel(english(), PanelDrop::notDone), "Not done after all");
}

// A missing count and a count of 1 both give the form without a number, "Every month" and not
// "Every 1 months". The keys renew, dueOn and missing share one wording, and the 4 given with
// dueOn does not show.
TEST(RhythmTexts, NamesTheRhythmWithTheSingularForOne) {
    using Key = RhythmLine::Key;
    const struct {
        Key key;
        std::optional<std::int64_t> count;
        const char* fr;
        const char* en;
    } cases[] = {
        {Key::years, std::nullopt, "Tous les ans", "Every year"},
        {Key::years, 2, "Tous les 2 ans", "Every 2 years"},
        {Key::months, 1, "Tous les mois", "Every month"},
        {Key::weeks, 3, "Toutes les 3 semaines", "Every 3 weeks"},
        {Key::days, 10, "Tous les 10 jours", "Every 10 days"},
        {Key::once, std::nullopt, "Une seule fois", "Once only"},
        {Key::renew, std::nullopt, "À renouveler", "To renew"},
        {Key::dueOn, 4, "À renouveler", "To renew"},
        {Key::missing, std::nullopt, "À renouveler", "To renew"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(rhythmText(french(), test.key, test.count), test.fr);
        EXPECT_EQ(rhythmText(english(), test.key, test.count), test.en);
    }
}

TEST(RhythmTexts, DrawsTheRepeatSymbolOnlyForSchedulesThatRepeat) {
    // Fourteen days are told as weeks, 14 / 7 = 2, although the duration was given in days.
    const Schedule everyTwoWeeks = Schedule::interval(DateDuration::parse("P14D"));
    EXPECT_EQ(rhythmLineText(english(), everyTwoWeeks, std::nullopt),
              (RhythmLineText{"repeat", " Every 2 weeks"}));
    // The text after the symbol starts with a space that parts the two. The middle dot appears
    // when a rhythm and a name are both present; the name alone, below, has neither dot nor
    // leading space.
    EXPECT_EQ(rhythmLineText(english(), everyTwoWeeks, "Dr. B"),
              (RhythmLineText{"repeat", " Every 2 weeks \u00b7 Dr. B"}));
    // With neither a rhythm nor a name there is no line at all, which differs from a line with
    // empty text.
    EXPECT_EQ(rhythmLineText(english(), Schedule::once(), std::nullopt), std::nullopt);
    EXPECT_EQ(rhythmLineText(english(), Schedule::once(), "Dr. B"),
              (RhythmLineText{std::nullopt, "Dr. B"}));
    const DateDuration year = DateDuration::parse("P1Y");
    // The last argument decides here: the same yearly anchor gives a line with the symbol when it
    // is true and no line when it is false.
    EXPECT_EQ(rhythmLineText(french(), Schedule::anchor("passport", year, true), std::nullopt),
              (RhythmLineText{"repeat", " À renouveler"}));
    EXPECT_EQ(rhythmLineText(french(), Schedule::anchor("passport", year, false), std::nullopt),
              std::nullopt);
}

// The flag beside the date says whether the day is shown. Without the day the year takes its
// place, so 2025-01-04 becomes "Jan 2025" instead of "Jan 4".
TEST(RhythmTexts, TellsTheComingBackMonthWithoutTheDay) {
    EXPECT_EQ(comingBackText(french(), {saturday, true}), "4 janv.");
    EXPECT_EQ(comingBackText(english(), {saturday, true}), "Jan 4");
    EXPECT_EQ(comingBackText(french(), {saturday, false}), "janv. 2025");
    EXPECT_EQ(comingBackText(english(), {saturday, false}), "Jan 2025");
}

// A "by" line without a date keeps its opening words and their trailing space. The today and now
// lines need no date.
TEST(CardTexts, WritesTheFoldedLine) {
    using Key = CardLines::Folded::Key;
    const struct {
        CardLines::Folded folded;
        const char* fr;
        const char* en;
    } cases[] = {
        {{Key::callBy, saturday}, "Appeler avant le 4 janv.", "Call by Jan 4"},
        {{Key::callBy, std::nullopt}, "Appeler avant le ", "Call by "},
        {{Key::callToday, std::nullopt}, "Appeler aujourd'hui", "Call today"},
        {{Key::callNow, std::nullopt}, "Appeler maintenant", "Call now"},
        {{Key::doBy, saturday}, "À faire avant le 4 janv.", "Do by Jan 4"},
        {{Key::doToday, std::nullopt}, "À faire aujourd'hui", "Do today"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(foldedLineText(french(), test.folded), test.fr);
        EXPECT_EQ(foldedLineText(english(), test.folded), test.en);
    }
}

// Weeks are rounded to the nearest: 17 / 7 is about 2.4 and gives 2, while 18 / 7 is about 2.6 and
// gives 3. Rounding starts at 14 days, so 13 is still told in days. Zero is singular in French, "0
// jour", but plural in English, "0 days".
TEST(CardTexts, WritesWaitingTimesInDaysBelowTwoWeeksThenInRoundedWeeks) {
    const struct {
        std::int64_t days;
        const char* fr;
        const char* en;
    } cases[] = {
        {0, "0\u00a0jour", "0 days"},          {1, "1\u00a0jour", "1 day"},
        {13, "13\u00a0jours", "13 days"},      {14, "2\u00a0semaines", "2 weeks"},
        {17, "2\u00a0semaines", "2 weeks"},    {18, "3\u00a0semaines", "3 weeks"},
        {20, "3\u00a0semaines", "3 weeks"},    {100, "14\u00a0semaines", "14 weeks"},
        {400, "57\u00a0semaines", "57 weeks"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(waitTimeText(french(), test.days), test.fr) << test.days;
        EXPECT_EQ(waitTimeText(english(), test.days), test.en) << test.days;
    }
}

} // namespace
} // namespace norvalle::testing
