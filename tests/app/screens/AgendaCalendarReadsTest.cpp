// The agenda screen, with its week, month and year, shown and stepped over real vdir
// calendars: the window's thread never asks the store for anything the store would read
// from its folders there; what it shows of the calendars comes from the listings of the
// store's worker and from the calendars the service holds.
#include "app/agenda/AgendaView.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/services/ReadCountingStore.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDir>
#include <QToolButton>
#include <fstream>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

// A calendar folder with its title, holding one weekly event from 1 January 2025, at 10:00
// UTC on Wednesdays, for 60 weeks.
std::string weeklyCalendar(const std::filesystem::path& folder, const std::string& title,
                           const std::string& summary) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "displayname") << title << "\n";
    std::ofstream(folder / "weekly.ics")
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:weekly-"
        << title << "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250101T100000Z\r\n"
        << "DTEND:20250101T110000Z\r\nRRULE:FREQ=WEEKLY;COUNT=60\r\nSUMMARY:" << summary
        << "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    return folder.string();
}

class AgendaCalendarReads : public AgendaFixture {
protected:
    std::shared_ptr<VdirCalendarStore> vdir;
    std::shared_ptr<ReadCountingStore> counted;
    std::string family;

    void SetUp() override {
        AgendaFixture::SetUp();
        const auto home = temp / "calendars" / "home";
        family = weeklyCalendar(home / "family", "Family", "Swimming");
        weeklyCalendar(home / "work", "Work", "Standup");
        weeklyCalendar(temp / "calendars" / "club" / "matches", "Matches", "Match");
        // The family calendar is the main agenda: its events move in the grid.
        defaults.setString("agenda.main", family);
        vdir = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(home.string()),
                                 QString::fromStdString((temp / "calendars" / "club").string())},
            zone, clock);
        counted = std::make_shared<ReadCountingStore>(vdir);
        calendar = std::make_unique<CalendarService>(counted, zone);
        views.reset();
        makeModelOn(*calendar);
        // One account hidden: the agenda reads the accounts to leave its calendars out.
        model->setHiddenSources({(temp / "calendars" / "club").string()});
    }

    void TearDown() override { model.reset(); }

    std::unique_ptr<AgendaView> shownAgenda(const ViewEnvironment& env) {
        AgendaView::Factories parts;
        parts.month = [&](QWidget* parent) { return new MonthGrid(*model, env, drawing, parent); };
        parts.year = [&](QWidget* parent) { return new YearFrieze(*model, env, parent); };
        auto view =
            std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing, std::move(parts));
        view->resize(1180, 800);
        view->show();
        untilShown();
        return view;
    }

    // The store's answers taken and the screen laid out and painted.
    void untilShown() const {
        do {
            ASSERT_TRUE(settledListings(*vdir));
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        } while (vdir->listingsUnderWay() > 0);
    }

    std::vector<std::string> weekTitles(const AgendaView& view) const {
        std::vector<std::string> titles;
        const WeekGrid::Input& input = view.weekGrid()->input();
        for (CalendarDate day : input.days)
            for (const GridBlock& block : input.blocks(day).blocks)
                titles.push_back(block.title);
        return titles;
    }
};

TEST_F(AgendaCalendarReads, StepsThroughWeeksMonthsAndYearsReadNoCalendarFolderOnTheWindowsThread) {
    const ViewEnvironment env = environment();
    auto view = shownAgenda(env);
    ASSERT_THAT(weekTitles(*view), ::testing::UnorderedElementsAre("Swimming", "Standup"))
        << "the hidden account's calendar is left out";
    const auto own = model->agendaEvents(day("2025-03-12"));
    const auto swimming = std::find_if(own.begin(), own.end(),
                                       [](const AgendaEvent& e) { return e.title == "Swimming"; });
    ASSERT_NE(swimming, own.end());
    EXPECT_TRUE(model->canMoveInGrid(*swimming)) << "the main agenda's calendar is known";

    for (AgendaMode mode : {AgendaMode::week, AgendaMode::month, AgendaMode::year}) {
        SCOPED_TRACE(int(mode));
        model->session().setAgendaMode(mode);
        untilShown();
        counted->forget();
        // Forward and back, and back and forward: the period it started from again.
        for (QToolButton* button : {view->nextButton(), view->previousButton(),
                                    view->previousButton(), view->nextButton()}) {
            button->click();
            untilShown();
        }
        EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
    }
    model->session().setAgendaMode(AgendaMode::week);
    untilShown();
    EXPECT_THAT(weekTitles(*view), ::testing::UnorderedElementsAre("Swimming", "Standup"));
}

} // namespace
} // namespace norvalle
