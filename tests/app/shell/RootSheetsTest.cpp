/*
 * Checks that the root view's dialogs and the session's sheet state follow each other: setting a
 * state opens a dialog on the next turn of the event loop, and closing the dialog clears the
 * state. The fixture puts one tracker, t-ficus, in the book and gives the root view factories that
 * return labels and log their calls in made. A test sets a session value, lets the loop turn with
 * settle, then compares dialog, session and log. The event and group sheets get no factory, which
 * one test relies on.
 */
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/presentation/gui/BoundSheet.hpp"
#include "app/shell/RootView.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Kind = RootSheets::Kind;

// A root view whose sheets show a label naming what they were made for, over a book with
// one listed thing.
class RootSheetsTest : public ShellViewFixture {
protected:
    // The tracker is committed before the root view is built, because a detail sheet opens only
    // for an id that the state holds.
    void SetUp() override {
        ShellViewFixture::SetUp();
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(
                "t-ficus", Stamped<Tracker>(ActionFixture::thing(
                                                "t-ficus", "Ficus",
                                                Schedule::interval(DateDuration::make(0, 1, 0, 0))),
                                            stamp, device));
        });
        RootView::Parts parts;
        // Each factory keeps its own copy of this lambda, as the local one ends with SetUp. The
        // log is reached through the fixture, so all factories write to the same list.
        auto label = [this](const std::string& text, QWidget* parent) {
            made.push_back(text);
            return new QLabel(QString::fromStdString(text), parent);
        };
        parts.sheets.thingDetail = [label](const std::string& id, QWidget* parent) {
            return label("detail " + id, parent);
        };
        parts.sheets.addThing = [label](QWidget* parent) { return label("add", parent); };
        // The identity tells sheets of this kind apart: new-Ann for a new contact called Ann, c-1
        // for editing the contact with that id.
        parts.sheets.contactEditor = [label](const ContactSheet& sheet, QWidget* parent) {
            return label("contact " + sheet.identity(), parent);
        };
        parts.sheets.article = [label](const Article& article, QWidget* parent) {
            return label("article " + article.id, parent);
        };
        // No event editor yet: its sheet never shows.
        root = std::make_unique<RootView>(*model, environment(), NORVALLE_RESOURCE_DIR, &undo,
                                          std::move(parts));
        root->resize(1180, 800);
        root->show();
    }

    const BoundSheet& sheet(Kind kind) const { return root->sheets().sheet(kind); }
    // The sheets follow the model on the next turn of the event loop.
    static void settle() { QCoreApplication::processEvents(); }

    // Declared before root, which holds its address: members are destroyed in reverse order, so
    // the view goes first.
    UndoManager undo;
    std::unique_ptr<RootView> root;
    // One entry for each factory call, in order. A sheet that is kept adds nothing, so the length
    // shows whether contents were made again.
    std::vector<std::string> made;
};

TEST_F(RootSheetsTest, EachSheetShowsWhileItsStateIsSetAndClosesWithIt) {
    model->session().setSelectedTrackerId("t-ficus");
    settle();
    ASSERT_TRUE(sheet(Kind::thingDetail).dialog());
    EXPECT_TRUE(sheet(Kind::thingDetail).dialog()->isVisible());
    EXPECT_EQ(made, std::vector<std::string>{"detail t-ficus"});

    // The selected thing is still set, so the add sheet is asked for while the detail is open.
    model->session().setIsAdding(true);
    settle();
    ASSERT_TRUE(sheet(Kind::addThing).dialog());
    model->session().setIsAdding(false);
    settle();
    EXPECT_FALSE(sheet(Kind::addThing).dialog());
    model->session().setSelectedTrackerId(std::nullopt);
    settle();
    EXPECT_FALSE(sheet(Kind::thingDetail).dialog());
}

TEST_F(RootSheetsTest, ANewIdentityMakesANewSheetAndTheSameOneKeepsIt) {
    model->session().setContactSheet(ContactSheet{ContactSheet::New{"Ann"}});
    settle();
    // An equal value set again must not rebuild the sheet, or a half-filled form would be lost.
    // That is why three settings leave only two entries in the log.
    model->session().setContactSheet(ContactSheet{ContactSheet::New{"Ann"}});
    settle();
    model->session().setContactSheet(ContactSheet{ContactSheet::Edit{"c-1"}});
    settle();
    EXPECT_EQ(made, (std::vector<std::string>{"contact new-Ann", "contact c-1"}));
    // The sheet's own identity puts its kind in front with a hyphen; the label text in the log has
    // a space instead.
    EXPECT_EQ(sheet(Kind::contactEditor).shownIdentity(), "contact-c-1");
}

TEST_F(RootSheetsTest, ChangesInOneTurnShowOnlyTheLastSheet) {
    model->session().setContactSheet(ContactSheet{ContactSheet::New{"Ann"}});
    model->session().setContactSheet(ContactSheet{ContactSheet::Edit{"c-1"}});
    // Opening waits for the event loop, so the first of the two contacts is replaced before any
    // contents are made for it.
    EXPECT_FALSE(sheet(Kind::contactEditor).dialog()) << "not during the turn";
    settle();
    EXPECT_EQ(made, std::vector<std::string>{"contact c-1"});
}

TEST_F(RootSheetsTest, ClosingASheetClearsItsState) {
    model->session().setSelectedTrackerId("t-ficus");
    settle();
    model->setErrorMessage("The day is taken.");
    // No settle follows: closing has to clear the state during the call itself, unlike opening,
    // which waits for a turn.
    sheet(Kind::thingDetail).dialog()->close();
    EXPECT_EQ(model->session().selectedTrackerId(), std::nullopt);
    EXPECT_EQ(model->errorMessage(), std::nullopt) << "the detail's message goes with it";
    EXPECT_FALSE(sheet(Kind::thingDetail).dialog());

    // front() on an empty list would be undefined, so the test stops here if the content holds no
    // news.
    ASSERT_FALSE(model->content().news.empty());
    model->session().setOpenedArticleId(model->content().news.front().id);
    settle();
    ASSERT_TRUE(sheet(Kind::article).dialog());
    sheet(Kind::article).dialog()->reject();
    EXPECT_EQ(model->session().openedArticleId(), std::nullopt);
}

TEST_F(RootSheetsTest, StateNamingNothingShowsNoSheetAndIsKept) {
    // The id matches no tracker, so no contents are made, yet the selection must survive. A sheet
    // kind that has no factory behaves differently: its state is cleared.
    model->session().setSelectedTrackerId("t-gone");
    settle();
    EXPECT_FALSE(sheet(Kind::thingDetail).dialog());
    EXPECT_EQ(model->session().selectedTrackerId(), "t-gone");
    model->session().setOpenedArticleId("no-such-article");
    settle();
    EXPECT_FALSE(sheet(Kind::article).dialog());
    EXPECT_EQ(model->session().openedArticleId(), "no-such-article");
    EXPECT_TRUE(made.empty());
}

// Left set, a sheet without contents would count as open with nothing to close it.
TEST_F(RootSheetsTest, ASheetWithoutContentsIsClosedAtOnce) {
    // Neither the event editor nor the group sheet was given a factory in SetUp, so both states
    // are set with nothing to show for them.
    model->openNewEvent();
    model->session().setGroupSheet(GroupSheet{GroupSheet::New{}});
    settle();
    EXPECT_FALSE(sheet(Kind::eventEditor).dialog());
    EXPECT_EQ(model->session().eventSheet(), std::nullopt);
    EXPECT_EQ(model->session().groupSheet(), std::nullopt);
    EXPECT_FALSE(model->hasOpenSheet());
    EXPECT_TRUE(made.empty());
}

TEST_F(RootSheetsTest, ClosingTheAddSheetDropsTheRequestsLeftForIt) {
    AppSession& session = model->session();
    // These four requests only prefill the add sheet. Left behind, they would turn up in the next
    // one that is opened.
    session.setAddingFor(Recipient::user());
    session.setPendingSuggestionId("s-dentist");
    session.setPendingCustomRecurs(true);
    session.setPendingAddText("dentist every year");
    session.setIsAdding(true);
    settle();
    ASSERT_TRUE(sheet(Kind::addThing).dialog());
    sheet(Kind::addThing).dialog()->reject();
    EXPECT_FALSE(session.isAdding());
    EXPECT_EQ(session.addingFor(), std::nullopt);
    EXPECT_EQ(session.pendingSuggestionId(), std::nullopt);
    // Back to unset rather than to false, so no answer is carried over.
    EXPECT_EQ(session.pendingCustomRecurs(), std::nullopt);
    EXPECT_EQ(session.pendingAddText(), std::nullopt);
}

// Escape and the window's close button both close a sheet and clear its state.
TEST_F(RootSheetsTest, EscapeOrTheCloseButtonClosesASheet) {
    model->session().setSelectedTrackerId("t-ficus");
    settle();
    ASSERT_TRUE(sheet(Kind::thingDetail).dialog());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers straight to the dialog, whichever window has the focus, and returns once
    // the event is handled. The state can therefore be checked on the next line.
    QCoreApplication::sendEvent(sheet(Kind::thingDetail).dialog(), &escape);
    EXPECT_EQ(model->session().selectedTrackerId(), std::nullopt);

    model->session().setIsAdding(true);
    settle();
    ASSERT_TRUE(sheet(Kind::addThing).dialog());
    sheet(Kind::addThing).dialog()->close();
    EXPECT_FALSE(model->session().isAdding());
}

TEST_F(RootSheetsTest, AThingThatGoesAwayClosesItsDetail) {
    model->session().setSelectedTrackerId("t-ficus");
    settle();
    ASSERT_TRUE(sheet(Kind::thingDetail).dialog());
    // Only the tracker is erased and the selection is left alone, so the sheet has to close
    // because its subject is gone, not because its state was cleared.
    model->commit([](GlobalState& state, const std::string&, const std::string&) {
        state.trackers.erase("t-ficus");
    });
    settle();
    EXPECT_FALSE(sheet(Kind::thingDetail).dialog());
}

} // namespace
} // namespace norvalle
