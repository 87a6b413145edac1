// The kit of plain widgets: the plain-text label, the menu-text escape and the
// destructive alert.
#include "app/presentation/gui/DestructiveAlert.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace norvalle::testing {
namespace {

// One string goes in by the constructor, by setText and by the wrapping factory, so that no way in
// leaves the label on QLabel's default format, which guesses and would read these tags as bold.
TEST(PlainLabel, ShowsMarkupAsTypedWhicheverWayItIsMade) {
    application();
    const QString markup = "<b>x</b>";
    PlainLabel made(markup);
    PlainLabel filled;
    filled.setText(markup);
    std::unique_ptr<PlainLabel> wrapped(PlainLabel::wrapped(markup, nullptr));
    for (QLabel* label : {static_cast<QLabel*>(&made), static_cast<QLabel*>(&filled),
                          static_cast<QLabel*>(wrapped.get())}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), markup);
    }
    // Only the factory turns wrapping on; a label made by the constructor stays on one line.
    EXPECT_FALSE(made.wordWrap());
    EXPECT_TRUE(wrapped->wordWrap());

    // Read as markup, the tags would vanish and leave one bold letter.
    QLabel guessing(markup);
    PlainLabel letter("x");
    // All eight characters of "<b>x</b>" are measured, against a single letter in the other two
    // labels, so a factor of three holds with room to spare whatever the font.
    EXPECT_GT(made.sizeHint().width(), 3 * guessing.sizeHint().width());
    EXPECT_GT(made.sizeHint().width(), 3 * letter.sizeHint().width());
}

// The height kept for a width is asked again whenever what it depends on changes.
TEST(PlainLabel, AWrappedLabelsHeightFollowsItsTextFontAndMargins) {
    application();
    std::unique_ptr<PlainLabel> label(PlainLabel::wrapped("one", nullptr));
    // The twin takes over the text, font, margins and wrapping but has never been asked for a
    // height, so its answer is worked out anew. A label that still gave a height from before a
    // change would differ from it.
    const auto fresh = [&label] {
        std::unique_ptr<PlainLabel> twin(PlainLabel::wrapped(label->text(), nullptr));
        twin->setFont(label->font());
        twin->setContentsMargins(label->contentsMargins());
        twin->setWordWrap(label->wordWrap());
        return twin->heightForWidth(120);
    };
    const int oneLine = label->heightForWidth(120);
    // Nothing has changed between the two calls, so an answer that was kept must equal the one
    // first worked out.
    EXPECT_EQ(label->heightForWidth(120), oneLine);
    label->setText("several words that cannot stand on one line of this width");
    EXPECT_GT(label->heightForWidth(120), oneLine);
    EXPECT_EQ(label->heightForWidth(120), fresh());
    QFont larger = label->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    label->setFont(larger);
    EXPECT_EQ(label->heightForWidth(120), fresh());
    // Ten above and ten below alter the height while the width left to the text stays the same, so
    // the margins have to count by themselves.
    label->setContentsMargins(0, 10, 0, 10);
    EXPECT_EQ(label->heightForWidth(120), fresh());
    // The twin copies this flag too, so the two are compared as unwrapped labels, whatever height
    // Qt gives for those.
    label->setWordWrap(false);
    EXPECT_EQ(label->heightForWidth(120), fresh());
}

// Heights kept for several widths answer each width with its own height, asked in any
// order and beyond the number kept, and none survives a change of text.
TEST(PlainLabel, AWrappedLabelAnswersEachWidthWithItsOwnHeight) {
    application();
    const QString text = "several words that wrap onto a number of lines that the width sets";
    std::unique_ptr<PlainLabel> label(PlainLabel::wrapped(text, nullptr));
    const auto fresh = [&label](int width) {
        std::unique_ptr<PlainLabel> twin(PlainLabel::wrapped(label->text(), nullptr));
        return twin->heightForWidth(width);
    };
    // Six different widths in eleven asks. 60 comes back right after 120, and later with 240, 480
    // and 90 in between, so answers still kept and answers pushed out are both compared with a
    // fresh label.
    const std::vector<int> widths{60, 120, 60, 240, 480, 90, 60, 120, 960, 240, 60};
    for (int width : widths)
        EXPECT_EQ(label->heightForWidth(width), fresh(width)) << width;
    // Without this a label giving one height for every width could pass, as long as its twin did
    // the same.
    EXPECT_GT(label->heightForWidth(60), label->heightForWidth(960));
    label->setText("short");
    // The widths are the same as before, so a height left over from the long text would be given
    // for the short one and show here.
    for (int width : widths)
        EXPECT_EQ(label->heightForWidth(width), fresh(width)) << width;
}

// A size policy given after the text keeps the label's height for a width, as its next
// text or font would give it back.
TEST(PlainLabel, AWrappedLabelGivenASizePolicyAnswersItsHeightForAWidth) {
    application();
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    // With no margins the column hands its whole width to the label, which lets the two heights be
    // compared exactly below.
    layout->setContentsMargins(0, 0, 0, 0);
    PlainLabel* label =
        PlainLabel::wrapped("several words that cannot stand on one line of this width", &column);
    // A policy built from two values has its height-for-width flag off, and it replaces the one
    // QLabel set when wrapping was turned on. The label has to bring the flag back, or layouts
    // would stop asking for its height.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(label);
    ASSERT_TRUE(label->hasHeightForWidth());
    EXPECT_TRUE(column.hasHeightForWidth());
    EXPECT_EQ(column.heightForWidth(120), label->heightForWidth(120));
    EXPECT_GT(label->heightForWidth(120), label->heightForWidth(1000));
}

// Qt takes a single & as the mark of a shortcut letter and && as one literal ampersand. Each & is
// doubled whatever stands beside it, so "&&" becomes four.
TEST(PlainMenuText, DoublesEveryAmpersandSoNoneMarksAShortcut) {
    struct Case {
        QString text;
        QString escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"Settings", "Settings"},
        {"Salt&Pepper", "Salt&&Pepper"},
        {"&Undo & redo", "&&Undo && redo"},
        {"&&", "&&&&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainMenuText(c.text), c.escaped) << c.text.toStdString();

    // The table above handles strings alone; the buttons are widgets and need the application
    // first.
    application();
    QPushButton raw("Salt&Pepper");
    QPushButton escaped(plainMenuText("Salt&Pepper"));
    EXPECT_FALSE(raw.shortcut().isEmpty()) << "a single & gives the button Alt+P";
    EXPECT_TRUE(escaped.shortcut().isEmpty());
}

// A single & goes and its letter stays, while && becomes one &: "Save && &Quit" reads "Save &
// Quit". An & at the very end has no letter to mark and is kept.
TEST(PlainMenuText, AMenuTextReadsWithoutItsLetterMark) {
    struct Case {
        QString marked;
        QString shown;
    };
    const Case cases[] = {
        {"&File", "File"},
        {"Cu&t", "Cut"},
        {"\u00c9&dition", "\u00c9dition"},
        {"Save && &Quit", "Save & Quit"},
        {"Plain", "Plain"},
        {"Last&", "Last&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutMnemonic(c.marked), c.shown) << c.marked.toStdString();
    // A user's text in a menu is doubled: it reads again as typed.
    EXPECT_EQ(withoutMnemonic(plainMenuText("R&D && co")), "R&D && co");
}

// Opens alerts over one parent and counts their confirmations. The alerts delete themselves on
// close, so a plain pointer to one is good only until it is closed and its deletion delivered.
class DestructiveAlertTest : public ::testing::Test {
protected:
    // The message holds tags and an ampersand, and the confirm button an ampersand, so each text
    // would show a missing escape.
    QMessageBox* open() {
        return openDestructiveAlert(
            &parent, environment,
            {"Delete?", "<b>Ficus</b> & co goes for good.", "Cancel", "Delete & forget"},
            [this] { ++confirmed; });
    }

    // The key goes straight to the alert, so the test does not depend on which window has the
    // focus offscreen.
    static void press(QMessageBox* alert, Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(alert, &event);
        QApplication::processEvents();
    }

    // Gives the first button of that role, or null when there is none, so callers check before
    // they use it.
    static QAbstractButton* button(QMessageBox* alert, QMessageBox::ButtonRole role) {
        for (QAbstractButton* candidate : alert->buttons())
            if (alert->buttonRole(candidate) == role)
                return candidate;
        return nullptr;
    }

    // The application comes before the alerts' parent.
    QGuiApplication& app = application();
    QWidget parent;
    ViewEnvironment environment;
    int confirmed = 0;
};

TEST_F(DestructiveAlertTest, CancelIsTheDefaultAndTheEscapeButtonAndTheTextsArePlain) {
    QMessageBox* alert = open();
    ASSERT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(alert->windowTitle(), "Delete?");
    EXPECT_EQ(alert->text(), "Delete?");
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    // The message is escaped inside a paragraph: read as rich text, &lt; and &amp; show again as
    // the < and & that were typed.
    EXPECT_EQ(alert->informativeText(), "<p>&lt;b&gt;Ficus&lt;/b&gt; &amp; co goes for good.</p>");
    QAbstractButton* cancel = button(alert, QMessageBox::RejectRole);
    QAbstractButton* confirm = button(alert, QMessageBox::AcceptRole);
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(alert->defaultButton(), cancel);
    EXPECT_EQ(alert->escapeButton(), cancel);
    EXPECT_EQ(confirm->text(), "Delete && forget");
    alert->close();
}

TEST_F(DestructiveAlertTest, ReturnAndEscapeCloseWithoutConfirmingAndOnlyTheButtonConfirms) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // The pointer turns null once the alert is deleted, so the check below accepts an alert
        // that is gone as well as one that is merely hidden.
        QPointer<QMessageBox> alert = open();
        press(alert, key);
        // No event loop is running here, so the deletion asked for on close has to be delivered by
        // hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!alert || !alert->isVisible()) << key;
    }
    EXPECT_EQ(confirmed, 0);

    QMessageBox* alert = open();
    button(alert, QMessageBox::AcceptRole)->click();
    EXPECT_EQ(confirmed, 1);
}

} // namespace
} // namespace norvalle::testing
