#include "app/screens/MonthGrid.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/screens/DayCell.hpp"
#include "app/screens/WeekRow.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/TestTexts.hpp"

#include <QImage>
#include <QPushButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

class MonthGridTest : public AgendaFixture {
protected:
    std::unique_ptr<MonthGrid> grid(const ViewEnvironment& env) {
        model->session().setAgendaMode(AgendaMode::month);
        auto made = std::make_unique<MonthGrid>(*model, env, drawing);
        made->resize(980, 640);
        made->show();
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        return made;
    }

    static GridBand band(std::string id, std::int64_t row) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = "Band " + id;
        GridBand made{std::move(tracker), AgendaBand{}};
        made.source.trackerId = std::move(id);
        made.source.row = row;
        made.source.first = 1;
        made.source.last = 3;
        return made;
    }
};

TEST_F(MonthGridTest, TheMonthShowsWholeWeeksUnderUpperCasedWeekdayNames) {
    const auto shown = grid(environment());
    EXPECT_THAT(shown->weekdayTexts(),
                ::testing::ElementsAre("MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"));
    const std::vector<WeekRow*> weeks = shown->shownWeeks();
    ASSERT_EQ(weeks.size(), 6u) << "24 February to 6 April";
    const DayCell* first = weeks.front()->cells().front();
    EXPECT_EQ(first->day().day, day("2025-02-24"));
    EXPECT_FALSE(first->day().inMonth);
    const DayCell* today = weeks[2]->cells()[4];
    EXPECT_EQ(today->day().day, day("2025-03-14"));
    EXPECT_TRUE(today->day().inMonth);
    EXPECT_TRUE(today->day().isToday);
    EXPECT_EQ(today->dayButton()->text(), "14");

    ViewEnvironment french = environment();
    french.texts = &frenchTexts();
    EXPECT_EQ(MonthGrid::weekdayText(french, day("2025-03-10")), "LUN.");
}

TEST_F(MonthGridTest, TheWeeksFollowTheFocusedMonthInPlace) {
    const auto shown = grid(environment());
    WeekRow* firstWeek = shown->shownWeeks().front();
    model->shiftPeriod(1);
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const std::vector<WeekRow*> weeks = shown->shownWeeks();
    ASSERT_EQ(weeks.size(), 5u) << "31 March to 4 May";
    EXPECT_EQ(weeks.front(), firstWeek) << "rows are kept, not remade";
    EXPECT_EQ(weeks.front()->cells().front()->day().day, day("2025-03-31"));
    EXPECT_FALSE(weeks.front()->cells().front()->day().inMonth);
}

TEST_F(MonthGridTest, BandsBeyondARowsLimitReserveTheOverflowRowInEveryCell) {
    WeekRow row(*model, environment(), drawing);
    row.resize(700, 52);
    row.show();
    std::vector<CalendarDate> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(day("2025-03-10").addingDays(i));
    row.setWeek({days, 3, day("2025-03-14"), {band("a", 0), band("b", 1)}});
    for (const DayCell* cell : row.cells())
        EXPECT_EQ(cell->day().reserved, 22);
    row.resize(700, 118);
    for (const DayCell* cell : row.cells())
        EXPECT_EQ(cell->day().reserved, 44) << "both rows fit";
    row.setWeek({days, 3, day("2025-03-14"), {}});
    EXPECT_EQ(row.cells().front()->day().reserved, 0);
}

// The month of March 2025 with things, events, bands and their overflow, light and dark, in English
// and French, at the standard and an accessibility size, in the build folder.
TEST_F(MonthGridTest, Gallery) {
    registerFonts(NORVALLE_RESOURCE_DIR);
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    Occurrence timed = ActionFixture::doneOn("o-ficus", "2025-03-11", "2025-03-11");
    timed.appointmentTime = "16:00";
    store(task("t-ficus"), {timed});
    addEvent("Standup", parisTime("2025-03-12", 9), parisTime("2025-03-12", 10));
    addEvent("Design review", parisTime("2025-03-12", 9, 30), parisTime("2025-03-12", 11));
    addEvent("<b>Lunch</b>", parisTime("2025-03-12", 12, 30), parisTime("2025-03-12", 13, 30));
    addEvent("Fair", parisTime("2025-03-19", 0), parisTime("2025-03-19", 23, 59), true);
    // Three more things done with the ficus: four bands over the same days, one more
    // than a row takes, so the overflow shows.
    int number = 0;
    for (const char* title : {"Descale the kettle", "Air the cellar", "Check the tyres"}) {
        const std::string id = "t-more-" + std::to_string(++number);
        Tracker more = task(id.c_str());
        more.title = title;
        const std::string doneId = "o-more-" + std::to_string(number);
        store(more, {ActionFixture::doneOn(doneId.c_str(), "2025-03-11", "2025-03-11")});
    }
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const std::string language : {"en", "fr"})
            for (const TextSize size : {TextSize::large, TextSize::accessibility2}) {
                ViewEnvironment env = environment(size);
                env.look->setScheme(scheme);
                if (language == "fr")
                    env.texts = &frenchTexts();
                const auto shown = grid(env);
                const std::string name = std::string("month-") +
                                         (scheme == ColorScheme::dark ? "dark-" : "light-") +
                                         language + (size == TextSize::large ? "" : "-a11y");
                EXPECT_TRUE(saveGalleryPicture(
                    galleryPicture(*shown, agendaCanvas(scheme), QWidget::DrawChildren),
                    NORVALLE_SHOT_DIR, name));
            }
}

} // namespace
} // namespace norvalle
