// The calendar writes a quit leaves for the next start: the copies the calendars refused
// are named with their event and calendar, and written once a quit the user called off
// lets the passes run again.
#include "app/model/calendar/CalendarCopies.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class WaitingCalendarWritesTest : public CalendarMirrorFixture {
protected:
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        appointmentThing("t-dentist", "Dentist");
    }

    void setFamilyWritable(bool writable) const {
        std::filesystem::permissions(family, writable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    }
    void waitForTheRetry() {
        clock.advance(CalendarCopies::retryDelay);
        settle();
    }
};

TEST_F(WaitingCalendarWritesTest, RefusedCopiesAreNamedAndWrittenOnceTheQuitIsCalledOff) {
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-20"), "10:00"), "t-dentist"));
    settle();
    EXPECT_TRUE(model->waitingCalendarWrites().empty()) << "written within the pass";

    setFamilyWritable(false);
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-21"), "11:00"), "t-dentist"));
    settle();
    const WaitingCalendarWrites waiting = model->waitingCalendarWrites();
    // The new booking's copy, and the removal of the cancelled one's.
    ASSERT_EQ(waiting.writes.size(), 2u);
    EXPECT_EQ(waiting.writes[0], (WaitingCalendarWrite{"Dentist", family, "Family"}));
    EXPECT_EQ(waiting.writes[1],
              (WaitingCalendarWrite{"", family, "Family", WaitingCalendarWrite::Kind::removal}));
    ASSERT_TRUE(waiting.fault);
    EXPECT_EQ(waiting.fault, model->calendarWriteFault());
    EXPECT_EQ(waiting.faultCalendarName, "Family");

    // A quit lets no pass start: the retry finds the calendar writable and writes nothing.
    EXPECT_FALSE(model->settleCalendarPassesAtQuit([] {}));
    setFamilyWritable(true);
    waitForTheRetry();
    EXPECT_EQ(model->waitingCalendarWrites().writes.size(), 2u);

    // The user stays after all.
    model->resumeCalendarPasses();
    settle();
    EXPECT_TRUE(model->waitingCalendarWrites().empty());
    EXPECT_FALSE(model->calendarWriteFault());
}

} // namespace
} // namespace norvalle
