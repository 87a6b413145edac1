// The relaunch between real processes: a stand-in for the program that runs in French
// stores English and relaunches; one copy must be left, in English, holding the book and
// taking the launches that follow.

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/storage/BookLock.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/TempFolder.hpp"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

struct Copy {
    pid_t pid;
    std::string language;
};

std::vector<Copy> loggedCopies(const std::filesystem::path& log) {
    QFile file(QString::fromStdString(log.string()));
    std::vector<Copy> copies;
    if (!file.open(QIODevice::ReadOnly))
        return copies;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const auto parts = line.split(' ');
        if (parts.size() == 2)
            copies.push_back({parts[0].toInt(), parts[1].toStdString()});
    }
    return copies;
}

// Alive and not a zombie: a detached copy may have no parent that reaps it.
bool isRunning(pid_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const auto end = text.lastIndexOf(')');
    return end >= 0 && end + 2 < text.size() && text[end + 2] != 'Z';
}

TEST(RelaunchProcess, LeavesOneCopyRunningInTheNewLanguage) {
    testing::shellApplication();
    TempFolder temp;
    const auto folder = temp / "Norvalle";
    const auto log = temp / "copies.log";
    QProcess first;
    first.setStandardOutputFile(QProcess::nullDevice());
    first.setStandardErrorFile(QProcess::nullDevice());
    first.start(NORVALLE_RELAUNCH_COPY, {QString::fromStdString(folder.string()), "en",
                                         QString::fromStdString(log.string())});
    ASSERT_TRUE(first.waitForFinished(10000)) << "the first copy did not end";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    ASSERT_TRUE(testing::runUntil([&] { return loggedCopies(log).size() >= 2; }, 10000));
    const auto copies = loggedCopies(log);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].language, "fr");
    EXPECT_EQ(copies[1].language, "en");
    const pid_t relaunched = copies[1].pid;
    // A failed check must not leave the copy running.
    const std::shared_ptr<void> killAtEnd(nullptr, [relaunched](void*) {
        if (isRunning(relaunched))
            ::kill(relaunched, SIGKILL);
    });
    EXPECT_TRUE(isRunning(relaunched));

    // The new copy holds the book and takes the next launch, which ends at once.
    EXPECT_EQ(BookLock::take(folder, 0ms).outcome(), BookLock::Outcome::heldElsewhere);
    ASSERT_TRUE(testing::runUntil(
        [&] {
            return handOverToRunningCopy(instanceSocketName(folder), {{"norvalle:x"}, {}}, 200ms);
        },
        5000));

    ::kill(relaunched, SIGTERM);
    EXPECT_TRUE(testing::runUntil([&] { return !isRunning(relaunched); }, 5000));
    EXPECT_EQ(loggedCopies(log).size(), 2u);
    EXPECT_EQ(BookLock::take(folder, 0ms).outcome(), BookLock::Outcome::locked);
}

} // namespace
} // namespace norvalle
