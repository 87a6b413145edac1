#pragma once

// The program's windows over the one model: the main window with the root view and
// the menu bar, the settings window (made when first asked for), the about box, the
// dock badge and the beep, drawn light or dark and at the text size the desktop asks for.

#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupWizardContext.hpp"
#include "app/backup/BackupWizardRunner.hpp"
#include "app/editor/assistant/ThingAssistantSetup.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/pile/ReduceMotionWatcher.hpp"
#include "app/presentation/CategoryStyles.hpp"
#include "app/presentation/ColorSchemeWatcher.hpp"
#include "app/presentation/gui/DesktopTextSize.hpp"
#include "app/presentation/gui/FocusedWheelFields.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/shell/AppBadge.hpp"
#include "app/shell/FirstFrameSignal.hpp"
#include "app/shell/GeneralSettingsTab.hpp"
#include "app/shell/LauncherBadge.hpp"
#include "app/shell/MainWindow.hpp"
#include "app/shell/ProgramSettings.hpp"
#include "app/shell/QuitController.hpp"
#include "app/shell/QuitWaitNotice.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/SettingsWindow.hpp"

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>

namespace norvalle {

class AppMenus;
class AppModel;
class CalendarService;
class UserDefaults;
struct StartupChecks;

class ProgramWindow final : public QObject {
    Q_OBJECT

public:
    struct Parts {
        AppModel& model;
        Clock& clock;
        const LocaleTexts& texts;
        const StartupChecks& checks;
        std::filesystem::path resources;
        CalendarService& calendar;
        UserDefaults& defaults;
        // The general settings tab's languages and relaunch.
        GeneralSettingsTab::Languages languages;
    };

    explicit ProgramWindow(Parts parts);
    ~ProgramWindow() override;

    MainWindow& window() { return *window_; }
    // The look its windows draw with, which the desktop's text size keeps.
    Look& look() { return *environment_.look; }
    // What its windows' views are drawn with: the texts, the symbols and that look.
    const ViewEnvironment& environment() const { return environment_; }

    // Shows the main window; once its first frame is on the screen, lets the model run
    // what it kept back and starts the dock badge, once.
    void show();
    // Brings the main window to the front, with the desktop's activation token when a
    // launch handed one over.
    void bringToFront(const QString& activationToken = {});
    // The quit's question about changes the book could not take, over the main window
    // brought to the front.
    void askAboutUnsavedChanges(const QuitController::Unwritten& unwritten,
                                std::function<void(QuitController::Answer)> answer);
    // The quit's question about calendar writes that wait, likewise.
    void askAboutCalendarWrites(const WaitingCalendarWrites& waiting,
                                std::function<void(QuitController::CalendarAnswer)> answer);
    // What the quit waits for, over the main window brought to the front; no waits
    // close the notice.
    void tellQuitWaits(const QuitController::DiskWaits& waits,
                       std::function<void(QuitController::WaitAnswer)> answer);

signals:
    // The window was closed, Quit was chosen or the book-unavailable alert's quit.
    void quitRequested();

private:
    void makeMenus();
    // The screens and sheets of the root view; the menus offer what its sheets can show.
    RootView::Parts rootParts();
    void showSettings();
    void showAbout();
    SettingsWindow::Tabs settingsTabs();
    // What the account wizard is made with, over the settings window.
    BackupWizardContext wizardContext();
    void followScheme(ColorScheme scheme);

    Parts parts_;
    // Fields of every window take the wheel only when focused; made before any window.
    FocusedWheelFields wheelFields_;
    // The general tab's language and update choices, kept in the user defaults.
    ProgramSettings programSettings_;
    UndoManager undo_;
    Symbols symbols_;
    CategoryStyles styles_;
    ColorSchemeWatcher scheme_;
    ReduceMotionWatcher reduceMotion_;
    ViewEnvironment environment_;
    // Keeps the look's text size at the desktop's.
    DesktopTextSize textSize_;
    // The backup tab's operations, which outlive the settings window.
    BackupRunner backup_;
    // The account wizard's requests, which outlive its sheet.
    BackupWizardRunner wizardRunner_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QuitWaitNotice> quitWaits_;
    // The cause the quit's last Try again was pressed for, and when, in the locale's
    // words: asked again for the same cause, the question says it tried.
    std::optional<std::pair<BookFault, std::string>> retried_;
    AppMenus* menus_ = nullptr;
    QPointer<SettingsWindow> settings_;
    LauncherBadge launcher_;
    std::unique_ptr<FirstFrameSignal> firstFrame_;
    std::unique_ptr<AppBadge> badge_;
    // The new-thing sheet's assistant, read once.
    ThingAssistantSetup assistant_;
};

} // namespace norvalle
