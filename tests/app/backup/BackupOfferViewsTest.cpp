// The backup offer card and the returning user's block over the model: when they show,
// what the card's decline reads, and what their buttons open.
#include "app/backup/BackupOfferCard.hpp"
#include "app/backup/ReturningUserBlock.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/CutTexts.hpp"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Each test makes its model first, then fills it, then shows one view. The view is a child of host
// and lives no longer than it.
class BackupOfferViews : public AppModelFixture {
public:
    std::unique_ptr<Symbols> symbols;
    std::unique_ptr<QWidget> host;

    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
        // The card needs two active things, and its declines wait 7 days, then 30. A third decline
        // finds no wait left and is final. Tests that want other settings replace this before
        // makeModel.
        backupOffer = {2, {7, 30}};
    }

    // Takes the view down while the model and symbols it was built on still exist.
    void TearDown() override { host.reset(); }

    ViewEnvironment environment() const {
        return {&englishTexts(), nullptr, symbols.get(), std::make_shared<Look>()};
    }

    // The returned reference is good until host is reset or show is called again, since either
    // deletes the view. The view is built before host is shown, so it has already decided whether
    // it is hidden when host appears.
    template <class View> View& show() {
        host = std::make_unique<QWidget>();
        auto* view = new View(*model, environment(), host.get());
        host->show();
        return *view;
    }

    // Ids start again at t-0 on every call, so a second call replaces things instead of adding to
    // them: putThings(2) then putThings(1) still leaves two.
    void putThings(int count) {
        for (int index = 0; index < count; ++index) {
            const std::string id = "t-" + std::to_string(index);
            model->commit([&](GlobalState& state, const std::string& stamp,
                              const std::string& device) {
                const Tracker thing =
                    ActionFixture::thing(id.c_str(), "Water the plants", Schedule::once());
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            });
        }
    }

    void onDay(const char* day) { model->setTodayOverride(CalendarDate::parse(day)); }
};

// From 1 March, the first decline hides the card for 7 days, to 8 March; the second, made that
// day, for 30 days, to 7 April. Each date is tested with the day before it. No events are
// processed between a step and its check, so the card must change within the call.
TEST_F(BackupOfferViews, EachDeclineHidesTheCardForItsWaitUntilTheLastEndsIt) {
    makeModel();
    putThings(2);
    onDay("2025-03-01");
    BackupOfferCard& card = show<BackupOfferCard>();
    ASSERT_TRUE(card.isVisible());
    EXPECT_EQ(card.declineButton()->text(), "Later");

    card.declineButton()->click();
    EXPECT_FALSE(card.isVisible());
    onDay("2025-03-07");
    EXPECT_FALSE(card.isVisible());
    onDay("2025-03-08");
    ASSERT_TRUE(card.isVisible());
    card.declineButton()->click();
    onDay("2025-04-06");
    EXPECT_FALSE(card.isVisible());
    onDay("2025-04-07");
    ASSERT_TRUE(card.isVisible());
    // No wait is left after the two already used, so the button now says that this decline is the
    // last.
    EXPECT_EQ(card.declineButton()->text(), "Don't ask again");
    card.declineButton()->click();
    onDay("2026-01-01");
    EXPECT_FALSE(card.isVisible());
    EXPECT_FALSE(model->session().isSettingsRequested()) << "a decline opens nothing";
}

TEST_F(BackupOfferViews, TheSettingsAndTheDriverDecideWhetherTheCardShows) {
    struct Case {
        const char* reason;
        BackupOfferSettings settings;
        std::function<void(FakeSyncDriver&)> driver;
        bool shown;
        const char* decline;
    };
    const Case cases[] = {
        {"no threshold: never", {std::nullopt, {7}}, {}, false, ""},
        {"too few active things", {3, {7}}, {}, false, ""},
        {"signed in", {2, {7}}, [](FakeSyncDriver& d) { d.setPhase(SyncPhase::on); }, false, ""},
        {"stopped",
         {2, {7}},
         [](FakeSyncDriver& d) { d.setStop(SyncStop::deviceRemoved); },
         false,
         ""},
    };
    for (const Case& c : cases) {
        backupOffer = c.settings;
        makeModel();
        putThings(2);
        // An empty std::function throws when called, and the cases that leave the driver alone
        // have one.
        if (c.driver)
            c.driver(*syncChanges.driver);
        BackupOfferCard& card = show<BackupOfferCard>();
        EXPECT_EQ(card.isVisible(), c.shown) << c.reason;
        if (c.shown) {
            EXPECT_EQ(card.declineButton()->text(), c.decline) << c.reason;
            card.declineButton()->click();
            EXPECT_TRUE(model->isBackupOfferAnswered()) << c.reason;
        }
        // The card goes before the model it refers to. The new log keeps a phase or stop set in
        // this case from reaching the next one.
        host.reset();
        model.reset();
        syncChanges = SyncDriverLog();
    }
}

TEST_F(BackupOfferViews, ANarrowCardBreaksTheAcceptButtonsTextOverLinesAndDrawsItWhole) {
    makeModel();
    putThings(2);
    onDay("2025-03-01");
    host = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(host.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new BackupOfferCard(*model, environment(), host.get());
    column->addWidget(card);
    column->addStretch();
    QPushButton* accept = card->acceptButton();
    // The card's margins and the button's one line, less a little: too narrow for one line.
    host->setFixedSize(accept->sizeHint().width() + 24 - 20, 800);
    host->show();
    // The layout and the painting wait for events, so geometry and drawn lines mean nothing before
    // this.
    QApplication::processEvents();

    const TextWalk walk = walkTexts(*host);
    for (const std::string& cut : walk.cuts)
        ADD_FAILURE() << cut;
    EXPECT_LE(accept->geometry().right(), card->contentsRect().right());
    QStringList lines;
    for (const DrawnText& drawn : drawnTexts(*accept))
        lines.push_back(drawn.text);
    // At least two lines must be drawn, and joined with blanks they must give the full text, which
    // shows that the break falls between words and drops none.
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(' '), "Turn on backup");
    // A screen reader gets the text unbroken, whatever the drawn lines are.
    EXPECT_EQ(accept->accessibleName(), "Turn on backup");
}

TEST_F(BackupOfferViews, AcceptingOpensTheTabAndTheWizardAndTheCardStaysGone) {
    makeModel();
    putThings(2);
    BackupOfferCard& card = show<BackupOfferCard>();
    ASSERT_TRUE(card.isVisible());
    card.acceptButton()->click();
    EXPECT_TRUE(model->session().isSettingsRequested());
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_TRUE(model->session().isBackupWizardPresented());
    EXPECT_FALSE(card.isVisible());

    // Clearing the flag stands for the user cancelling the wizard. Accepting has already answered
    // the offer for good, so neither this nor a later day may show the card again.
    model->session().setIsBackupWizardPresented(false);
    onDay("2026-01-01");
    EXPECT_FALSE(card.isVisible()) << "a cancelled wizard does not bring the card back";
}

TEST_F(BackupOfferViews, TheReturningBlockShowsOnAnEmptyBookAndOpensTheWizard) {
    makeModel();
    ReturningUserBlock& block = show<ReturningUserBlock>();
    ASSERT_TRUE(block.isVisible());
    EXPECT_LE(block.width(), ReturningUserBlock::maximumWidth);
    block.returningButton()->click();
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_TRUE(model->session().isBackupWizardPresented());

    // The first thing ends the empty book, and the block must hide within the commit itself, as no
    // events are processed before the check.
    putThings(1);
    EXPECT_FALSE(block.isVisible());
}

} // namespace
} // namespace norvalle
