// The window a launch shows while the disk of the book does not answer, and the mark by
// which it knows that a copy that quit without waiting for that disk still lives.
#include "app/shell/program/BooksDiskWait.hpp"

#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/EndingCopyMark.hpp"
#include "tests/app/presentation/PortalFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/DrawnTexts.hpp"
#include "tests/support/TempFolder.hpp"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A mark is raised for one folder alone, and a live process's mark cannot be taken.
TEST(BooksDiskWaitTest, TheEndingCopysMarkIsItsFoldersAlone) {
    TempFolder temp;
    EXPECT_FALSE(EndingCopyMark::isRaised(temp / "Norvalle"));
    ASSERT_TRUE(EndingCopyMark::raise(temp / "Norvalle"));
    EXPECT_TRUE(EndingCopyMark::isRaised(temp / "Norvalle"));
    EXPECT_TRUE(EndingCopyMark::isRaised(temp / "Norvalle" / "." / ""))
        << "the same folder spelled otherwise";
    EXPECT_FALSE(EndingCopyMark::raise(temp / "Norvalle"));
    EXPECT_FALSE(EndingCopyMark::isRaised(temp / "Other"));
}

// Work that returns within the bound, or that waits on a disk that answers (for another
// copy's lock), shows nothing; work whose disk does not answer a look shows a window naming
// the folder, which says so once a copy that quit without waiting is found, and goes once
// the work returns.
TEST(BooksDiskWaitTest, AWindowNamesTheFolderWhileTheDiskDoesNotAnswer) {
    testing::shellApplication();
    TempFolder temp;
    const std::filesystem::path folder = temp / "Norvalle";
    bool ran = false;
    whileTheBooksDiskAnswers(
        folder, [&] { ran = true; }, 2s);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(testing::shownWindow<QuestionBox>()) << "a disk that answers shows nothing";
    DiagnosticLines diagnostics;
    whileTheBooksDiskAnswers(
        folder, [] { std::this_thread::sleep_for(300ms); }, 30ms);
    EXPECT_TRUE(diagnostics.lines.empty())
        << "waiting for a lock on a disk that answers shows nothing";

    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    std::vector<QString> messages;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QuestionBox* box = testing::shownWindow<QuestionBox>();
        if (!box || (!messages.empty() && messages.back() == box->message()))
            return;
        messages.push_back(box->message());
        if (messages.size() == 1) {
            QDir().mkpath(NORVALLE_SHOT_DIR);
            box->grab().save(QString(NORVALLE_SHOT_DIR "/books-disk-wait.png"));
            EndingCopyMark::raise(folder);
        } else {
            box->grab().save(QString(NORVALLE_SHOT_DIR "/books-disk-wait-ending.png"));
            answer.set_value();
        }
    });
    look.start();
    whileTheBooksDiskAnswers(
        folder, [&] { answered.wait(); }, 30ms,
        [answered](const std::filesystem::path&) { answered.wait(); });
    look.stop();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(diagnostics.lines,
              (std::vector<std::string>{"Startup: waiting for the disk of the book (folder " +
                                            folder.string() + ") to answer",
                                        "Startup: the disk of the book answered"}));
    for (const QString& message : messages)
        EXPECT_TRUE(message.contains(QString::fromStdString(folder.string())))
            << message.toStdString();
    EXPECT_NE(messages[0], messages[1]) << "the ending copy is named";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(testing::shownWindow<QuestionBox>()) << "the window goes once the disk answers";
}

struct DrawnWaitWindow {
    QImage picture;
    // The height of the message's lines as drawn.
    double messageLine = 0;
};

// The window of a launch whose disk does not answer, drawn once `ready` holds for it (or
// after three seconds), saved as `shot`; the work returns then.
DrawnWaitWindow drawnWaitWindow(const std::filesystem::path& folder, const QDBusConnection& bus,
                                const std::function<bool(const QuestionBox&)>& ready,
                                const char* shot) {
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    DrawnWaitWindow drawn;
    int ticks = 0;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QuestionBox* box = testing::shownWindow<QuestionBox>();
        if (!box || !drawn.picture.isNull() || (!ready(*box) && ++ticks < 150))
            return;
        drawn.picture = box->grab().toImage();
        QDir().mkpath(NORVALLE_SHOT_DIR);
        drawn.picture.save(QString(NORVALLE_SHOT_DIR "/") + shot);
        if (auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            drawn.messageLine = tallestDrawnText(*message);
        answer.set_value();
    });
    look.start();
    whileTheBooksDiskAnswers(
        folder, [&] { answered.wait(); }, 30ms,
        [answered](const std::filesystem::path&) { answered.wait(); }, bus);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return drawn;
}

bool isDark(const QColor& color) {
    return color.lightnessF() < 0.5;
}

// A portal that asks for dark and for twice the usual text, as a desktop set for reading
// at a distance does.
class DarkLargePortal : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != testing::settingsInterface || message.member() != "Read")
            return false;
        const QList<QVariant> arguments = message.arguments();
        const QString setting = arguments.value(0).toString() + "." + arguments.value(1).toString();
        QVariant value;
        if (setting == "org.freedesktop.appearance.color-scheme")
            value = 1u;
        else if (setting == "org.gnome.desktop.interface.text-scaling-factor")
            value = 2.0;
        connection.send(value.isValid()
                            ? message.createReply(testing::wrapped(testing::wrapped(value)))
                            : message.createErrorReply(
                                  QStringLiteral("org.freedesktop.portal.Error.NotFound"), {}));
        return true;
    }
};

class BooksDiskWaitOnPortal : public testing::PortalTest {};

// The window comes before the main one, at the desktop's look all the same: a desktop
// that asks for dark and twice the usual text shows it dark, its message twice as tall as
// on a desktop that asks for neither.
TEST_F(BooksDiskWaitOnPortal, TheWindowTakesTheDesktopsTextSizeAndDarkness) {
    TempFolder temp;
    const DrawnWaitWindow usual = drawnWaitWindow(
        temp / "Norvalle", *clientConnection_, [](const QuestionBox&) { return true; },
        "books-disk-wait-usual.png");

    DarkLargePortal portal;
    ASSERT_TRUE(portalConnection_->registerVirtualObject(testing::portalPath, &portal));
    ASSERT_TRUE(portalConnection_->registerService(testing::portalService));
    const DrawnWaitWindow large = drawnWaitWindow(
        temp / "Norvalle", *clientConnection_,
        [&](const QuestionBox& box) {
            return isDark(box.palette().color(QPalette::Window)) &&
                   box.font().pointSizeF() > 1.6 * QApplication::font().pointSizeF();
        },
        "books-disk-wait-dark-large.png");

    ASSERT_FALSE(usual.picture.isNull());
    ASSERT_FALSE(large.picture.isNull());
    EXPECT_FALSE(isDark(usual.picture.pixelColor(2, usual.picture.height() - 3)));
    EXPECT_TRUE(isDark(large.picture.pixelColor(2, large.picture.height() - 3)))
        << "the desktop asks for dark";
    ASSERT_GT(usual.messageLine, 0);
    EXPECT_GT(large.messageLine, 1.6 * usual.messageLine) << "the desktop asks for twice the text";
}

// A launch that waits for the lock of a copy that quit without waiting for the disk says
// so, though a look at the disk answers (its last write is a sync that takes minutes).
TEST(BooksDiskWaitTest, AWindowSaysTheLaunchWaitsForTheEndingCopyOnADiskThatAnswers) {
    testing::shellApplication();
    TempFolder temp;
    const std::filesystem::path folder = temp / "Norvalle";
    ASSERT_TRUE(EndingCopyMark::raise(folder));
    std::promise<void> ended;
    const std::shared_future<void> hasEnded = ended.get_future().share();
    std::optional<QString> message;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QuestionBox* box = testing::shownWindow<QuestionBox>();
        if (!box)
            return;
        message = box->message();
        QDir().mkpath(NORVALLE_SHOT_DIR);
        box->grab().save(QString(NORVALLE_SHOT_DIR "/books-disk-wait-ending-copy.png"));
        look.stop();
        ended.set_value();
    });
    look.start();
    // The work gives up after a while, so that a launch that shows nothing fails, not hangs.
    whileTheBooksDiskAnswers(
        folder, [&] { hasEnded.wait_for(5s); }, 30ms, [](const std::filesystem::path&) {});
    look.stop();
    ASSERT_TRUE(message) << "no window while the ending copy holds the book";
    EXPECT_TRUE(message->contains(QString::fromStdString(folder.string())))
        << message->toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(testing::shownWindow<QuestionBox>()) << "the window goes once the copy has ended";
}

} // namespace
} // namespace norvalle
