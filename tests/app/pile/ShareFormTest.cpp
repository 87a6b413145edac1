/*
 * Drives the share sheet from its intro, where two names are typed, to the ready state with a
 * message to send or copy, and through the list of running shares. Requests pile up unanswered in
 * syncChanges, so a test can look at the form while one is running and then answer it with a link
 * or an error. The usual order is open(), type(), a press of the prepare button, then
 * answerShare(); stopping a share is answered with answer() instead. The last tests compare drawn
 * pixels to find cut text.
 */
#include "app/pile/ShareForm.hpp"

#include "tests/app/backup/UrlCatcher.hpp"
#include "tests/app/pile/DetailFixture.hpp"
#include "tests/support/ButtonFill.hpp"
#include "tests/support/InkRows.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ShareFormTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        storeThings();
    }
    // Looks the form up on each call, so after a second open() the helpers reach the new form. A
    // form must be showing, as the result is dereferenced unchecked.
    ShareForm& form() { return *shown<ShareForm>(); }
    void type(const QString& name, const QString& recipient) {
        form().nameField()->setText(name);
        form().recipientField()->setText(recipient);
    }
    // Links differ only in id, recipient and, if given, address; they all belong to t-a and have
    // the same time.
    static SharedLink link(const char* id, const char* recipient,
                           const char* url = "https://norvalle.example/s/abc") {
        return {id, "t-a", recipient, url, "2025-03-01T10:00:00Z"};
    }
    // Puts links into the saved account as if they had been stored earlier. The rest of the
    // account is copied over, but the share memory is replaced whole, so a second call drops the
    // links of the first.
    void storeLinks(std::vector<SharedLink> links) {
        SavedAccount saved = syncChanges.saved;
        ShareMemory memory;
        memory.links = std::move(links);
        saved.share = memory;
        syncChanges.driver->setSaved(saved);
        settle();
    }
    // Answers the oldest share request. The callback is moved out and its place removed before it
    // runs, so a request begun inside it joins a consistent queue. The assertion leaves only this
    // helper, not the test that called it.
    void answerShare(std::variant<SharedLink, CloudError> answer) {
        ASSERT_FALSE(syncChanges.unansweredShares.empty());
        auto done = std::move(syncChanges.unansweredShares.front());
        syncChanges.unansweredShares.pop_front();
        done(std::move(answer));
        settle();
    }
    // Clicks the first button with the role and leaves the loop at once, because the click may
    // close the box whose buttons are being walked.
    void pressStopDialog(QMessageBox::ButtonRole role) {
        QMessageBox* box = form().stopDialog();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) {
                button->click();
                break;
            }
        settle();
    }
    // Answers the oldest of the other requests, here the stopping of a share; no error means it
    // succeeded.
    void answer(std::optional<CloudError> error = std::nullopt) {
        ASSERT_FALSE(syncChanges.unanswered.empty());
        auto done = std::move(syncChanges.unanswered.front());
        syncChanges.unanswered.pop_front();
        done(error);
        settle();
    }
};

TEST_F(ShareFormTest, PrepareWaitsForAVisibleCharacterInBothFields) {
    open("t-a", ThingQuestion::share);
    const struct {
        const char* name;
        const char* recipient;
        bool enabled;
    } cases[] = {
        {"", "", false},       {"Ana", "", false},   {"", "Léo", false},
        {"Ana", " \t", false}, {"\n", "Léo", false}, {"A", "L", true},
    };
    for (const auto& c : cases) {
        type(c.name, c.recipient);
        EXPECT_EQ(form().prepareButton()->isEnabled(), c.enabled) << c.name << "/" << c.recipient;
        EXPECT_EQ(filledWithAccent(*form().prepareButton(), ColorScheme::light), c.enabled)
            << "a disabled button is not drawn as the way on";
    }
    // The Return key is a second way to prepare and must keep to the same rule as the disabled
    // button.
    type("Ana", " ");
    form().recipientField()->setFocus();
    QTest::keyClick(form().recipientField(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(syncChanges.unansweredShares.empty()) << "Return does nothing";
}

TEST_F(ShareFormTest, APreparedLinkShowsTheMessageReadyToSendByMail) {
    open("t-a", ThingQuestion::share);
    // The spaces around the recipient are trimmed before the request is sent, which is why it ends
    // in a bare "Léo".
    type("Ana", "  Léo ");
    QTest::keyClick(form().recipientField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(form().prepareButton()->isEnabled()) << "one request at a time";
    EXPECT_EQ(syncChanges.requests.back(), "createShare t-a Léo");
    EXPECT_EQ(model->shareName(), "Ana");
    answerShare(link("s-1", "Léo"));
    ASSERT_TRUE(form().isReady());
    EXPECT_EQ(
        form().messageLabel()->text().toStdString(),
        model->shareMessage(model->entry("t-a")->tracker(), "https://norvalle.example/s/abc"));
    EXPECT_EQ(form().messageLabel()->textFormat(), Qt::PlainText);

    // The catcher takes mailto links in place of the desktop's mail program. Qt does not own it,
    // so it is unregistered before it goes out of scope.
    UrlCatcher opened;
    QDesktopServices::setUrlHandler("mailto", &opened, "open");
    ASSERT_NE(form().sendButton(), nullptr);
    form().sendButton()->click();
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0].scheme(), "mailto");

    QTest::keyClick(form().closeButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(finished, 1);
}

TEST_F(ShareFormTest, OnlyAnHttpsLinkIsOfferedToSend) {
    // An address of another scheme, or none, still reaches the ready state and can be copied; only
    // the send button is left out.
    for (const char* url : {"http://norvalle.example/s/abc", "not a link", "file:///etc/passwd"}) {
        open("t-a", ThingQuestion::share);
        type("Ana", "Léo");
        form().prepareButton()->click();
        answerShare(link("s-1", "Léo", url));
        ASSERT_TRUE(form().isReady()) << url;
        EXPECT_EQ(form().sendButton(), nullptr) << url;
        EXPECT_NE(form().copyButton(), nullptr);
    }
}

TEST_F(ShareFormTest, TheMailCarriesEveryCharacterOfTheTitleAsItself) {
    // In a mailto link a bare & would start another field and a bare # would end the query, while
    // some mail programs read + as a space. So they must arrive as %26, %23 and %2B, and a space
    // as %20.
    const QUrl url =
        ShareForm::mailUrl("Vidange & filtre #2 + huile", "Voir https://x.example/s?a=1&b=2");
    const QByteArray encoded = url.toEncoded();
    EXPECT_TRUE(encoded.contains("subject=Vidange%20%26%20filtre%20%232%20%2B%20huile"))
        << encoded.data();
    EXPECT_TRUE(encoded.contains("body=Voir%20https%3A%2F%2Fx.example%2Fs%3Fa%3D1%26b%3D2"))
        << encoded.data();
}

TEST_F(ShareFormTest, AFailedPrepareKeepsTheIntroWithWhatWasTyped) {
    open("t-a", ThingQuestion::share);
    type("Ana", "Léo");
    form().prepareButton()->click();
    // Being signed out has its own message; the server error in the test of stopping a share gets
    // the general one.
    answerShare(CloudError("not_signed_in", 401));
    EXPECT_FALSE(form().isReady());
    EXPECT_FALSE(form().failureLine()->isHidden());
    EXPECT_EQ(form().failureLine()->text(), environment().text("share.errorCloud"));
    EXPECT_EQ(form().recipientField()->text(), "Léo");
    EXPECT_TRUE(form().prepareButton()->isEnabled());
}

TEST_F(ShareFormTest, AnAnswerAfterTheSheetClosedIsDropped) {
    open("t-a", ThingQuestion::share);
    type("Ana", "Léo");
    form().prepareButton()->click();
    // The form is destroyed while its request still waits, so the late callback must not touch it.
    dialog.reset();
    settle();
    answerShare(link("s-1", "Léo"));
    SUCCEED() << "no form left to write to";
}

TEST_F(ShareFormTest, TheSharesAreListedInOrderAndALinkCopiedThereShowsCopiedWhenReady) {
    open("t-a", ThingQuestion::share);
    EXPECT_TRUE(form().rows().empty());
    // The recipient is free text, so a name with tags has to appear as typed and not as
    // formatting.
    storeLinks({link("s-1", "<b>Léo</b>"), link("s-2", "Zoé")});
    ASSERT_EQ(form().rows().size(), 2u);
    EXPECT_EQ(form().rows()[0].recipient->text(), "<b>Léo</b>");
    EXPECT_EQ(form().rows()[0].recipient->textFormat(), Qt::PlainText);
    EXPECT_EQ(form().rows()[1].recipient->text(), "Zoé");

    // Links made by link() have the same address unless told otherwise. What is copied from the
    // second row is therefore also the address of the link prepared next, and the ready form finds
    // it on the clipboard.
    form().rows()[1].copyLink->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://norvalle.example/s/abc");
    type("Ana", "Marc");
    form().prepareButton()->click();
    answerShare(link("s-3", "Marc"));
    EXPECT_FALSE(form().copiedLabel()->isHidden());
}

TEST_F(ShareFormTest, StoppingAShareAsksWithOneFullStopAndDisablesItsStopWhileItRuns) {
    open("t-a", ThingQuestion::share);
    // The name ends in a full stop of its own, so the question must not add another before its
    // question mark.
    storeLinks({link("s-1", "Dr. Martin Jr.")});
    form().rows()[0].stop->click();
    ASSERT_NE(form().stopDialog(), nullptr);
    EXPECT_EQ(form().stopDialog()->text(), "Stop sharing with Dr. Martin Jr.?");
    pressStopDialog(QMessageBox::RejectRole);
    settle();
    EXPECT_TRUE(syncChanges.unanswered.empty()) << "cancel stops nothing";

    form().rows()[0].stop->click();
    pressStopDialog(QMessageBox::AcceptRole);
    EXPECT_EQ(syncChanges.requests.back(), "stopSharing s-1");
    EXPECT_FALSE(form().rows()[0].stop->isEnabled()) << "a second stop cannot start";
    // A failed stop leaves the share running, so its button has to come back for another try.
    answer(CloudError("server", 500));
    EXPECT_TRUE(form().rows()[0].stop->isEnabled());
    EXPECT_EQ(form().failureLine()->text(), environment().text("share.errorOther"));
}

TEST_F(ShareFormTest, EscapeClosesTheIntroAndShowingItAgainTakesTheStoredName) {
    model->setShareName("Ana");
    open("t-a", ThingQuestion::share);
    EXPECT_EQ(form().nameField()->text(), "Ana");
    // Typed text is not stored by closing with Escape: the second form shows the model's name
    // again.
    form().nameField()->setText("Typed");
    form().nameField()->setFocus();
    QTest::keyClick(form().nameField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finished, 1);
    open("t-a", ThingQuestion::share);
    EXPECT_EQ(form().nameField()->text(), "Ana");
}

// A text size made larger while the form is open grows the sheet, so that the typed
// names are drawn as whole as in a field of their own.
TEST_F(ShareFormTest, ALargerTextSizeGrowsTheSheetAndDrawsTheNamesWhole) {
    ViewEnvironment env = environment(TextSize::large);
    open("t-a", ThingQuestion::share, &env);
    // The sheet starts at the size that fits the smaller text, so the room for the larger one can
    // come only from the form's own growth.
    dialog->resize(dialog->sizeHint());
    settle();
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility3));
    settle();
    for (QLineEdit* field : {form().nameField(), form().recipientField()}) {
        field->setText(QStringLiteral("Ågpjlé Þyq"));
        // The letters reach high with the ring of Å and low with g, p and j, so a cut at either
        // edge shortens the ink. Without the focus no text cursor is drawn to be counted as ink.
        field->clearFocus();
        QLineEdit alone;
        alone.setFont(field->font());
        alone.setText(field->text());
        alone.resize(field->width(), alone.sizeHint().height());
        const auto [top, bottom] = darkInkRows(field->grab().toImage());
        const auto [wholeTop, wholeBottom] = darkInkRows(alone.grab().toImage());
        // Guards against an empty picture, where no ink was found to compare.
        ASSERT_GE(bottom, top);
        EXPECT_NEAR(bottom - top, wholeBottom - wholeTop, 1) << "the text is cut";
    }
}

// The first and last columns of a picture where dark ink is drawn: a button's text.
std::pair<int, int> inkColumns(const QImage& image) {
    // These starting values lie outside the picture, so one without dark ink gives {width, -1}, a
    // last column before the first.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                first = std::min(first, x);
                // Columns are walked from left to right, so the latest hit is the last one; a
                // single dark pixel settles a column.
                last = x;
                break;
            }
    return {first, last};
}

// At an accessibility size the buttons of a ready link go one under another, each as wide
// as its words: none is squeezed and its words cut.
TEST_F(ShareFormTest, AtAnAccessibilitySizeTheReadyButtonsDrawTheirWordsWhole) {
    ViewEnvironment env = frenchEnvironment();
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    open("t-a", ThingQuestion::share, &env);
    type("Ana", "Léo");
    form().prepareButton()->click();
    answerShare(link("s-1", "Léo"));
    dialog->resize(dialog->sizeHint());
    settle();
    for (QPushButton* button : {form().sendButton(), form().copyButton()}) {
        ASSERT_TRUE(button && button->isVisible());
        // The same words in the same font on a button of its preferred size show how wide the ink
        // should be.
        QPushButton alone(button->text());
        alone.setFont(button->font());
        alone.resize(alone.sizeHint());
        const auto [first, last] = inkColumns(button->grab().toImage());
        const auto [wholeFirst, wholeLast] = inkColumns(alone.grab().toImage());
        // Widths are compared, not positions, as the two buttons may differ in size and place
        // their text differently. One column is allowed for rounding.
        EXPECT_NEAR(last - first, wholeLast - wholeFirst, 1)
            << button->text().toStdString() << " is cut";
    }
}

} // namespace
} // namespace norvalle
