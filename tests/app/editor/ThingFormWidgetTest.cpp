// The thing form's widget driven offscreen: Return and Escape, questions appearing and
// going as answers change, kept widgets and typed texts, the person menu, the guess
// marks and the delete confirmation.

#include "app/editor/DateTypingNote.hpp"
#include "app/editor/DayPicker.hpp"
#include "app/editor/MarkedLabel.hpp"
#include "app/editor/RoundedBox.hpp"
#include "app/editor/StepHeading.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/SuggestionNote.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"
#include "tests/support/ButtonFill.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Drives the real widget with key presses, clicks and menu choices, then checks what it shows
// against the answers in its state or the things in the model, so a broken link in either
// direction fails. Most tests build a form with widget, bring it to the front with showActive and
// act on it. The counter passed to widget goes up when the form finishes, by saving, deleting or
// closing. No thing is stored beforehand, so tests that edit one store it first.
class ThingFormWidgetTest : public ThingFormFixture {
protected:
    // Shown and active, so that focus and keys behave as on a desktop.
    static void showActive(QWidget& form) {
        form.resize(520, 760);
        form.show();
        QApplication::setActiveWindow(&form);
        // An ASSERT returns from the function it stands in, so a failure here ends this helper and
        // not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Finds a button by the English text of its phrase key and takes the first match, so a text
    // shared by two buttons would give just one of them. Without a match it reports the key and
    // returns null.
    static QRadioButton* radio(QWidget& form, const char* key) {
        const QString text = QString::fromStdString(englishTexts().phrases().text(key));
        for (auto* button : form.findChildren<QRadioButton*>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << key;
        return nullptr;
    }

    // Picks an item by its data, not its shown text. Qt emits activated for a user's choice but
    // not for setCurrentIndex, so it is emitted by hand. The check on the index stops before an
    // unknown item would clear the selection.
    static void choose(QComboBox* menu, const QString& data) {
        const int index = menu->findData(data);
        ASSERT_GE(index, 0) << data.toStdString();
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }

    std::size_t thingCount() const { return model->state().trackers.size(); }
};

TEST_F(ThingFormWidgetTest, ReturnInTheTitleSavesOnlyWhenTheFormMay) {
    int done = 0;
    const auto form = widget(ownOrigin(), &done);
    showActive(*form);
    ASSERT_TRUE(form->titleField()->hasFocus());
    // Two spaces are not a title, so the button stays off and Return must neither save nor close.
    QTest::keyClicks(form->titleField(), "  ");
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(filledWithAccent(*form->saveButton(), ColorScheme::light));
    QTest::keyClick(form->titleField(), Qt::Key_Return);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(thingCount(), 0u);

    // These letters follow the two spaces already in the field, so the stored title checked below
    // also shows that leading spaces are trimmed.
    QTest::keyClicks(form->titleField(), "Descale the kettle");
    EXPECT_TRUE(form->saveButton()->isEnabled());
    EXPECT_TRUE(filledWithAccent(*form->saveButton(), ColorScheme::light));
    QTest::keyClick(form->titleField(), Qt::Key_Return);
    // One Return both saves and finishes the form, exactly once.
    EXPECT_EQ(done, 1);
    ASSERT_EQ(thingCount(), 1u);
    EXPECT_EQ(model->state().trackers.begin()->second.value.title, "Descale the kettle");
}

// Return belongs to the note editor while it has the focus. It must not reach the form's save,
// although the title is filled and saving is allowed.
TEST_F(ThingFormWidgetTest, ReturnInTheNoteAddsALine) {
    int done = 0;
    const auto form = widget(ownOrigin("Ficus"), &done);
    showActive(*form);
    form->noteEditor()->setFocus();
    QTest::keyClicks(form->noteEditor(), "a");
    QTest::keyClick(form->noteEditor(), Qt::Key_Return);
    QTest::keyClicks(form->noteEditor(), "b");
    EXPECT_EQ(done, 0);
    EXPECT_EQ(form->state().answers().noteText, "a\nb");
}

// Run for a new thing and for a stored one, since both must drop unsaved changes.
TEST_F(ThingFormWidgetTest, EscapeClosesWithoutWriting) {
    store(thing("t-ficus", "Water the ficus", Schedule::interval(months(1))));
    for (auto origin :
         {ownOrigin("Kettle"), ThingFormState::Origin::edit(model->entry("t-ficus")->tracker())}) {
        int done = 0;
        const auto form = widget(origin, &done);
        showActive(*form);
        QTest::keyClicks(form->titleField(), "x");
        // Read after typing, so the comparison shows what Escape itself does.
        const auto revision = model->stateRevision();
        QTest::keyClick(form->titleField(), Qt::Key_Escape);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(model->stateRevision(), revision);
    }
}

TEST_F(ThingFormWidgetTest, QuestionsFollowTheAnswersAndTypedTextsStay) {
    const auto form = widget(ownOrigin());
    showActive(*form);
    QLineEdit* title = form->titleField();
    QTest::keyClicks(title, "Bins");
    // A caret in the middle of the text gives away a field that was rebuilt or filled again, as
    // either would move it.
    title->setCursorPosition(2);
    // isVisibleTo asks whether the step would show inside the form, so the result does not depend
    // on the state of the window itself.
    EXPECT_TRUE(form->step(FormStep::often)->isVisibleTo(form.get()));
    radio(*form, "add.recursNo")->click();
    EXPECT_FALSE(form->step(FormStep::often)->isVisibleTo(form.get()));
    radio(*form, "add.appointmentNo")->click();
    EXPECT_FALSE(form->step(FormStep::wait)->isVisibleTo(form.get()));
    // The title field is the same widget, with its text and caret.
    EXPECT_EQ(form->titleField(), title);
    EXPECT_EQ(title->text(), "Bins");
    EXPECT_EQ(title->cursorPosition(), 2);
    // The limit is lifted from Qt's default of 32767 characters, so a long stored title is not cut
    // short when it is shown.
    EXPECT_EQ(title->maxLength(), INT_MAX);
    radio(*form, "add.recursYes")->click();
    EXPECT_TRUE(form->step(FormStep::often)->isVisibleTo(form.get()));
    EXPECT_TRUE(form->state().answers().recurs);
}

// Choosing another person hides the contact fields but does not clear them, so a change of mind
// costs no typing.
TEST_F(ThingFormWidgetTest, TheNewContactTextsStayWhileAnotherPersonIsChosen) {
    const auto form = widget(ownOrigin("Swimming"));
    showActive(*form);
    choose(form->personMenu(), "new");
    ASSERT_TRUE(form->newContactField(0)->isVisibleTo(form.get()));
    QTest::keyClicks(form->newContactField(0), "Lea");
    QTest::keyClicks(form->newContactField(2), "Lyon");
    choose(form->personMenu(), "user");
    EXPECT_FALSE(form->newContactField(0)->isVisibleTo(form.get()));
    choose(form->personMenu(), "new");
    EXPECT_EQ(form->newContactField(0)->text(), "Lea");
    EXPECT_EQ(form->newContactField(2)->text(), "Lyon");
    // The answers are checked as well as the fields, since a save reads the answers.
    EXPECT_EQ(form->state().answers().newFirstName, "Lea");
}

TEST_F(ThingFormWidgetTest, ThePersonMenuShowsNamesAsTheyStandUnderHeadersNeverChosen) {
    // An ampersand marks a shortcut letter in many Qt texts, so a name holding one could lose it
    // if it were passed on unescaped.
    model->saveContact({"", "Dr & Co", std::nullopt, std::nullopt, {}}, {});
    const auto form = widget(ownOrigin("Call"));
    QComboBox* menu = form->personMenu();
    EXPECT_GE(menu->findText("Dr & Co"), 0);
    // The headers are ordinary rows of the combo box, so whether they can be chosen has to be read
    // from the item model.
    const auto* items = qobject_cast<QStandardItemModel*>(menu->model());
    for (const char* header : {"contacts.all", "groups.title"}) {
        const int index =
            menu->findText(QString::fromStdString(englishTexts().phrases().text(header)));
        ASSERT_GE(index, 0) << header;
        EXPECT_FALSE(items->item(index)->isEnabled()) << header;
    }
    // The arrows go from "add.forMe" to the first contact, over the header.
    showActive(*form);
    menu->setFocus();
    // The arrow key skips disabled rows, so one press goes from the user's row past the header to
    // the contact.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->currentText(), "Dr & Co");
    EXPECT_EQ(form->state().answers().choice.kind, FormChoice::Kind::contact);
    // A contact added elsewhere while the form is open joins the menu.
    model->saveContact({"", "Zoé", std::nullopt, std::nullopt, {}}, {});
    // The menu follows the model through the event loop, so the new name is waited for and not
    // expected at once.
    EXPECT_TRUE(testing::waitUntil([&] { return menu->findText("Zoé") >= 0; }));
    // An existing thing offers no new contact.
    store(thing("t-ficus", "Water the ficus", Schedule::interval(months(1))));
    const auto existing = widget(ThingFormState::Origin::edit(model->entry("t-ficus")->tracker()));
    // findData returns -1 when no row holds the data.
    EXPECT_LT(existing->personMenu()->findData("new"), 0);
}

// The mark is also given as the heading's accessible description, so a screen reader can tell it,
// and it goes and returns with the typed text.
TEST_F(ThingFormWidgetTest, AGuessedTitleIsMarkedForAssistiveTechnologiesUntilChanged) {
    ProposedAnswers proposed;
    proposed.title = "Call Ana";
    proposed.unsure = std::vector<std::string>{"title"};
    const auto form = widget(ownOrigin(), nullptr, proposed);
    showActive(*form);
    const QString meaning =
        QString::fromStdString(englishTexts().phrases().text("add.assistGuess"));
    // The label is fetched once and read after each key, so the mark has to change on this very
    // label.
    QLabel* heading = form->heading(FormStep::what)->headingLabel();
    EXPECT_EQ(heading->accessibleDescription(), meaning);
    EXPECT_TRUE(form->assistLine()->isVisibleTo(form.get()));
    // The letter is added without replacing the text, so one Backspace brings back exactly Call
    // Ana and with it the mark.
    QTest::keyClicks(form->titleField(), "e");
    EXPECT_EQ(heading->accessibleDescription(), QString());
    QTest::keyClick(form->titleField(), Qt::Key_Backspace);
    EXPECT_EQ(heading->accessibleDescription(), meaning);
    // The note's heading never carries the mark.
    EXPECT_FALSE(form->heading(FormStep::note)->isGuess());
}

TEST_F(ThingFormWidgetTest, DayPickersShowFourDigitYearsWithinTheirBounds) {
    const auto form =
        widget(ThingFormState::Origin::newThing(dentist(), "", std::nullopt, std::nullopt));
    showActive(*form);
    // findChildren also returns hidden widgets, so pickers of ways not chosen at the moment are
    // checked too.
    const auto pickers = form->findChildren<QDateEdit*>();
    ASSERT_FALSE(pickers.empty());
    for (QDateEdit* picker : pickers) {
        // A short local date format may show two-digit years, which would leave the century open
        // between 1900 and 2200.
        EXPECT_TRUE(picker->displayFormat().contains("yyyy"))
            << picker->displayFormat().toStdString();
        EXPECT_GE(picker->minimumDate(), QDate(1900, 1, 1));
        EXPECT_LE(picker->maximumDate(), QDate(2200, 12, 31));
    }
    // A new thing's before day starts today; the bounds did not move the answer.
    radio(*form, "add.whenBefore")->click();
    // Setting bounds on a date field can push its day into range. The answer must still be the
    // configured offset from today.
    EXPECT_EQ(form->state().answers().before, day("2025-03-14").adding(rules.dates.before));
    // Choosing the way moves the focus into its field. inherits compares class names up the
    // hierarchy, so a subclass of QDateEdit counts as well.
    EXPECT_TRUE(form->focusWidget() && form->focusWidget()->inherits("QDateEdit"));
    radio(*form, "add.whenAsap")->click();
    EXPECT_FALSE(form->focusWidget() && form->focusWidget()->inherits("QDateEdit"));
}

// The last time may not lie after today, 14 March 2025. A later day is refused with a note and
// leaves both the answer and the field as they were.
TEST_F(ThingFormWidgetTest, ALastTimeTypedAfterTodayIsRefusedByTheFieldAndADayBeforeIsTaken) {
    store(thing("t-ficus", "Water the ficus", Schedule::interval(months(1))),
          {ActionFixture::doneOn("o-1", "2025-02-01")});
    const auto form = widget(ThingFormState::Origin::edit(model->entry("t-ficus")->tracker()));
    showActive(*form);
    const CalendarDate kept = form->state().answers().lastOn;
    DayPicker* picker = nullptr;
    // The form holds several date fields, so the wanted one is told by its accessible name, which
    // is the question it answers.
    for (QDateEdit* candidate : form->findChildren<QDateEdit*>())
        if (candidate->accessibleName().toStdString() ==
            englishTexts().phrases().text("edit.lastTimeQuestion"))
            picker = dynamic_cast<DayPicker*>(candidate);
    ASSERT_TRUE(picker);
    // Selecting all first makes the keys replace the old day, and Tab leaves the field so that the
    // typed text is taken or refused.
    const auto type = [&](const char* typed) {
        picker->selectAll();
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
    // Looks next to the picker for a note that is showing and returns its text, or an empty string
    // when none is.
    const auto note = [&] {
        QLabel* shown = nullptr;
        for (auto* label : picker->parentWidget()->findChildren<DateTypingNote*>())
            if (label->isVisibleTo(form.get()))
                shown = label;
        return shown ? shown->text().toStdString() : std::string();
    };

    // Typed as month, day and year: 20 November 2025 is a real day, so it is refused for lying
    // after today and not for its form.
    type("11/20/2025");
    EXPECT_EQ(form->state().answers().lastOn, kept);
    EXPECT_EQ(picker->day(), kept);
    EXPECT_EQ(note(), "Latest possible: 3/14/2025.");

    // 1 March is accepted, and the note from the refused day goes away.
    type("3/1/2025");
    EXPECT_EQ(form->state().answers().lastOn, day("2025-03-01"));
    EXPECT_EQ(note(), "");
}

TEST_F(ThingFormWidgetTest, DeleteAsksWithCancelAsTheDefault) {
    // The title holds an ampersand and tags, so the question must show it as plain text for the
    // user to see the name as stored.
    store(thing("t-ficus", "Dr & Co <b>ficus</b>", Schedule::interval(months(1))));
    int done = 0;
    const auto form =
        widget(ThingFormState::Origin::edit(model->entry("t-ficus")->tracker()), &done);
    showActive(*form);
    // The call returns while the question is still open, so the test can find the box and press
    // its keys.
    form->askDelete();
    auto* alert = form->findChild<QMessageBox*>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    EXPECT_TRUE(alert->text().contains("<b>ficus</b>")) << alert->text().toStdString();
    ASSERT_TRUE(alert->defaultButton());
    // The default and the escape button are the same one, so neither Return nor Escape can delete.
    EXPECT_EQ(alert->defaultButton(), alert->escapeButton());
    QTest::keyClick(alert, Qt::Key_Return);
    EXPECT_TRUE(model->entry("t-ficus"));
    EXPECT_EQ(done, 0);

    form->askDelete();
    // The first box may still be a child of the form, so the last one found is the one just
    // opened.
    alert = form->findChildren<QMessageBox*>().back();
    for (QAbstractButton* button : alert->buttons())
        if (button != alert->defaultButton()) {
            // It deletes at once: no ellipsis.
            EXPECT_EQ(button->text(), "Delete");
            button->click();
        }
    EXPECT_FALSE(model->entry("t-ficus"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(textsIn("fr").phrases().text("edit.delete"), "Supprimer");
}

// Showing the form again must not load it afresh from its origin, which would lose the typed
// title.
TEST_F(ThingFormWidgetTest, ShowingTheFormAgainKeepsWhatWasTyped) {
    const auto form = widget(ownOrigin());
    showActive(*form);
    QTest::keyClicks(form->titleField(), "Gutters");
    form->hide();
    form->show();
    EXPECT_EQ(form->titleField()->text(), "Gutters");
    EXPECT_EQ(form->state().answers().title, "Gutters");
}

TEST_F(ThingFormWidgetTest, AnUntouchedNoteWithNoBreakSpacesIsNotRewritten) {
    Tracker ficus = thing("t-ficus", "Water the ficus", Schedule::interval(months(1)));
    // The no-break space stands before the colon. Qt's plain text of a document turns such spaces
    // into ordinary ones, so a note read back that way would differ from the stored one and count
    // as an edit.
    ficus.note = "Arroser\u00a0: le lundi";
    store(ficus);
    const auto form = widget(ThingFormState::Origin::edit(model->entry("t-ficus")->tracker()));
    EXPECT_EQ(form->state().answers().noteText, *ficus.note);
    // A letter typed and taken back: the note reads as stored, no-break space kept.
    showActive(*form);
    form->noteEditor()->setFocus();
    // The caret goes to the end first, so that the letter and the Backspace leave the rest of the
    // note alone.
    form->noteEditor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->noteEditor(), "x");
    QTest::keyClick(form->noteEditor(), Qt::Key_Backspace);
    EXPECT_EQ(form->state().answers().noteText, *ficus.note);
    const auto revision = model->stateRevision();
    // Nothing really changed, so saving must not write. A lost no-break space would show up here
    // as a new revision.
    form->state().saveEdits();
    EXPECT_EQ(model->stateRevision(), revision);
}

TEST_F(ThingFormWidgetTest, TheKindMenuChecksOneKindAndOpensTheTypesSheet) {
    const auto form = widget(ownOrigin("Tyres"));
    QMenu* menu = form->kindMenu()->menu();
    // The menu is never popped up in the test, so the signal that makes it bring its actions up to
    // date is sent by hand.
    emit menu->aboutToShow();
    std::vector<QAction*> kinds;
    // The kinds are the checkable actions. Others, such as the one that opens the types sheet, are
    // left out of the count.
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            kinds.push_back(action);
    ASSERT_EQ(kinds.size(), styles->allIds().size());
    // The first kind in the menu matches the first style id, so both lists must keep the same
    // order.
    kinds[0]->trigger();
    EXPECT_EQ(form->state().answers().category, styles->allIds()[0]);
    emit menu->aboutToShow();
    int checked = 0;
    // The actions are read again from the menu after the second signal, in case it built new ones.
    for (QAction* action : menu->actions())
        checked += action->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    // The action that opens the types sheet has to stay the last one in the menu.
    menu->actions().back()->trigger();
    EXPECT_EQ(model->session().typesSheet(), TypesSheetMode::manage);
}

TEST_F(ThingFormWidgetTest, ADueDayTooFarToStoreDisablesSaveWithALine) {
    const auto form = widget(ownOrigin("Far away"));
    showActive(*form);
    EXPECT_FALSE(form->outOfRangeLine()->isVisibleTo(form.get()));
    // Edited through the state and not the fields, so the line and the button must follow a change
    // that no widget made. A last time plus 999 years lies far beyond 2200.
    form->state().edit([](FormAnswers& a) {
        a.rhythm = FormRhythm::other();
        a.every = 999;
        a.unit = FormUnit::years;
        a.way = FormWay::lastOn;
    });
    EXPECT_TRUE(form->outOfRangeLine()->isVisibleTo(form.get()));
    EXPECT_FALSE(form->saveButton()->isEnabled());
}

TEST_F(ThingFormWidgetTest, TheSuggestionNoteShowsTheReadyMadeThingsPictureElseTheEnvelope) {
    QTemporaryDir resources;
    ASSERT_TRUE(QDir(resources.path()).mkpath("illustrations"));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The picture lies where the form looks for it: in the illustrations folder, named after the
    // template's image with .png added.
    ASSERT_TRUE(red.save(resources.filePath("illustrations/dentist-chair.png")));
    // Draws the widget into an image and looks for a pixel of pure red. The test picture is one
    // flat red, so scaling it still leaves such pixels.
    const auto hasRed = [](QWidget* box) {
        const QImage image = box->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    return true;
        return false;
    };
    // The picture shows when the folder is given and holds the file. Lacking either one, the note
    // falls back to the envelope.
    const struct {
        const char* image;
        bool folderGiven;
        bool showsPicture;
    } cases[] = {{"dentist-chair", true, true},
                 {"dentist-chair", false, false},
                 {"no-such-picture", true, false}};
    for (const auto& c : cases) {
        TrackerTemplate base = dentist();
        // The ready-made thing needs a note for the form to show one at all, as the last check of
        // this test confirms.
        base.note = "Every six months.";
        base.image = c.image;
        const auto form =
            widget(ThingFormState::Origin::newThing(base, "", std::nullopt, std::nullopt));
        // The folder is given after the form is built, so the note must take up a picture that was
        // not available at first.
        if (c.folderGiven)
            form->setPictureFolder(resources.path().toStdString());
        showActive(*form);
        SuggestionNote* note = form->catalogNote();
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->textLabel()->text().contains("Every six months."));
        EXPECT_EQ(hasRed(note), c.showsPicture) << c.image << c.folderGiven;
        if (c.showsPicture)
            EXPECT_EQ(note->picture()->size(), QSize(36, 36));
        else
            EXPECT_EQ(dynamic_cast<SymbolLabel*>(note->picture())->symbolName(), "envelope.open");
        // Setting the text counts as a change of title, which refreshes the form. The same pointer
        // afterwards shows that the note was not rebuilt.
        form->titleField()->setText("Dentist again");
        EXPECT_EQ(form->catalogNote(), note) << "typing keeps the note";
    }
    const auto plain =
        widget(ThingFormState::Origin::newThing(dentist(), "", std::nullopt, std::nullopt));
    EXPECT_EQ(plain->catalogNote(), nullptr) << "no note behind the thing";
}

} // namespace
} // namespace norvalle
