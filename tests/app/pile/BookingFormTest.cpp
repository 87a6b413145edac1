/*
 * Books appointments through the form and reads back what the model stored. A test opens the
 * booking question, fills in day, time and place through the form's own widgets, saves or cancels,
 * and compares the open occurrence with what was entered. Failure is provoked by removing the
 * thing underneath the form.
 */
#include "app/pile/BookingForm.hpp"

#include "app/editor/DayPicker.hpp"
#include "app/pile/Answers.hpp"
#include "tests/app/pile/DetailFixture.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class BookingFormTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        storeThings();
        store(appointment("t-dentist"));
    }
    // Dereferences without a check, so the booking question must be open.
    BookingForm& form() { return *shown<BookingForm>(); }
    // The appointment of the thing's open occurrence: day, time and place.
    struct Booked {
        std::optional<CalendarDate> day;
        std::optional<std::string> time;
        std::optional<std::string> place;
    };
    // Takes the first open occurrence that has an appointment day. With none, all three fields are
    // empty, so a booking that failed shows up as a missing day.
    Booked booked(const std::string& trackerId) const {
        for (const Occurrence& occurrence : occurrencesOf(trackerId))
            if (occurrence.isOpen() && occurrence.appointmentDate)
                return {occurrence.appointmentDate,
                        occurrence.appointmentTime ? std::optional(*occurrence.appointmentTime)
                                                   : std::nullopt,
                        occurrence.appointmentPlace ? std::optional(*occurrence.appointmentPlace)
                                                    : std::nullopt};
        return {};
    }
};

TEST_F(BookingFormTest, SavingAtOnceBooksTodayAtTheDefaultStartWithNoPlace) {
    // The override differs from the clock's day, 14 March, so the result shows which of the two
    // the form starts from.
    model->setTodayOverride(day("2025-03-18"));
    open("t-dentist", ThingQuestion::book);
    // Return in the place field saves, without going through the button.
    QTest::keyClick(form().placeField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(finished, 1);
    const Booked made = booked("t-dentist");
    EXPECT_EQ(made.day, day("2025-03-18"));
    EXPECT_EQ(made.time, "09:00");
    EXPECT_EQ(made.place, std::nullopt);
}

TEST_F(BookingFormTest, SendsTheTimeZeroPaddedAndThePlaceAsTyped) {
    const struct {
        const char* place;
        std::optional<std::string> sent;
    } cases[] = {{"", std::nullopt}, {"  ", "  "}, {"Cabinet <b>Roux</b>", "Cabinet <b>Roux</b>"}};
    // Only an empty field is sent as no place. Two spaces are kept as typed, and markup passes
    // through as ordinary text. 9:05 must be stored as "09:05", with both parts padded.
    for (const auto& c : cases) {
        // The previous round left this thing booked, so it is stored again before the form opens.
        store(appointment("t-dentist"));
        open("t-dentist", ThingQuestion::book);
        form().dayPicker()->setDate(QDate(2025, 3, 21));
        form().timePicker()->setTime(QTime(9, 5));
        form().placeField()->setText(c.place);
        form().answers()->mainButton()->click();
        settle();
        const Booked made = booked("t-dentist");
        EXPECT_EQ(made.day, day("2025-03-21")) << c.place;
        EXPECT_EQ(made.time, "09:05") << c.place;
        EXPECT_EQ(made.place, c.sent) << c.place;
    }
}

TEST_F(BookingFormTest, AFailedBookingKeepsTheFormAndEscapeClearsTheMessage) {
    open("t-dentist", ThingQuestion::book);
    form().placeField()->setText("Cabinet");
    // Gone on another device: the model refuses before the sheet follows.
    remove("t-dentist");
    // No settle() comes between the removal and this click; it would let the sheet react to the
    // removal before the form could be refused.
    form().answers()->mainButton()->click();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(form().placeField()->text(), "Cabinet");

    open("t-planned", ThingQuestion::book);
    // The message is set by hand so that its disappearance can be put down to Escape closing the
    // form.
    model->setErrorMessage("Refused");
    QTest::keyClick(form().placeField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(model->errorMessage(), std::nullopt);
}

} // namespace
} // namespace norvalle
