/*
 * Checks how a date typed into a day picker is read, then taken or refused, and what the note
 * beneath tells the user. The first test calls the reading directly for three locales, while the
 * others send keys to a picker in a window and look at its day, its text and its note. Typed text
 * changes the day only on Return, and only within the bounds; the note can disappear earlier,
 * while the text is still being typed. The application has to exist before any widget, so each
 * test asks for it first.
 */
#include "app/editor/DateTyping.hpp"

#include "app/editor/DateTypingNote.hpp"
#include "app/editor/DayPicker.hpp"
#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/TestTexts.hpp"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A day picker in `localeName` shown on 20 June 2025 in a window, with its note under it
// in the locale's language.
struct TypedPicker {
    // Owns the picker and the note as child widgets, so the two pointers below are never deleted
    // by hand.
    QWidget window;
    DayPicker* picker;
    DateTypingNote* note;

    TypedPicker(const char* localeName, std::optional<CalendarDate> earliest,
                std::optional<CalendarDate> latest) {
        ViewEnvironment environment;
        // The language is the first two letters of the locale's name: "fr_FR" gives "fr".
        environment.texts = &textsIn(std::string(localeName).substr(0, 2));
        picker = new DayPicker(QLocale(localeName), &window);
        picker->show(CalendarDate::parse("2025-06-20"), earliest, latest);
        note = new DateTypingNote(*picker, picker->typing(), environment, &window);
        window.show();
        // Key presses and focus behave as for a user only in the active window, so it is activated
        // before the picker takes the focus.
        QApplication::setActiveWindow(&window);
        picker->setFocus();
    }
    // Types over the whole text, as after a click that selected it.
    void typeOver(const char* text) {
        picker->selectAll();
        QTest::keyClicks(picker, text);
    }
    // Types over the whole text and ends with Return.
    void type(const char* text) {
        typeOver(text);
        QTest::keyClick(picker, Qt::Key_Return);
    }
    // Asks whether the note would show if the window did, so the answer does not depend on the
    // window itself being on screen.
    bool noteShown() const { return note->isVisibleTo(&window); }
};

TEST(DateTypingTest, DaysAndMonthsReadWithOrWithoutTheirLeadingZeroInTheLocalesOrder) {
    testing::application();
    const char* locales[] = {"fr_FR", "en_GB", "en_US"};
    const struct {
        const char* typed;
        const char* read[3]; // per locale, as above; null: not a date
    } cases[] = {
        {"01/03/2026", {"2026-03-01", "2026-03-01", "2026-01-03"}},
        {"1/3/2026", {"2026-03-01", "2026-03-01", "2026-01-03"}},
        {"3/1/2026", {"2026-01-03", "2026-01-03", "2026-03-01"}},
        {"1/03/2026", {"2026-03-01", "2026-03-01", "2026-01-03"}},
        {"01/3/2026", {"2026-03-01", "2026-03-01", "2026-01-03"}},
        {" 5/7/2026  ", {"2026-07-05", "2026-07-05", "2026-05-07"}},
        {"31/12/2026", {"2026-12-31", "2026-12-31", nullptr}},
        {"12/31/2026", {nullptr, nullptr, "2026-12-31"}},
        {"29/2/2024", {"2024-02-29", "2024-02-29", nullptr}},
        // Days that do not exist.
        {"31/02/2026", {nullptr, nullptr, nullptr}},
        {"2/31/2026", {nullptr, nullptr, nullptr}},
        {"29/2/2025", {nullptr, nullptr, nullptr}},
        {"0/3/2026", {nullptr, nullptr, nullptr}},
        // Anything more or less than a date.
        {"1/3/2026x", {nullptr, nullptr, nullptr}},
        {"1/3/2026 10:00", {nullptr, nullptr, nullptr}},
        {"001/3/2026", {nullptr, nullptr, nullptr}},
        {"1/3", {nullptr, nullptr, nullptr}},
        {"1-3-2026", {nullptr, nullptr, nullptr}},
        {"", {nullptr, nullptr, nullptr}},
    };
    // Each text is read in each locale: "1/3/2026" is 1 March in the first two and 3 January in
    // en_US.
    for (std::size_t locale = 0; locale < std::size(locales); ++locale) {
        // Reading needs neither a window nor bounds, so a bare picker is enough.
        DayPicker picker(QLocale(locales[locale]), nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locales[locale]) + " \"" + c.typed + "\"");
            const DateTyping::Reading reading = picker.typing().read(c.typed);
            // A null entry means that the text is no date in this locale. "31/12/2026" is one in
            // fr_FR but not in en_US, where 31 would be the month.
            if (const char* day = c.read[locale]) {
                EXPECT_EQ(reading.fault, std::nullopt);
                EXPECT_EQ(fromQDate(reading.value.date()), CalendarDate::parse(day));
            } else {
                // Days that do not exist and texts of the wrong form give the same fault.
                EXPECT_EQ(reading.fault, TypedDateFault::notADate);
            }
        }
    }
}

TEST(DateTypingTest, AWholeDateTypedIsTakenWithinTheBoundsAndElseRefusedWithItsReason) {
    testing::application();
    const auto day = [](const char* text) { return CalendarDate::parse(text); };
    // A date outside the bounds is told the bound, in the locale's own format and language.
    // "11/20/2025" is well formed in en_US but lies after 20 June 2025, so the note names that
    // day.
    const struct {
        const char* locale;
        std::optional<CalendarDate> earliest, latest;
        const char* typed;
        const char* taken; // null: refused, the value kept
        const char* note;
    } cases[] = {
        {"en_US", std::nullopt, std::nullopt, "11/20/2025", "2025-11-20", ""},
        {"en_US", std::nullopt, std::nullopt, "  3/4/2024 ", "2024-03-04", ""},
        {"fr_FR", std::nullopt, std::nullopt, "20/11/2025", "2025-11-20", ""},
        {"fr_FR", std::nullopt, std::nullopt, "1/3/2026", "2026-03-01", ""},
        {"en_US", std::nullopt, day("2025-06-20"), "11/20/2025", nullptr,
         "Latest possible: 6/20/2025."},
        {"en_US", day("2025-06-01"), std::nullopt, "3/4/2024", nullptr,
         "Earliest possible: 6/1/2025."},
        {"fr_FR", std::nullopt, day("2025-06-20"), "20/11/2025", nullptr,
         "Au plus tard\u00a0: 20/06/2025."},
        // A text that is no date is told the format, not the kept value.
        {"en_US", std::nullopt, std::nullopt, "13/45/2025", nullptr,
         "Not a date. Type it as mm/dd/yyyy."},
        {"en_US", std::nullopt, std::nullopt, "tomorrow", nullptr,
         "Not a date. Type it as mm/dd/yyyy."},
        {"en_GB", std::nullopt, std::nullopt, "11/20/2025", nullptr,
         "Not a date. Type it as dd/mm/yyyy."},
        {"fr_FR", std::nullopt, std::nullopt, "31/02/2026", nullptr,
         "Ce n'est pas une date. \u00c9crivez-la sous la forme jj/mm/aaaa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
        TypedPicker field(c.locale, c.earliest, c.latest);
        field.type(c.typed);
        // On a refusal the picker keeps the day that TypedPicker started it with.
        const CalendarDate expected = day(c.taken ? c.taken : "2025-06-20");
        EXPECT_EQ(field.picker->day(), expected);
        // Taken or refused, the text is written anew in the display format, so neither stray
        // blanks nor a refused text stay in the field.
        EXPECT_EQ(field.picker->text(), field.picker->locale().toString(
                                            toQDate(expected), field.picker->displayFormat()));
        // An empty expected note means that the note must be hidden, and the next line wants its
        // text empty too.
        EXPECT_EQ(field.noteShown(), *c.note != 0);
        EXPECT_EQ(field.note->text().toStdString(), c.note);
    }
}

TEST(DateTypingTest, TheNoteGoesOnceTheTextBeingTypedReadsAsAValueTheFieldTakes) {
    testing::application();
    TypedPicker field("fr_FR", std::nullopt, CalendarDate::parse("2025-06-20"));
    field.type("31/02/2025");
    ASSERT_TRUE(field.noteShown());
    EXPECT_EQ(field.note->text(),
              "Ce n'est pas une date. \u00c9crivez-la sous la forme jj/mm/aaaa.");
    // No Return here: the note from the refusal has to stay while the new text is unfinished.
    field.typeOver("1/6/202");
    EXPECT_TRUE(field.noteShown()) << "not a date yet";
    // The text now reads as 1 June 2026, a real date but after the latest day, so being readable
    // is not enough to clear the note.
    QTest::keyClicks(field.picker, "6");
    EXPECT_TRUE(field.noteShown()) << "1/6/2026 lies after the latest day";
    // Takes the 6 off again, and the 5 then makes it 1 June 2025, which is within the bounds.
    QTest::keyClick(field.picker, Qt::Key_Backspace);
    QTest::keyClicks(field.picker, "5");
    EXPECT_FALSE(field.noteShown()) << "1/6/2025, before Return";
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-20")) << "not taken yet";
    QTest::keyClick(field.picker, Qt::Key_Return);
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-01"));
    EXPECT_FALSE(field.noteShown());
}

TEST(DateTypingTest, EscapeDropsTheTypingAndKeepsTheValue) {
    testing::application();
    TypedPicker field("en_US", std::nullopt, CalendarDate::parse("2025-06-20"));
    // Starts from a refused date, so a note is already showing when the typing is dropped.
    field.type("11/20/2025");
    ASSERT_TRUE(field.noteShown());
    // This date is valid and within the bounds, so nothing but Escape keeps it from being taken.
    field.typeOver("6/1/2025");
    QTest::keyClick(field.picker, Qt::Key_Escape);
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-20"));
    EXPECT_EQ(field.picker->text(), "6/20/2025");
    // The same text followed by Return is taken, which shows that the date itself was not the
    // obstacle.
    field.type("6/1/2025");
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-01"));
    EXPECT_FALSE(field.noteShown());
}

} // namespace
} // namespace norvalle
