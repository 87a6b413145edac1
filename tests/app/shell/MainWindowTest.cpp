/*
 * Drives the main window through a book that cannot open: the alert that stands in for the root
 * view, its retry and quit, and the fitting of the window's size to a screen. The fixture blocks
 * the book by putting a folder at its path, and the retry test removes that folder to let it open.
 * Time moves only as the tests advance the fixture's clock, while size changes are followed by a
 * round of event processing before they are read.
 */
#include "app/shell/MainWindow.hpp"

#include "app/clock/WallTime.hpp"
#include "app/shell/BookUnavailableView.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// The main window over a model whose book is a folder, so it does not open.
class MainWindowTest : public AppModelFixture {
protected:
    // The folder must exist before makeModel, so that the model meets a path that cannot be opened
    // as a database file. The factory given to the window counts its calls and names its widget,
    // which lets a test tell whether the root was made and is the one shown.
    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
        std::filesystem::create_directories(folder / "book.sqlite");
        DiagnosticLines quiet;
        makeModel();
        window = std::make_unique<MainWindow>(*model, clock, ViewEnvironment{&englishTexts()},
                                              [this](QWidget* parent) {
                                                  ++rootsMade;
                                                  auto* root = new QWidget(parent);
                                                  root->setObjectName("root");
                                                  return root;
                                              });
        window->show();
    }

    // Null once the window's content is some other widget, so callers assert it before use where
    // the alert is in doubt.
    BookUnavailableView* unavailable() {
        return qobject_cast<BookUnavailableView*>(window->content());
    }

    // Collects labels first and buttons after, so expected lists must follow that order.
    // Visibility is judged relative to the window, which leaves out texts hidden by themselves or
    // by a parent inside it.
    QStringList shownTexts() {
        QStringList texts;
        for (auto* label : window->content()->findChildren<QLabel*>())
            if (label->isVisibleTo(window.get()))
                texts << label->text();
        for (auto* button : window->content()->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(window.get()))
                texts << button->text();
        return texts;
    }

    // NORVALLE_SHOT_DIR has to be a string literal, since it is joined to the file pattern at
    // compile time.
    void saveShot(const char* name) {
        QDir().mkpath(NORVALLE_SHOT_DIR);
        window->grab().save(QString(NORVALLE_SHOT_DIR "/%1.png").arg(name));
    }

    std::unique_ptr<MainWindow> window;
    int rootsMade = 0;
};

TEST_F(MainWindowTest, OpensAtItsSizeShowingOnlyTheAlertWhenTheBookDoesNotOpen) {
    EXPECT_EQ(window->size(), QSize(1180, 800));
    EXPECT_EQ(window->minimumSize(), QSize(960, 480));
    EXPECT_EQ(window->windowTitle(),
              QString::fromStdString(englishTexts().phrases().text("app.name")));
    ASSERT_TRUE(unavailable());
    EXPECT_TRUE(unavailable()->isAsking());
    const auto& phrases = englishTexts().phrases();
    // The alert names the cause the book gave, with its folder.
    ASSERT_TRUE(model->bookUnavailability());
    EXPECT_EQ(model->bookUnavailability()->fault.folder, folder);
    // The whole list is compared, so an extra visible text fails as surely as a missing one.
    EXPECT_EQ(
        shownTexts(),
        (QStringList{
            QString::fromStdString(phrases.text("notebook.unavailableTitle")),
            QString::fromStdString(bookUnavailableMessage(phrases, model->bookUnavailability())),
            QString::fromStdString(phrases.text("notebook.retry")),
            QString::fromStdString(phrases.text("notebook.quit")),
        }));
    saveShot("book-unavailable-en");
    EXPECT_EQ(rootsMade, 0);
}

// A size given to the window (its first, or one kept from an earlier session) that is
// larger than the screen's area less its panels is brought inside it, frame included,
// and the window moved in; one that fits stays as it was. The least size stays, and
// wins on a screen narrower than it.
TEST_F(MainWindowTest, ASizeLargerThanTheScreenIsBroughtInsideIt) {
    const struct {
        const char* what;
        QRect available;
        QSize given;
        QPoint at;
        QSize expected;
    } cases[] = {
        {"the first size on a large screen",
         {0, 0, 1920, 1050},
         MainWindow::firstSize,
         {40, 30},
         MainWindow::firstSize},
        {"the first size on a laptop's screen",
         {0, 32, 1366, 736},
         MainWindow::firstSize,
         {0, 32},
         {1180, 736}},
        {"a size kept from a larger screen",
         {0, 32, 1366, 736},
         {2400, 1300},
         {300, 200},
         {1366, 736}},
        {"a window standing past the screen's edge",
         {0, 0, 1920, 1050},
         {1000, 700},
         {1500, 900},
         {1000, 700}},
        {"a screen narrower than the least size",
         {0, 0, 800, 600},
         {1000, 700},
         {0, 0},
         {960, 600}},
    };
    // One window serves every case, so each starts by setting both size and place, and nothing
    // carries over from the case before.
    for (const auto& c : cases) {
        window->resize(c.given);
        window->move(c.at);
        QCoreApplication::processEvents();
        // The frame is measured rather than assumed, because its thickness depends on the
        // platform; without one the difference is 0 x 0.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->keepInside(c.available);
        QCoreApplication::processEvents();
        // The table's sizes ignore the frame, so it is taken off here, and the least size is
        // applied last so that it wins. With a frame adding 0 x 30, the laptop's 1180 x 736
        // becomes 1180 x 706, and the narrow screen's 960 x 600 is cut to 800 x 570, then widened
        // to 960 x 570.
        EXPECT_EQ(
            window->size(),
            c.expected.boundedTo(c.available.size() - frame).expandedTo(MainWindow::leastSize))
            << c.what;
        // A window at least 960 wide cannot lie inside the 800 wide screen, so containment is not
        // asked there.
        if (c.available.width() >= MainWindow::leastSize.width()) {
            EXPECT_TRUE(c.available.contains(window->frameGeometry())) << c.what;
        }
        EXPECT_EQ(window->minimumSize(), MainWindow::leastSize) << c.what;
    }
}

// Before the desktop frames the window, its first size keeps room for a typical frame
// inside the screen; once framed, it is fitted again to the frame the desktop gave, as
// long as it keeps the size it was given.
TEST_F(MainWindowTest, TheFirstSizeCountsTheFrameBeforeAndAfterTheDesktopFramesIt) {
    // The root factory is left empty, as the book stays unavailable throughout and no root is
    // wanted.
    MainWindow fresh(*model, clock, ViewEnvironment{&englishTexts()}, {});
    const QRect available(0, 0, 1024, 600);
    // Called before show, while there is no real frame to measure. The first size of 1180 x 800
    // exceeds 1024 x 600 both ways, so both dimensions are cut and the typical margins show in
    // each.
    fresh.keepInside(available);
    const QMargins typical = MainWindow::typicalFrame;
    EXPECT_EQ(fresh.size(), QSize(1024 - typical.left() - typical.right(),
                                  600 - typical.top() - typical.bottom()));
    fresh.show();
    QCoreApplication::processEvents();
    const QMargins frame = fresh.frameAround();
    // Without a real frame the checks below would not show a second fitting, so the test stops
    // here.
    ASSERT_NE(fresh.frameGeometry(), fresh.geometry()) << "framed";
    EXPECT_TRUE(available.contains(fresh.frameGeometry()));
    EXPECT_EQ(fresh.height(), 600 - frame.top() - frame.bottom());
    EXPECT_EQ(fresh.width(), 1024 - frame.left() - frame.right());

    // A size given since is the user's.
    fresh.resize(980, 500);
    // The new size and place also lie inside the screen's area, and a renewed fitting to the full
    // room would show as a size other than 980 x 500.
    fresh.move(10, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(fresh.size(), QSize(980, 500));
}

TEST_F(MainWindowTest, EscapeLeavesTheAlertInPlace) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the focused widget, as typed input would, or to the window when nothing has
    // focus. sendEvent delivers at once and leaves ownership here, so the event can live on the
    // stack.
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &escape);
    ASSERT_TRUE(unavailable());
    EXPECT_TRUE(unavailable()->isAsking());
    EXPECT_FALSE(shownTexts().isEmpty());
}

TEST_F(MainWindowTest, RetryAsksAgainLaterThenShowsTheRootOnceTheBookOpens) {
    DiagnosticLines quiet;
    EXPECT_TRUE(unavailable()->triedLine().isEmpty()) << "nothing tried yet";
    unavailable()->retry();
    EXPECT_FALSE(unavailable()->isAsking());
    EXPECT_TRUE(shownTexts().isEmpty());
    // The two steps pin the delay at 400 ms: at 399 the alert is still down, and one more brings
    // it back.
    clock.advance(399ms);
    EXPECT_FALSE(unavailable()->isAsking());
    clock.advance(1ms);
    EXPECT_TRUE(unavailable()->isAsking()) << "still unavailable: the alert comes back";
    // It says that it tried, and when.
    const std::string time = englishTexts().dates().timeText(WallTime{model->now().minutes}.text());
    // Built from the model's clock after the delay has run, with the same phrase and time format
    // the alert is expected to use.
    const QString tried =
        QString::fromStdString(englishTexts().phrases().sentence("notebook.retried", {time}));
    EXPECT_EQ(unavailable()->triedLine(), tried);
    EXPECT_TRUE(shownTexts().contains(tried));
    EXPECT_TRUE(tried.startsWith("Still unavailable")) << tried.toStdString();
    saveShot("book-unavailable-retried-en");

    // remove deletes a folder only when it is empty, which this one must still be. With the path
    // free, the next retry can open the book.
    std::filesystem::remove(folder / "book.sqlite");
    unavailable()->retry();
    clock.advance(400ms);
    EXPECT_FALSE(model->isBookUnavailable());
    // The alert has given way to the factory's widget; the count of 1 shows that the failed retry
    // before it made no root.
    EXPECT_EQ(window->content()->objectName(), "root");
    EXPECT_EQ(rootsMade, 1);
}

TEST_F(MainWindowTest, QuitAndCloseBothAskTheQuitController) {
    int quits = 0;
    QObject::connect(window.get(), &MainWindow::quitRequested, [&] { ++quits; });
    // The button is found by its phrase, since the alert is searched here only through its child
    // widgets. The click runs its handlers before returning, so the count can be read straight
    // away.
    for (auto* button : window->content()->findChildren<QAbstractButton*>())
        if (button->text() ==
            QString::fromStdString(englishTexts().phrases().text("notebook.quit")))
            button->click();
    EXPECT_EQ(quits, 1);
    // Closing is a request too: it raises the same signal, and the window stays up until something
    // else acts on it.
    window->close();
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(window->isVisible()) << "the window waits for the controller";
}

} // namespace
} // namespace norvalle
