/*
 * These tests open one thing in the detail sheet, with or without a question, and read back which
 * form, width, header and error line the sheet shows. A question put in the session swaps the form
 * inside the same dialog, while a message put in the model drives the error line. Closing goes the
 * other way: it clears the model's message but leaves the session's question. The finished counter
 * tells a swap in place from a real close.
 */
#include "app/editor/ThingForm.hpp"
#include "app/pile/AlreadyDoneForm.hpp"
#include "app/pile/PresumedDoneForm.hpp"
#include "app/pile/ShareForm.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "tests/app/pile/DetailFixture.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ItemDetailViewTest : public DetailFixture {
protected:
    void SetUp() override {
        // The base set-up runs before storeThings(), which writes into the fixture's model and
        // leaves t-a, t-b, t-c, t-planned and t-done in it.
        DetailFixture::SetUp();
        storeThings();
    }
};

TEST_F(ItemDetailViewTest, AThingTheListingDoesNotHoldGivesAnEmptySheet) {
    open("t-gone");
    EXPECT_EQ(sheet->form(), nullptr);
    EXPECT_EQ(sheet->errorLine(), nullptr);
}

TEST_F(ItemDetailViewTest, WithoutAQuestionOnlyTheThingFormShows600WideWithNoErrorLine) {
    // The message is set before opening, so the null error line below holds even while the model
    // has a message to show.
    model->setErrorMessage("Earlier failure");
    open("t-a");
    ASSERT_NE(shown<ThingForm>(), nullptr);
    EXPECT_EQ(shown<ThingForm>()->titleField()->text(), "Alpha");
    EXPECT_EQ(sheet->width(), 600);
    EXPECT_EQ(sheet->errorLine(), nullptr);
}

TEST_F(ItemDetailViewTest, ALongTitleOpensAtItsStartUnselected) {
    store(ActionFixture::thing("t-long",
                               "Renew the residence permit at the prefecture with the lease, "
                               "the last three payslips and the tax notice of last year",
                               Schedule::interval(DateDuration::make(0, 1, 0, 0))));
    open("t-long");
    ASSERT_NE(shown<ThingForm>(), nullptr);
    QLineEdit* field = shown<ThingForm>()->titleField();
    // Without this overflow the checks below would pass for a short title too and prove nothing
    // about scrolling.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width())
        << "the title is longer than its field";
    const std::vector<DrawnText> drawn = drawnTexts(*field);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.front().rect.left(), 0) << "the title is drawn scrolled to its end";
    EXPECT_TRUE(drawn.front().text.startsWith("Renew")) << drawn.front().text.toStdString();
    // QLineEdit::setText leaves the cursor at the end, which scrolls a long text, so the form has
    // to bring it back to 0.
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_FALSE(field->hasSelectedText()) << "typing would replace the title";
}

TEST_F(ItemDetailViewTest, AQuestionShowsThePaneWithTheModelsMessageAndSwapsFormsInPlace) {
    open("t-a", ThingQuestion::alreadyDone);
    ASSERT_NE(shown<AlreadyDoneForm>(), nullptr);
    EXPECT_EQ(sheet->width(), 460);
    // With a question the line exists but stays hidden until there is a message, unlike the plain
    // thing form, which has no line.
    EXPECT_TRUE(sheet->errorLine()->isHidden());

    // The tags must appear as typed, hence the plain text format checked below.
    model->setErrorMessage("Refused <b>here</b>");
    EXPECT_FALSE(sheet->errorLine()->isHidden());
    EXPECT_EQ(sheet->errorLine()->text(), "Refused <b>here</b>");
    EXPECT_EQ(sheet->errorLine()->textFormat(), Qt::PlainText);

    session().setThingQuestion(ThingQuestion::presumedDone);
    settle();
    EXPECT_NE(shown<PresumedDoneForm>(), nullptr);
    session().setThingQuestion(std::nullopt);
    settle();
    EXPECT_NE(shown<ThingForm>(), nullptr);
    EXPECT_EQ(sheet->width(), 600);
    EXPECT_EQ(finished, 0) << "the dialog stays";
}

TEST_F(ItemDetailViewTest, SharingFromTheThingFormGivesTheSheetTheShareFormsSizeCentred) {
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setGeometry(40, 30, 720, 540);
    mainWindow->show();
    open("t-a");
    ASSERT_NE(shown<ThingForm>(), nullptr);
    // QRect takes the last pixel as its right edge, so this geometry has its centre at ((40 + 759)
    // / 2, (30 + 569) / 2) = (399, 299).
    const QPoint centre = mainWindow->geometry().center();
    ASSERT_LE((dialog->frameGeometry().center() - centre).manhattanLength(), 2);
    QPushButton* share = nullptr;
    for (QPushButton* button : shown<ThingForm>()->findChildren<QPushButton*>())
        if (button->text() == environment().text("share.menu"))
            share = button;
    ASSERT_NE(share, nullptr);
    share->click();
    settle();

    ASSERT_NE(shown<ShareForm>(), nullptr);
    EXPECT_EQ(dialog->size(), dialog->sizeHint());
    EXPECT_EQ(dialog->width(), 460);
    EXPECT_EQ(sheet->geometry(), dialog->rect()) << "the pane fills the sheet";
    // The sheet has become narrower, so its centre is compared with the window's again, one pixel
    // being left on each axis for rounding.
    EXPECT_LE(std::abs(dialog->frameGeometry().center().x() - centre.x()), 1);
    EXPECT_LE(std::abs(dialog->frameGeometry().center().y() - centre.y()), 1);
    EXPECT_EQ(finished, 0) << "the same sheet";
}

TEST_F(ItemDetailViewTest, TheHeaderTitleIsSetInTheBrandFamilyOfTheSheets) {
    open("t-a", ThingQuestion::alreadyDone);
    const ThingTitle* title = nullptr;
    // The first ThingTitle found is kept; the cast picks it out of the plain widget pointers.
    for (QWidget* child : sheet->findChildren<QWidget*>())
        if (!title)
            title = dynamic_cast<ThingTitle*>(child);
    ASSERT_NE(title, nullptr);
    const QFont font = title->document().defaultFont();
    EXPECT_EQ(font.family(), "Bricolage Grotesque");
    EXPECT_EQ(font.weight(), QFont::Black);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), environment(TextSize::large).type().scaled(20));
}

TEST_F(ItemDetailViewTest, CloseClearsAHeldMessageWithOneNoticeAndLeavesANoneUntold) {
    open("t-a", ThingQuestion::alreadyDone);
    QSignalSpy notices(model.get(), &AppModel::errorMessageChanged);
    sheet->close();
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(finished, 1);

    open("t-a", ThingQuestion::alreadyDone);
    model->setErrorMessage("Refused");
    // Setting the message has itself sent a notice; clearing the spy leaves the one that close()
    // sends.
    notices.clear();
    sheet->close();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(model->errorMessage(), std::nullopt);
    EXPECT_EQ(session().thingQuestion(), ThingQuestion::alreadyDone) << "the question stays";
}

TEST_F(ItemDetailViewTest, EscapeClosesThroughCloseFromEveryForm) {
    for (std::optional<ThingQuestion> question :
         {std::optional<ThingQuestion>(), std::optional(ThingQuestion::alreadyDone),
          std::optional(ThingQuestion::presumedDone)}) {
        // The counter is not reset by opening, so each round starts it from zero.
        finished = 0;
        open("t-a", question);
        model->setErrorMessage("Refused");
        // The key goes where the keyboard would send it, or to the sheet itself when no widget has
        // the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet,
                        Qt::Key_Escape);
        settle();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(model->errorMessage(), std::nullopt);
        EXPECT_FALSE(undo.canUndo()) << "nothing changed";
    }
}

TEST_F(ItemDetailViewTest, TheHeaderNamesForWhomOnlyWhenTheThingIsForSomeone) {
    // The contact goes straight into the state, stamped like other committed records, before a
    // thing refers to it by id.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        const Contact rex{"c-rex", "Rex <i>Jr.</i>", std::nullopt, std::nullopt, std::nullopt};
        state.contacts.insert_or_assign(rex.id, Stamped<Contact>(rex, stamp, device));
    });
    Tracker forSomeone =
        ActionFixture::thing("t-vet", "Vet", Schedule::interval(DateDuration::make(0, 1, 0, 0)));
    forSomeone.contactId = "c-rex";
    store(forSomeone);
    open("t-vet", ThingQuestion::alreadyDone);
    ASSERT_NE(sheet->forWhomLine(), nullptr);
    EXPECT_EQ(sheet->forWhomLine()->text(), "For Rex <i>Jr.</i>");
    EXPECT_EQ(sheet->forWhomLine()->textFormat(), Qt::PlainText);
    // Opening a thing with no contact afterwards shows that the line does not linger from the
    // previous one.
    open("t-a", ThingQuestion::alreadyDone);
    EXPECT_EQ(sheet->forWhomLine(), nullptr);
}

TEST_F(ItemDetailViewTest, AThingThatGoesWhileShownEmptiesTheSheet) {
    open("t-a", ThingQuestion::alreadyDone);
    // The thing is removed while its question is still set, so the form must go because of the
    // missing thing alone.
    remove("t-a");
    settle();
    EXPECT_EQ(sheet->form(), nullptr);
}

} // namespace
} // namespace norvalle
