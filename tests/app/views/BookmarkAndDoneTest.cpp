/*
 * Tests three small pieces of the thing views: the bookmark ribbon, the "Done?" question and an
 * entry's title with its pill. A test stores trackers through the fixture, builds a widget or a
 * message from the same views, and then clicks it, sends it Qt events or changes its look. Where
 * an action changes data, the result is read back through the views as well as from the widget, so
 * the two cannot drift apart unnoticed.
 */
#include "app/views/BookmarkButton.hpp"
#include "app/views/DoneConfirmation.hpp"
#include "app/views/EntryTitleFor.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"
#include "tests/support/ButtonFill.hpp"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Both helpers store the same id, so a test can go from a plain to a bookmarked thing simply by
// calling the other one. The bookmark is toggled, not set, so bookmarked() relies on the freshly
// stored task having none.
class BookmarkButtonTest : public ThingViewsFixture {
protected:
    Entry bookmarked() {
        store(task("t-ficus"));
        views->toggleBookmark("t-ficus");
        return *views->entry("t-ficus");
    }
    Entry plain() {
        store(task("t-ficus"));
        return *views->entry("t-ficus");
    }
    // Delivers the enter event straight to the widget, without a real pointer. sendEvent returns
    // after the handler has run, so the hovered state can be checked on the next line.
    static void hover(QWidget& widget) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&widget, &enter);
    }
};

TEST_F(BookmarkButtonTest, AnInactiveRibbonShowsOnlyABookmarkAndLetsClicksThrough) {
    // The card is never shown, so isVisible() would be false for any child. isVisibleTo(&card)
    // asks instead whether the ribbon would appear once the card does.
    QWidget card;
    for (const bool showsEmpty : {false, true}) {
        BookmarkButton nothing(*views, environment(), plain(), showsEmpty, 10, 14, false, &card);
        EXPECT_FALSE(nothing.isVisibleTo(&card)) << "takes no room, whatever showsEmpty says";
    }
    BookmarkButton ribbon(*views, environment(), bookmarked(), false, 10, 14, false, &card);
    EXPECT_TRUE(ribbon.isVisibleTo(&card));
    EXPECT_TRUE(ribbon.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(ribbon.accessibleName(), "Bookmarked") << "it says the state; a click does nothing";
}

TEST_F(BookmarkButtonTest, AnActiveButtonShowsTheEmptyRibbonOnlyWhenAsked) {
    QWidget card;
    BookmarkButton button(*views, environment(), plain(), false, 10, 14, true, &card);
    // Unlike the inactive ribbon above, a hidden active button stays visible to the layout and
    // merely draws nothing, so its neighbours do not move when it appears.
    EXPECT_FALSE(button.isShown());
    EXPECT_TRUE(button.isVisibleTo(&card)) << "invisible but keeps its room";
    EXPECT_TRUE(button.testAttribute(Qt::WA_TransparentForMouseEvents));

    button.setShowsEmpty(true);
    EXPECT_TRUE(button.isShown());
    EXPECT_FALSE(button.testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks at once";
    // Read before the event loop runs again, while the fade is still under way. Clicks are already
    // accepted by then; only the opacity lags behind.
    EXPECT_LT(button.shownOpacity(), 1);
    EXPECT_TRUE(testing::waitUntil([&] { return button.shownOpacity() == 1; }, 2000));
    EXPECT_EQ(button.look(), ribbonLook(false, false));
    EXPECT_EQ(button.accessibleName(), "Bookmark");
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(BookmarkButtonTest, AClickTogglesTheBookmarkAndTheLabelSaysWhatTheNextClickDoes) {
    // While bookmarked, the active button names the action, "Remove bookmark", where the inactive
    // ribbon names the state, "Bookmarked".
    BookmarkButton button(*views, environment(), bookmarked(), false, 10, 14, true);
    EXPECT_EQ(button.toolTip(), "Remove bookmark");
    EXPECT_EQ(button.accessibleName(), "Remove bookmark");

    button.click();
    EXPECT_FALSE(views->entry("t-ficus")->cycle().bookmarked);
    EXPECT_FALSE(button.isBookmarked());
    EXPECT_EQ(button.toolTip(), "Bookmark");
    EXPECT_FALSE(button.isShown()) << "not bookmarked and not asked to show empty";
    // A single undo takes back the click and no more: the toggle made earlier by bookmarked()
    // still holds, so the thing is bookmarked again.
    ASSERT_TRUE(undo.undo()) << "one undoable change";
    EXPECT_TRUE(views->entry("t-ficus")->cycle().bookmarked);
}

TEST_F(BookmarkButtonTest, HoverGrowsTheRibbonAndEndsWhenTheCardGoes) {
    QWidget card;
    // The card owns the button and deletes it at the end of the test. The card has to be shown
    // first, since hiding it is what ends the hover below.
    auto* button =
        new BookmarkButton(*views, environment(), bookmarked(), false, 10, 14, true, &card);
    card.show();
    hover(*button);
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(button->look(), ribbonLook(true, true));
    EXPECT_TRUE(testing::waitUntil([&] { return button->hoverProgress() == 1; }, 2000))
        << "eases into the hovered look";
    // No leave event is sent, so hiding the card has to end the hover by itself. The progress
    // drops to 0 at once instead of easing back.
    card.hide();
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(button->hoverProgress(), 0);
}

class DoneConfirmationTest : public ThingViewsFixture {};

TEST_F(DoneConfirmationTest, ReturnClosesTheAlertWithoutCompleting) {
    Tracker ficus = task("t-ficus");
    // Markup characters in the title make the difference visible: they must reach the informative
    // text escaped.
    ficus.title = "<b>Ficus</b> & co";
    store(ficus);
    QWidget card;
    int confirmed = 0;
    const ViewEnvironment env = environment();
    QMessageBox* alert = openDoneConfirmation(
        &card, *views, env, views->entry("t-ficus")->tracker(), [&] { ++confirmed; });
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), "Done?");
    EXPECT_TRUE(alert->informativeText().contains("&lt;b&gt;Ficus&lt;/b&gt; &amp; co"))
        << "the title is never markup";
    EXPECT_EQ(alert->defaultButton()->text(), "Cancel");
    // Return and Escape both lead to Cancel, so neither key can complete the thing by accident.
    EXPECT_EQ(alert->escapeButton(), alert->defaultButton());
    // The button Return presses is the one drawn as the default: filled with the accent,
    // the other not.
    for (QAbstractButton* button : alert->buttons())
        EXPECT_EQ(filledWithAccent(*static_cast<QPushButton*>(button), ColorScheme::light),
                  button == alert->defaultButton())
            << button->text().toStdString();
    // Becomes null if the alert deletes itself on closing, so the check below accepts either a
    // deleted or a hidden alert.
    QPointer<QMessageBox> watched = alert;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(alert, &enter);
    QApplication::processEvents();
    // processEvents alone does not carry out a deleteLater() requested at this level, so pending
    // deletions are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(!watched || !watched->isVisible());

    // The counter is still 0 here, so the final 1 can come only from the Done button of this
    // second alert.
    QMessageBox* second = openDoneConfirmation(
        &card, *views, env, views->entry("t-ficus")->tracker(), [&] { ++confirmed; });
    for (QAbstractButton* button : second->buttons()) {
        if (button->text() == "Done") {
            button->click();
        }
    }
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DoneConfirmationTest, TheMessageNamesTheDayTheCompletionWouldBeRecordedOn) {
    Tracker past = appointment("t-past");
    past.title = "Dentist.";
    store(past, {bookedFor("o-past", "2025-03-11")});
    store(appointment("t-soon"), {bookedFor("o-soon", "2025-03-15")});
    // A booking on 2025-03-11 is recorded on that day, but the one on 2025-03-15 gives March 14,
    // so a later booked day is not taken over. No-break spaces keep the date on one line.
    EXPECT_EQ(doneConfirmationMessage(*views, englishTexts(), past),
              "“Dentist.” will be marked as done on Tuesday,\u00a0March\u00a011.");
    EXPECT_EQ(doneConfirmationMessage(*views, englishTexts(), views->entry("t-soon")->tracker()),
              "“Dentist” will be marked as done on Friday,\u00a0March\u00a014.");
}

class EntryTitleTest : public ThingViewsFixture {};

TEST_F(EntryTitleTest, ThePillNamesWhomTheThingIsFor) {
    Tracker forContact = task("t-1");
    forContact.contactId = "c-1";
    // The views take the name from this map, so no contact has to be stored. The pill shows it
    // unescaped because its format is plain text.
    views->names["c-1"] = "<i>Ana</i> & Bo";
    std::unique_ptr<EntryTitle> named(makeEntryTitle(*views, environment(), forContact, false));
    ASSERT_TRUE(named->pill());
    EXPECT_EQ(named->pill()->text(), "<i>Ana</i> & Bo");
    EXPECT_EQ(named->pill()->textFormat(), Qt::PlainText);

    const Tracker forNobody = task("t-2");
    // For a thing without a contact, the last argument decides between a "Me" pill and none at
    // all.
    std::unique_ptr<EntryTitle> me(makeEntryTitle(*views, environment(), forNobody, true));
    ASSERT_TRUE(me->pill());
    EXPECT_EQ(me->pill()->text(), "Me");
    std::unique_ptr<EntryTitle> none(makeEntryTitle(*views, environment(), forNobody, false));
    EXPECT_FALSE(none->pill());
}

TEST_F(EntryTitleTest, AtAnAccessibilitySizeThePillGoesBelowTheTitle) {
    Tracker tracker = task("t-1");
    const ViewEnvironment live = environment(TextSize::large);
    std::unique_ptr<EntryTitle> row(makeEntryTitle(*views, live, tracker, true));
    row->adjustSize();
    // In a row the pill starts above the title's lower edge; in the column below it starts at or
    // under that edge.
    EXPECT_EQ(row->pill()->y() < row->title()->y() + row->title()->height(), true);
    std::unique_ptr<EntryTitle> column(
        makeEntryTitle(*views, environment(TextSize::accessibility1), tracker, true));
    column->resize(400, column->heightForWidth(400));
    column->adjustSize();
    EXPECT_TRUE(column->isColumn());
    EXPECT_GE(column->pill()->y(), column->title()->y() + column->title()->height());
    EXPECT_EQ(column->pill()->x(), 0);

    QLabel* pill = row->pill();
    // The row was built from this environment and shares its look, so a new type scale reaches it
    // without rebuilding. Comparing pointers shows that the pill was moved, not replaced.
    live.look->setType(TypeScale::fromDesktop(TextSize::accessibility1));
    EXPECT_TRUE(row->isColumn());
    EXPECT_EQ(row->pill(), pill) << "the same pill moves below the title";
}

} // namespace
} // namespace norvalle
