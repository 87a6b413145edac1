/*
 * Exercises an agenda view in a window: its side panel, titles, summary, access banner,
 * navigation, header sizes and block clicks. The usual test puts trackers, a mode or a focus day
 * into the model or session, builds the view with makeView(), then compares the widgets, or the
 * session after some input, with what it expects. Model, session, clock, calendar and look are
 * shared by the test and the view, so a change made to them has to reach a view that already
 * stands. A settle() usually goes between such a change and the checks on layout.
 */
#include "app/agenda/AgendaView.hpp"

#include "app/agenda/AgendaTitles.hpp"
#include "app/agenda/ConnectBanner.hpp"
#include "app/agenda/ScrollWhenShort.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/items/DeleteKeys.hpp"
#include "app/presentation/BlockResource.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"
#include "tests/app/agenda/CreamSidePanel.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace norvalle {
namespace {

// Adds to the shared agenda fixture what these tests need to build a view, change the calendar's
// authorization and place the keyboard focus.
class AgendaViewTest : public AgendaFixture {
protected:
    // Handed to each view that makeView() builds. Tests change the text size or colour scheme of a
    // standing view through env.look; a test that replaces env as a whole has to do so before
    // makeView().
    ViewEnvironment env;

    void SetUp() override {
        AgendaFixture::SetUp();
        env = environment();
    }

    // The three factories are optional and the first one builds the pile, so the default leaves
    // the view without one. The view is shown before it is returned because isVisible() is false
    // for any child of a hidden window. The 1180 by 800 size is wide enough for the pile to stand
    // beside the period.
    std::unique_ptr<AgendaView> makeView(AgendaView::Factories factories = {}) {
        auto view = std::make_unique<AgendaView>(*model, env, clock, *calendar, drawing,
                                                 std::move(factories));
        view->resize(1180, 800);
        view->show();
        return view;
    }
    AppSession& session() { return model->session(); }
    // The store answers with this authorization from now on; the model reads it again.
    void setAccess(CalendarAuthorization authorization) {
        // Status and answer get the same value, so the request made just below cannot end in an
        // authorization other than the one asked for. A test that wants them to differ sets
        // answerToRequest itself afterwards.
        calendars->authorizationStatus = authorization;
        calendars->answerToRequest = authorization;
        calendar->requestAccess([this] { model->refreshAgenda(); });
    }
    // The view's window is active with the focus in the view, as after a click.
    static void focus(QWidget& widget) {
        // The window is activated first, since Qt gives a widget the keyboard focus only inside
        // the active window; without it the key presses that follow could miss their shortcuts.
        QApplication::setActiveWindow(widget.window());
        widget.setFocus();
        settle();
    }
};

TEST_F(AgendaViewTest, ThePileStandsBesideOrBelowAndLeavesACompactWindow) {
    // The panel starts with its top edge, which is wrong for the first layout, so the leading edge
    // expected below can only come from the view setting it.
    auto view = makeView({[](QWidget* parent) {
                              auto* panel = new CreamSidePanel(Qt::white, parent);
                              panel->setEdge(AgendaSidePanel::Edge::top);
                              return panel;
                          },
                          {},
                          {}});
    settle();
    ASSERT_TRUE(view->pile());
    EXPECT_FALSE(view->isStacked());
    EXPECT_EQ(view->pile()->width(), 340);
    EXPECT_EQ(view->pile()->edge(), AgendaSidePanel::Edge::leading) << "beside: its leading edge";
    // Narrow enough to stack, and with a height that is no multiple of ten: 1001 × 0.4 is 400.4,
    // so the expected 400 also pins how the fraction is dropped.
    view->resize(700, 1001);
    settle();
    EXPECT_TRUE(view->isStacked());
    EXPECT_EQ(view->pile()->height(), 400) << "round(1001 × 0.4)";
    EXPECT_EQ(view->pile()->edge(), AgendaSidePanel::Edge::top) << "below: its top edge";
    view->resize(1180, 800);
    settle();
    EXPECT_EQ(view->pile()->edge(), AgendaSidePanel::Edge::leading) << "and back beside";
    view->setCompact(true);
    EXPECT_FALSE(view->pile()->isVisible());
    view->resize(1180, 800);
    settle();
    EXPECT_FALSE(view->pile()->isVisible()) << "in either layout";
    EXPECT_FALSE(makeView()->pile()) << "no pile factory, no pile";
}

TEST_F(AgendaViewTest, TheModeAndNavigationButtonsTakeTheDarkLookInPlace) {
    auto view = makeView();
    settle();
    // The scheme changes after the view is built, so the buttons have to restyle themselves; a
    // view made dark from the start would not test that.
    env.look->setScheme(ColorScheme::dark);
    settle();
    // Computed after the switch, so it holds the dark colours the buttons are compared with.
    const QPalette dark = lookPalette(env, QPalette());
    for (QToolButton* button : {view->modeButton(static_cast<int>(AgendaMode::week)),
                                view->previousButton(), view->todayButton(), view->nextButton()}) {
        EXPECT_EQ(button->palette().color(QPalette::Button), dark.color(QPalette::Button))
            << button->objectName().toStdString();
        EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText),
                  dark.color(QPalette::Active, QPalette::ButtonText));
    }
    // Drawn, a mode button is dark under its light text.
    QToolButton* day = view->modeButton(static_cast<int>(AgendaMode::day));
    const QImage drawn = day->grab().toImage();
    // Samples the middle column three pixels from the top, near the button's upper edge, to meet
    // its background and not its label. Lightness runs from 0 to 255, so under 100 is clearly
    // dark. This catches a style that ignores a correct palette when it paints.
    EXPECT_LT(drawn.pixelColor(drawn.width() / 2, 3).lightness(), 100);
}

TEST_F(AgendaViewTest, TitlesFollowTheModeWithISOWeeksAndAYearOfTwelveMonths) {
    const LocaleTexts& texts = englishTexts();
    const DateTexts& dates = texts.dates();
    session().setAgendaMode(AgendaMode::day);
    // A Sunday closes its ISO week, so the week number has to be that of Monday the 9th. Week 1 of
    // 2026 starts on Monday 29 December 2025; 9 March is 70 days later, which makes it week 11.
    session().setFocusDay(day("2026-03-15")); // a Sunday
    PeriodTitles titles = periodTitles(*model, texts);
    EXPECT_EQ(titles.title, dates.monthRangeText(day("2026-03-15"), day("2026-03-15")));
    EXPECT_TRUE(titles.subtitle.ends_with(" · " + weekNumberText(texts, day("2026-03-09"))));
    // Whole on its line where the subtitle wraps.
    EXPECT_EQ(weekNumberText(texts, day("2026-03-09")),
              unbroken(texts.phrases().sentence("agenda.weekNumber", {"11"})));

    // The focus day stays on the 15th and only the mode changes: the title now spans Monday to
    // Sunday, the 9th to the 15th, and the week number moves from the end of the subtitle to its
    // start.
    session().setAgendaMode(AgendaMode::week);
    titles = periodTitles(*model, texts);
    EXPECT_EQ(titles.title, dates.monthRangeText(day("2026-03-09"), day("2026-03-15")));
    EXPECT_TRUE(titles.subtitle.starts_with(weekNumberText(texts, day("2026-03-09")) + " · "));

    // The year shown is not the calendar year. It begins with the month of the focus day and runs
    // for twelve months, here March 2026 to February 2027.
    session().setAgendaMode(AgendaMode::year);
    titles = periodTitles(*model, texts);
    EXPECT_EQ(titles.title, dates.monthRangeText(day("2026-03-01"), day("2027-02-01")));
    EXPECT_EQ(titles.subtitle, texts.phrases().text("year.title"));

    // The label has to show the very text periodTitles() gives, so the checks above on that
    // function also hold for what the user sees.
    auto view = makeView();
    settle();
    EXPECT_EQ(view->title()->text().toStdString(), titles.title);
    EXPECT_FALSE(view->banner()->isVisible());
}

TEST_F(AgendaViewTest, TheYearsTitleIsShownWholeAndTheColumnKeepsItsPlace) {
    session().setFocusDay(day("2026-12-15"));
    auto view =
        makeView({[](QWidget* parent) { return new CreamSidePanel(Qt::white, parent); }, {}, {}});
    // The least window less the sidebar, at the largest text size before the accessibility
    // sizes.
    env.look->setType(TypeScale::fromDesktop(TextSize::xxxLarge));
    view->resize(760, 800);
    settle();
    QLabel* title = view->title();
    // Left and right edge, in the view's coordinates, of the widget that holds the navigation
    // buttons. Comparing the pair catches both a shift and a change of width.
    const auto edges = [&] {
        const QPoint left = view->previousButton()->parentWidget()->mapTo(view.get(), QPoint());
        return std::pair(left.x(), left.x() + view->previousButton()->parentWidget()->width());
    };
    const auto weekEdges = edges();
    session().setAgendaMode(AgendaMode::year);
    settle();
    // A title without the dash would name a single period and could be short enough to fit anyway,
    // so the test stops here if the long range is not on show.
    ASSERT_TRUE(title->text().contains(QStringLiteral("–"))) << title->text().toStdString();
    EXPECT_EQ(edges(), weekEdges) << "the column neither widens nor moves";
    EXPECT_LE(title->mapTo(view.get(), QPoint(title->width(), 0)).x(), weekEdges.second);
    // Every line of the title is inside the label.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    const QFontMetrics metrics(title->font());
    // Lines break between words, so a word wider than the label would be cut even where the label
    // is high enough for all its lines.
    for (const QString& word : title->text().split(' '))
        EXPECT_LE(metrics.horizontalAdvance(word), title->width()) << word.toStdString();
}

// Its counts stay with their words and its date whole when the sentence wraps.
TEST_F(AgendaViewTest, TheSummaryCountsWhatWaitsOrNamesTheNextThingWithOneFullStop) {
    // With nothing stored yet, the summary falls back to its fixed phrase.
    EXPECT_EQ(summaryPhrase(*model, englishTexts()),
              englishTexts().phrases().text("agenda.phrase.none"));
    // Last done on 10 January, 63 days before the fixture's today of 14 March 2025, which leaves
    // the ficus waiting to be placed.
    store(task("t-ficus"), {ActionFixture::doneOn("o-1", "2025-01-10", "2025-01-10")});
    const Lists::Headline headline = model->listing()->lists.headline;
    ASSERT_GT(headline.toPlace, 0);
    const Phrases& phrases = englishTexts().phrases();
    const std::string toPlace =
        numbersUnbroken(phrases.countPhrase("agenda.phrase.toPlace", headline.toPlace));
    // The wording depends on whether anything is late as well, so the expected sentence is built
    // from the same headline: both counts when late is above zero, otherwise the count to place
    // alone.
    EXPECT_EQ(summaryPhrase(*model, englishTexts()),
              headline.late > 0
                  ? phrases.sentence("agenda.phrase.both",
                                     {toPlace, numbersUnbroken(phrases.countPhrase(
                                                   "agenda.phrase.late", headline.late))})
                  : toPlace);
    // The expected text above went through numbersUnbroken() too, so the comparison would still
    // pass if that helper did nothing. Looking for the no-break space itself closes that gap.
    EXPECT_NE(toPlace.find("\u00a0"), std::string::npos) << "the count breaks from its word";

    remove("t-ficus");
    // Nothing to place: the fern, done yesterday, comes next, in April ("avr." in French).
    store(ActionFixture::thing("t-fern", "Fougère",
                               Schedule::interval(DateDuration::make(0, 0, 0, 33))),
          {ActionFixture::doneOn("o-fern", "2025-03-13", "2025-03-13")});
    // French is used because its short month name can end in a full stop, which the sentence must
    // not double. 33 days after 13 March is 15 April, so the date ends in "avr.".
    const LocaleTexts french(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    const Lists::Headline next = model->listing()->lists.headline;
    ASSERT_EQ(next.toPlace, 0);
    ASSERT_EQ(next.nextId, "t-fern");
    ASSERT_TRUE(next.nextDate);
    const std::string when = unbroken(french.dates().shortDayMonthText(*next.nextDate));
    // Without a full stop at the end of the date, the comparison below would say nothing about a
    // doubled one.
    ASSERT_TRUE(when.ends_with(".")) << when;
    EXPECT_EQ(summaryPhrase(*model, french), "À placer ensuite\u00a0: Fougère, " + when);
}

TEST_F(AgendaViewTest, NavigationStepsPeriodsAndTheTodayButtonFollowsTheShownPeriod) {
    auto view = makeView();
    settle();
    EXPECT_FALSE(view->todayButton()->isEnabled()) << "the week holds today";
    // One step in week mode moves the focus by seven days, from today, 14 March, to the 21st.
    view->nextButton()->click();
    settle();
    EXPECT_EQ(session().focusDay(), day("2025-03-21"));
    EXPECT_TRUE(view->todayButton()->isEnabled());
    focus(*view);
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ControlModifier);
    settle();
    // Stepping back lands on the week of today, and the session then holds no focus day instead of
    // today's date, the same state that Ctrl+T leaves.
    EXPECT_EQ(session().focusDay(), std::nullopt) << "back on today's week the focus clears";
    EXPECT_FALSE(view->todayButton()->isEnabled());

    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier);
    settle();
    EXPECT_EQ(session().focusDay(), day("2025-03-21"));
    QTest::keyClick(view.get(), Qt::Key_T, Qt::ControlModifier);
    settle();
    EXPECT_EQ(session().focusDay(), std::nullopt);

    // The field is a child of the view, so the shortcut and the field compete for the same key.
    // The cursor starts after the tenth character of "some words"; a word move to the left puts it
    // at 5, before "words", and the week must not change.
    auto* field = new QLineEdit(QStringLiteral("some words"), view.get());
    field->show();
    focus(*field);
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
    settle();
    EXPECT_EQ(session().focusDay(), std::nullopt) << "the text field keeps its word moves";
    EXPECT_EQ(field->cursorPosition(), 5);

    view->modeButton(static_cast<int>(AgendaMode::year))->click();
    settle();
    EXPECT_EQ(session().agendaMode(), AgendaMode::year);
    // A step back and a step forward cancel out, yet the focus does not clear as it does for a
    // week: it rests on the first day of the month. That year still holds today, so the today
    // button stays disabled.
    view->previousButton()->click();
    view->nextButton()->click();
    settle();
    EXPECT_EQ(session().focusDay(), day("2025-03-01")) << "the year keeps a focus day";
    EXPECT_FALSE(view->todayButton()->isEnabled());
}

TEST_F(AgendaViewTest, TheBannerAsksForAccessOutsideTheYearAndSaysDenialWithoutAButton) {
    setAccess(CalendarAuthorization::notDetermined);
    auto view = makeView();
    settle();
    ConnectBanner& banner = *view->banner();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.title()->text(), env.text("agenda.connectTitle"));
    EXPECT_TRUE(banner.button()->isVisible());
    EXPECT_TRUE(banner.isWide());
    // The view's width less the banner's is the margin around the banner. Adding wideWidth() - 1
    // to it leaves the banner one pixel short of what its wide row needs, the nearest width at
    // which it has to change form.
    view->resize(view->width() - view->banner()->width() + banner.wideWidth() - 1, 800);
    settle();
    EXPECT_FALSE(banner.isWide()) << "narrower than the row needs";

    session().setAgendaMode(AgendaMode::year);
    settle();
    EXPECT_FALSE(banner.isVisible());

    session().setAgendaMode(AgendaMode::week);
    // The denial arrives while the banner is already built, so its title has to change and its
    // button and body have to go in place.
    setAccess(CalendarAuthorization::denied);
    settle();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.title()->text(), env.text("agenda.denied"));
    EXPECT_FALSE(banner.button()->isVisible());
    EXPECT_FALSE(banner.body()->isVisible());

    setAccess(CalendarAuthorization::notDetermined);
    settle();
    // Only the answer changes here; the status stays undetermined until the click makes the
    // request. Calling setAccess() instead would grant access before the button had done anything.
    calendars->answerToRequest = CalendarAuthorization::fullAccess;
    banner.button()->click();
    settle();
    EXPECT_FALSE(banner.isVisible()) << "granted access hides it";
}

// In a window too short for it, the banner keeps its layout and scrolls.
TEST_F(AgendaViewTest, ABannerTallerThanItsRoomScrolls) {
    setAccess(CalendarAuthorization::notDetermined);
    auto view = makeView();
    view->resize(420, 800);
    settle();
    // The scroll area should be as high as the banner when there is room and lower than it when
    // there is not, so its height and its scroll bar are checked together at both window heights.
    QScrollArea& scroll = *view->bannerScroll();
    EXPECT_EQ(scroll.height(), view->banner()->height()) << "room enough: all of it";
    EXPECT_FALSE(scroll.verticalScrollBar()->isVisible());

    view->resize(420, 200);
    settle();
    EXPECT_LT(scroll.height(), view->banner()->height());
    EXPECT_TRUE(scroll.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->banner()->isWide()) << "the narrow form, scrolled";
}

// At the least window a title at an accessibility size would take the period's height or
// be cut itself (the gallery shows both): it stops with the period; the lines under it
// grow on.
TEST_F(AgendaViewTest, TheHeaderTakesTheHeightOfWhatItShowsAfterEachModeAndPeriod) {
    // A week of one month, whose title is one line at this width.
    session().setFocusDay(day("2025-03-12"));
    auto view =
        makeView({[](QWidget* parent) { return new CreamSidePanel(Qt::white, parent); }, {}, {}});
    view->resize(620, 800);
    settle();
    // The widget that holds the week grid is the period below the header, so its top edge shows
    // how much height the header has taken.
    QWidget* period = view->weekGrid()->parentWidget();
    const auto periodTop = [&] { return period->mapTo(view.get(), QPoint()).y(); };
    // Checks two ways a title can be lost: a label too low for its wrapped lines, and a period
    // that starts above the bottom of the summary, the last line of the header.
    const auto expectTitlesWhole = [&](const std::string& what) {
        QLabel* title = view->title();
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << what;
        const QWidget* last = view->summary();
        EXPECT_LE(last->mapTo(view.get(), QPoint(0, last->height())).y(), periodTop())
            << what << ": the period covers the titles";
    };
    // Baseline for the whole test. After each visit the period has to return to exactly this
    // height, so a header that grows for a long title and does not shrink again fails.
    const int oneLine = periodTop();
    expectTitlesWhole("a week of one month");
    // Each visit changes only the mode or the focus day, and the loop restores both. The week of
    // 31 December 2025 runs from 29 December to 4 January, so its title has to name two years.
    const struct {
        const char* what;
        std::function<void()> away;
    } visits[] = {
        {"the year", [&] { session().setAgendaMode(AgendaMode::year); }},
        {"a week across two years", [&] { session().setFocusDay(day("2025-12-31")); }},
        {"the month", [&] { session().setAgendaMode(AgendaMode::month); }},
        {"a day", [&] { session().setAgendaMode(AgendaMode::day); }},
    };
    for (const auto& visit : visits) {
        visit.away();
        settle();
        expectTitlesWhole(visit.what);
        session().setAgendaMode(AgendaMode::week);
        session().setFocusDay(day("2025-03-12"));
        settle();
        EXPECT_EQ(periodTop(), oneLine) << "back from " << visit.what;
    }
}

// Forty late things fill the lane with rows of chips. At each height, the header a fold
// or an unfold made live leaves is the one of a view made with the lane so.
TEST_F(AgendaViewTest, AFoldOfTheLaneDecidesTheHeaderAsAViewMadeFolded) {
    // The start date lies more than a year before the fixture's today, and the ids differ so that
    // each store adds a tracker instead of replacing the last one.
    for (int each = 0; each < 40; ++each) {
        const std::string id = "t-late-" + std::to_string(each);
        Tracker late = task(id.c_str());
        late.startDate = day("2024-01-01");
        store(late);
    }
    // Gives the title's size in a view built with the lane already folded or unfolded. This is the
    // reference for the live changes below; the view is destroyed on return, but the fold stays
    // set in the model.
    const auto titleSizeAt = [&](int height, bool folded) {
        model->setIsFloatingLaneFolded(folded);
        auto view = makeView();
        view->resize(1180, height);
        settle();
        return view->title()->font().pointSizeF();
    };
    bool foldingDecides = false;
    // Fourteen heights, 480 to 1000 in steps of 40, since the height at which the lane starts to
    // matter depends on fonts and is not fixed here.
    for (int height = 480; height <= 1000; height += 40) {
        const double unfolded = titleSizeAt(height, false);
        const double folded = titleSizeAt(height, true);
        foldingDecides = foldingDecides || unfolded != folded;
        // titleSizeAt() last left the lane folded, so it is unfolded before the view is made;
        // otherwise the fold below would change nothing.
        model->setIsFloatingLaneFolded(false);
        auto view = makeView();
        view->resize(1180, height);
        settle();
        model->setIsFloatingLaneFolded(true);
        settle();
        EXPECT_EQ(view->title()->font().pointSizeF(), folded) << height << ", folded live";
        model->setIsFloatingLaneFolded(false);
        settle();
        EXPECT_EQ(view->title()->font().pointSizeF(), unfolded) << height << ", unfolded live";
    }
    // If both states gave the same title size at each height, the comparisons in the loop would
    // pass without testing anything.
    EXPECT_TRUE(foldingDecides) << "no height where the fold changes the header";
}

TEST_F(AgendaViewTest, ThePeriodsTextsAndTheTitleStopAtTheLargestSizeBeforeTheAccessibilitySizes) {
    auto view = makeView();
    settle();
    // No settle() follows, so the new sizes have to be in place by the time setType() returns.
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility3));
    const QFont capped = TypeScale::fromDesktop(TextSize::xxxLarge).font(TextStyle::caption);
    EXPECT_DOUBLE_EQ(view->weekGrid()->canvas()->lines().titleLine, QFontMetricsF(capped).height());
    // The title's base size is 30 and scales with the text size, but only up to xxxLarge, although
    // the look is set to accessibility3.
    EXPECT_DOUBLE_EQ(view->title()->font().pointSizeF(),
                     TypeScale::fromDesktop(TextSize::xxxLarge).scaled(30));
    EXPECT_GT(view->subtitle()->font().pointSizeF(),
              TypeScale::fromDesktop(TextSize::xxxLarge).pointSize(TextStyle::callout))
        << "the subtitle is not capped";
    // The view buttons and the steps grow with the text as the menus do.
    const double body = TypeScale::fromDesktop(TextSize::accessibility3).pointSize(TextStyle::body);
    for (const AgendaMode mode :
         {AgendaMode::day, AgendaMode::week, AgendaMode::month, AgendaMode::year})
        EXPECT_DOUBLE_EQ(view->modeButton(static_cast<int>(mode))->font().pointSizeF(), body);
    EXPECT_DOUBLE_EQ(view->todayButton()->font().pointSizeF(), body);
}

// The summary under the titles keeps to two lines, its end cut with "…" and the whole
// sentence in its tooltip.
TEST_F(AgendaViewTest, TheSummaryKeepsToTwoLines) {
    // The name is long enough to need more than two lines at a width of 620. Done on 13 March with
    // an interval of 33 days, the fern is not due yet, so the summary names it as the next thing.
    store(ActionFixture::thing("t-fern",
                               "Repot the fern in the hall with the new soil from the garden "
                               "centre, move it away from the radiator before the winter, and "
                               "water it with rain water from the barrel behind the shed",
                               Schedule::interval(DateDuration::make(0, 0, 0, 33))),
          {ActionFixture::doneOn("o-fern", "2025-03-13", "2025-03-13")});
    auto view = makeView();
    view->resize(620, 800);
    settle();
    LinesText& summary = *view->summary();
    const QString whole = QString::fromStdString(summaryPhrase(*model, englishTexts()));
    // The label keeps the whole sentence as its text; only the drawing is cut. That is why the
    // lines are counted from what is painted.
    ASSERT_EQ(summary.text(), whole);
    std::set<int> lines;
    QString drawn;
    for (const DrawnText& text : drawnTexts(summary)) {
        // Pieces of text on one line share a top edge, and rounding removes small differences
        // between them, so the size of the set is the number of lines drawn.
        lines.insert(static_cast<int>(std::lround(text.rect.top())));
        drawn += text.text;
    }
    EXPECT_EQ(lines.size(), 2u) << drawn.toStdString();
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_EQ(summary.toolTip(), whole);
}

// In a window too short for the compact header, the summary gives way, then the
// subtitle, and the lanes stay at their least: the week keeps its three hours in sight
// without the period scrolling as a whole. Shorter still, it keeps as many as fit.
TEST_F(AgendaViewTest, AShortWindowDropsTheSummaryThenTheSubtitleBeforeTheHours) {
    // Replaced before makeView(), so the view is laid out at the large text size from the start.
    env = environment(TextSize::accessibility2);
    session().setFocusDay(day("2025-03-12"));
    auto view = makeView();
    view->resize(620, 900);
    settle();
    // Both heights are read while the window is high enough to show the two lines; they serve
    // below to work out where each one has to go.
    const int summary = view->summary()->height();
    const int subtitle = view->subtitle()->height();
    // The least height keeps the title alone; each line goes with the spacing above it.
    const int titleAlone = view->leastHeight();
    // The height at which everything just fits, the 4 standing for the spacing of the two lines.
    // With 500 for the title alone, 40 for the summary and 24 for the subtitle it is 568, and the
    // second case then tries 528, where only the summary has to go.
    const int least = titleAlone + summary + subtitle + 4;
    const auto* period = view->findChild<QScrollArea*>("periodScroll");
    ASSERT_TRUE(period);
    // Heights go down from everything shown to less than the title and the full hours need. In the
    // last row half of the hours' least height is missing, so the lower floor height applies to
    // them.
    const struct {
        int height;
        bool subtitle;
        bool summary;
        int hours;
    } cases[] = {
        {least, true, true, WeekGrid::hoursLeastHeight()},
        {least - summary, true, false, WeekGrid::hoursLeastHeight()},
        {titleAlone, false, false, WeekGrid::hoursLeastHeight()},
        {titleAlone - WeekGrid::hoursLeastHeight() / 2, false, false, WeekGrid::hoursFloorHeight()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        view->resize(620, c.height);
        settle();
        EXPECT_EQ(view->subtitle()->isVisible(), c.subtitle);
        EXPECT_EQ(view->summary()->isVisible(), c.summary);
        // Measures the part of the grid in sight, not its full content, which can be higher and
        // scroll inside the grid.
        EXPECT_GE(view->weekGrid()->scrollArea()->viewport()->height(), c.hours);
        EXPECT_FALSE(period->verticalScrollBar()->isVisible()) << "the period scrolls whole";
    }
}

TEST_F(AgendaViewTest, ModelChangesRebuildTheGridInPlaceAndTheNowLineMovesEachMinute) {
    auto view = makeView();
    settle();
    // Both pointers are kept to show later that a model change fills the same widgets anew;
    // replacing them would lose state such as the scroll position.
    WeekGrid* grid = view->weekGrid();
    WeekCanvas* canvas = grid->canvas();
    EXPECT_EQ(canvas->nowMinute(), model->now().minutes);
    EXPECT_TRUE(canvas->faces().empty());

    store(appointment("t-dentist"));
    // 15 March lies in the week on show, so the booking has to appear as a block without any
    // navigation.
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    settle();
    EXPECT_EQ(view->weekGrid(), grid);
    EXPECT_EQ(grid->canvas(), canvas);
    ASSERT_EQ(canvas->faces().size(), 1u);
    EXPECT_EQ(canvas->faces()[0].block.id, "appointment-t-dentist");

    const std::int64_t before = model->now().minutes;
    // Only the clock moves and the model is not touched, so the line has to follow from the view's
    // own reaction to the time.
    clock.advance(std::chrono::minutes(2));
    settle();
    EXPECT_EQ(canvas->nowMinute(), before + 2);

    view->nextButton()->click();
    settle();
    EXPECT_FALSE(canvas->nowMinute()) << "a week without today has no now line";
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

TEST_F(AgendaViewTest, AThingsBlockIsChosenByAClickAndOpenedByADoubleClickAndDeleteKeysListen) {
    auto view = makeView();
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    settle();
    WeekCanvas* canvas = view->weekGrid()->canvas();
    ASSERT_EQ(canvas->faces().size(), 1u);
    const BlockFace& face = canvas->faces()[0];
    // Ten points inside the block's top left corner, turned from canvas to widget coordinates,
    // because the mouse events below take widget positions.
    const QPoint at = canvas->widgetPoint({face.frame.x + 10, face.frame.y + 10}).toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    // One click selects the booking and makes its tracker the chosen one, while the selected
    // tracker, which stands for an opened one, stays empty.
    EXPECT_EQ(session().selection(), Selection{Selection::Booking{"t-dentist"}});
    EXPECT_EQ(session().chosenTrackerId(), "t-dentist");
    EXPECT_FALSE(session().selectedTrackerId()) << "a click does not open";
    EXPECT_DOUBLE_EQ(canvas->pressGrab(), 12.5) << "held 10 points below the block's top";

    // A user's double-click reaches a widget as a press and a release ahead of the double-click
    // event, so those two are sent first to put the canvas through the same sequence.
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    // What opens depends on the block: one with a source event leads to the event editor, one
    // without to the tracker itself.
    if (face.block.source)
        EXPECT_TRUE(session().eventSheet()) << "a booking with its event opens the event editor";
    else
        EXPECT_EQ(session().selectedTrackerId(), "t-dentist");

    const auto* keys = view->findChild<DeleteKeys*>();
    ASSERT_TRUE(keys);
    EXPECT_TRUE(keys->isListening()) << "while the agenda shows";
}

} // namespace
} // namespace norvalle
