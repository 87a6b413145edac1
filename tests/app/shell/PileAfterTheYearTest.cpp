// The side panel at a 1024 x 600 window, after the year and back in the week, draws as the
// panel of a window made in the week: the year offers a card other actions (a day to
// choose rather than a drag to the agenda), which stack in a column where a row does not
// fit, and none of that stays once the week shows again. Pictures of both in shell-shots/.

#include "app/pile/PileCard.hpp"
#include "app/pile/PilePanel.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

constexpr QSize smallWindow(1024, 600);

struct PileVisit {
    const char* name;
    const char* language;
    double scaling;
    // The card is opened while the year shows, rather than before.
    bool chosenInTheYear;
};

void PrintTo(const PileVisit& visit, std::ostream* out) {
    *out << visit.name;
}

class PileAfterTheYearTest : public FilledProgramFixture,
                             public ::testing::WithParamInterface<PileVisit> {
protected:
    void SetUp() override {
        language = GetParam().language;
        setUp();
        growDesktopText(GetParam().scaling, false);
    }

    void showAtSmallSize() {
        program->window().resize(smallWindow);
        settleAll();
    }

    void settleAll() { settleWindow(program->window()); }

    PilePanel& pile() const {
        auto* pile = program->window().findChild<PilePanel*>();
        EXPECT_TRUE(pile);
        return *pile;
    }

    // The panel as drawn now, its list at the top and then at the opened card, without a
    // toast or the keyboard's ring: where the list stands and what has the keyboard follow
    // the window's history.
    std::vector<QImage> drawnPile(const std::string& name) {
        model->clearToast();
        pile().clearFocus();
        settleAll();
        QScrollBar& bar = *pile().list().verticalScrollBar();
        bar.setValue(0);
        settleAll();
        const std::string prefix = "pile-after-the-year-" + std::string(GetParam().name) + "-";
        std::vector<QImage> drawn{shoot(pile(), prefix + name)};
        const PileCard* card = pile().list().focusCard();
        EXPECT_TRUE(card);
        if (card) {
            bar.setValue(card->y());
            settleAll();
            drawn.push_back(shoot(pile(), prefix + name + "-card"));
        }
        return drawn;
    }
};

TEST_P(PileAfterTheYearTest, TheWeekAgainDrawsThePileAsAWindowMadeInTheWeek) {
    showAtSmallSize();
    ASSERT_EQ(program->window().size(), smallWindow);
    if (GetParam().chosenInTheYear)
        model->session().setChosenTrackerId(std::nullopt);
    model->session().setAgendaMode(AgendaMode::year);
    settleAll();
    if (GetParam().chosenInTheYear)
        model->session().setChosenTrackerId("t-optician");
    settleAll();
    const std::vector<QImage> inTheYear = drawnPile("year");
    model->session().setAgendaMode(AgendaMode::week);
    settleAll();
    const std::vector<QImage> again = drawnPile("week-again");

    program.reset();
    makeProgram([this] { growDesktopText(GetParam().scaling, false); });
    showAtSmallSize();
    const std::vector<QImage> fresh = drawnPile("week-fresh");

    ASSERT_EQ(fresh.size(), 2u);
    ASSERT_EQ(inTheYear.size(), 2u);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(inTheYear[1], fresh[1]) << "the year offers the card other actions";
    for (std::size_t place = 0; place < fresh.size(); ++place) {
        ASSERT_EQ(again[place].size(), fresh[place].size()) << place;
        EXPECT_LE(largestDifference(again[place], fresh[place]), glyphShadingTolerance) << place;
    }
}

INSTANTIATE_TEST_SUITE_P(Visits, PileAfterTheYearTest,
                         ::testing::Values(PileVisit{"usual", "en", 1.0, false},
                                           PileVisit{"frenchChosenInTheYear", "fr", 1.0, true},
                                           PileVisit{"largest", "en", 2.0, false},
                                           PileVisit{"largestFrenchChosenInTheYear", "fr", 2.0,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace norvalle
