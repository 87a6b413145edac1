/*
 * Drives the settings window and its general, agenda and read-calendars tabs, checking what the
 * widgets show against what the model and the stored defaults hold. A test first fills the
 * calendar store and remakes the model where it needs other calendars or another access, then
 * builds tabs on that model and acts through their pickers, switches and boxes. Choices travel
 * from the widgets into the model or the defaults, and changes of the model come back to open
 * tabs, in several tests only after the event loop has run. Pickers are driven by emitting
 * `activated` by hand, as Qt sends that signal for a person's choice and not for a changed index.
 * Sizes are compared with the real screen's free area, so they hold on screens of different
 * heights.
 */
#include "app/shell/SettingsWindow.hpp"

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/AnywhereWrappedLabel.hpp"
#include "app/shell/AccountRow.hpp"
#include "app/shell/AgendaSettingsTab.hpp"
#include "app/shell/GeneralSettingsTab.hpp"
#include "app/shell/ProgramSettings.hpp"
#include "app/shell/ReadCalendarsSettingsTab.hpp"
#include "app/shell/SettingsTabBar.hpp"
#include "app/shell/SettingsTabFrame.hpp"
#include "tests/app/model/SettledModel.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/ButtonFill.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Shares one environment, one settings object over the fixture's defaults and a count of
// relaunches. A test wanting another language or text size replaces `env` before it builds its
// window or tab.
class SettingsWindowTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        env = environment();
    }

    // The languages the general tab works with, `current` being the one the program runs in.
    // Asking for a relaunch only counts up, so a test can see that it was asked for.
    GeneralSettingsTab::Languages languages(std::string current = "fr") {
        return {{"en", "fr"}, {"", "", "", "fr_FR.UTF-8"}, std::move(current), [this] {
                    ++relaunches;
                }};
    }

    // Three real tabs and three bare widgets, enough to test the window without what the other
    // tabs need. The factories read `env` when called, so a tab takes the environment in force at
    // that moment.
    SettingsWindow::Tabs allTabs() {
        SettingsWindow::Tabs tabs;
        tabs[0] = [this](QWidget* parent) {
            return new GeneralSettingsTab(env, settings, model->presence(), languages(), parent);
        };
        tabs[1] = [this](QWidget* parent) {
            return new AgendaSettingsTab(*model, *calendar, env, parent);
        };
        tabs[2] = [this](QWidget* parent) {
            return new ReadCalendarsSettingsTab(*model, *calendar, env, parent);
        };
        // Slots 3 to 5 are the reminders, profile and backup tabs. A bare widget has no layout, so
        // its content never asks for a height of its own.
        for (std::size_t index = 3; index < 6; ++index)
            tabs[index] = [](QWidget* parent) { return new QWidget(parent); };
        return tabs;
    }

    ViewEnvironment env;
    ProgramSettings settings{defaults};
    int relaunches = 0;
};

// The items in the picker's order, so that a comparison checks their order as well as their
// presence.
QStringList itemTexts(const QComboBox& box) {
    QStringList texts;
    for (int index = 0; index < box.count(); ++index)
        texts << box.itemText(index);
    return texts;
}

// Checks the order and titles of the tabs, then moves the choice once from the model's side and
// once from the window's, and reads it back on the other side.
TEST_F(SettingsWindowTest, TabsInDisplayOrderFollowTheModelBothWays) {
    SettingsWindow window(*model, env, allTabs());
    EXPECT_EQ(window.shownTabs(),
              (std::vector<SettingsTab>{SettingsTab::general, SettingsTab::agenda,
                                        SettingsTab::calendars, SettingsTab::reminders,
                                        SettingsTab::profile, SettingsTab::backup}));
    QStringList titles;
    for (int index = 0; index < window.tabs()->count(); ++index)
        titles << window.tabs()->tabText(index);
    QStringList expected;
    for (const char* key : {"settings.tabGeneral", "settings.tabAgenda", "settings.readCalendars",
                            "settings.tabReminders", "settings.tabProfile", "settings.tabBackup"})
        expected << env.text(key);
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(window.tabs()->currentIndex(), 1); // the model starts on the agenda tab

    // From the model to the window: the tab bar follows without the event loop running in between.
    model->session().openSettings(SettingsTab::backup);
    EXPECT_EQ(window.tabs()->currentIndex(), 5);
    // From the window to the model: index 3 is the fourth tab in display order, the reminders.
    window.tabs()->setCurrentIndex(3);
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::reminders);
    // `about` has no tab: the shown one stays.
    model->session().setSettingsTab(SettingsTab::about);
    EXPECT_EQ(window.tabs()->currentIndex(), 3);

    window.tabs()->setCurrentIndex(0);
    const QWidget* page = window.tabs()->currentWidget();
    EXPECT_EQ(page->width(), 520);
    // Every tab takes the height of the tallest, here the reminders' usual 600.
    EXPECT_EQ(page->height(), settingsTabHeight(600, visibleScreenHeights()));
}

// At a very large text the wrapped texts decide the height, so the expected one is worked out from
// the pages themselves instead of a fixed number.
TEST_F(SettingsWindowTest, ALargeTextSizeGetsTheHeightItsWrappedTextsNeed) {
    env = environment(ColorScheme::light, TextSize::accessibility3, "fr");
    SettingsWindow window(*model, env, allTabs());
    window.tabs()->setCurrentIndex(1);
    const QWidget* page = window.tabs()->currentWidget();
    // A page that does not trade height for width answers -1 to the question below, which would
    // make the comparison meaningless.
    ASSERT_TRUE(page->hasHeightForWidth());
    const int needed = page->heightForWidth(settingsTabWidth);
    EXPECT_GT(needed, 600); // more than the agenda tab's usual height
    // Every tab takes the height of the tallest.
    int tallest = needed;
    // The bare widgets answer -1 here, having no layout, so they can never be the tallest.
    for (int index = 0; index < window.tabs()->count(); ++index)
        tallest = std::max(tallest, window.tabs()->widget(index)->heightForWidth(settingsTabWidth));
    // Compared through the function that takes the screens' heights, as the bare need may be more
    // than a screen can show.
    EXPECT_EQ(page->height(), settingsTabHeight(tallest, visibleScreenHeights()));
}

// The six tabs share the window's width: the frame's 520 up to the usual text size, and
// wider where the labels need it at a larger one, as far as the screen holds it, the
// frame centred under the bar; the labels take the text size wherever the screen holds
// the width they need. Each label is drawn whole, between its words only, inside its own
// tab, in both languages from the smallest text size to the largest.
TEST_F(SettingsWindowTest, EveryTabShowsWholeAtOnceAtEveryTextSize) {
    // Set by the first pass, French at the smallest size. The passes up to the usual text size are
    // then held to that width, the English ones too.
    int usualWidth = 0;
    for (const char* language : {"fr", "en"})
        for (TextSize size :
             {TextSize::xSmall, TextSize::large, TextSize::xxxLarge, TextSize::accessibility2,
              TextSize::accessibility3, TextSize::accessibility5}) {
            SCOPED_TRACE(std::string(language) + " " +
                         std::string(textSizeNames[std::size_t(size)]));
            env = environment(ColorScheme::light, size, language);
            SettingsWindow window(*model, env, allTabs());
            window.show();
            QCoreApplication::processEvents();
            // The labels' font and lines are asked of the window's own bar class, so a plain
            // QTabBar in its place ends the test here.
            auto* bar = dynamic_cast<SettingsTabBar*>(window.tabs()->tabBar());
            ASSERT_TRUE(bar);
            ASSERT_EQ(bar->count(), 6);
            const QWidget* page = window.tabs()->currentWidget();
            EXPECT_EQ(page->width(), settingsTabWidth);
            // Two pixels of slack, since halving an odd remainder rounds down and the window's
            // layout may round the other way.
            EXPECT_NEAR(page->mapTo(&window, QPoint()).x(), (window.width() - page->width()) / 2, 2)
                << "the frame stands centred";
            const int screenWidth = window.screen()->availableGeometry().width();
            // The frame is measured, not only the content, because the borders take room on the
            // screen too.
            EXPECT_LE(window.frameGeometry().width(), screenWidth);
            if (!usualWidth)
                usualWidth = window.width();
            // The comparison relies on the text sizes being declared from smallest to largest.
            if (size <= TextSize::large) {
                EXPECT_EQ(window.width(), usualWidth) << "the frame's width";
            }
            // A window as wide as the screen has no room left to widen, so its labels may be
            // smaller than the text size asks. The font is only fixed where room remains.
            if (window.frameGeometry().width() < screenWidth) {
                EXPECT_DOUBLE_EQ(bar->labelFont().pointSizeF(),
                                 env.type().pointSize(TextStyle::footnote))
                    << "the labels take the text size";
            }
            if (size == TextSize::accessibility2) {
                EXPECT_GT(window.width(), usualWidth) << "widened for the labels";
            }
            // Measured with the font the bar really draws its labels in, which need not be the
            // size the environment asks for.
            const QFontMetricsF metrics(bar->labelFont());
            for (int index = 0; index < bar->count(); ++index) {
                const QRect tab = bar->tabRect(index);
                EXPECT_TRUE(bar->rect().contains(tab)) << index;
                // QRect::right() is the last column inside a rectangle: a tab from 0 that is 87
                // wide ends at 86, and its neighbour starts at 87.
                if (index > 0) {
                    EXPECT_LE(bar->tabRect(index - 1).right(), tab.left()) << index;
                }
                // The lines joined by single spaces must give back the title. A dropped or
                // shortened word fails this, and so does a break inside a word, which would add a
                // space.
                const QStringList lines = bar->labelLinesOf(index);
                EXPECT_EQ(lines.join(' '), bar->tabText(index)) << "nothing is cut";
                for (const QString& line : lines)
                    EXPECT_LE(metrics.horizontalAdvance(line), tab.width()) << line.toStdString();
                // The lines stacked at the font's line spacing must fit the tab's height, so that
                // none runs out below.
                EXPECT_LE(int(lines.size()) * metrics.lineSpacing(), tab.height());
            }
        }
}

// The window keeps one size from tab to tab. When a larger text size makes the tabs
// taller it grows from its top left corner, and rises only as much as its bottom needs to
// stay on the screen.
TEST_F(SettingsWindowTest, AChangeOfHeightKeepsThePlaceAndStaysOnScreen) {
    // The stand-in backup tab asks for almost no height; the agenda tab for its own.
    model->session().setSettingsTab(SettingsTab::backup);
    // Built with the backup tab already chosen in the model, so the first height measured is the
    // one shown with a bare widget in front.
    SettingsWindow window(*model, env, allTabs());
    window.show();
    QCoreApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    const int shortHeight = window.frameGeometry().height();
    // At the top of the free area there is the most room below, so the window can grow without
    // having to move up.
    const QPoint high(available.left() + 40, available.top());
    window.move(high);
    QCoreApplication::processEvents();

    window.tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().height(), shortHeight) << "one height for every tab";
    EXPECT_EQ(window.pos(), high);

    // Changes the look the open window already shares, so the window has to resize itself in place
    // and is not built again.
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const int tallHeight = window.frameGeometry().height();
    // Had the window not grown, the checks of its place that follow would pass without showing
    // anything.
    ASSERT_GT(tallHeight, shortHeight);
    EXPECT_EQ(window.pos(), high) << "grown downwards from its place";
    window.tabs()->setCurrentIndex(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().height(), tallHeight) << "the stand-in tab too";

    env.look->setType(TypeScale::fromDesktop(TextSize::large));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().height(), shortHeight);
    EXPECT_EQ(window.pos(), high) << "shrunk towards its place";
    // Leaves ten free rows under the frame. On an area of rows 0 to 767 with a window 600 high,
    // the top is 768 - 600 - 10 = 158 and the last row used is 757.
    const QPoint low(high.x(), available.bottom() + 1 - shortHeight - 10);
    window.move(low);
    QCoreApplication::processEvents();
    // The same growth now lacks room below, so the window must rise, but only until its last row
    // is the area's last row.
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(window.pos().x(), low.x());
    EXPECT_EQ(window.frameGeometry().bottom(), available.bottom()) << "risen just enough";
}

// An empty slot gives neither a page nor an entry in the shown tabs, and the tabs that have a
// factory keep their order.
TEST_F(SettingsWindowTest, TabsWithoutAFactoryAreLeftOut) {
    SettingsWindow::Tabs tabs = allTabs();
    tabs[3] = tabs[4] = tabs[5] = nullptr;
    SettingsWindow window(*model, env, tabs);
    EXPECT_EQ(window.shownTabs(),
              (std::vector<SettingsTab>{SettingsTab::general, SettingsTab::agenda,
                                        SettingsTab::calendars}));
}

// Goes through the three kinds of choice in turn: a language other than the running one, the
// running one, and the system's. Each is checked in the stored defaults, and the first two also by
// whether a relaunch is offered.
TEST_F(SettingsWindowTest, PickingAnotherLanguageStoresItAndOffersARelaunch) {
    GeneralSettingsTab tab(env, settings, model->presence(), languages("fr"));
    QComboBox* picker = tab.languagePicker();
    // The system option comes first, then one item for each of the two languages.
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0).toStdString(),
              env.phrases().sentence("general.languageMac", {"Français"}));
    EXPECT_TRUE(picker->itemText(0).contains("Français"));
    EXPECT_EQ(itemTexts(*picker).mid(1), (QStringList{"English", "Français"}));
    // No choice stored: the system option, and the system's French is the running one.
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_FALSE(tab.offersRelaunch());

    picker->setCurrentIndex(1);
    // Setting the index does not send this signal, so it is sent by hand to stand for a person's
    // pick.
    emit picker->activated(1);
    EXPECT_EQ(AppLanguage::languageOverride(defaults), "en");
    EXPECT_TRUE(tab.offersRelaunch());
    // The button is found by its object name, so renaming it in the tab breaks this line.
    tab.findChild<QAbstractButton*>("relaunch")->click();
    EXPECT_EQ(relaunches, 1);

    // French is stored now, but it is also the running language, so there is nothing to relaunch
    // for and the offer goes away.
    picker->setCurrentIndex(2);
    emit picker->activated(2);
    EXPECT_EQ(AppLanguage::languageOverride(defaults), "fr");
    EXPECT_FALSE(tab.offersRelaunch());

    // Going back to the system option removes the stored choice altogether. It does not store the
    // system's French, so a later change of the system's language can still be followed.
    picker->setCurrentIndex(0);
    emit picker->activated(0);
    EXPECT_EQ(AppLanguage::languageOverride(defaults), std::nullopt);
}

// Downloads depend on checks: the second switch can be used only while the first is on, yet
// greying it must not change what was chosen.
TEST_F(SettingsWindowTest, TheUpdateSwitchesPersistAndDownloadsGreyWithoutChecks) {
    {
        // This tab lives only in the inner block, so the one made after it can know the choices
        // from the defaults alone.
        GeneralSettingsTab tab(env, settings, model->presence(), languages());
        EXPECT_FALSE(tab.checksSwitch()->isChecked());
        EXPECT_FALSE(tab.downloadsSwitch()->isEnabled());
        tab.checksSwitch()->setChecked(true);
        EXPECT_TRUE(tab.downloadsSwitch()->isEnabled());
        tab.downloadsSwitch()->setChecked(true);
        tab.checksSwitch()->setChecked(false);
        EXPECT_FALSE(tab.downloadsSwitch()->isEnabled());
    }
    EXPECT_EQ(defaults.boolean(UpdateSwitches::checksKey), false);
    // The greyed switch keeps its stored value.
    EXPECT_EQ(defaults.boolean(UpdateSwitches::downloadsKey), true);
    // Checks are off again by now, and the new tab still shows the downloads switch ticked.
    GeneralSettingsTab again(env, settings, model->presence(), languages());
    EXPECT_TRUE(again.downloadsSwitch()->isChecked());
}

// The switch starts from the reporter's state and writes back to it. A second tab, built while the
// first still exists, must read the changed state from the reporter.
TEST_F(SettingsWindowTest, ThePresenceSwitchFollowsAndWritesTheReporter) {
    GeneralSettingsTab tab(env, settings, model->presence(), languages());
    EXPECT_TRUE(tab.presenceSwitch()->isChecked());
    tab.presenceSwitch()->setChecked(false);
    EXPECT_FALSE(model->presence().isEnabled());
    GeneralSettingsTab again(env, settings, model->presence(), languages());
    EXPECT_FALSE(again.presenceSwitch()->isChecked());
}

// Each picker's range is bounded by the other's choice, so a week whose end is not after its start
// cannot be picked.
TEST_F(SettingsWindowTest, WeekHoursOfferStartsBeforeTheEndAndEndsAfterTheStart) {
    model->setWeekHours(8, 20);
    AgendaSettingsTab tab(*model, *calendar, env);
    ASSERT_TRUE(tab.dayStartPicker());
    EXPECT_EQ(tab.dayStartPicker()->count(), 20); // 0 ... 19
    EXPECT_EQ(tab.dayEndPicker()->count(), 15);   // 9 ... 23
    // The hour is kept as the item's data, since the row equals the hour only in the start picker,
    // whose list begins at 0. In the end picker hour 20 stands in row 11, as its list begins at 9.
    EXPECT_EQ(tab.dayStartPicker()->currentData().toLongLong(), 8);
    EXPECT_EQ(tab.dayEndPicker()->currentData().toLongLong(), 20);
    EXPECT_EQ(tab.dayStartPicker()->itemText(9).toStdString(), env.texts->dates().hourText(9));

    // The row is looked up by its hour, so the test does not lean on where the list begins.
    const int nineteen = tab.dayStartPicker()->findData(qint64(19));
    emit tab.dayStartPicker()->activated(nineteen);
    EXPECT_EQ(model->weekHours(), (WeekHours{19, 20}));
    // The end list is made again from the new start, 20 to 23, and the chosen end of 20 stays
    // because it still comes after 19.
    EXPECT_EQ(tab.dayEndPicker()->count(), 4); // 20 ... 23
    EXPECT_EQ(tab.dayEndPicker()->currentData().toLongLong(), 20);
}

// Before the user has answered the request for access there is nothing to choose from, so both
// tabs offer to connect in place of a picker or boxes.
TEST_F(SettingsWindowTest, WithoutAccessTheOwnAgendaIsMainAndTheFooterAsksToConnect) {
    // The access is set before the model is remade, so that the new model starts out with it.
    calendars->authorizationStatus = CalendarAuthorization::notDetermined;
    makeModel();
    ASSERT_EQ(model->agendaAccess(), CalendarService::Access::notDetermined);
    AgendaSettingsTab agenda(*model, *calendar, env);
    EXPECT_FALSE(agenda.mainAgendaPicker());
    auto* connect = agenda.findChild<QPushButton*>("connect");
    ASSERT_TRUE(connect);
    EXPECT_TRUE(filledWithAccent(*connect, ColorScheme::light)) << "the prominent button";
    EXPECT_EQ(agenda.mainAgendaFooter(), env.text("settings.mainAgendaConnectHelp"));

    ReadCalendarsSettingsTab read(*model, *calendar, env);
    QStringList texts;
    for (auto* label : read.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(env.text("agenda.connectTitle")));
    // No check box at all, as without access no calendar can be listed.
    EXPECT_FALSE(read.findChild<QCheckBox*>());
}

// The fixture's store is used as it comes, without `addCalendars`, so there is access but no
// calendar to write to. The picker is still there, with the own agenda as its single item.
TEST_F(SettingsWindowTest, GrantedWithoutWritableCalendarsOnlyTheOwnAgendaIsOffered) {
    ASSERT_EQ(model->agendaAccess(), CalendarService::Access::granted);
    AgendaSettingsTab tab(*model, *calendar, env);
    ASSERT_TRUE(tab.mainAgendaPicker());
    EXPECT_EQ(itemTexts(*tab.mainAgendaPicker()),
              QStringList{env.text("settings.mainAgendaNorvalle")});
    // The footer is two sentences joined by one space: the help for the own agenda and the one for
    // keeping it local.
    EXPECT_EQ(tab.mainAgendaFooter(), env.text("settings.mainAgendaAppHelp") + " " +
                                          env.text("settings.mainAgendaAppLocal"));
}

// Whatever the access, the line names the store's folder in the user's language, so
// that other calendar programs can be pointed at it; a store without one names none.
TEST_F(SettingsWindowTest, TheAgendaTabNamesTheFolderOfTheCalendars) {
    const std::string folder = "/home/camille/.local/share/calendars";
    // The word is written out here instead of being looked up, so the test notices a sentence left
    // in the wrong language.
    struct Case {
        const char* language;
        const char* word; // a word of the sentence in that language
    };
    for (const Case& c : {Case{"en", "folder"}, Case{"fr", "dossier"}}) {
        env = environment(ColorScheme::light, TextSize::large, c.language);
        calendars->folder = std::nullopt;
        // The tab is a temporary: it is built, asked for its line and destroyed within this
        // statement, before the folder is set.
        EXPECT_TRUE(AgendaSettingsTab(*model, *calendar, env).calendarsFolderLine().isEmpty());
        calendars->folder = folder;
        for (auto access :
             {CalendarAuthorization::notDetermined, CalendarAuthorization::fullAccess}) {
            calendars->authorizationStatus = access;
            // Remade for each access, so both a refused-as-yet and a full access are seen from the
            // start of a model.
            makeModel();
            AgendaSettingsTab tab(*model, *calendar, env);
            const std::string line = tab.calendarsFolderLine().toStdString();
            EXPECT_EQ(line, env.phrases().sentence("settings.calendarsFolder", {folder}));
            // The comparison above takes its expected text from the same phrases, so it would also
            // pass if a phrase lost its place for the folder. These searches look for the words
            // themselves.
            EXPECT_NE(line.find(folder), std::string::npos) << c.language;
            EXPECT_NE(line.find(c.word), std::string::npos) << line;
            EXPECT_NE(line.find("khal"), std::string::npos) << line;
        }
    }
}

// The folder other calendar programs are pointed at is selected with the mouse, or
// whole with the select-all key, and copied with the copy key or the label's menu.
TEST_F(SettingsWindowTest, TheCalendarsFolderCanBeSelectedAndCopied) {
    const std::string folder = "/home/someone/.local/share/norvalle-calendars";
    calendars->folder = folder;
    makeModel();
    AgendaSettingsTab tab(*model, *calendar, env);
    // A fixed size makes the wrapping of the line depend on the tab's width and not on the window
    // system's choice.
    tab.resize(520, 560);
    tab.show();
    QCoreApplication::processEvents();
    auto* line = tab.findChild<AnywhereWrappedLabel*>("calendarsFolder");
    ASSERT_TRUE(line && line->isVisible());
    const QString text = line->text();
    const int at = int(text.indexOf(QString::fromStdString(folder)));
    // The line holds the path inside a sentence. Its presence matters for the last check, where
    // the path alone is copied.
    ASSERT_GE(at, 0);

    // A drag from the line's start to its end selects its whole first line.
    const int middle = line->contentsRect().top() + line->fontMetrics().height() / 2;
    QTest::mousePress(line, Qt::LeftButton, {}, QPoint(line->contentsRect().left(), middle));
    QTest::mouseMove(line, QPoint(line->width() - 1, middle));
    // Built by hand so that the event names the left button as held, which is what makes the move
    // a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(line->width() - 1, middle),
                     line->mapToGlobal(QPointF(line->width() - 1, middle)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &move);
    QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(line->width() - 1, middle));
    EXPECT_FALSE(line->selectedText().isEmpty());
    EXPECT_TRUE(text.startsWith(line->selectedText()));

    // A double click selects the word under the pointer.
    const QPoint firstWord(line->contentsRect().left() + line->fontMetrics().averageCharWidth(),
                           middle);
    // A real double click arrives as a first press and release followed by the double click, so
    // the same order is sent.
    QTest::mousePress(line, Qt::LeftButton, {}, firstWord);
    QTest::mouseRelease(line, Qt::LeftButton, {}, firstWord);
    QTest::mouseDClick(line, Qt::LeftButton, {}, firstWord);
    // The word runs to the first space, which is also how the expected part is cut out of the
    // text.
    EXPECT_EQ(line->selectedText(), text.section(' ', 0, 0));

    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), text);
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // The menu copies the selection, else the path alone.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->contentsRect().left(), middle));
    // The plain click has to clear the selection first. With the whole text still selected, the
    // menu's action would copy the sentence and not the path.
    ASSERT_TRUE(line->selectedText().isEmpty());
    ASSERT_EQ(line->actions().size(), 1);
    line->actions().front()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), folder);
}

// With the default calendar of a shared account as main agenda, the tab once said where
// appointments go twice: in the box ("… go to your default calendar, Team.") and under
// it ("… are written to the calendar Team."). It says it once, the default named where
// it is the default.
TEST_F(SettingsWindowTest, TheAgendaTabSaysOnceWhereAppointmentsGo) {
    calendars->storeSources.push_back({"n", "Nextcloud", SourceType::calDAV});
    calendars->storeCalendars.push_back({"cal-team", "Team", "#00ff00", true, "n"});
    calendars->storeCalendars.push_back({"cal-club", "Club", "#ff0000", true, "n"});
    // The store's default is one of the two new calendars. The first case follows it, while the
    // second names the other calendar outright, so the two expected sentences differ.
    calendars->defaultCalendar = "cal-team";
    makeModel();
    const struct {
        MainAgendaChoice choice;
        std::string said;
    } cases[] = {
        {MainAgendaChoice::systemDefault(),
         env.phrases().sentence("settings.mainAgendaDefaultHelp", {"Team"})},
        {MainAgendaChoice::calendar("cal-club"),
         env.phrases().sentence("settings.mainAgendaHelp", {"Club"})},
    };
    for (const auto& c : cases) {
        model->setMainAgenda(c.choice);
        AgendaSettingsTab tab(*model, *calendar, env);
        tab.resize(520, 560);
        tab.show();
        QCoreApplication::processEvents();
        QStringList said;
        // The picker is passed over because it shows the choice itself. Only the texts around it,
        // and only those really drawn, are gathered.
        for (QWidget* part : tab.findChildren<QWidget*>())
            if (part->isVisible() && !qobject_cast<QComboBox*>(part))
                for (const DrawnText& text : drawnTexts(*part))
                    said << text.text;
        const QString all = said.join(' ');
        // Counts one English word that the sentences about the place share, so the environment
        // must be in English here. A second such sentence would make the count 2.
        EXPECT_EQ(all.count("Appointments"), 1) << c.said << "\n" << all.toStdString();
        // A sentence wrapped over several lines arrives in pieces. Joining them and folding runs
        // of white space makes it searchable as one text.
        EXPECT_TRUE(all.simplified().contains(QString::fromStdString(c.said))) << c.said << "\n"
                                                                               << all.toStdString();
        // An empty calendar id stands for the default choice, so the pictures are named
        // settings-agenda-default and settings-agenda-cal-club.
        const std::string name = c.choice.calendarId.empty() ? "default" : c.choice.calendarId;
        EXPECT_TRUE(
            saveGalleryPicture(galleryPicture(tab), NORVALLE_SHOT_DIR, "settings-agenda-" + name));
    }
}

// A pick has to reach the model twice over: as the stored choice, and as the calendar that really
// serves as main agenda.
TEST_F(SettingsWindowTest, PickingAWritableCalendarMakesItTheModelsMainAgenda) {
    addCalendars();
    makeModel();
    AgendaSettingsTab tab(*model, *calendar, env);
    QComboBox* picker = tab.mainAgendaPicker();
    ASSERT_TRUE(picker);
    // The read-only calendar is not offered.
    EXPECT_EQ(picker->findText("   Holidays"), -1);
    // Calendars are listed under their account with three leading spaces, which are part of the
    // item's text and so of the search.
    const int family = picker->findText("   Family");
    ASSERT_GE(family, 0);
    picker->setCurrentIndex(family);
    emit picker->activated(family);
    EXPECT_EQ(model->mainAgendaChoice(), MainAgendaChoice::calendar("cal-family"));
    EXPECT_EQ(model->mainAgendaCalendarId(), "cal-family");
}

// The calendar chosen, or the default one that served, while it cannot take writes and no
// other takes the appointments, stays shown as the choice, said so, rather than the own
// agenda: choosing Norvalle is then a change, which lets waiting writes go. The line under
// the picker says the same, not "Norvalle".
TEST_F(SettingsWindowTest, ACalendarThatCannotTakeWritesStaysShownAsTheChoice) {
    // Two ways to lose a writable calendar. In the second the default is gone from the store, yet
    // the expected sentence still names it, so the name must have been kept from before.
    const struct {
        const char* road;
        MainAgendaChoice choice;
        std::string said;
    } cases[] = {
        {"chosen and read-only", MainAgendaChoice::calendar("cal-holidays"),
         env.phrases().sentence("settings.mainAgendaCannotWrite", {"Holidays"})},
        {"the default, gone", MainAgendaChoice::systemDefault(),
         env.phrases().sentence(
             "settings.mainAgendaCannotWrite",
             {env.phrases().sentence("settings.mainAgendaDefaultIn", {"Home calendar"})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        // Both lists are assigned afresh in each round, because the round before has taken the
        // home calendar away.
        calendars->storeSources = {{"s", "Home", SourceType::local}};
        calendars->storeCalendars = {{"cal-holidays", "Holidays", "#0000ff", false, "s"},
                                     {"cal-home", "Home calendar", "#00ff00", true, "s"}};
        calendars->defaultCalendar = "cal-home";
        makeModel();
        // Chosen while the home calendar still exists, so the model has known it as the default
        // before it disappears.
        model->setMainAgenda(c.choice);
        // The default calendar goes, as a folder moved away leaves it.
        calendars->storeCalendars.pop_back();
        // The default is cleared together with the calendar, so the store does not go on naming
        // one it no longer has.
        calendars->defaultCalendar.reset();
        calendars->announceChange();
        // The model must have taken in the announced change before the tab is built, so the test's
        // clock moves on and the model is then waited for.
        clock.advance(std::chrono::seconds(3));
        ASSERT_TRUE(settledModel(*model));
        AgendaSettingsTab tab(*model, *calendar, env);
        tab.resize(520, 560);
        tab.show();
        QCoreApplication::processEvents();
        QComboBox* picker = tab.mainAgendaPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->currentText().toStdString(), c.said);
        QStringList drawn;
        for (QWidget* part : tab.findChildren<QWidget*>())
            if (part->isVisible() && !qobject_cast<QComboBox*>(part))
                for (const DrawnText& text : drawnTexts(*part))
                    drawn << text.text;
        // The drawn line must not name the own agenda as the place while the unwritable calendar
        // is still the choice.
        EXPECT_FALSE(drawn.contains(env.text("place.norvalle"))) << drawn.join('|').toStdString();
        EXPECT_TRUE(drawn.join(' ').simplified().contains(QString::fromStdString(c.said)))
            << drawn.join('|').toStdString();
        EXPECT_TRUE(saveGalleryPicture(galleryPicture(tab), NORVALLE_SHOT_DIR,
                                       std::string("settings-agenda-waiting-") +
                                           (c.choice.calendarId.empty() ? "default" : "chosen")));

        // The own agenda must be a row of its own beside the choice shown. Picking it is then a
        // real change, which the model has to store.
        const int own = picker->findText(env.text("settings.mainAgendaNorvalle"));
        ASSERT_GE(own, 0);
        picker->setCurrentIndex(own);
        emit picker->activated(own);
        EXPECT_EQ(model->mainAgendaChoice(), MainAgendaChoice::norvalle());
    }
}

// Three rules meet on one tab: a hidden calendar is unticked, the main agenda's calendar stays
// ticked and fixed, and an account switched off greys its boxes without changing their ticks.
TEST_F(SettingsWindowTest, AnAccountSwitchedOffGreysItsBoxesButTheMainCalendarStaysTicked) {
    addCalendars();
    makeModel();
    ASSERT_EQ(model->mainAgendaCalendarId(), "cal-work");
    // The main calendar is put among the hidden ones on purpose, to show that being the main
    // agenda wins over being hidden.
    model->setHiddenCalendars({"cal-work", "cal-holidays"});
    ReadCalendarsSettingsTab tab(*model, *calendar, env);
    QCheckBox* family = tab.calendarBox("cal-family");
    QCheckBox* holidays = tab.calendarBox("cal-holidays");
    QCheckBox* work = tab.calendarBox("cal-work");
    ASSERT_TRUE(family && holidays && work);
    EXPECT_TRUE(family->isChecked() && family->isEnabled());
    EXPECT_FALSE(holidays->isChecked());
    // The main agenda's calendar: ticked and fixed, though listed as hidden.
    EXPECT_TRUE(work->isChecked());
    EXPECT_FALSE(work->isEnabled());

    family->setChecked(false);
    EXPECT_TRUE(model->hiddenCalendars().contains("cal-family"));

    tab.accountSwitch("s")->setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(model->hiddenSources(), std::set<std::string>{"s"});
    // Asked for again after the change instead of using the earlier pointers, so the test holds
    // whether the tab updates its boxes or makes new ones.
    family = tab.calendarBox("cal-family");
    holidays = tab.calendarBox("cal-holidays");
    work = tab.calendarBox("cal-work");
    EXPECT_FALSE(family->isEnabled() || holidays->isEnabled() || work->isEnabled());
    // Unticked by the single box a few steps before, and still so: the account's switch greys the
    // box but keeps its own state.
    EXPECT_FALSE(family->isChecked());
    EXPECT_TRUE(work->isChecked());
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// After a pick, the footer and the main mark follow the stored choice; a capture masks
// every calendar name, in place.
TEST_F(SettingsWindowTest, BothTabsFollowAPickAndTheCaptureMask) {
    addCalendars();
    makeModel();
    AgendaSettingsTab agenda(*model, *calendar, env);
    // Both tabs are open on one model, so a pick in the first can reach the second only through
    // that model.
    ReadCalendarsSettingsTab read(*model, *calendar, env);
    QComboBox* picker = agenda.mainAgendaPicker();
    ASSERT_TRUE(picker);
    const int family = picker->findText("   Family");
    // The index is left alone here and only the signal is sent, so the picker's new row, checked
    // below, shows that it follows the stored choice.
    emit picker->activated(family);
    QCoreApplication::processEvents();
    EXPECT_EQ(agenda.mainAgendaPicker(), picker) << "updated, not remade";
    EXPECT_EQ(picker->currentIndex(), family);
    EXPECT_FALSE(agenda.agendaPlaceTitle().isEmpty());
    EXPECT_TRUE(read.calendarTitle("cal-family").contains("Family"));
    // The fixed box moves with the main agenda: Family can no longer be unticked, and Work, which
    // was main before, is free again.
    EXPECT_FALSE(read.calendarBox("cal-family")->isEnabled());
    EXPECT_TRUE(read.calendarBox("cal-work")->isEnabled());
    EXPECT_FALSE(read.accountRow("s")->helpText().isEmpty());

    // Masking must reach tabs that are already open, so both are checked without being rebuilt.
    model->setMaskedForCapture(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(read.calendarTitle("cal-work"), env.text("settings.hiddenName"));
    // The picker's items are masked too, so a search for the real name finds no row.
    EXPECT_EQ(picker->findText("   Family"), -1);
}

TEST_F(SettingsWindowTest, TheMainAgendaNoticeShowsAsAnAlertAndClosingClearsIt) {
    // Built before the local name declared below, which hides the fixture's member `calendar` for
    // the rest of the test.
    AgendaSettingsTab agenda(*model, *calendar, env);
    agenda.show();
    // A calendar's name shows as its owner typed it, never as markup.
    const std::string calendar = "<b>R&D</b>";
    // Only the model is told of the change. The open tab has to notice it and raise the alert by
    // itself.
    model->setAgendaChangeNotice(
        AgendaChangeNotice{BookingEvents::AgendaChange::toSystem, calendar});
    QCoreApplication::processEvents();
    ASSERT_TRUE(agenda.mainAgendaAlert());
    const QString text = QString::fromStdString(
        model->agendaChangeNoticeText(BookingEvents::AgendaChange::toSystem, calendar));
    // Makes sure the sentence really carries the name with its brackets and ampersand, since
    // otherwise the check of the escaped text would prove nothing.
    ASSERT_TRUE(text.contains("<b>R&D</b>")) << text.toStdString();
    EXPECT_EQ(agenda.mainAgendaAlert()->message(), text);
    // Qt may read an informative text as rich text, so the name's brackets and ampersand are
    // escaped and the whole is put in one paragraph. The name is then drawn as typed.
    EXPECT_EQ(agenda.mainAgendaAlert()->informativeText(), "<p>" + text.toHtmlEscaped() + "</p>");
    // Closing works in both directions: the notice leaves the model, so it is not raised again,
    // and the tab lets go of its alert.
    agenda.mainAgendaAlert()->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->agendaChangeNotice(), std::nullopt);
    EXPECT_FALSE(agenda.mainAgendaAlert());
}

} // namespace
} // namespace norvalle
