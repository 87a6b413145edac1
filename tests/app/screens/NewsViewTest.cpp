/*
 * Drives the news screen and the article sheet as a reader would, with clicks, keys and a clock
 * moved by hand, and checks the outcome in the model and its session. The screen and the sheet
 * meet in the session: opening an article sets its opened id, closing clears it, and the search
 * text lives there too. Changes reach the widgets through settle(), so checks of the screen come
 * after it. The last test draws both in several looks.
 */
#include "app/screens/NewsView.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/screens/ArticleCard.hpp"
#include "app/screens/ArticleParts.hpp"
#include "app/screens/ArticleSheet.hpp"
#include "app/screens/NewsStrip.hpp"
#include "app/screens/ThingLineView.hpp"
#include "tests/app/screens/ScreenFixture.hpp"
#include "tests/support/ButtonFill.hpp"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace norvalle {
namespace {

// On 1 June 2026 a reader with a car gets, newest first: the summer skin check (the
// hero), the backup, the tyre pressure and the smoke alarm of the shipped world news.
class NewsViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the steps after it already use the model.
        ScreenFixture::SetUp();
        model->setTodayOverride(CalendarDate::parse("2026-06-01"));
        ReaderProfile profile;
        profile.attributes = {"car"};
        model->setReaderProfile(profile);
    }

    // The screen is sized, shown and settled before it is handed over, since the tests read
    // positions and column counts that exist only after layout. The default width of 900 gives two
    // columns.
    std::unique_ptr<NewsView> view(int width = 900) {
        auto screen = std::make_unique<NewsView>(*model, screenEnvironment(), NORVALLE_RESOURCE_DIR,
                                                 content.countries());
        screen->resize(width, 900);
        screen->show();
        settle();
        return screen;
    }

    // The order is that of cards(), so the hero comes first and the grid follows row by row.
    static std::vector<std::string> ids(const NewsView& screen) {
        std::vector<std::string> found;
        for (const ArticleCard* card : screen.cards())
            found.push_back(card->article().id);
        return found;
    }

    std::optional<Article> article(const std::string& id) const {
        for (const Article& each : model->content().news)
            if (each.id == id)
                return each;
        return std::nullopt;
    }

    // A yearly skin check for nobody in particular, last done two years ago: late.
    std::string trackSkinCheck() {
        // The suggestion id is what ties this thing to the article w-skin-summer, whose suggestion
        // is skin-check. The returned id is that of the new thing, for comparing with the
        // selection later.
        NewTracker thing;
        thing.suggestionId = "skin-check";
        thing.title = "Skin check";
        thing.category = "health";
        thing.rule =
            JSONValue::parse(R"({"schedule":{"type":"interval","every":"P1Y"},"mode":"task"})")
                .decoded<Rule>();
        // A yearly rule makes the next check due on 1 May 2025, thirteen months before the pinned
        // day.
        thing.lastDone = CalendarDate::parse("2024-05-01");
        return model->addThing(thing, std::nullopt, {});
    }

    // The widgets of type T under `parent`, in creation order.
    template <class T> static std::vector<T*> childrenOf(const QWidget& parent) {
        // The dynamic_cast works for any widget class, while findChildren<T>() would ask for the
        // Q_OBJECT macro in T. The search goes down through all levels, not just direct children.
        std::vector<T*> found;
        for (QWidget* child : parent.findChildren<QWidget*>())
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        return found;
    }

    // The opened id is set before the sheet is built, as it would be on opening from the screen,
    // so a test can see the sheet close by the id becoming empty. The id must belong to the
    // model's news, because the article found is used directly.
    std::unique_ptr<ArticleSheet> sheet(const std::string& id) {
        model->session().setOpenedArticleId(id);
        return std::make_unique<ArticleSheet>(*model, screenEnvironment(), NORVALLE_RESOURCE_DIR,
                                              *article(id));
    }
};

TEST_F(NewsViewTest, TheNewestIsTheLargeCardAndTheOthersFillTheGridsColumns) {
    const auto screen = view();
    ASSERT_EQ(ids(*screen), (std::vector<std::string>{"w-skin-summer", "w-backup",
                                                      "w-tyre-pressure", "w-smoke-alarm"}));
    EXPECT_TRUE(screen->cards()[0]->isHero());
    EXPECT_EQ(screen->columnCount(), 2);
    EXPECT_EQ(screen->cards()[1]->y(), screen->cards()[2]->y()) << "one row of two";
    // The fourth card no longer fits beside the third, so it starts the second row.
    EXPECT_GT(screen->cards()[3]->y(), screen->cards()[2]->y());
    // The summary is measured at the width it really got, so the limit of three lines depends on
    // the layout being done.
    EXPECT_LE(screen->cards()[2]->summary().lineCount(screen->cards()[2]->summary().width()), 3);

    // 500 points lie below the 616 that two columns need, so the second and third cards now stand
    // one under the other.
    screen->resize(500, 900);
    settle();
    EXPECT_EQ(screen->columnCount(), 1);
    EXPECT_GT(screen->cards()[2]->y(), screen->cards()[1]->y());
}

TEST_F(NewsViewTest, TheArrowsWalkTheHeroAndTheGridAndReturnOpens) {
    const auto screen = view();
    screen->setFocus();
    // With two columns the grid is backup and tyre pressure, then smoke alarm alone. The first
    // Down chooses the hero, as nothing was chosen before. Down from the right column lands on the
    // smoke alarm, the only card of a short row, and a further Down stays there. Up then follows
    // the smoke alarm's own left column to the backup, not back to the tyre pressure.
    const struct {
        Qt::Key key;
        const char* chosen;
    } steps[] = {
        {Qt::Key_Down, "w-skin-summer"},    {Qt::Key_Down, "w-backup"},
        {Qt::Key_Right, "w-tyre-pressure"}, {Qt::Key_Down, "w-smoke-alarm"},
        {Qt::Key_Down, "w-smoke-alarm"},    {Qt::Key_Up, "w-backup"},
        {Qt::Key_Up, "w-skin-summer"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(screen.get(), step.key);
        EXPECT_EQ(screen->chosen(), step.chosen) << step.chosen;
    }
    // The walk ended on the hero, so that card must also report itself as selected to assistive
    // tools.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(screen->cards()[0])->state().selected);
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_EQ(model->session().openedArticleId(), "w-skin-summer");
}

TEST_F(NewsViewTest, AClickChoosesADoubleClickOpens) {
    const auto screen = view();
    ArticleCard& card = *screen->cards()[2];
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(screen->chosen(), "w-tyre-pressure");
    // A single click moves the choice only, so the opened id seen further down can come from the
    // double click alone.
    EXPECT_FALSE(model->session().openedArticleId());
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseDClick(&card, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(model->session().openedArticleId(), "w-tyre-pressure");
    EXPECT_EQ(screen->chosen(), "w-tyre-pressure");
}

TEST_F(NewsViewTest, ReadArticlesLoseTheirMarkEmptyPiecesIgnored) {
    // The setting is one string of ids joined by commas. The piece between the two commas is empty
    // and must neither count as an article nor stop the reading of the id behind it.
    model->markNewsRead("w-smoke-alarm,,w-backup");
    const auto screen = view();
    std::vector<bool> unread;
    for (const ArticleCard* card : screen->cards())
        unread.push_back(card->showsUnread());
    // In card order: skin check unread, backup read, tyre pressure unread, smoke alarm read.
    EXPECT_EQ(unread, (std::vector<bool>{true, false, true, false}));
}

TEST_F(NewsViewTest, ASearchThatFindsNothingAndNoNewsShowDifferentTexts) {
    const auto screen = view();
    model->session().setSearch("zebra");
    settle();
    EXPECT_TRUE(screen->cards().empty());
    EXPECT_TRUE(screen->showsNoResult());
    EXPECT_FALSE(screen->showsEmpty());
    // The search is cleared before the date moves back. Otherwise the lack of cards could still be
    // put down to "zebra", and the two texts could not be told apart.
    model->session().setSearch("");
    model->setTodayOverride(CalendarDate::parse("2025-03-14"));
    settle();
    EXPECT_TRUE(screen->showsEmpty()) << "nothing published yet";
    EXPECT_FALSE(screen->showsNoResult());
}

TEST_F(NewsViewTest, ShowingAnArticleRecordsItOnceInOrder) {
    // The sheet is thrown away at once: building it is enough to record the article as read. The
    // ids are kept in the order of opening, not in the order of the news.
    sheet("w-backup");
    sheet("w-skin-summer");
    EXPECT_EQ(model->newsReadSetting(), "w-backup,w-skin-summer");
    // Counting starts after the first two sheets, so only the repeated opening can raise the
    // number. Setting the opened id in sheet() does not count either, as it belongs to the
    // session.
    int& changes = count(&AppModel::stateChanged);
    sheet("w-backup");
    EXPECT_EQ(changes, 0) << "a read article writes nothing";
}

TEST_F(NewsViewTest, TheSuggestionClosesTheSheetAndOpensTheAddSheetAfterTheWait) {
    const auto shown = sheet("w-skin-summer");
    ASSERT_TRUE(shown->suggestionButton());
    EXPECT_EQ(shown->suggestionButton()->text(), screenEnvironment().text("news.add"));
    ASSERT_TRUE(shown->sourceLink());
    EXPECT_TRUE(shown->sourceLink()->text().contains("href=\"http"));
    // The click clears the opened id at once, but the add sheet waits 350 milliseconds. The clock
    // stops at 349 to prove that the wait is not shorter, then moves the last one.
    shown->suggestionButton()->click();
    EXPECT_FALSE(model->session().openedArticleId());
    EXPECT_FALSE(model->session().isAdding()) << "not before the sheet has gone";
    clock.advance(std::chrono::milliseconds(349));
    settle();
    EXPECT_FALSE(model->session().isAdding());
    clock.advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_TRUE(model->session().isAdding());
    // The session carries the suggestion over to the add sheet, since the article sheet is closed
    // by then.
    EXPECT_EQ(model->session().pendingSuggestionId(), "skin-check");
}

TEST_F(NewsViewTest, TheSuggestionButtonIsTheProminentOneWithItsPlusUntilAThingTracksIt) {
    // The untracked pass has to come first: the thing added in the second one stays in the model.
    // Each pass builds a new sheet, so the button is made with the tracking already known.
    for (const bool tracked : {false, true}) {
        if (tracked)
            trackSkinCheck();
        const auto shown = sheet("w-skin-summer");
        shown->resize(580, 900);
        shown->show();
        settle();
        QPushButton* button = shown->suggestionButton();
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().isNull()) << "the plus symbol, tracked: " << tracked;
        EXPECT_EQ(filledWithAccent(*button, ColorScheme::light), !tracked)
            << "the accent fill of the primary buttons only while nothing tracks it";
    }
}

TEST_F(NewsViewTest, AThingTrackingTheSuggestionIsListedAndOpensAfterTheWait) {
    const std::string id = trackSkinCheck();
    const auto shown = sheet("w-skin-summer");
    ASSERT_EQ(shown->trackedRows().size(), 1u);
    ASSERT_TRUE(shown->suggestionButton());
    // Tracking does not take the suggestion away: the button stays and only its text changes, so a
    // second thing can be added.
    EXPECT_EQ(shown->suggestionButton()->text(), screenEnvironment().text("news.addAnother"));
    shown->trackedRows()[0]->click();
    EXPECT_FALSE(model->session().openedArticleId());
    // Opening a thing uses the same wait of 350 milliseconds as opening the add sheet, here passed
    // in one step.
    clock.advance(std::chrono::milliseconds(350));
    settle();
    EXPECT_EQ(model->session().selectedTrackerId(), id);
}

TEST_F(NewsViewTest, ATrackedRowIsTheThingsLineWithItsChevronUnderTheCheckedLabel) {
    const std::string id = trackSkinCheck();
    const auto shown = sheet("w-skin-summer");
    shown->resize(580, 900);
    shown->show();
    settle();
    ASSERT_EQ(shown->trackedRows().size(), 1u);
    QPushButton* row = shown->trackedRows()[0];
    const auto lines = childrenOf<ThingLineView>(*row);
    ASSERT_EQ(lines.size(), 1u);
    const ThingLineView& line = *lines[0];
    EXPECT_EQ(line.entry().tracker().id, id);
    EXPECT_TRUE(line.isStatusLate()) << "done two years ago, yearly";
    const ViewEnvironment env = screenEnvironment();
    for (const QString& part : {QStringLiteral("Skin check"), env.text("add.forMe"),
                                QString::fromStdString(env.styles->style("health").name)})
        EXPECT_TRUE(line.description().contains(part)) << line.description().toStdString();
    // The row is a button that draws its content through child widgets, so its accessible name has
    // to be set from the line's description.
    EXPECT_EQ(row->accessibleName(), line.description());
    const auto rowSymbols = childrenOf<SymbolLabel>(*row);
    ASSERT_EQ(rowSymbols.size(), 1u);
    EXPECT_EQ(rowSymbols[0]->symbolName(), "chevron.right");
    // Positions are relative to the parent widget, so the comparison relies on the line and the
    // chevron sharing one.
    EXPECT_GT(rowSymbols[0]->geometry().left(), line.geometry().right()) << "at the far end";
    // A push button works out its size from its own text and icon, not from widgets placed inside
    // it. Without extra care the row would be too low and cut the line off.
    EXPECT_GE(row->height(), line.sizeHint().height());

    std::vector<std::string> sectionSymbols;
    // The search starts one level up, at the row's parent, so it also finds the check mark of the
    // label above the row.
    for (const SymbolLabel* symbol : childrenOf<SymbolLabel>(*row->parentWidget()))
        sectionSymbols.push_back(symbol->symbolName());
    EXPECT_EQ(sectionSymbols, (std::vector<std::string>{"checkmark.circle.fill", "chevron.right"}));
}

TEST_F(NewsViewTest, TheStripsSetOnlyTheCountryOrOpenTheProfileSettings) {
    const auto screen = view();
    ASSERT_EQ(screen->strips().size(), 2u) << "no country yet: both strips";
    NewsStrip& countryStrip = *screen->strips()[0];
    ASSERT_EQ(countryStrip.buttons().size(), 2u);
    // The first button of the country strip takes over the locale's region and must leave the
    // other parts of the profile, such as the car, alone.
    QTest::mouseClick(countryStrip.buttons()[0], Qt::LeftButton);
    const ReaderProfile profile = model->state().readerProfile();
    EXPECT_EQ(profile.country, "US") << "the region of the pinned English locale";
    EXPECT_EQ(profile.attributes, (std::set<std::string>{"car"})) << "the rest stays";
    settle();
    ASSERT_EQ(screen->strips().size(), 2u) << "US has no content of its own";
    // With a country set there is nothing left to take over, so the strip leads with the profile
    // instead. It is read again from strips(), so the check does not rest on the earlier widget
    // being kept.
    EXPECT_EQ(screen->strips()[0]->content().buttons[0].action,
              NewsStripContent::Button::Action::openProfile);
    QTest::mouseClick(screen->strips()[1]->buttons()[0], Qt::LeftButton);
    // Two things are needed: the tab to show and the request that brings the settings up.
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::profile);
    EXPECT_TRUE(model->session().isSettingsRequested());
}

TEST_F(NewsViewTest, TheGalleryShowsTheScreenAndTheSheetInEveryLook) {
    const struct {
        ColorScheme scheme;
        TextSize size;
        const char* language;
        const char* name;
    } looks[] = {
        {ColorScheme::light, TextSize::large, "en", "en-light"},
        {ColorScheme::dark, TextSize::large, "fr", "fr-dark"},
        {ColorScheme::light, TextSize::accessibility3, "fr", "fr-light-ax3"},
        {ColorScheme::dark, TextSize::accessibility3, "en", "en-dark-ax3"},
    };
    for (const auto& look : looks) {
        const ViewEnvironment env = screenEnvironment(look.scheme, look.size, look.language);
        QWidget window;
        // The look is applied to the window before its content is made. The window owns the
        // widgets created with new and deletes them at the end of each pass.
        applyLook(window, env);
        auto* screen =
            new NewsView(*model, env, NORVALLE_RESOURCE_DIR, content.countries(), &window);
        window.resize(1000, 1100);
        // The screen is in no layout here, so it has to be given the window's size by hand.
        screen->resize(window.size());
        settle();
        EXPECT_FALSE(shoot(window, std::string("news-") + look.name).isNull());

        QWidget sheetWindow;
        applyLook(sheetWindow, env);
        auto* layout = new QVBoxLayout(&sheetWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ArticleSheet(*model, env, NORVALLE_RESOURCE_DIR,
                                           *article("w-skin-summer"), &sheetWindow));
        sheetWindow.resize(580, 800);
        EXPECT_FALSE(shoot(sheetWindow, std::string("article-") + look.name).isNull());
    }
    // This must come after the first loop, or the plain article pictures would show a tracked row
    // as well. It also guarantees that trackedRows() has a first row to scroll to.
    trackSkinCheck();
    for (const auto& look : looks) {
        const ViewEnvironment env = screenEnvironment(look.scheme, look.size, look.language);
        QWidget sheetWindow;
        applyLook(sheetWindow, env);
        auto* layout = new QVBoxLayout(&sheetWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* shown = new ArticleSheet(*model, env, NORVALLE_RESOURCE_DIR,
                                       *article("w-skin-summer"), &sheetWindow);
        layout->addWidget(shown);
        sheetWindow.resize(580, 1000);
        // Scrolling needs the row's final position, so the layout is settled first.
        settle();
        // The tracked block sits at the end of the article: scrolled into view.
        if (auto* scroll = shown->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(shown->trackedRows().front());
        EXPECT_FALSE(shoot(sheetWindow, std::string("article-tracked-") + look.name).isNull());
    }
}

} // namespace
} // namespace norvalle
