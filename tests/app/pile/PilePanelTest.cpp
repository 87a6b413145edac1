/*
 * The tests build the whole side panel on a real model and drive it as a person would, through the
 * session's choice and view, keys, clicks and drags. A change goes into the model or session,
 * settle() brings the panel up to date, and the test then reads rows, cards, strip, tabs or drop
 * zone. Two kinds of time are at work: the strip's flash follows the fixture's clock, which tests
 * advance by hand, while springs and fades run in real time and are awaited. Checks made right
 * after settle() therefore see an animation at its start.
 */
#include "app/pile/PilePanel.hpp"

#include "app/items/PanelDropDelegate.hpp"
#include "app/items/PanelDropZone.hpp"
#include "app/pile/CardActions.hpp"
#include "app/pile/DragLabel.hpp"
#include "app/pile/ElsewhereStrip.hpp"
#include "app/pile/EmptyPile.hpp"
#include "app/pile/PanelTabs.hpp"
#include "app/pile/PileCard.hpp"
#include "app/pile/PileListModel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/presentation/gui/LinesText.hpp"
#include "tests/app/pile/PileFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/CutTexts.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// Holds one panel in a window of its own. makePanel() must come before the other helpers, which
// use the panel without a null check.
class PilePanelTest : public PileFixture {
protected:
    std::unique_ptr<QWidget> window;
    // The window is its parent and deletes it, so replacing the window replaces the panel too.
    PilePanel* panel = nullptr;

    // The look the panel was made with, which carries the reduce-motion setting.
    std::shared_ptr<Look> look;

    // An environment without texts counts as not given and is replaced by the fixture's default.
    // Tests that change the look through their own env pass it in, so that they and the panel
    // share it. Calling this again destroys the earlier window and its panel.
    void makePanel(QSize size = {340, 800}, ViewEnvironment env = {}) {
        if (!env.texts)
            env = environment();
        look = env.look;
        window = std::make_unique<QWidget>();
        panel = new PilePanel(*model, env, clock, {{NORVALLE_RESOURCE_DIR, {}, {}}}, window.get());
        panel->resize(size);
        window->resize(size);
        window->show();
        settle();
    }
    // Handles the waiting events, then refreshes at once instead of waiting for the panel's own
    // turn. It makes a single pass and does not wait for animations to end.
    void settle() {
        QApplication::processEvents();
        panel->refreshNow();
    }
    // The keys in list order. They are thing ids in the to-place view, with "header" in front when
    // the hint is a row of the list.
    std::vector<std::string> rowKeys() const {
        std::vector<std::string> keys;
        for (const PileRow& row : panel->list().rows().rows())
            keys.push_back(row.key);
        return keys;
    }
    // A widget of the focus card.
    template <class T> T* inCard() const {
        // Gives the first widget of that type, or null. The search is made afresh at each call
        // because the focus card can be replaced by a refresh; there must be a focus card when it
        // is called.
        for (QWidget* child : panel->list().focusCard()->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    // Sends the key to the panel: whether the panel took it.
    bool press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // A new event counts as accepted, so it is first marked ignored; otherwise a key that
        // nobody handled would look taken.
        event.ignore();
        QApplication::sendEvent(panel, &event);
        return event.isAccepted();
    }
};

TEST_F(PilePanelTest, TheBorderLineRunsAlongTheEdgeThatMeetsTheAgenda) {
    makePanel({340, 400});
    panel->clearFocus(); // the focus ring would cover the border
    const QColor line = environment().color(ColorTokens::creamDeep);
    // Gives two answers, whether the line is on the leading side at half height and whether it is
    // on the top side at half width. The middles are taken from the picture's own size, so they
    // hold at any pixel ratio.
    const auto border = [&] {
        const QImage picture = panel->grab().toImage();
        const int middleY = picture.height() / 2;
        const int middleX = picture.width() / 2;
        return std::pair(picture.pixel(0, middleY) == line.rgb(),
                         picture.pixel(middleX, 0) == line.rgb());
    };
    EXPECT_EQ(panel->edge(), PilePanel::Edge::leading);
    EXPECT_EQ(border(), std::pair(true, false)) << "beside the agenda: the leading side";
    panel->setEdge(PilePanel::Edge::top);
    EXPECT_EQ(border(), std::pair(false, true)) << "below the agenda: the top side";
}

TEST_F(PilePanelTest, RowsUpdateByKeyAndOnlyTheFocusCardIsAWidget) {
    storeThings();
    makePanel();
    // t-planned and t-done are stored too but belong to other views. With nothing chosen, the
    // first row becomes the focus card.
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{"t-a", "t-b", "t-c"}));
    ASSERT_TRUE(panel->list().focusCard());
    EXPECT_EQ(panel->list().focusCard()->entry().tracker().id, "t-a");

    const PileListModel& rows = panel->list().rows();
    // The counters are connected after the first fill, so they record what the update alone sends.
    // A reset or an insertion would mean that rows were made again rather than updated.
    int resets = 0;
    int inserted = 0;
    std::vector<int> changed;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from) { changed.push_back(from.row()); });
    // Only the note changes: the key stays "t-c", so the model must report row 2 by dataChanged.
    Tracker charlie = model->entry("t-c")->tracker();
    charlie.note = "Behind the shed";
    store(charlie);
    settle();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(changed, std::vector<int>{2}) << "only the changed thing's row";

    session().setChosenTrackerId("t-b");
    settle();
    ASSERT_TRUE(panel->list().focusCard());
    EXPECT_EQ(panel->list().focusCard()->entry().tracker().id, "t-b") << "the focus moved";
    // The order of the rows stays the same while two of them swap kinds: row 1 becomes the focus
    // card and row 0 a painted card.
    EXPECT_TRUE(rows.row(1).kind == PileRow::Kind::focusCard);
    EXPECT_TRUE(rows.row(0).kind == PileRow::Kind::card);
    // A painted row has no widget for assistive tools to read, so its sentence has to come from
    // the model's accessible text role.
    EXPECT_FALSE(rows.data(rows.index(0), Qt::AccessibleTextRole).toString().isEmpty())
        << "a painted row gives an accessible sentence";
}

TEST_F(PilePanelTest, AtAccessibilitySizesTheHintScrollsWithTheListUnderTheTabsAndCardsWrap) {
    storeThings();
    Tracker charlie = model->entry("t-c")->tracker();
    // The title is too long for one line at 340 pixels, so t-c tells elision from wrapping when
    // compared with the short t-b.
    charlie.title = "Charlie and the long title that cannot hold on one line of the panel";
    store(charlie);
    const ViewEnvironment env = environment();
    makePanel({340, 300}, env);
    PileListView& list = panel->list();
    // The box's parent tells where the hint lives: in the header at the usual sizes, in the list's
    // viewport at the accessibility sizes.
    QWidget& hintBox = *panel->hint().parentWidget();
    const auto rowHeight = [&](const std::string& key) { return list.rowRect(key).height(); };
    EXPECT_EQ(hintBox.parentWidget(), &panel->header()) << "under the tabs";
    EXPECT_EQ(rowHeight("t-c"), rowHeight("t-b")) << "one line, elided";

    // The look is shared with the panel, so changing the type here reaches the panel already
    // built.
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    settle();
    // An extra row keeps room in the list for the hint box, which is laid exactly over it and so
    // scrolls along with the rows.
    ASSERT_EQ(rowKeys().front(), "header");
    EXPECT_EQ(hintBox.parentWidget(), list.viewport());
    EXPECT_EQ(hintBox.geometry(), list.rowRect("header"));
    EXPECT_EQ(panel->header().parentWidget(), panel) << "the tabs stay above the list";
    EXPECT_GT(rowHeight("t-c"), rowHeight("t-b")) << "the title wraps";
    list.scrollToKey("t-c", true);
    // The geometry is relative to the viewport, so a bottom below 0 means the box has left it at
    // the top.
    EXPECT_TRUE(testing::waitUntil([&] { return hintBox.geometry().bottom() < 0; }))
        << "the hint scrolled away with the rows";
    EXPECT_TRUE(panel->tabs().isVisible());
    EXPECT_LE(panel->header().geometry().bottom(), list.geometry().top()) << "the tabs did not";

    // The way back must undo both effects: the hint returns to the header and its row goes,
    // leaving t-a first again.
    env.look->setType(TypeScale::fromDesktop(TextSize::large));
    settle();
    EXPECT_EQ(hintBox.parentWidget(), &panel->header()) << "back under the tabs, kept";
    EXPECT_TRUE(panel->hint().isVisible());
    EXPECT_EQ(rowKeys().front(), "t-a");
    EXPECT_EQ(rowHeight("t-c"), rowHeight("t-b"));
}

TEST_F(PilePanelTest, ALongNoteIsCutAtFourLinesAndReadWhole) {
    storeThings();
    Tracker alpha = model->entry("t-a")->tracker();
    std::string note;
    // Twelve sentences run well past four lines at the panel's width, so the limit is put to the
    // test.
    for (int line = 1; line <= 12; ++line)
        note += "Line " + std::to_string(line) + " of a note that goes on and on. ";
    alpha.note = note;
    store(alpha);
    makePanel();
    ASSERT_TRUE(panel->list().focusCard());
    std::vector<LinesText*> texts;
    for (QWidget* child : panel->list().focusCard()->findChildren<QWidget*>())
        if (auto* text = dynamic_cast<LinesText*>(child))
            texts.push_back(text);
    // The note must be the card's single LinesText, or the measures below might be those of
    // another text.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->lineCount(texts.front()->width()), 4);
    EXPECT_EQ(texts.front()->height(), texts.front()->heightForWidth(texts.front()->width()));
    // The cut affects the drawing alone: the accessible name of the parent widget carries the full
    // note.
    EXPECT_EQ(texts.front()->parentWidget()->accessibleName().toStdString(),
              englishTexts().phrases().sentence("card.note", {note}));
}

TEST_F(PilePanelTest, ChoosingAThingScrollsAndFocusesThePanelEvenWhenItIsNotListed) {
    storeThings();
    makePanel();
    window->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus checks wait
    // for the activation.
    ASSERT_TRUE(testing::waitUntil([&] { return window->isActiveWindow(); }));
    // A second widget takes the keyboard first, so the panel has to win it back when a thing is
    // chosen.
    auto* elsewhere = new QLineEdit(window.get());
    elsewhere->setFocus();
    session().setChosenTrackerId("t-planned"); // not in the to-place view
    settle();
    EXPECT_TRUE(panel->hasFocus());
    // The chosen thing has no row to step down from, so the key goes to the first row, t-a.
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(session().chosenTrackerId(), "t-a") << "not listed: the first thing";

    settle();
    // The focus is moved away again; otherwise the click could not show that it brings the
    // keyboard back.
    elsewhere->setFocus();
    PileCard* card = panel->list().focusCard();
    ASSERT_TRUE(card);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(30, 30), card->mapToGlobal(QPointF(30, 30)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card, &click);
    EXPECT_TRUE(panel->hasFocus()) << "a click on the focus card takes the keyboard to the panel";

    session().setPanelView(PanelView::estimated);
    settle();
    EXPECT_FALSE(panel->list().focusCard()) << "no focus thing in this view";
}

TEST_F(PilePanelTest, KeysWithNothingToActOnGoToTheParent) {
    makePanel();
    // Counts the key presses that reach the window and returns false, so that it observes them
    // without stopping them.
    struct Parent : QObject {
        int heard = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            heard += event->type() == QEvent::KeyPress;
            return false;
        }
    } parent;
    window->installEventFilter(&parent);
    EXPECT_FALSE(press(Qt::Key_Down)) << "an empty view";
    EXPECT_FALSE(press(Qt::Key_Return)) << "no focused thing";
    // One for each of the two presses: a key that the panel ignores is passed by Qt to its parent.
    EXPECT_EQ(parent.heard, 2);
}

TEST_F(PilePanelTest, TheStripFlashesOnTheClockAndRestartsForAnotherThing) {
    storeThings();
    makePanel();
    session().setChosenTrackerId("t-planned");
    settle();
    ElsewhereStrip& strip = panel->strip();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.buttonTitles(),
              QStringList{QString::fromStdString(model->panelViewTitle(PanelView::planned))});
    // Each step advances the clock by its own amount, counted from the step before, and then gives
    // the expected light and hop.
    struct Step {
        std::chrono::milliseconds after;
        bool lit;
        double hop;
    };
    const auto run = [&](const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            clock.advance(step.after);
            EXPECT_EQ(strip.isLit(), step.lit) << step.after.count();
            EXPECT_EQ(strip.hop(), step.hop) << step.after.count();
        }
    };
    EXPECT_TRUE(strip.isLit());
    EXPECT_EQ(strip.hop(), -12);
    // Added up, the steps read the strip at 140, 449, 450, 750 and 1200 ms. The hop is over at
    // 140, the light goes out at 450 and not a millisecond sooner, comes back at 750 and is out at
    // 1200.
    run({{140ms, true, 0}, {309ms, true, 0}, {1ms, false, 0}, {300ms, true, 0}, {450ms, false, 0}});

    look->setReducesMotion(true);
    // The first flash has ended, so the light found here comes from the new choice, and the times
    // below count from it.
    session().setChosenTrackerId("t-done");
    settle();
    EXPECT_TRUE(strip.isLit()) << "another thing lights it again";
    EXPECT_EQ(strip.hop(), 0) << "no hop with reduced motion";
    // The same moments without the hop: 449, 450, 750 and 1200 ms. Reduced motion leaves the
    // light's rhythm unchanged.
    run({{449ms, true, 0}, {1ms, false, 0}, {300ms, true, 0}, {450ms, false, 0}});
}

// The strip's sentence keeps to two lines at the usual sizes: a long title is elided on
// the second, drawn inside the strip, and read whole from the tooltip. At the accessibility
// sizes, where two lines would leave the title cut to a few words, it wraps whole.
TEST_F(PilePanelTest, TheStripSentenceIsElidedOnItsSecondLineAndWrapsWholeAtTheLargestSizes) {
    storeThings();
    Tracker planned = model->entry("t-planned")->tracker();
    planned.title = "The appointment at the far end of town whose name goes on past any two lines";
    store(planned, {bookedFor("o-booked", "2025-03-20")});
    const ViewEnvironment env = environment();
    makePanel({340, 800}, env);
    session().setChosenTrackerId("t-planned");
    settle();
    ElsewhereStrip& strip = panel->strip();
    ASSERT_TRUE(strip.isVisible());
    LinesText* sentence = nullptr;
    for (QWidget* child : strip.findChildren<QWidget*>())
        if (auto* text = dynamic_cast<LinesText*>(child))
            sentence = text;
    ASSERT_NE(sentence, nullptr);
    // The size is changed on the standing panel, so the second round also shows that the tooltip
    // of the first is taken away.
    for (TextSize size : {TextSize::large, TextSize::accessibility2}) {
        SCOPED_TRACE(int(size));
        env.look->setType(TypeScale::fromDesktop(size));
        settle();
        // Three seconds go past the whole flash, whose last change comes at 1.2 s, so that no hop
        // is left to displace the texts.
        clock.advance(3s);
        settleAnimations(*window);
        if (isAccessibilitySize(size)) {
            EXPECT_GT(sentence->lineCount(sentence->width()), 2);
            // The widget must be at least as high as the lines need, or the wrapped sentence would
            // be clipped.
            EXPECT_GE(sentence->height(), sentence->heightForWidth(sentence->width()));
            EXPECT_TRUE(sentence->toolTip().isEmpty()) << "whole, so no tooltip";
        } else {
            EXPECT_EQ(sentence->lineCount(sentence->width()), 2);
            EXPECT_EQ(sentence->toolTip(), strip.sentence()) << "elided, so told whole";
        }
        // The whole window is walked, not the strip alone, and each text found cut is reported as
        // a failure of its own.
        const TextWalk walk = walkTexts(*window);
        for (const std::string& cut : walk.cuts)
            ADD_FAILURE() << cut;
    }
}

TEST_F(PilePanelTest, TheStripSlidesInHopsWithASpringAndOnlyFadesWhenMotionIsReduced) {
    storeThings();
    makePanel();
    ElsewhereStrip& strip = panel->strip();
    session().setChosenTrackerId("t-planned");
    settle();
    ASSERT_TRUE(strip.isVisible());
    // Straight after the choice the strip is still on its way in, held below its full height by
    // its maximum height.
    EXPECT_LT(strip.presence(), 1);
    EXPECT_LT(strip.maximumHeight(), strip.heightForWidth(panel->width()))
        << "coming in from below";
    // The lift stays at -12 until the clock moves, so this state can be awaited without missing
    // it.
    ASSERT_TRUE(testing::waitUntil([&] { return strip.lift() == -12; })) << "eased up";
    // 140 ms is when the hop ends on the clock; the spring then brings the strip down in real
    // time.
    clock.advance(140ms);
    bool swungPast = false;
    ASSERT_TRUE(testing::waitUntil([&] {
        // Going past the rest lasts a moment, so it is noted at each poll on the way; at the end
        // the lift is back to 0.
        swungPast = swungPast || strip.lift() > 0;
        return strip.lift() == 0 && strip.presence() == 1;
    }));
    EXPECT_TRUE(swungPast) << "the spring swings past its rest";
    EXPECT_EQ(strip.height(), strip.heightForWidth(strip.width()));
    // An effect left on the strip after the fade would go on being applied to its drawing.
    EXPECT_FALSE(strip.graphicsEffect());

    session().setChosenTrackerId(std::nullopt);
    settle();
    EXPECT_TRUE(strip.isVisible()) << "leaving";
    // Leaving is animated as well: the strip stays visible after the choice is cleared and is
    // hidden once it is out.
    ASSERT_TRUE(testing::waitUntil([&] { return strip.isHidden(); }));

    look->setReducesMotion(true);
    session().setChosenTrackerId("t-done");
    settle();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_LT(strip.presence(), 1) << "fading in";
    // QWIDGETSIZE_MAX is Qt's value for no limit, so the height is free from the start and the
    // fade is the one animation.
    EXPECT_EQ(strip.maximumHeight(), QWIDGETSIZE_MAX) << "standing whole";
    EXPECT_EQ(strip.lift(), 0);
}

TEST_F(PilePanelTest, OtherViewsOfTheChosenThingTakeTheStripToTheirHeightOnTheSpring) {
    storeThings();
    // The panel is narrow enough for three view buttons to be stacked, which makes the strip
    // higher than with one.
    makePanel({220, 600});
    ElsewhereStrip& strip = panel->strip();
    const Tracker tracker = model->entry("t-planned")->tracker();
    // The strip is given its views directly instead of through a choice, so the test decides how
    // many buttons it has.
    strip.present(tracker, {PanelView::planned});
    // Whole once in and laid out: the last step of the entry leaves the layout one pass to
    // take the strip from its last rounded height to its own.
    ASSERT_TRUE(testing::waitUntil([&] {
        return strip.presence() == 1 && strip.height() == strip.heightForWidth(strip.width());
    }));
    const int oneButton = strip.height();

    strip.present(tracker, {PanelView::done, PanelView::toPlace, PanelView::planned});
    ASSERT_TRUE(strip.buttonsStacked());
    ASSERT_TRUE(strip.isResizing());
    // The maximum height starts at the old height, so the strip grows from there instead of
    // jumping to the stacked size.
    EXPECT_EQ(strip.maximumHeight(), oneButton) << "starts where it stood";
    ASSERT_TRUE(testing::waitUntil([&] { return !strip.isResizing(); }));
    // The end of the resizing lifts the limit; the layout needs one more pass before the height is
    // the strip's own.
    QApplication::processEvents();
    const int stacked = strip.height();
    EXPECT_GT(stacked, oneButton);
    EXPECT_EQ(stacked, strip.heightForWidth(strip.width()));
    EXPECT_EQ(strip.maximumHeight(), QWIDGETSIZE_MAX);

    look->setReducesMotion(true);
    // The change back to one button is made with reduced motion, and must land on the very height
    // measured before the spring.
    strip.present(tracker, {PanelView::planned});
    EXPECT_FALSE(strip.isResizing()) << "at once";
    QApplication::processEvents();
    EXPECT_EQ(strip.height(), oneButton);
}

// Waiting for the animations under the window finds the strip's: once they end, the strip
// stands at its whole height with its sentence drawn whole, after it comes in and after
// other views take it to their height.
TEST_F(PilePanelTest, WaitingForTheWindowsAnimationsLeavesTheStripWholeWhenTheyEnd) {
    storeThings();
    makePanel({220, 600});
    ElsewhereStrip& strip = panel->strip();
    const Tracker tracker = model->entry("t-planned")->tracker();
    // The first round brings the strip in from nothing; the second changes the views of a strip
    // already standing, which takes it through the resizing instead.
    for (const std::vector<PanelView>& views :
         {std::vector{PanelView::planned},
          std::vector{PanelView::done, PanelView::toPlace, PanelView::planned}}) {
        SCOPED_TRACE(views.size());
        strip.present(tracker, views);
        settleAnimations(*window);
        EXPECT_EQ(strip.presence(), 1);
        EXPECT_EQ(strip.height(), strip.heightForWidth(strip.width()));
        const TextWalk walk = walkTexts(*window);
        for (const std::string& cut : walk.cuts)
            ADD_FAILURE() << cut;
    }
}

TEST_F(PilePanelTest, ScrollsRideTheSpringUnlessMotionIsReducedAndCardsEaseUnderThePointer) {
    storeThings();
    const Schedule monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    // Twenty more rows make the list overflow its 400 pixel panel, without which there would be
    // nothing to scroll.
    for (int i = 0; i < 20; ++i)
        store(ActionFixture::thing(("t-x" + std::to_string(i)).c_str(), "Extra", monthly));
    makePanel({340, 400});
    PileListView& list = panel->list();
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const std::string last = rowKeys().back();
    list.scrollToKey(last, false);
    // A jump would already have moved the bar, so the value 0 shows that the scroll has begun
    // without having moved yet.
    EXPECT_EQ(bar->value(), 0) << "the spring starts where the list stands";
    ASSERT_TRUE(testing::waitUntil([&] { return bar->value() == bar->maximum(); }));

    look->setReducesMotion(true);
    list.scrollToKey(rowKeys().front(), true);
    EXPECT_EQ(bar->value(), 0) << "at once";

    const QPoint centre = list.rowRect("t-b").center();
    // The move is sent to the viewport, where the rows are painted; they are not widgets and get
    // no mouse events of their own.
    QMouseEvent move(QEvent::MouseMove, centre, list.viewport()->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    // Motion is still reduced at this point, yet the hover is eased: the setting stops the
    // scroll's spring but not this change of shade.
    EXPECT_LT(list.hoverAmount("t-b"), 1);
    ASSERT_TRUE(testing::waitUntil([&] { return list.hoverAmount("t-b") == 1; }));
    // Leaving the viewport must ease the row back to 0, with no other row entered in its place.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.viewport(), &leave);
    ASSERT_TRUE(testing::waitUntil([&] { return list.hoverAmount("t-b") == 0; }));
}

TEST_F(PilePanelTest, TheScrollBarShowsWhileTheRowsOverflowAndRowsAreMeasuredAtTheWidthLeft) {
    // At accessibility sizes the titles wrap: a row's height depends on the width the
    // scroll bar leaves.
    const auto storeExtras = [&](int count) {
        // The extras are stored in one commit, so the model changes once and not 300 times.
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (int i = 0; i < count; ++i) {
                Tracker extra =
                    ActionFixture::thing(("t-x" + std::to_string(i)).c_str(),
                                         "Extra with a title long enough to wrap on the panel",
                                         Schedule::interval(DateDuration::make(0, 1, 0, 0)));
                state.trackers.insert_or_assign(extra.id, Stamped<Tracker>(extra, stamp, device));
            }
        });
    };
    // Deletes the extras numbered from kept up to stored - 1: keepExtras(20, 300) removes t-x20 to
    // t-x299 and leaves t-x0 to t-x19.
    const auto keepExtras = [&](int kept, int stored) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (int i = kept; i < stored; ++i)
                deleteTracker(state, "t-x" + std::to_string(i), stamp, device);
        });
    };
    storeExtras(300);
    const ViewEnvironment env = environment(TextSize::accessibility2);
    // With motion reduced, rows stand at their final height at once and can be measured right
    // after settle().
    env.look->setReducesMotion(true);
    makePanel({340, 900}, env);
    PileListView& list = panel->list();
    // Compares the height each row was given with the height its delegate asks for now. A
    // difference would mean the row was laid out for another width, for instance before the scroll
    // bar appeared or went.
    const auto measuredAtWidthLeft = [&] {
        const PileListModel& rows = list.rows();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QModelIndex index = rows.index(i);
            const QSize measured = list.itemDelegate()->sizeHint(QStyleOptionViewItem(), index);
            if (list.visualRect(index).height() != measured.height())
                return false;
        }
        return true;
    };
    struct Step {
        int extras;
        bool scrolls;
        const char* what;
    };
    // Tracks how many extras are left from the round before. The first round keeps 300 of 300 and
    // so deletes nothing.
    int stored = 300;
    for (const Step& step :
         {Step{300, true, "the rows' gaps alone overflow"},
          Step{20, true, "the rows' heights overflow"}, Step{1, false, "the rows fit"}}) {
        keepExtras(step.extras, stored);
        stored = step.extras;
        settle();
        EXPECT_EQ(list.verticalScrollBar()->isVisible(), step.scrolls) << step.what;
        EXPECT_TRUE(measuredAtWidthLeft()) << step.what;
    }
}

TEST_F(PilePanelTest, AnotherFocusThingOpensItsCardAndFoldsTheOldOneOnTheSpring) {
    storeThings();
    makePanel();
    PileListView& list = panel->list();
    // Heights are kept by key, not by position, so the two layouts can be compared thing by thing.
    const auto heights = [&] {
        std::map<std::string, int> all;
        for (const std::string& key : rowKeys())
            all[key] = list.rowRect(key).height();
        return all;
    };
    ASSERT_EQ(list.focusCard()->entry().tracker().id, "t-a");
    // The resting layout with t-a open is the reference for both the start of the fold and the
    // later return.
    const auto alphaOpen = heights();

    session().setChosenTrackerId("t-b");
    settle();
    ASSERT_TRUE(list.isFolding());
    // At the first moment both rows still have their old heights, so nothing jumps when the focus
    // changes.
    EXPECT_EQ(list.rowRect("t-b").height(), alphaOpen.at("t-b")) << "opens from its folded row";
    EXPECT_EQ(list.rowRect("t-a").height(), alphaOpen.at("t-a")) << "folds from its card";
    PileCard* opening = list.focusCard();
    // The card already has its widget, but a mask limits what is seen of it to the height of the
    // folded row.
    EXPECT_EQ(opening->mask().boundingRect().height(), alphaOpen.at("t-b")) << "shown as it opens";
    ASSERT_TRUE(testing::waitUntil([&] { return !list.isFolding(); }));
    QApplication::processEvents();
    const auto bravoOpen = heights();
    EXPECT_GT(bravoOpen.at("t-b"), alphaOpen.at("t-b"));
    // An empty mask means that the card is no longer clipped; one left behind would keep cutting
    // it.
    EXPECT_TRUE(opening->mask().isEmpty()) << "whole at rest";

    look->setReducesMotion(true);
    session().setChosenTrackerId("t-a");
    settle();
    EXPECT_FALSE(list.isFolding());
    // The jump must restore the heights of all rows, not just those of the two that changed.
    EXPECT_EQ(heights(), alphaOpen) << "at once";
    session().setChosenTrackerId("t-b");
    settle();
    EXPECT_EQ(heights(), bravoOpen) << "the spring ends where the jump lands";

    // Motion is allowed again, so the missing fold below is due to the change of view and not to
    // the setting.
    look->setReducesMotion(false);
    session().setPanelView(PanelView::planned);
    settle();
    EXPECT_FALSE(list.isFolding()) << "another view stands at once";
}

TEST_F(PilePanelTest, ADragOverThePanelShowsWhatADropWouldDo) {
    storeThings();
    makePanel();
    // The session names the dragged thing. The panel shows the to-place view, and t-planned has an
    // appointment, so dropping it here would cancel that appointment.
    session().setDraggingTrackerId("t-planned");
    QMimeData data;
    data.setText("t-planned");
    QDragEnterEvent enter({50, 50}, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(panel->dropZone().drop(), PanelDrop::cancelAppointment);
    EXPECT_EQ(panel->dropZone().labelText().toStdString(),
              englishTexts().phrases().text("action.cancelAppointment"));
    // A drag that leaves must clear the promise, or the zone would stay up with no drag over the
    // panel.
    QDragLeaveEvent leave;
    QApplication::sendEvent(panel, &leave);
    EXPECT_EQ(panel->dropZone().drop(), std::nullopt);

    // The same event is sent again with this flag alone changed, so the refusal can come from
    // nothing else.
    session().setDragsFromPanel(true);
    QDragEnterEvent again({50, 50}, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &again);
    EXPECT_FALSE(again.isAccepted()) << "a drag out of the panel itself";
    EXPECT_EQ(panel->dropZone().drop(), std::nullopt);
}

TEST_F(PilePanelTest, TabsArrangeByWidthCountAndMarkTheChosenThingsView) {
    storeThings();
    makePanel({700, 800});
    PanelTabs& tabs = panel->tabs();
    EXPECT_TRUE(panel->isWide());
    EXPECT_FALSE(panel->hint().isVisible()) << "wide: hints in the tabs";
    EXPECT_EQ(tabs.arrangement(), PanelTabs::Arrangement::row);
    // The header's paddings (14 each side) and the strip's (2 each side), 2 between tabs.
    int row = 28 + 4 + 3 * 2;
    int widest = 0;
    for (PanelView view :
         {PanelView::done, PanelView::toPlace, PanelView::planned, PanelView::estimated}) {
        row += tabs.tab(view).naturalWidth();
        widest = std::max(widest, tabs.tab(view).naturalWidth());
    }
    // One pixel less than the row needs, so the arrangement must change exactly at the limit.
    panel->resize(row - 1, 800);
    settle();
    EXPECT_FALSE(panel->isWide());
    EXPECT_TRUE(panel->hint().isVisible());
    EXPECT_EQ(tabs.arrangement(), PanelTabs::Arrangement::twoColumns);
    // Two columns need 28 + 4, one gap of 2 and twice the widest tab. With a widest tab of 100
    // that is 234, so 233 already gives a single column.
    panel->resize(28 + 4 + 2 + 2 * widest - 1, 800);
    settle();
    EXPECT_EQ(tabs.arrangement(), PanelTabs::Arrangement::column);

    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(&tabs);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    EXPECT_EQ(strip->text(QAccessible::Name).toStdString(),
              englishTexts().phrases().text("pile.views"));
    // The tabs are custom widgets in this arrangement as in the others, so their role is checked
    // through the accessibility interface and not by their class.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&tabs.tab(PanelView::done))->role(),
              QAccessible::PageTab);

    // t-done is listed under both estimated and done, and the panel is in neither view. The mark
    // goes to the estimated tab alone.
    session().setChosenTrackerId("t-done");
    settle();
    EXPECT_TRUE(tabs.tab(PanelView::estimated).isChosenHere());
    EXPECT_EQ(tabs.tab(PanelView::estimated).toolTip(), "Chosen: Boiler check");
    EXPECT_FALSE(tabs.tab(PanelView::done).isChosenHere());
    // Once the shown view lists the thing itself, its tab no longer needs the mark.
    session().setPanelView(PanelView::estimated);
    settle();
    EXPECT_FALSE(tabs.tab(PanelView::estimated).isChosenHere()) << "the current view lists it";
}

TEST_F(PilePanelTest, TheEmptyPileSpeaksToNewUsersAndToThoseWithThings) {
    int blocks = 0;
    window = std::make_unique<QWidget>();
    // makePanel() gives no maker for the returning user's block, so the panel is built here with
    // one that counts its calls.
    panel = new PilePanel(*model, environment(), clock,
                          {{NORVALLE_RESOURCE_DIR,
                            {},
                            [&](QWidget* parent) {
                                ++blocks;
                                return new QLabel("returning", parent);
                            }}},
                          window.get());
    window->show();
    settle();
    EmptyPile* empty = panel->list().emptyPile();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->hasNoThings());
    EXPECT_FALSE(empty->note());
    EXPECT_TRUE(empty->returningUserBlock());

    // Done on 1 March 2025 and yearly, this thing has nothing to place now: the view stays empty
    // although the book no longer is.
    store(ActionFixture::thing("t-later", "Later",
                               Schedule::interval(DateDuration::make(1, 0, 0, 0))),
          {ActionFixture::doneOn("o-1", "2025-03-01")});
    settle();
    // The page is asked for again, as the refresh may have put another in its place.
    empty = panel->list().emptyPile();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasNoThings());
    ASSERT_TRUE(empty->note());
    EXPECT_TRUE(empty->note()->text().contains("href=\"https://www.lanternsmith.example/"))
        << "the product word links to the table's address";
    EXPECT_FALSE(empty->returningUserBlock());
    // The block was made for the empty book and not made again when a thing came in.
    EXPECT_EQ(blocks, 1);
}

TEST_F(PilePanelTest, TheEmptyPileTakesTheDarkLookInPlace) {
    // The program is laid out before the desktop tells it to be dark.
    const ViewEnvironment env = environment();
    window = std::make_unique<QWidget>();
    panel = new PilePanel(*model, env, clock, {{NORVALLE_RESOURCE_DIR, {}, {}}}, window.get());
    window->show();
    settle();
    EmptyPile* empty = panel->list().emptyPile();
    ASSERT_TRUE(empty);
    // Finds a label by its exact text. The two labels are looked up once, before the change of
    // scheme, so the checks below show that these same widgets were recoloured.
    const auto label = [&](const QString& text) -> QLabel* {
        for (QLabel* found : empty->findChildren<QLabel*>())
            if (found->text() == text)
                return found;
        return nullptr;
    };
    QLabel* title = label(empty->title());
    QLabel* body = label(env.text("pile.newBody"));
    ASSERT_TRUE(title && body);

    env.look->setScheme(ColorScheme::dark);
    settle();
    EXPECT_EQ(panel->list().emptyPile(), empty) << "the page is kept";
    EXPECT_EQ(title->palette().color(QPalette::WindowText),
              tokenColor(ColorTokens::petrolDeep, ColorScheme::dark));
    EXPECT_EQ(body->palette().color(QPalette::WindowText),
              PileLook::textColor(env, PileLook::Tone::secondary));
    // Lightness runs from 0 to 255, so this also fails if the expected colour above were itself a
    // dark one.
    EXPECT_GT(body->palette().color(QPalette::WindowText).lightness(), 200)
        << "light text on the dark panel";
}

TEST_F(PilePanelTest, TheFocusCardShowsTheHintOnTheTimeGridAndThePlacingButtonsOffIt) {
    storeThings();
    session().setAgendaMode(AgendaMode::week);
    makePanel();
    // The titles are read from the card at each call, since the change of agenda mode changes its
    // buttons.
    const auto buttons = [&] { return inCard<CardActions>()->titles(); };
    const QString chooseDay =
        QString::fromStdString(englishTexts().phrases().text("card.chooseDay"));
    EXPECT_FALSE(buttons().contains(chooseDay));
    ASSERT_TRUE(inCard<DragLabel>());
    EXPECT_EQ(inCard<DragLabel>()->text().toStdString(),
              englishTexts().phrases().text("card.dragLabel"));
    // The month has no time grid to drag onto, so the button for choosing a day takes the place of
    // the hint.
    session().setAgendaMode(AgendaMode::month);
    settle();
    EXPECT_TRUE(buttons().contains(chooseDay));
    EXPECT_FALSE(inCard<DragLabel>()) << "no hint off the time grid";
}

TEST_F(PilePanelTest, TheCurrentCompletionShowsItsButtonsAndTakesItBack) {
    storeThings();
    makePanel();
    session().setPanelView(PanelView::done);
    settle();
    EXPECT_FALSE(panel->list().doneButtons()->isVisible()) << "no thing chosen";
    // With nothing chosen, Down takes the first row, which is the completion of February and not
    // the older one of December.
    EXPECT_TRUE(press(Qt::Key_Down));
    settle();
    EXPECT_EQ(model->currentDoneItemId(), "o-feb");
    ASSERT_TRUE(panel->list().doneButtons()->isVisible());
    // The buttons float over the painted rows; both rectangles are in the viewport's coordinates
    // and can be compared as they are.
    EXPECT_TRUE(panel->list().rowRect("o-feb").contains(panel->list().doneButtons()->geometry()))
        << "over its own row";
    const auto buttons = panel->list().doneButtons()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click(); // take back
    settle();
    // The completion must be gone from the book's slots as well as from the list of the done view.
    EXPECT_FALSE(model->doneSlot("o-feb"));
    for (const auto& item : model->doneItems())
        EXPECT_NE(item.id, "o-feb");
}

TEST_F(PilePanelTest, TheCardsDoneAsksFirstAndItsPanelDropButtonCancels) {
    storeThings();
    makePanel();
    // Looks in the present focus card, so the same helper serves t-a and later t-planned. It gives
    // null when the card has no button with that text.
    const auto button = [&](std::string_view key) -> QPushButton* {
        const QString text = QString::fromStdString(englishTexts().phrases().text(key));
        for (QPushButton* found : inCard<CardActions>()->findChildren<QPushButton*>())
            if (found->text() == text)
                return found;
        return nullptr;
    };
    ASSERT_TRUE(button("action.done"));
    button("action.done")->click();
    QMessageBox* question = panel->list().focusCard()->doneConfirmation();
    ASSERT_TRUE(question);
    // The click has opened the question and nothing more; the completion is recorded when it is
    // confirmed.
    EXPECT_EQ(model->entry("t-a")->cycle().lastDoneOn, std::nullopt) << "nothing before the answer";
    for (QAbstractButton* answer : question->buttons())
        if (answer->text().toStdString() == englishTexts().phrases().text("done.confirm"))
            answer->click();
    settle();
    EXPECT_EQ(model->entry("t-a")->cycle().lastDoneOn, day("2025-03-14")) << "done today";

    // Unlike the done button, cancelling acts at once: the date is gone right after the click,
    // with no question and no settle().
    session().setChosenTrackerId("t-planned");
    session().setPanelView(PanelView::planned);
    settle();
    ASSERT_TRUE(button("action.cancelAppointment"));
    button("action.cancelAppointment")->click();
    EXPECT_EQ(model->entry("t-planned")->cycle().appointmentDate, std::nullopt);
}

// The texts a widget and its children draw, in drawing order, no-break spaces read as
// spaces.
QStringList drawnTextsWithin(QWidget& widget) {
    // Painting goes to a device that records texts instead of pixels, so what is read is what was
    // really drawn, after any elision.
    drawn_texts_detail::RecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(widget.rect()), QWidget::DrawChildren);
    QStringList texts;
    for (const DrawnText& text : device.texts())
        texts << QString(text.text).replace(QChar(0x00a0), QChar(' '));
    return texts;
}

// "Dentist every six months, last went in March", seen in December with a wait of two
// weeks for an appointment: the card's chip says since when the thing is late (the last
// day to call, two weeks before the due day), its target line names the due day that has
// passed. Two days never both read "Late since". The chip, alone on its row and on one
// line, is drawn at its height.
TEST_F(PilePanelTest, ALateAppointmentsChipAndDueLineNameTheirTwoDaysApart) {
    // Counting six months from 1 March 2026 gives the due day, 1 September; 14 days earlier is 18
    // August, the last day to call. On 17 December both are past.
    model->setTodayOverride(day("2026-12-17"));
    Tracker dentist = appointment("t-dentist");
    dentist.rule.typicalWaitDays = 14;
    store(dentist, {ActionFixture::doneOn("o-march", "2026-03-01")});
    ASSERT_EQ(model->entry("t-dentist")->cycle().status, Status::overdue);
    const struct {
        const char* language;
        QString chip;
        QString dueLine;
        QString lateWords;
    } cases[] = {
        {"en", "Late since Aug 18", "Was due by Tue, Sep 1", "Late since"},
        {"fr", "En retard depuis le 18 août", "Était à faire avant le mar. 1er sept.",
         "En retard depuis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ViewEnvironment env = environmentIn(galleryLooks().front());
        env.texts = &textsIn(c.language);
        // Each language gets a new window, which destroys the panel and card of the round before.
        makePanel({340, 800}, env);
        session().setChosenTrackerId("t-dentist");
        settle();
        PileCard* card = panel->list().focusCard();
        ASSERT_TRUE(card);
        ASSERT_EQ(card->entry().tracker().id, "t-dentist");
        const QStringList texts = drawnTextsWithin(*card);
        const std::string drawn = texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(c.chip)) << drawn;
        EXPECT_TRUE(texts.contains(c.dueLine)) << drawn;
        // Counts the drawn texts that contain the words for being late: the chip has them, and a
        // second match would mean the due line reads the same way.
        EXPECT_EQ(texts.filter(c.lateWords).size(), 1) << drawn;
        EXPECT_TRUE(saveGalleryPicture(galleryPicture(*card, env.color(ColorTokens::cream)),
                                       NORVALLE_GALLERY_DIR,
                                       std::string("pile-card-late-appointment-") + c.language));
    }
}

// The strip says "already placed elsewhere" only of a thing another view lists as placed
// in the agenda. Done from its card, or its appointment cancelled there, the chosen thing
// leaves the view for lists where it is not placed: the strip says only that it is in
// another list.
TEST_F(PilePanelTest, TheStripSaysPlacedElsewhereOnlyOfAThingThatIsPlaced) {
    storeThings();
    makePanel();
    // Takes the abstract button type and the widget to search, so it serves both the card's
    // actions and the answers of the message box.
    const auto button = [&](QWidget& within, std::string_view key) -> QAbstractButton* {
        const QString text = QString::fromStdString(englishTexts().phrases().text(key));
        for (QAbstractButton* found : within.findChildren<QAbstractButton*>())
            if (found->text() == text)
                return found;
        return nullptr;
    };
    const auto cardButton = [&](std::string_view key) {
        return button(*inCard<CardActions>(), key);
    };
    const auto title = [&](PanelView view) {
        return QString::fromStdString(model->panelViewTitle(view));
    };
    ElsewhereStrip& strip = panel->strip();
    const auto picture = [&](const std::string& name) {
        // The flash and the animations are brought to their end first, so the picture shows the
        // strip at rest.
        clock.advance(3s);
        settleAnimations(*window);
        EXPECT_TRUE(
            saveGalleryPicture(galleryPicture(strip), NORVALLE_GALLERY_DIR, "pile-strip-" + name));
    };

    session().setChosenTrackerId("t-planned");
    settle();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.sentence(), "“Dentist” is already placed elsewhere.");
    EXPECT_EQ(strip.buttonTitles(), QStringList{title(PanelView::planned)});
    picture("placed");

    // In this view the thing is listed with its card, whose button is used to cancel the
    // appointment.
    session().setPanelView(PanelView::planned);
    settle();
    ASSERT_TRUE(cardButton("action.cancelAppointment"));
    cardButton("action.cancelAppointment")->click();
    settle();
    ASSERT_FALSE(model->entry("t-planned")->cycle().appointmentDate);
    // The cancelled thing has left the planned view but is still chosen, so the strip appears and
    // points to the to-place view.
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.sentence(), "“Dentist” is in another list.");
    EXPECT_EQ(strip.buttonTitles(), QStringList{title(PanelView::toPlace)});
    picture("cancelled");

    // The view is changed back first, so that t-a is listed and its card carries the done button.
    session().setPanelView(PanelView::toPlace);
    session().setChosenTrackerId("t-a");
    settle();
    ASSERT_TRUE(cardButton("action.done"));
    cardButton("action.done")->click();
    QMessageBox* question = panel->list().focusCard()->doneConfirmation();
    ASSERT_TRUE(question);
    button(*question, "done.confirm")->click();
    settle();
    ASSERT_EQ(model->entry("t-a")->cycle().lastDoneOn, day("2025-03-14"));
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.sentence(), "“Alpha” is in another list.");
    // Done today, t-a is in the done list but is not booked, so the strip offers the first view
    // and not the planned one.
    EXPECT_FALSE(strip.buttonTitles().contains(title(PanelView::planned)));
    EXPECT_TRUE(strip.buttonTitles().contains(title(PanelView::done)));
}

} // namespace
} // namespace norvalle
