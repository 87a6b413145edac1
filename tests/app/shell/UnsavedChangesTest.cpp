// What the window says of changes the book could not take: the banner over the screens
// while they are missing, and the quit's question with the short list of what is lost.
#include "app/model/calendar/CalendarCopies.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/ToastView.hpp"
#include "app/shell/UnsavedChangesBanner.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"
#include "app/shell/UnsavedQuitAlert.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/HungBook.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class UnsavedChangesTest : public ShellViewFixture {
protected:
    BookDatabase& book() { return model->stateStore().database; }

    void settle() {
        book().sync([](BookDatabase&) {});
        QCoreApplication::processEvents();
    }

    // A change whose line the full disk refuses.
    void addLongNote(const std::string& id) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker tracker = ActionFixture::thing(
                id.c_str(), "Water the ficus", Schedule::interval(DateDuration::make(0, 1, 0, 0)));
            tracker.note = std::string(8000, 'n');
            state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, stamp, device));
        });
    }
};

TEST_F(UnsavedChangesTest, TheBannerSaysTheCauseAndFolderUntilTheChangesAreWritten) {
    for (const std::string language : {"en", "fr"}) {
        makeModel();
        QWidget place;
        auto* banner = new UnsavedChangesBanner(
            *model, environment(ColorScheme::light, TextSize::large, language), &place);
        place.show();
        EXPECT_FALSE(banner->isVisible()) << "takes no space while the book holds everything";

        BookFaults::fillDisk(book());
        addLongNote("t-" + language);
        settle();
        ASSERT_TRUE(banner->isVisible()) << language;
        const Phrases& phrases = textsIn(language).phrases();
        // The cause first, with what to do, then what it means for the changes.
        EXPECT_EQ(banner->message().toStdString(),
                  phrases.sentence("notebook.unsaved.diskFull", {folder.string()}) + " " +
                      phrases.text("notebook.unsaved.banner"));
        EXPECT_THAT(banner->message().toStdString(), HasSubstr(folder.string()));
        EXPECT_THAT(banner->message().toStdString(),
                    HasSubstr(language == "en" ? "Free some space on it."
                                               : "Libérez de la place sur ce disque."));
        for (auto* label : banner->findChildren<QLabel*>())
            EXPECT_TRUE(label->textFormat() == Qt::PlainText || label->text().isEmpty());
        place.resize(720, banner->sizeHint().height());
        banner->resize(720, banner->sizeHint().height());
        shoot(*banner, "unsaved-changes-banner-" + language);

        BookFaults::freeDisk(book());
        clock.advance(UnwrittenChanges::retryDelay);
        settle();
        EXPECT_FALSE(banner->isVisible()) << language;
    }
}

// A toast shown while the book lacks changes speaks of a change that is not saved: it
// carries no success mark until the book holds them again.
TEST_F(UnsavedChangesTest, AToastCarriesTheSuccessMarkOnlyWhileEveryChangeIsSaved) {
    QWidget place;
    place.resize(800, 200);
    place.show();
    const auto marked = [&](ToastView& toast) {
        for (QLabel* label : toast.findChildren<QLabel*>())
            if (!label->pixmap().isNull() && label->isVisibleTo(&toast))
                return true;
        return false;
    };
    model->showToast("\u201cWater the ficus\u201d done.", std::nullopt, Toast::Button::none);
    ToastView saved(*model, environment(), nullptr, *model->toast(), &place);
    saved.show();
    EXPECT_TRUE(marked(saved));

    BookFaults::fillDisk(book());
    addLongNote("t-ficus");
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    settle();
    EXPECT_FALSE(marked(saved)) << "the change it spoke of waits with the others";
    ToastView unsaved(*model, environment(), nullptr, *model->toast(), &place);
    unsaved.show();
    EXPECT_FALSE(marked(unsaved));

    BookFaults::freeDisk(book());
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    ASSERT_FALSE(model->unwrittenChanges().fault());
    settle();
    EXPECT_TRUE(marked(unsaved));
}

// A disk that stops answering fails no write: the banner says so once a write has waited
// past the bound, and goes once the worker has passed it.
TEST_F(UnsavedChangesTest, TheBannerSaysTheBooksDiskIsNotAnsweringUntilItAnswers) {
    for (const std::string language : {"en", "fr"}) {
        makeModel();
        QWidget place;
        auto* banner = new UnsavedChangesBanner(
            *model, environment(ColorScheme::light, TextSize::large, language), &place);
        place.show();
        HungBook hung(book());
        addLongNote("t-" + language);
        EXPECT_FALSE(banner->isVisible()) << "within the bound";
        clock.advance(UnwrittenChanges::answerBound);
        ASSERT_TRUE(banner->isVisible()) << language;
        const Phrases& phrases = textsIn(language).phrases();
        EXPECT_EQ(banner->message().toStdString(),
                  phrases.sentence("notebook.unsaved.diskSilent", {folder.string()}));
        place.resize(720, banner->sizeHint().height());
        banner->resize(720, banner->sizeHint().height());
        shoot(*banner, "unsaved-changes-banner-silent-" + language);

        hung.answer();
        settle();
        EXPECT_FALSE(banner->isVisible()) << language;
    }
}

// Calendar changes the calendars did not take are said in a line of the banner of their
// own, naming the calendar, until a retry writes them.
TEST_F(UnsavedChangesTest, TheBannerSaysCalendarChangesWaitUntilTheyAreWritten) {
    addCalendars();
    defaults.setString("agenda.main", "cal-family");
    makeModel();
    QWidget place;
    auto* banner = new UnsavedChangesBanner(*model, environment(), &place);
    place.show();
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        Tracker thing = ActionFixture::thing("t-dentist", "Dentist",
                                             Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                             Mode::appointment);
        state.trackers.insert_or_assign("t-dentist", Stamped<Tracker>(thing, stamp, device));
    });
    calendars->failWrites = true;
    ASSERT_TRUE(
        model->applyAction(Action::book(CalendarDate::parse("2025-03-20"), "10:00"), "t-dentist"));
    settle();
    ASSERT_TRUE(banner->isVisible());
    const Phrases& phrases = textsIn("en").phrases();
    EXPECT_EQ(banner->message().toStdString(),
              phrases.sentence("agenda.copiesWaiting.failed", {"Family", "cal-family"}) + " " +
                  phrases.text("agenda.copiesWaiting"));
    EXPECT_THAT(banner->message().toStdString(), HasSubstr("\u201cFamily\u201d"));
    place.resize(720, banner->sizeHint().height());
    banner->resize(720, banner->sizeHint().height());
    shoot(*banner, "unsaved-changes-banner-calendar-en");

    calendars->failWrites = false;
    clock.advance(CalendarCopies::retryDelay);
    settle();
    EXPECT_FALSE(banner->isVisible());
}

// A copy waiting for a calendar that is not there names the calendar and what to do.
TEST_F(UnsavedChangesTest, TheBannerNamesACalendarThatCannotTakeItsCopiesNow) {
    addCalendars();
    std::erase_if(calendars->storeCalendars,
                  [](const StoreCalendar& calendar) { return calendar.id != "cal-holidays"; });
    calendars->defaultCalendar.reset();
    defaults.setString("agenda.main", "/home/anne/.calendars/cabinet");
    makeModel();
    QWidget place;
    auto* banner = new UnsavedChangesBanner(
        *model, environment(ColorScheme::light, TextSize::large, "fr"), &place);
    place.show();
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        Tracker thing = ActionFixture::thing("t-dentist", "Dentist",
                                             Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                             Mode::appointment);
        state.trackers.insert_or_assign("t-dentist", Stamped<Tracker>(thing, stamp, device));
    });
    ASSERT_TRUE(
        model->applyAction(Action::book(CalendarDate::parse("2025-03-20"), "10:00"), "t-dentist"));
    settle();
    ASSERT_TRUE(banner->isVisible());
    ASSERT_TRUE(model->calendarWriteFault());
    EXPECT_NE(model->calendarWriteFault()->kind, CalendarWriteFault::Kind::refused);
    EXPECT_THAT(banner->message().toStdString(), HasSubstr("\u00ab\u00a0cabinet\u00a0\u00bb"));
    place.resize(720, banner->sizeHint().height());
    banner->resize(720, banner->sizeHint().height());
    shoot(*banner, "unsaved-changes-banner-calendar-gone-fr");
}

// The book's banner and the calendar's line name the cause in the same words, then what to
// do: the book as the user's, the calendar by its name, the folder of each as a detail.
TEST_F(UnsavedChangesTest, EachCauseIsSaidWithWhatToDo) {
    const Phrases& phrases = textsIn("en").phrases();
    const std::filesystem::path at = "/home/anne/.local/share/Norvalle";
    const std::string calendars = "/home/anne/.calendars/family";
    const struct {
        BookFault::Cause cause;
        const char* book;
        const char* calendar;
    } cases[] = {
        {BookFault::Cause::diskFull,
         "The disk that holds your book (folder /home/anne/.local/share/Norvalle) is full. Free "
         "some space on it.",
         "The disk that holds the calendar \u201cFamily\u201d (folder "
         "/home/anne/.calendars/family) is full. Free some space on it."},
        {BookFault::Cause::quotaFull,
         "Your quota on the disk that holds your book (folder /home/anne/.local/share/Norvalle) "
         "is used up. Free some space on it.",
         "Your quota on the disk that holds the calendar \u201cFamily\u201d (folder "
         "/home/anne/.calendars/family) is used up. Free some space on it."},
        {BookFault::Cause::readOnlyDevice,
         "The disk that holds your book (folder /home/anne/.local/share/Norvalle) is read-only. "
         "Make it writable.",
         "The disk that holds the calendar \u201cFamily\u201d (folder "
         "/home/anne/.calendars/family) is read-only. Make it writable."},
        {BookFault::Cause::inputOutputError,
         "The disk that holds your book (folder /home/anne/.local/share/Norvalle) reports read "
         "or write errors. Check the disk.",
         "The disk that holds the calendar \u201cFamily\u201d (folder "
         "/home/anne/.calendars/family) reports read or write errors. Check the disk."},
        {BookFault::Cause::folderNotWritable,
         "Norvalle cannot write in the folder that holds your book "
         "(/home/anne/.local/share/Norvalle). Make the folder writable for your account.",
         "Norvalle cannot write in the folder of the calendar \u201cFamily\u201d "
         "(/home/anne/.calendars/family). Make the folder writable for your account."},
        {BookFault::Cause::unreadable,
         "Your book (folder /home/anne/.local/share/Norvalle) cannot be read. Check the disk and "
         "the folder.",
         "Norvalle could not write in the calendar \u201cFamily\u201d (folder "
         "/home/anne/.calendars/family). Check the disk and the folder."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bookFaultSentence(phrases, {c.cause, at}), c.book);
        EXPECT_EQ(calendarFaultSentence(phrases, {c.cause, calendars}, "Family"), c.calendar);
    }
    // Without a name, the calendar is named by its folder's.
    EXPECT_EQ(calendarFaultSentence(phrases, {FaultCause::diskFull, calendars}),
              "The disk that holds the calendar \u201cfamily\u201d (folder "
              "/home/anne/.calendars/family) is full. Free some space on it.");
    // A calendar that cannot take its writes now is named, with what the user can do.
    EXPECT_EQ(calendarFaultSentence(phrases, CalendarWriteFault::away(calendars), "Family"),
              "The calendar \u201cFamily\u201d cannot be reached: its folder is missing or "
              "empty (/home/anne/.calendars/family). Connect the drive or the network share that "
              "holds it: its appointments are written as soon as it is back.");
    EXPECT_EQ(calendarFaultSentence(phrases, CalendarWriteFault::gone(calendars)),
              "The calendar \u201cfamily\u201d is no longer there (its folder was "
              "/home/anne/.calendars/family). Its "
              "appointments wait until it is back; to write them elsewhere, choose another main "
              "calendar in Settings \u2192 Agenda \u2192 Main calendar.");
}

// The banner's button stands beside its message where it takes no more than a third of the
// row, else under it, the message keeping the row's width: at twice the text on a netbook
// the message ran to seven lines of a third of the width beside "Ouvrir le carnet
// maintenant", the banner taking 230 of the screen's 600 points.
void expectOpenNowPlaced(UnsavedChangesBanner& banner, const ViewEnvironment& shown,
                         const std::string& language) {
    QLabel* message = nullptr;
    for (QLabel* label : banner.findChildren<QLabel*>())
        if (label->text() == banner.message())
            message = label;
    ASSERT_TRUE(message);
    QPushButton& button = *banner.openNowButton();
    // Narrowed, then grown to a larger text while shown, as a desktop's text size changes.
    const struct {
        int width;
        TextSize size;
        bool beside;
    } cases[] = {{720, TextSize::large, true},
                 {400, TextSize::large, false},
                 {720, TextSize::large, true},
                 {720, TextSize::accessibility3, false}};
    for (const auto& c : cases) {
        const int width = c.width;
        shown.look->setType(TypeScale::fromDesktop(c.size));
        QCoreApplication::processEvents();
        const std::string name =
            language + " at " + std::to_string(width) + ", size " + std::to_string(int(c.size));
        banner.resize(width, 100);
        banner.layout()->activate();
        banner.resize(width, banner.layout()->totalHeightForWidth(width));
        banner.layout()->activate();
        ShellViewFixture::shoot(banner, "unsaved-changes-banner-replaced-" + language + "-" +
                                            std::to_string(width) + "-" +
                                            std::to_string(int(c.size)));
        double lastLine = 0;
        for (const DrawnText& line : drawnTexts(*message))
            lastLine = std::max(lastLine, message->y() + line.rect.bottom());
        ASSERT_GT(lastLine, 0) << name;
        const QRect drawn = button.geometry();
        if (c.beside) {
            EXPECT_GE(drawn.left(), message->geometry().right()) << name;
            // One row: no room kept under it for the button.
            EXPECT_LE(banner.height(), std::max(message->height(), drawn.height()) + 2 * 10 + 1)
                << name;
            EXPECT_LT(drawn.top(), lastLine) << name << ": under the message";
        } else {
            EXPECT_GE(drawn.top(), lastLine) << name << ": beside the message";
            EXPECT_GE(message->width(), drawn.width()) << name;
        }
        EXPECT_TRUE(banner.rect().contains(drawn)) << name;
        for (const DrawnText& text : drawnTexts(button))
            EXPECT_TRUE(button.rect().contains(text.rect.toAlignedRect())) << name;
    }
}

// Another program moves a valid book over the open one: the next change is kept, unsaved,
// and the banner says why in the user's language with a button to open the book as it is
// now. Its question names the changes that book lacks; Keep my changes leaves them, Open
// the book now shows the new book's records, and the changes after it land in that book.
TEST_F(UnsavedChangesTest, ABookMovedOverTheOpenOneIsOpenedOnlyOnTheUsersWord) {
    addLongNote("t-ficus");
    settle();
    {
        GlobalState other;
        Tracker fern = ActionFixture::thing("t-fern", "Repot the fern",
                                            Schedule::interval(DateDuration::make(0, 6, 0, 0)));
        other.trackers.insert_or_assign("t-fern", Stamped<Tracker>(fern, "2025-01-01", "mac-b"));
        BookDatabase written(temp / "other.sqlite");
        written.sync([&](BookDatabase& db) {
            db.loadBook();
            db.storeBook(other);
        });
    }
    std::filesystem::rename(temp / "other.sqlite", folder / "book.sqlite");
    model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        Tracker plumber = ActionFixture::thing("t-plumber", "Call the plumber",
                                               Schedule::interval(DateDuration::make(0, 1, 0, 0)));
        state.trackers.insert_or_assign("t-plumber", Stamped<Tracker>(plumber, stamp, device));
    });
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    EXPECT_EQ(model->unwrittenChanges().fault()->cause, BookFault::Cause::bookReplaced);

    QWidget place;
    place.resize(800, 600);
    place.show();
    UnsavedChangesBanner* banner = nullptr;
    for (const std::string language : {"fr", "en"}) {
        delete banner;
        const ViewEnvironment shown = environment(ColorScheme::light, TextSize::large, language);
        banner = new UnsavedChangesBanner(*model, shown, &place);
        ASSERT_TRUE(banner->isVisibleTo(&place)) << language;
        EXPECT_TRUE(banner->openNowButton()->isVisibleTo(banner));
        const Phrases& phrases = textsIn(language).phrases();
        EXPECT_EQ(banner->message().toStdString(),
                  phrases.sentence("notebook.unsaved.bookReplaced", {folder.string()}) + " " +
                      phrases.text("notebook.replaced.banner"));
        EXPECT_THAT(banner->message().toStdString(),
                    HasSubstr(language == "en" ? "Another program replaced or moved the book"
                                               : "Un autre programme a remplac\u00e9 ou "
                                                 "d\u00e9plac\u00e9 le carnet"));
        banner->resize(720, banner->sizeHint().height());
        shoot(*banner, "unsaved-changes-banner-replaced-" + language);
        expectOpenNowPlaced(*banner, shown, language);
        shown.look->setType(TypeScale::fromDesktop(TextSize::large));
    }
    const auto question = [&] {
        banner->openNowButton()->click();
        auto* box = place.findChildren<QMessageBox*>().back();
        EXPECT_TRUE(box->isVisible());
        return box;
    };
    QMessageBox* box = question();
    // The change saved into the book that went is named with the one never written, and
    // both are kept aside.
    const auto keptFile = model->unwrittenChanges().keptFile();
    ASSERT_TRUE(keptFile);
    EXPECT_TRUE(std::filesystem::exists(*keptFile));
    EXPECT_THAT(static_cast<QuestionBox*>(box)->message().toStdString(),
                ::testing::AllOf(HasSubstr("\u201cCall the plumber\u201d"),
                                 HasSubstr("\u201cWater the ficus\u201d"),
                                 HasSubstr(keptFile->filename().string())));
    shoot(*box, "open-book-now-question-en");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(model->state().trackers.contains("t-plumber")) << "kept, unsaved";
    EXPECT_TRUE(model->unwrittenChanges().fault());

    box = question();
    for (QAbstractButton* button : box->buttons())
        if (button->text() == environment().text("notebook.replaced.open"))
            button->click();
    EXPECT_TRUE(model->state().trackers.contains("t-fern"));
    EXPECT_FALSE(model->state().trackers.contains("t-plumber"));
    EXPECT_FALSE(model->state().trackers.contains("t-ficus"));
    settle();
    EXPECT_FALSE(model->unwrittenChanges().fault());
    EXPECT_FALSE(banner->isVisibleTo(&place));

    addLongNote("t-after");
    settle();
    EXPECT_FALSE(model->unwrittenChanges().fault());
    // A new start reads the book moved in, with the change made after it, and brings back
    // what was kept aside, once.
    makeModel();
    for (const char* id : {"t-fern", "t-after", "t-plumber", "t-ficus"})
        EXPECT_TRUE(model->state().trackers.contains(id)) << id;
    EXPECT_FALSE(std::filesystem::exists(*keptFile));
}

TEST_F(UnsavedChangesTest, TheListNamesAFewTitlesAndCountsTheRest) {
    const Phrases& phrases = textsIn("en").phrases();
    const struct {
        UnwrittenNames names;
        std::vector<std::string> lines;
    } cases[] = {
        {{{"Ficus"}, 0}, {"\u201cFicus\u201d"}},
        {{{"Ficus"}, 1}, {"\u201cFicus\u201d", "One other change"}},
        {{{}, 3}, {"3 changes"}},
        {{{"a", "b", "c", "d", "e", "f", "g"}, 1},
         {"\u201ca\u201d", "\u201cb\u201d", "\u201cc\u201d", "\u201cd\u201d", "\u201ce\u201d",
          "3 other changes"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unsavedChangeLines(phrases, c.names), c.lines) << c.lines.front();
}

TEST_F(UnsavedChangesTest, TheQuitAlertTriesAgainUnlessTheUserChoosesToLoseThem) {
    const QuitController::Unwritten unwritten{
        {BookFault::Cause::folderNotWritable, "/home/anne/.local/share/Norvalle"},
        {{"Water the ficus", "<b>Anne</b>"}, 2},
        "attempt to write a readonly database"};
    for (const std::string language : {"en", "fr"}) {
        QWidget window;
        window.resize(800, 600);
        window.show();
        std::vector<QuitController::Answer> answers;
        QuestionBox* box = openUnsavedQuitAlert(
            &window, *model, environment(ColorScheme::light, TextSize::large, language), unwritten,
            [&](QuitController::Answer a) { answers.push_back(a); });
        const Phrases& phrases = textsIn(language).phrases();
        EXPECT_EQ(box->text().toStdString(), phrases.text("notebook.unsaved.quitTitle"));
        const std::string message = box->message().toStdString();
        EXPECT_THAT(message, HasSubstr(bookFaultSentence(phrases, unwritten.fault)));
        EXPECT_THAT(message,
                    HasSubstr(phrases.sentence("notebook.unsaved.title", {"<b>Anne</b>"})));
        EXPECT_THAT(message, HasSubstr(phrases.countPhrase("notebook.unsaved.others", 2)));
        shoot(*box, "unsaved-quit-alert-" + language);

        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_THAT(answers, ElementsAre(QuitController::Answer::tryAgain)) << language;
    }

    QWidget window;
    window.show();
    std::vector<QuitController::Answer> answers;
    QuestionBox* box =
        openUnsavedQuitAlert(&window, *model, environment(), unwritten,
                             [&](QuitController::Answer a) { answers.push_back(a); });
    for (QAbstractButton* button : box->buttons())
        if (button->text() == environment().text("notebook.unsaved.quit"))
            button->click();
    EXPECT_THAT(answers, ElementsAre(QuitController::Answer::quit));
}

// Asked again after a try that met the same cause, the question says it tried, and when.
TEST_F(UnsavedChangesTest, TheQuitAlertSaysWhenItTriedAgain) {
    const QuitController::Unwritten unwritten{
        {BookFault::Cause::diskFull, "/home/anne/.local/share/Norvalle"},
        {{"Water the ficus"}, 0},
        "database or disk is full"};
    for (const std::string language : {"en", "fr"}) {
        QWidget window;
        window.show();
        QuestionBox* box = openUnsavedQuitAlert(
            &window, *model, environment(ColorScheme::light, TextSize::large, language), unwritten,
            [](QuitController::Answer) {}, "10:42");
        const Phrases& phrases = textsIn(language).phrases();
        EXPECT_THAT(box->message().toStdString(),
                    HasSubstr(phrases.sentence("notebook.unsaved.retried", {"10:42"})))
            << language;
        shoot(*box, "unsaved-quit-alert-retried-" + language);
        box->close();
    }
}

// A book another program replaced, or another copy took, cannot take the changes however
// often the quit tries: the question offers no retry, but staying (the default, and
// Escape), opening the book as it is now, or quitting without them.
TEST_F(UnsavedChangesTest, TheQuitAlertForALostBookOffersOnlyWhatCanHelp) {
    const QuitController::Unwritten unwritten{
        {BookFault::Cause::bookReplaced, folder}, {{"Call the plumber"}, 0}, "replaced"};
    const auto buttonTexts = [](QMessageBox& box) {
        std::vector<std::string> texts;
        for (QAbstractButton* button : box.buttons())
            texts.push_back(button->text().toStdString());
        return texts;
    };
    for (const std::string language : {"en", "fr"}) {
        const ViewEnvironment shown = environment(ColorScheme::light, TextSize::large, language);
        QWidget window;
        window.resize(800, 600);
        window.show();
        std::vector<QuitController::Answer> answers;
        QuestionBox* box =
            openUnsavedQuitAlert(&window, *model, shown, unwritten,
                                 [&](QuitController::Answer a) { answers.push_back(a); });
        EXPECT_THAT(buttonTexts(*box),
                    UnorderedElementsAre(shown.text("notebook.unsaved.stay").toStdString(),
                                         shown.text("notebook.unsaved.openAsNow").toStdString(),
                                         shown.text("notebook.unsaved.quit").toStdString()))
            << language;
        EXPECT_EQ(box->defaultButton()->text(), shown.text("notebook.unsaved.stay"));
        EXPECT_THAT(box->message().toStdString(), HasSubstr(textsIn(language).phrases().text(
                                                      "notebook.unsaved.lostQuitMessage")));
        shoot(*box, "unsaved-quit-alert-lost-book-" + language);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_THAT(answers, ElementsAre(QuitController::Answer::stay)) << language;
    }

    const struct {
        const char* button;
        QuitController::Answer answer;
    } presses[] = {{"notebook.unsaved.quit", QuitController::Answer::quit},
                   {"notebook.unsaved.openAsNow", QuitController::Answer::stay}};
    for (const auto& press : presses) {
        QWidget window;
        window.show();
        std::vector<QuitController::Answer> answers;
        QuestionBox* box =
            openUnsavedQuitAlert(&window, *model, environment(), unwritten,
                                 [&](QuitController::Answer a) { answers.push_back(a); });
        for (QAbstractButton* button : box->buttons())
            if (button->text() == environment().text(press.button))
                button->click();
        EXPECT_THAT(answers, ElementsAre(press.answer)) << press.button;
    }
}

// Once the run's changes are kept aside for the next start, the quit over a replaced book
// says where, and quitting no longer speaks of losing them.
TEST_F(UnsavedChangesTest, TheQuitAlertForALostBookSaysWhereTheChangesAreKept) {
    {
        BookDatabase written(temp / "other.sqlite");
        written.sync([&](BookDatabase& db) {
            db.loadBook();
            db.storeBook(GlobalState());
        });
    }
    std::filesystem::rename(temp / "other.sqlite", folder / "book.sqlite");
    addLongNote("t-plumber");
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    const auto& kept = model->unwrittenChanges().keptFile();
    ASSERT_TRUE(kept) << "the replaced book's changes are kept aside";
    QWidget window;
    window.show();
    std::vector<QuitController::Answer> answers;
    QuestionBox* box = openUnsavedQuitAlert(
        &window, *model, environment(),
        {*model->unwrittenChanges().fault(), {{"Water the ficus"}, 0}, "replaced"},
        [&](QuitController::Answer a) { answers.push_back(a); });
    const Phrases& phrases = textsIn("en").phrases();
    EXPECT_THAT(box->message().toStdString(),
                HasSubstr(phrases.sentence("notebook.unsaved.lostKeptMessage",
                                           {kept->filename().string()})));
    shoot(*box, "unsaved-quit-alert-lost-book-kept-en");
    for (QAbstractButton* button : box->buttons()) {
        EXPECT_NE(button->text(), environment().text("notebook.unsaved.quit"));
        if (button->text() == environment().text("notebook.unsaved.quitKept"))
            button->click();
    }
    EXPECT_THAT(answers, ElementsAre(QuitController::Answer::quit));
}

// The disk fills, the quit asks; space comes back and the book's own retry writes the
// changes while the question is open: it closes as Try again does, and the quit goes on.
TEST_F(UnsavedChangesTest, TheQuitQuestionClosesOnceTheBookHoldsTheChanges) {
    BookFaults::fillDisk(book());
    addLongNote("t-ficus");
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    QWidget window;
    window.show();
    std::vector<QuitController::Answer> answers;
    QPointer<QuestionBox> box =
        openUnsavedQuitAlert(&window, *model, environment(),
                             {{BookFault::Cause::diskFull, folder}, {{}, 1}, "disk full"},
                             [&](QuitController::Answer a) { answers.push_back(a); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(box && box->isVisible());

    // Another failed retry leaves the question as it is.
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    EXPECT_TRUE(box && box->isVisible());
    EXPECT_TRUE(answers.empty());

    BookFaults::freeDisk(book());
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    ASSERT_FALSE(model->unwrittenChanges().fault());
    EXPECT_TRUE(!box || !box->isVisible()) << "the question outlives its cause";
    EXPECT_THAT(answers, ElementsAre(QuitController::Answer::tryAgain));
}

} // namespace
} // namespace norvalle
