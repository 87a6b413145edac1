// The main-agenda change notice and the main agenda choice in force.
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Checks the notice the model keeps when the main agenda changes, the sentence made from it, and
// the choice in force when the stored one cannot serve. Defaults and calendars are prepared before
// makeModel(), so the model under test starts from them. The choice is stored as text under
// "agenda.main" and comes back as a MainAgendaChoice. count() hands out a reference that goes on
// rising with the signal, so a test takes it once and reads it after each step.
class AgendaChangeNoticeTest : public AppModelFixture {};

TEST_F(AgendaChangeNoticeTest, AnEqualNoticeIsToldOnceAndMaskedTitlesHideTheName) {
    makeModel();
    int& told = count(&AppModel::agendaChangeNoticeChanged);
    const AgendaChangeNotice notice{BookingEvents::AgendaChange::toNorvalle, "Family"};
    model->setAgendaChangeNotice(notice);
    // Equal to the notice already held, so no second signal: told stays at 1 here and reaches 2
    // when the notice is cleared.
    model->setAgendaChangeNotice(notice);
    EXPECT_EQ(told, 1);
    model->setAgendaChangeNotice(std::nullopt);
    EXPECT_EQ(told, 2);

    // The text is built from the arguments alone, so it can be asked for although the notice was
    // just cleared.
    EXPECT_EQ(model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, "Work Inc."),
              "Appointments are now written to the calendar Work Inc.");
    defaults.setBoolean("maskAgenda", true);
    makeModel();
    EXPECT_EQ(model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, "Family"),
              "Appointments are now written to the calendar Hidden calendar.");
}

TEST_F(AgendaChangeNoticeTest, AScreenCaptureHidesTheNameAsTheMaskSettingDoes) {
    makeModel();
    // Asks the model afresh at each call, so the same model must show the mask going on and off
    // without being rebuilt.
    const auto text = [&] {
        return model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, "Family");
    };
    EXPECT_EQ(text(), "Appointments are now written to the calendar Family.");
    model->setMaskedForCapture(true);
    EXPECT_EQ(text(), "Appointments are now written to the calendar Hidden calendar.");
    model->setMaskedForCapture(false);
    EXPECT_EQ(text(), "Appointments are now written to the calendar Family.");
}

TEST_F(AgendaChangeNoticeTest, AChosenCalendarThatCannotServeShowsAsTheSystemDefault) {
    addCalendars();
    struct Case {
        const char* name;
        const char* choice;
        bool failReads;
        MainAgendaChoice::Kind shown;
    } cases[] = {
        {"a writable calendar", "cal-family", false, MainAgendaChoice::Kind::calendar},
        {"a read-only calendar", "cal-holidays", false, MainAgendaChoice::Kind::systemDefault},
        {"calendars that cannot be read", "cal-family", true,
         MainAgendaChoice::Kind::systemDefault},
        {"the own agenda", "norvalle", false, MainAgendaChoice::Kind::norvalle},
    };
    // Each round sets the choice and failReads again; otherwise the own agenda would inherit the
    // failing reads of the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setString("agenda.main", c.choice);
        calendars->failReads = c.failReads;
        makeModel();
        EXPECT_EQ(model->effectiveMainAgendaChoice().kind, c.shown);
    }
}

TEST_F(AgendaChangeNoticeTest, PickingAnotherMainAgendaSaysWhereTheComingBookingsStay) {
    addCalendars();
    defaults.setString("agenda.main", "norvalle");
    makeModel();
    const Schedule monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        state.trackers.insert_or_assign(
            "t-dentist", Stamped<Tracker>(ActionFixture::thing("t-dentist", "Dentist", monthly,
                                                               Mode::appointment),
                                          stamp, device));
    });
    // Counted from before the first switch, so the 0 below covers it.
    int& told = count(&AppModel::agendaChangeNoticeChanged);

    // Nothing booked yet: no notice.
    model->setMainAgenda(MainAgendaChoice::calendar("cal-family"));
    EXPECT_EQ(defaults.string("agenda.main"), "cal-family");
    EXPECT_EQ(model->agendaChangeNotice(), std::nullopt);
    EXPECT_EQ(told, 0);

    // Back to the own agenda before booking, so that the booking is made there and the next switch
    // leaves it behind.
    model->setMainAgenda(MainAgendaChoice::norvalle());
    ASSERT_TRUE(
        model->applyAction(Action::book(CalendarDate::parse("2025-03-20"), "10:00"), "t-dentist"));
    model->setMainAgenda(MainAgendaChoice::calendar("cal-family"));
    ASSERT_TRUE(model->agendaChangeNotice());
    EXPECT_EQ(model->agendaChangeNotice()->change, BookingEvents::AgendaChange::toSystem);
    // The notice carries the calendar's title, not the id "cal-family" that the defaults store.
    EXPECT_EQ(model->agendaChangeNotice()->calendar, "Family");
    // One signal over all three switches: going back to the own agenda raised none.
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace norvalle
