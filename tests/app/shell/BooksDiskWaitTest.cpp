// The window a launch shows while the disk of the book does not answer, and the mark by
// which it knows that a copy that quit without waiting for that disk still lives.
#include "app/shell/program/BooksDiskWait.hpp"

#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/EndingCopyMark.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/TempFolder.hpp"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

QuestionBox* shownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<QuestionBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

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
    EXPECT_FALSE(shownBox()) << "a disk that answers shows nothing";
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
        QuestionBox* box = shownBox();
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
    EXPECT_FALSE(shownBox()) << "the window goes once the disk answers";
}

} // namespace
} // namespace norvalle
