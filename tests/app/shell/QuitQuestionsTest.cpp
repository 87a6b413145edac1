// What a quit says before it ends: the calendar writes it leaves for the next start, and
// the disk it waits for, with the way out each offers.
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/CalendarWritesQuitAlert.hpp"
#include "app/shell/QuitWaitNotice.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives both calendar tests and the notice test the shell view fixture, along with one set of
// waiting writes that is built anew for each test.
class QuitQuestionsTest : public ShellViewFixture {
protected:
    // Finds a button by its exact visible text, so the caller must take that text from the same
    // language the box was opened in. Null means no button carries it.
    static QAbstractButton* button(QuestionBox& box, const QString& text) {
        for (QAbstractButton* each : box.buttons())
            if (each->text() == text)
                return each;
        return nullptr;
    }

    // Each entry covers a different case: a plain title, a title with markup beside a name with an
    // ampersand, and an entry with neither title nor calendar name. The fault's folder is that of
    // the first entry, which ties the refused write to "Family".
    const WaitingCalendarWrites waiting{
        {{"Flu jab", "/home/anne/.calendars/family", "Family"},
         {"<b>Dentist</b>", "/home/anne/.calendars/work", "Work & school"},
         {"", "/home/anne/.calendars/old", ""}},
        CalendarWriteFault{FaultCause::folderNotWritable, "/home/anne/.calendars/family"},
        "Family"};
};

TEST_F(QuitQuestionsTest, TheCalendarQuestionNamesEachWriteAndQuitsUnlessTheUserStays) {
    using Answer = QuitController::CalendarAnswer;
    // A fresh window and answer list for each language keep one pass from satisfying the checks of
    // the next.
    for (const std::string language : {"en", "fr"}) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        const Phrases& phrases = textsIn(language).phrases();
        std::vector<Answer> answers;
        QuestionBox* box = openCalendarWritesQuitAlert(
            &window, *model, environment(ColorScheme::light, TextSize::large, language), waiting,
            [&](Answer answer) { answers.push_back(answer); });
        EXPECT_EQ(box->text().toStdString(), phrases.text("quit.calendars.title"));
        const std::string message = box->message().toStdString();
        // The calendar by its name, its folder as a detail, and what to do.
        EXPECT_THAT(message, HasSubstr(calendarFaultSentence(phrases, *waiting.fault, "Family")));
        // The check above builds its expected text with the same function and phrases, so a wrong
        // wording could pass it. The literal sentence pins down the name, the folder and the
        // advice, in English only.
        if (language == "en") {
            EXPECT_THAT(message, HasSubstr("Norvalle cannot write in the folder of the calendar "
                                           "\u201cFamily\u201d (/home/anne/.calendars/family). "
                                           "Make the folder writable for your account."));
        }
        // The title must show its angle brackets and the name its ampersand as typed, neither
        // dropped nor escaped in the message.
        EXPECT_THAT(message, HasSubstr(phrases.sentence("quit.calendars.line",
                                                        {"<b>Dentist</b>", "Work & school"})));
        // With no title and no calendar name, the third entry takes the removal sentence, and its
        // folder path stands in for the name.
        EXPECT_THAT(message, HasSubstr(phrases.sentence("quit.calendars.removal",
                                                        {"/home/anne/.calendars/old"})));
        EXPECT_THAT(message, HasSubstr(phrases.text("quit.calendars.kept")));
        shoot(*box, "calendar-writes-quit-alert-" + language);

        // Escape counts as staying, and the answer must arrive exactly once.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_THAT(answers, ElementsAre(Answer::stay)) << language;
    }

    QWidget window;
    window.show();
    std::vector<Answer> answers;
    QuestionBox* box = openCalendarWritesQuitAlert(
        &window, *model, environment(), waiting, [&](Answer answer) { answers.push_back(answer); });
    EXPECT_EQ(box->defaultButton(), button(*box, environment().text("quit.calendars.quit")))
        << "nothing is lost by quitting";
    box->defaultButton()->click();
    EXPECT_THAT(answers, ElementsAre(Answer::quitAndKeepThem));
}

TEST_F(QuitQuestionsTest, TheCalendarLinesHideNamesWhileTitlesAreMaskedAndCountTheRest) {
    const Phrases& phrases = textsIn("en").phrases();
    WaitingCalendarWrites many;
    // Seven writes exceed what is listed one by one: five get a line each and the sixth line
    // counts the remaining 7 - 5 = 2.
    for (int at = 0; at < 7; ++at)
        many.writes.push_back({"Flu jab " + std::to_string(at), "/cal", "Family"});
    const std::vector<std::string> masked = calendarWriteLines(phrases, many, true);
    // Stops the test on a wrong size, because entries 0 and 5 are read next.
    ASSERT_EQ(masked.size(), 6u);
    EXPECT_EQ(masked[0], "\u201cBusy\u201d in Hidden calendar");
    EXPECT_EQ(masked[5], "2 other calendar changes");
    EXPECT_EQ(calendarWriteLines(phrases, many, false)[0], "\u201cFlu jab 0\u201d in Family");

    // A move and a removal of a copy already written are named each as what waits.
    WaitingCalendarWrites changes;
    changes.writes.push_back({"Dentist", "/cal", "Family", WaitingCalendarWrite::Kind::move});
    changes.writes.push_back({"", "/cal", "Family", WaitingCalendarWrite::Kind::removal});
    EXPECT_EQ(calendarWriteLines(phrases, changes, false),
              (std::vector<std::string>{"The move of \u201cDentist\u201d in Family",
                                        "A removal in Family"}));
    // Masking replaces the title and the calendar name but leaves the kind of change readable.
    EXPECT_EQ(calendarWriteLines(phrases, changes, true)[0],
              "The move of \u201cBusy\u201d in Hidden calendar");

    // A refused write that no waiting write names is named by its calendar alone.
    const WaitingCalendarWrites moved{
        {}, CalendarWriteFault{FaultCause::diskFull, "/home/anne/.calendars/family"}, "Family"};
    // The list of writes is empty here, so the single line comes from the fault and the calendar
    // name stored beside it.
    EXPECT_EQ(calendarWriteLines(phrases, moved, false),
              std::vector<std::string>{"Changes in Family"});
    EXPECT_EQ(calendarWriteLines(phrases, moved, true),
              std::vector<std::string>{"Changes in Hidden calendar"});
}

// The notice names the disk the quit waits for and what quitting anyway loses; it follows
// the waits and closes by itself. Quitting anyway is never the default.
TEST_F(QuitQuestionsTest, TheWaitNoticeNamesTheDisksFollowsThemAndClosesByItself) {
    using Answer = QuitController::WaitAnswer;
    const QuitController::DiskWaits both{folder, temp / "config" / "Norvalle"};
    for (const std::string language : {"en", "fr"}) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        const Phrases& phrases = textsIn(language).phrases();
        QuitWaitNotice notice(&window, environment(ColorScheme::light, TextSize::large, language));
        std::vector<Answer> answers;
        notice.tell(both, [&](Answer answer) { answers.push_back(answer); });
        // The guarded pointer turns null if the box is deleted, so later checks never touch a dead
        // widget.
        QPointer<QuestionBox> box = notice.box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text().toStdString(), phrases.text("quit.wait.title"));
        const std::string message = box->message().toStdString();
        EXPECT_THAT(message, HasSubstr(phrases.sentence("quit.wait.book", {folder.string()})));
        EXPECT_THAT(message,
                    HasSubstr(phrases.sentence("quit.wait.settings", {both.settings->string()})));
        EXPECT_THAT(message, HasSubstr(phrases.text("quit.wait.bothLoss")));
        shoot(*box, "quit-wait-notice-" + language);

        // The settings' disk answered: the same notice names the book alone.
        notice.tell({folder, std::nullopt}, [&](Answer answer) { answers.push_back(answer); });
        // The same box must be updated in place; a second one would leave two questions open for
        // one quit.
        EXPECT_EQ(notice.box(), box.data());
        EXPECT_THAT(
            box->message().toStdString(),
            Not(HasSubstr(phrases.sentence("quit.wait.settings", {both.settings->string()}))));
        EXPECT_THAT(box->message().toStdString(), HasSubstr(phrases.text("quit.wait.bookLoss")));

        // Once the changes the book has not taken went to a file on another disk, the notice
        // names it; where no other disk took them, it names what is lost.
        const std::filesystem::path kept = "/var/tmp/norvalle-1000/book.rescue-1.json";
        QuitController::DiskWaits waits = both;
        // With a rescue file named and no lost changes listed, only the settings are still at
        // risk, so the loss text changes from both to the settings alone.
        waits.bookChanges = QuitController::KeptOff{kept, {}};
        notice.tell(waits, [&](Answer answer) { answers.push_back(answer); });
        EXPECT_THAT(box->message().toStdString(),
                    HasSubstr(phrases.sentence("quit.wait.bookKept", {kept.string()})));
        EXPECT_THAT(box->message().toStdString(),
                    HasSubstr(phrases.text("quit.wait.settingsLoss")));
        EXPECT_THAT(box->message().toStdString(),
                    Not(HasSubstr(phrases.text("quit.wait.bothLoss"))));
        shoot(*box, "quit-wait-notice-kept-" + language);
        waits.settings.reset();
        // No file path now, but one title and the number 2: the notice must show the same lines
        // that unsavedChangeLines makes from these values.
        waits.bookChanges = QuitController::KeptOff{std::nullopt, {{"Flu jab"}, 2}};
        notice.tell(waits, [&](Answer answer) { answers.push_back(answer); });
        const std::string lost = box->message().toStdString();
        EXPECT_THAT(lost, HasSubstr(phrases.text("quit.wait.bookLost")));
        for (const std::string& line : unsavedChangeLines(phrases, {{"Flu jab"}, 2}))
            EXPECT_THAT(lost, HasSubstr(line));
        EXPECT_THAT(lost, Not(HasSubstr(phrases.text("quit.wait.bookLoss"))));
        shoot(*box, "quit-wait-notice-lost-" + language);
        // The notice has been told four times, each with its own callback into the same list. A
        // single entry shows that the replaced callbacks stay silent.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_THAT(answers, ElementsAre(Answer::stay)) << language;
    }

    QWidget window;
    window.show();
    QuitWaitNotice notice(&window, environment());
    std::vector<Answer> answers;
    notice.tell({folder, std::nullopt}, [&](Answer answer) { answers.push_back(answer); });
    QPointer<QuestionBox> box = notice.box();
    ASSERT_TRUE(box);
    QAbstractButton* leave = button(*box, environment().text("quit.wait.quitAnyway"));
    // A null button would pass the comparison below without proving anything, and then crash on
    // the click.
    ASSERT_TRUE(leave);
    EXPECT_NE(box->defaultButton(), leave);
    leave->click();
    EXPECT_THAT(answers, ElementsAre(Answer::quitAnyway));
    // Deferred deletes normally wait for an event loop, and none runs here, so they are delivered
    // by hand before the notice is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    notice.tell({folder, std::nullopt}, [&](Answer answer) { answers.push_back(answer); });
    box = notice.box();
    ASSERT_TRUE(box && box->isVisible());
    // Empty waits mean no disk is left to wait for, which closes the notice without needing a
    // callback.
    notice.tell({}, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either a deleted or a merely hidden box counts as closed.
    EXPECT_TRUE(!box || !box->isVisible()) << "closed by the quit once the disks answered";
    // The one answer is still the earlier click on quitting anyway; closing by itself must not
    // call the callback given last.
    EXPECT_EQ(answers.size(), 1u) << "and no answer";
}

} // namespace
} // namespace norvalle
