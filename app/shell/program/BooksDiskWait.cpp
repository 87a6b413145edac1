#include "app/shell/program/BooksDiskWait.hpp"

#include "app/presentation/ColorSchemeWatcher.hpp"
#include "app/presentation/DisplayLocale.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/DesktopTextSize.hpp"
#include "app/presentation/gui/Look.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/shell/AppLanguage.hpp"
#include "app/shell/EndingCopyMark.hpp"
#include "app/shell/program/ProgramFolders.hpp"
#include "app/storage/JSONFileDefaults.hpp"
#include "core/base/Diagnostics.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <optional>
#include <thread>
#include <unistd.h>

namespace norvalle {
namespace {

// How often the window looks whether the work has returned and whether an ending copy
// still lives.
constexpr std::chrono::milliseconds lookInterval{50};

QString waitMessage(const Phrases& phrases, const std::filesystem::path& dataFolder,
                    bool endingCopy) {
    return QString::fromStdString(
        phrases.sentence("quit.wait.book", {dataFolder.string()}) + "\n\n" +
        phrases.text(endingCopy ? "launch.wait.endingCopy" : "launch.wait.opens"));
}

// The window's texts in the launch's language, read as the program reads them: the
// settings' file is on another disk than the book's, or the window could not say so.
struct WaitTexts {
    WaitTexts()
        : folders(ProgramFolders::find(QCoreApplication::applicationDirPath().toStdString())),
          defaults(JSONFileDefaults::standardFile()),
          texts(folders.translations,
                DisplayLocale::withRegionFromEnvironment(AppLanguage::launchLanguageCode(
                    AppLanguage::bundleLanguages(folders.translations), defaults,
                    AppLanguage::Environment::ofProcess()))) {}

    ProgramFolders folders;
    JSONFileDefaults defaults;
    LocaleTexts texts;
};

// The desktop's text size and light or dark, followed as they change, as the main window
// follows them: the window comes before it.
struct DesktopLook {
    explicit DesktopLook(const QDBusConnection& bus)
        : scheme(bus), look(std::make_shared<Look>(scheme.scheme())), textSize(*look, bus) {
        QObject::connect(&scheme, &ColorSchemeWatcher::schemeChanged, &scheme,
                         [shared = look](ColorScheme changed) { shared->setScheme(changed); });
    }

    ColorSchemeWatcher scheme;
    std::shared_ptr<Look> look;
    DesktopTextSize textSize;
};

// One look at the data folder's disk, on a thread of its own, which a disk that does not
// answer holds. A launch that only waits for the lock of another copy is not told the
// disk is at fault.
class DiskLook {
public:
    DiskLook(const std::filesystem::path& dataFolder, const BooksDiskLook& lookAt) {
        std::thread([answered = answered_, dataFolder, lookAt] {
            lookAt(dataFolder);
            answered->store(true);
        }).detach();
    }
    bool hasAnswered() const { return answered_->load(); }
    std::chrono::steady_clock::duration age() const {
        return std::chrono::steady_clock::now() - started_;
    }

private:
    std::shared_ptr<std::atomic<bool>> answered_ = std::make_shared<std::atomic<bool>>(false);
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Shows the window until `returned` is ready; quitting there ends the process.
void showUntilReturned(const std::filesystem::path& dataFolder, std::future<void>& returned,
                       const QDBusConnection& desktopBus) {
    Diagnostics::report("Startup", "waiting for the disk of the book (folder " +
                                       dataFolder.string() + ") to answer");
    const WaitTexts texts;
    const DesktopLook desktop(desktopBus);
    ViewEnvironment environment;
    environment.texts = &texts.texts;
    environment.look = desktop.look;
    bool endingCopy = EndingCopyMark::isRaised(dataFolder);
    QPointer<QuestionBox> box = new QuestionBox(
        nullptr, environment, QMessageBox::Warning, environment.text("quit.wait.title"),
        waitMessage(environment.phrases(), dataFolder, endingCopy));
    QPushButton* quit =
        box->addButton(plainMenuText(environment.text("notebook.quit")), QMessageBox::RejectRole);
    box->setEscapeButton(quit);
    QEventLoop loop;
    QObject::connect(box, &QMessageBox::buttonClicked, &loop, [] {
        Diagnostics::report("Startup", "quit while waiting for the disk of the book");
        std::fflush(nullptr);
        std::_Exit(0);
    });
    QTimer look;
    look.setInterval(lookInterval);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (returned.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            loop.quit();
            return;
        }
        const bool ending = EndingCopyMark::isRaised(dataFolder);
        if (ending != endingCopy && box) {
            endingCopy = ending;
            box->setMessage(waitMessage(environment.phrases(), dataFolder, endingCopy));
        }
    });
    look.start();
    box->show();
    loop.exec();
    look.stop();
    if (box) {
        QObject::disconnect(box, &QMessageBox::buttonClicked, nullptr, nullptr);
        box->close();
    }
    Diagnostics::report("Startup", "the disk of the book answered");
}

} // namespace

void openBooksFolder(const std::filesystem::path& dataFolder) {
    int descriptor = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT)
        descriptor = ::open(dataFolder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        ::close(descriptor);
}

void whileTheBooksDiskAnswers(const std::filesystem::path& dataFolder,
                              const std::function<void()>& work, std::chrono::milliseconds bound,
                              const BooksDiskLook& lookAt, const QDBusConnection& desktopBus) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> returned = done->get_future();
    // Detached: a quit while the disk holds it ends the process without waiting for it.
    // The caller's objects that `work` uses outlive it, as this returns only after it.
    std::thread([&work, done] {
        work();
        done->set_value();
    }).detach();
    std::optional<DiskLook> diskLook(std::in_place, dataFolder, lookAt);
    while (returned.wait_for(lookInterval) != std::future_status::ready) {
        if (diskLook->age() < bound)
            continue;
        // A copy that quit without waiting for this disk holds the book until the disk has
        // answered its last write, which a look does not show (a sync that takes minutes).
        if (!diskLook->hasAnswered() || EndingCopyMark::isRaised(dataFolder)) {
            showUntilReturned(dataFolder, returned, desktopBus);
            return;
        }
        // The disk answers: the work waits for another copy's lock, as a launch does.
        diskLook.emplace(dataFolder, lookAt);
    }
}

} // namespace norvalle
