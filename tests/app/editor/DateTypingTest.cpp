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

// A day picker shown on 20 June 2025 in a window, with its note under it.
struct TypedPicker {
    QWidget window;
    DayPicker* picker;
    DateTypingNote* note;

    TypedPicker(const char* language, std::optional<CalendarDate> earliest,
                std::optional<CalendarDate> latest) {
        ViewEnvironment environment;
        environment.texts = &textsIn(language);
        picker = new DayPicker(QLocale(language == std::string("fr") ? "fr_FR" : "en_US"), &window);
        picker->show(CalendarDate::parse("2025-06-20"), earliest, latest);
        note = new DateTypingNote(*picker, picker->typing(), environment, &window);
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
    }
    // Types over the whole text, as after a click that selected it, and ends with Return.
    void type(const char* text) {
        picker->selectAll();
        QTest::keyClicks(picker, text);
        QTest::keyClick(picker, Qt::Key_Return);
    }
};

TEST(DateTypingTest, AWholeDateTypedIsTakenWithinTheBoundsAndElseRefusedWithItsReason) {
    testing::application();
    const auto day = [](const char* text) { return CalendarDate::parse(text); };
    const struct {
        const char* language;
        std::optional<CalendarDate> earliest, latest;
        const char* typed;
        const char* taken; // null: refused, the value kept
        const char* note;
    } cases[] = {
        {"en", std::nullopt, std::nullopt, "11/20/2025", "2025-11-20", ""},
        {"en", std::nullopt, std::nullopt, "  3/4/2024 ", "2024-03-04", ""},
        {"fr", std::nullopt, std::nullopt, "20/11/2025", "2025-11-20", ""},
        {"en", std::nullopt, day("2025-06-20"), "11/20/2025", nullptr,
         "Latest possible: 6/20/2025."},
        {"en", day("2025-06-01"), std::nullopt, "3/4/2024", nullptr,
         "Earliest possible: 6/1/2025."},
        {"fr", std::nullopt, day("2025-06-20"), "20/11/2025", nullptr,
         "Au plus tard\u00a0: 20/06/2025."},
        {"en", std::nullopt, std::nullopt, "13/45/2025", nullptr,
         "Not a date. Type it as 6/20/2025."},
        {"en", std::nullopt, std::nullopt, "tomorrow", nullptr,
         "Not a date. Type it as 6/20/2025."},
    };
    for (const auto& c : cases) {
        TypedPicker field(c.language, c.earliest, c.latest);
        field.type(c.typed);
        const CalendarDate expected = day(c.taken ? c.taken : "2025-06-20");
        EXPECT_EQ(field.picker->day(), expected) << c.typed;
        EXPECT_EQ(field.picker->text(),
                  field.picker->locale().toString(toQDate(expected), field.picker->displayFormat()))
            << c.typed;
        EXPECT_EQ(field.note->isVisibleTo(&field.window), *c.note != 0) << c.typed;
        EXPECT_EQ(field.note->text().toStdString(), c.note) << c.typed;
    }
}

TEST(DateTypingTest, TheNoteStaysUntilAValueIsTakenAndEscapeDropsTheTyping) {
    testing::application();
    TypedPicker field("en", std::nullopt, CalendarDate::parse("2025-06-20"));
    field.type("11/20/2025");
    ASSERT_TRUE(field.note->isVisibleTo(&field.window));
    field.picker->selectAll();
    QTest::keyClicks(field.picker, "6/1/2025");
    EXPECT_TRUE(field.note->isVisibleTo(&field.window)) << "while typing";
    QTest::keyClick(field.picker, Qt::Key_Escape);
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-20"));
    EXPECT_EQ(field.picker->text(), "6/20/2025");
    field.type("6/1/2025");
    EXPECT_EQ(field.picker->day(), CalendarDate::parse("2025-06-01"));
    EXPECT_FALSE(field.note->isVisibleTo(&field.window));
}

} // namespace
} // namespace norvalle
