// The main-agenda change notice and the main agenda choice in force.
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AgendaChangeNoticeTest : public AppModelFixture {};

TEST_F(AgendaChangeNoticeTest, AnEqualNoticeIsToldOnceAndMaskedTitlesHideTheName) {
    makeModel();
    int& told = count(&AppModel::agendaChangeNoticeChanged);
    const AgendaChangeNotice notice{BookingEvents::AgendaChange::toNorvalle, "Family"};
    model->setAgendaChangeNotice(notice);
    model->setAgendaChangeNotice(notice);
    EXPECT_EQ(told, 1);
    model->setAgendaChangeNotice(std::nullopt);
    EXPECT_EQ(told, 2);

    EXPECT_EQ(model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, "Work Inc."),
              "Appointments are now written to the calendar Work Inc.");
    defaults.setBoolean("maskAgenda", true);
    makeModel();
    EXPECT_EQ(model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, "Family"),
              "Appointments are now written to the calendar Hidden calendar.");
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setString("agenda.main", c.choice);
        calendars->failReads = c.failReads;
        makeModel();
        EXPECT_EQ(model->effectiveMainAgendaChoice().kind, c.shown);
    }
}

} // namespace
} // namespace norvalle
