// A calendar that goes, or whose account folder can no longer be listed, before the
// service has listed the calendars again: the booking-event pass and the calendar-copy
// pass read the calendars as they are, so a booking whose event cannot be seen is kept.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class UnlistedCalendarChange : public CalendarMirrorFixture {
protected:
    // The root's mode binds an administrator too, on the store's worker as well: made
    // before the store starts it.
    WithoutPermissionOverride asAnyUser;
    std::string dentist;
    std::string ownEventId;

    // "Dentist" booked in the Family calendar on Tuesday 18 March at 14:30, and
    // "Barber" booked in the agenda on Thursday 20 March at 10:00, whose own event has
    // its copy in the Family calendar; both agreed with their events.
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        dentist = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
        ownEventId = agendaBookedThing("t-barber", "Barber", day("2025-03-20"), "10:00");
        settle();
        model->clearToast();
    }

    std::optional<CalendarDate> appointmentOf(const std::string& trackerId) const {
        for (const auto& [id, record] : model->state().occurrences)
            if (record.value.trackerId == trackerId && record.value.occurrence.isOpen())
                return record.value.occurrence.appointmentDate;
        return std::nullopt;
    }
};

TEST_F(UnlistedCalendarChange, ABookingWhoseCalendarCannotBeSeenIsKept) {
    const QString folder = QString::fromStdString(family);
    const QString away = QString::fromStdString((temp / "family.away").string());
    const auto bookingLink = link(dentist);
    const auto copyLink = model->agendaLinks().copyLinks().at(ownEventId);
    ASSERT_TRUE(copyLink.last);
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    } cases[] = {
        {"the calendar's folder taken away", [&] { ASSERT_TRUE(QDir().rename(folder, away)); },
         [&] { ASSERT_TRUE(QDir().rename(away, folder)); }},
        {"the account folder no longer listable",
         [&] { std::filesystem::permissions(root, std::filesystem::perms::none); },
         [&] { std::filesystem::permissions(root, std::filesystem::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No change notice is taken: the service still holds the calendar as listed.
        c.breakIt();
        ASSERT_TRUE(calendar->calendar(family).isFound());
        followBookingEvents();
        EXPECT_EQ(appointmentOf("t-dentist"), day("2025-03-18"));
        EXPECT_EQ(link(dentist), bookingLink);
        EXPECT_EQ(appointmentOf("t-barber"), day("2025-03-20"));
        ASSERT_TRUE(model->agendaLinks().copyLinks().contains(ownEventId));
        EXPECT_EQ(model->agendaLinks().copyLinks().at(ownEventId).last, copyLink.last);
        EXPECT_FALSE(model->toast());
        c.mendIt();
    }

    // Back as it was: an event deleted in a calendar that is there still cancels.
    deleteEvent(bookingLink->eventId);
    followBookingEvents();
    EXPECT_FALSE(appointmentOf("t-dentist"));
}

} // namespace
} // namespace norvalle
