/*
 * Pins the exact French and English wording of status lines. Tables pair a line, made of a key
 * with an optional day and time, with the text statusLineText must return in each language, first
 * for complete lines and then for lines that lack their day. Further tests compare the opening
 * words of different lines and go through statusText, which derives the line from a cycle and its
 * rule. They share one fixed date, so the expected texts hold on whatever day the tests run.
 */
#include "app/presentation/StatusTexts.hpp"

#include "tests/app/presentation/PinnedLocales.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

using Key = StatusLine::Key;

// 4 January 2025 is a Saturday, which the expected "sam." and "Sat" rely on. Another date means
// rewriting the tables.
const CalendarDate statusSaturday = CalendarDate::parse("2025-01-04");

struct StatusCase {
    // Printed when a case fails, since the two texts alone may not tell which case it was.
    const char* why;
    StatusLine line;
    const char* fr;
    const char* en;
};

TEST(StatusTexts, WritesEveryKeyInFrenchAndEnglish) {
    // The key decides how much of the same date is written: planned and booked name the weekday,
    // snoozed, scheduledDay and overdue give day and month, and scheduled gives month and year.
    // The time follows the language: "14:00" stays so in French and becomes 2:00 PM in English,
    // with a narrow no-break space before PM. The dismissed case carries a day and must still give
    // an empty text.
    const StatusCase cases[] = {
        {"planned with a time",
         {Key::planned, statusSaturday, "09:30"},
         "Prévu le sam. 4 janv. à 09:30",
         "Planned on Sat, Jan 4 at 9:30\u202fAM"},
        {"planned",
         {Key::planned, statusSaturday, std::nullopt},
         "Prévu le sam. 4 janv.",
         "Planned on Sat, Jan 4"},
        {"snoozed",
         {Key::snoozed, statusSaturday, std::nullopt},
         "Reporté au 4 janv.",
         "Snoozed until Jan 4"},
        {"scheduled to the day",
         {Key::scheduledDay, statusSaturday, std::nullopt},
         "À faire le 4 janv.",
         "Due on Jan 4"},
        {"scheduled by month",
         {Key::scheduled, statusSaturday, std::nullopt},
         "À faire en janvier 2025",
         "Due in January 2025"},
        {"to book", {Key::toBook, std::nullopt, std::nullopt}, "Rendez-vous à prendre", "To book"},
        {"to do", {Key::toDo, std::nullopt, std::nullopt}, "À faire", "To do"},
        {"overdue: one full stop after the month",
         {Key::overdue, statusSaturday, std::nullopt},
         "En retard depuis le 4 janv.",
         "Late since Jan 4"},
        {"booked with a time",
         {Key::booked, statusSaturday, "14:00"},
         "Rendez-vous le sam. 4 janv. à 14:00",
         "Appointment on Sat, Jan 4 at 2:00\u202fPM"},
        {"booked",
         {Key::booked, statusSaturday, std::nullopt},
         "Rendez-vous le sam. 4 janv.",
         "Appointment on Sat, Jan 4"},
        {"needs input",
         {Key::needsInput, std::nullopt, std::nullopt},
         "Une précision est nécessaire",
         "Needs an answer"},
        {"ended", {Key::ended, std::nullopt, std::nullopt}, "Terminé", "Finished"},
        {"paused", {Key::paused, std::nullopt, std::nullopt}, "En pause", "Paused"},
        {"dismissed: no line, never the key",
         {Key::dismissed, statusSaturday, std::nullopt},
         "",
         ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(statusLineText(french(), test.line), test.fr) << test.why;
        EXPECT_EQ(statusLineText(english(), test.line), test.en) << test.why;
    }
}

TEST(StatusTexts, ALineWithoutItsDayNeverEndsInADanglingWord) {
    // Without a day the whole phrase changes, so no "le" or "on" is left at the end. The booked
    // case still has a time, which is dropped along with the day. Both scheduled keys and planned
    // share one fallback.
    const StatusCase cases[] = {
        {"booked without a day",
         {Key::booked, std::nullopt, "09:30"},
         "Rendez-vous pris",
         "Appointment booked"},
        {"overdue without a moment end",
         {Key::overdue, std::nullopt, std::nullopt},
         "En retard",
         "Late"},
        {"scheduled without a coming-back day",
         {Key::scheduled, std::nullopt, std::nullopt},
         "À faire plus tard",
         "Due later"},
        {"scheduled to the day without a day",
         {Key::scheduledDay, std::nullopt, std::nullopt},
         "À faire plus tard",
         "Due later"},
        {"planned without a day",
         {Key::planned, std::nullopt, std::nullopt},
         "À faire plus tard",
         "Due later"},
        {"snoozed without a day", {Key::snoozed, std::nullopt, std::nullopt}, "Reporté", "Snoozed"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(statusLineText(french(), test.line), test.fr) << test.why;
        EXPECT_EQ(statusLineText(english(), test.line), test.en) << test.why;
    }
}

// A thing only due on a day never reads as one planned for it: the words before the day
// differ, in both languages, on the card, the list and the year.
TEST(StatusTexts, ADueDayIsToldApartFromAPlan) {
    for (const LocaleTexts* texts : {&french(), &english()}) {
        const std::string day = texts->dates().shortDayMonthText(statusSaturday);
        const std::string due =
            statusLineText(*texts, {Key::scheduledDay, statusSaturday, std::nullopt});
        const std::string planned =
            statusLineText(*texts, {Key::planned, statusSaturday, std::nullopt});
        const std::string yearDue = texts->phrases().sentence("year.dueOn", {day});
        // Cuts a line at its first space: "Due on Jan 4" gives "Due" and "Planned on Sat, Jan 4"
        // gives "Planned". A line without a space is kept whole.
        const auto words = [](const std::string& line) { return line.substr(0, line.find(' ')); };
        EXPECT_NE(words(due), words(planned)) << due << " / " << planned;
        EXPECT_NE(words(yearDue), words(planned)) << yearDue << " / " << planned;
        EXPECT_EQ(words(yearDue), words(due)) << "the year says it as the card does";
    }
}

TEST(StatusTexts, ReadsTheLineFromTodaysCycle) {
    Cycle cycle = Cycle::make("tracker-1", Status::booked);
    cycle.appointmentDate = statusSaturday;
    cycle.appointmentTime = "09:30";
    Rule task;
    // In task mode a booked cycle that has a day reads as planned, not as an appointment.
    task.mode = Mode::task;
    EXPECT_EQ(statusText(english(), cycle, task), "Planned on Sat, Jan 4 at 9:30\u202fAM");
    // The time stays set. Without the day the text is the booked fallback, "Rendez-vous pris", and
    // not the "À faire plus tard" of planned, even though the rule is still a task.
    cycle.appointmentDate.reset();
    EXPECT_EQ(statusText(french(), cycle, task), "Rendez-vous pris");
}

} // namespace
} // namespace norvalle::testing
