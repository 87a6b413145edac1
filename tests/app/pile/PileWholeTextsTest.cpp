// The side panel draws every text whole at the width it has in the least window and a
// little narrower, in English and French, at the desktop's text scalings 1, 1.25, 1.5 and
// 2: the tabs, each view, a late thing's card with its badge and an appointment's card
// with its booking button. Pictures of the French panel at 1.5 and 2 go to gallery/.

#include "app/pile/CardActions.hpp"
#include "app/pile/PanelTabs.hpp"
#include "app/pile/PileCard.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/pile/PileFixture.hpp"
#include "tests/support/CutTexts.hpp"

#include <QPushButton>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle {
namespace {

struct PileLook {
    std::string language;
    double scaling;
    // The panel's width: 340 is what the least window (960 x 480) leaves it.
    int width;
};

void PrintTo(const PileLook& look, std::ostream* out) {
    *out << look.language << " at scaling " << look.scaling << ", " << look.width << " wide";
}

std::string nameOf(const ::testing::TestParamInfo<PileLook>& info) {
    return info.param.language + "Scaling" + std::to_string(int(info.param.scaling * 100)) +
           "Width" + std::to_string(info.param.width);
}

std::vector<PileLook> pileLooks() {
    std::vector<PileLook> looks;
    for (const char* language : {"en", "fr"})
        for (const double scaling : {1.0, 1.25, 1.5, 2.0})
            for (const int width : {340, 300})
                looks.push_back({language, scaling, width});
    return looks;
}

class PileWholeTextsTest : public PileFixture, public ::testing::WithParamInterface<PileLook> {
protected:
    ViewEnvironment env;
    std::unique_ptr<QWidget> window;
    PilePanel* panel = nullptr;

    void SetUp() override {
        PileFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        env = environment(textSizeForScaling(GetParam().scaling));
        env.texts = &textsIn(GetParam().language);
        // The list scrolls to the chosen card at once.
        env.look->setReducesMotion(true);
        storeThings();
        // Late since 1 December: done on 1 November, every month.
        store(ActionFixture::thing("t-late", "Service the boiler",
                                   Schedule::interval(DateDuration::make(0, 1, 0, 0))),
              {ActionFixture::doneOn("o-late", "2024-11-01")});
        // An appointment to book, whose card offers the booking button off the time grid.
        Tracker toBook = appointment("t-book");
        toBook.title = "Optician";
        store(toBook);
        model->clearToast();
        window = std::make_unique<QWidget>();
        panel = new PilePanel(*model, env, clock, {{NORVALLE_RESOURCE_DIR, {}, {}}}, window.get());
        // The least window's pile is as tall as the window less its menu bar.
        window->resize(GetParam().width, 450);
        panel->resize(window->size());
        window->show();
        settle();
    }
    void settle() {
        for (int turn = 0; turn < 4; ++turn) {
            QApplication::processEvents();
            panel->refreshNow();
        }
    }
    void expectWhole(const std::string& what) {
        settle();
        const TextWalk walk = walkTexts(*window);
        EXPECT_GE(walk.texts, 4u) << what << ": its texts are read";
        std::ostringstream lines;
        for (const std::string& cut : walk.cuts)
            lines << "\n  " << cut;
        EXPECT_TRUE(walk.cuts.empty()) << what << " draws texts cut:" << lines.str();
    }
    void picture(const std::string& name) {
        const PileLook& look = GetParam();
        if (look.language != "fr" || look.width != 340 || look.scaling < 1.5)
            return;
        settle();
        std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
        const auto file =
            std::filesystem::path(NORVALLE_GALLERY_DIR) /
            ("pile-whole-" + name + "-" + std::to_string(int(look.scaling * 100)) + ".png");
        EXPECT_TRUE(panel->grab().toImage().save(QString::fromStdString(file.string())));
    }
};

TEST_P(PileWholeTextsTest, TheTabsAndEachViewDrawTheirTextsWhole) {
    for (PanelView view :
         {PanelView::toPlace, PanelView::planned, PanelView::estimated, PanelView::done}) {
        session().setPanelView(view);
        expectWhole(std::string("the view ") + std::string(textOf(view)));
        picture(std::string(textOf(view)));
    }
    // Every tab's title lies on the tab: none is wrapped below it.
    const PanelTabs& tabs = *panel->findChild<PanelTabs*>();
    for (PanelView view :
         {PanelView::done, PanelView::toPlace, PanelView::planned, PanelView::estimated}) {
        const PanelTab& tab = tabs.tab(view);
        EXPECT_GE(tab.height(), tab.heightForWidth(tab.width())) << textOf(view);
    }
}

TEST_P(PileWholeTextsTest, ALateCardAndAnAppointmentsCardDrawTheirBadgeAndButtonsWhole) {
    session().setPanelView(PanelView::toPlace);
    session().setChosenTrackerId("t-late");
    settle();
    ASSERT_TRUE(panel->list().focusCard());
    expectWhole("the late card");
    picture("late-card");

    // Off the time grid the appointment's card offers its booking button.
    session().setAgendaMode(AgendaMode::month);
    session().setChosenTrackerId("t-book");
    settle();
    PileCard* card = panel->list().focusCard();
    ASSERT_TRUE(card);
    const CardActions* actions = nullptr;
    for (const QWidget* child : card->findChildren<QWidget*>())
        if (const auto* found = dynamic_cast<const CardActions*>(child))
            actions = found;
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->titles().contains(env.text("card.book")));
    expectWhole("the appointment's card");
    picture("book-card");
    // Each button is as wide as its symbol and text need, or as the card allows.
    for (const QPushButton* button : actions->findChildren<QPushButton*>()) {
        EXPECT_LE(button->geometry().right(), actions->width()) << button->text().toStdString();
        EXPECT_GE(button->height(), button->heightForWidth(button->width()))
            << button->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, PileWholeTextsTest, ::testing::ValuesIn(pileLooks()), nameOf);

} // namespace
} // namespace norvalle
