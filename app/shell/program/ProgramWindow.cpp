/*
 * Builds the main window with its menus, settings and alerts, and carries the quit's questions to
 * the user. The constructor prepares the shared view environment, then the main window, whose
 * screens and sheets come from the factories of rootParts(), then the menus, which use the same
 * sheet factories and undo state. show() begins a wait for the first frame, after which the model
 * is told and the launcher badge starts. The settings window is made on first request and kept,
 * while each request for the about panel makes a new one. The factories capture this object, so it
 * must outlive the views they make.
 */
#include "app/shell/program/ProgramWindow.hpp"

#include "app/agenda/AgendaView.hpp"
#include "app/backup/BackupMessages.hpp"
#include "app/backup/BackupOfferCard.hpp"
#include "app/backup/BackupSettingsTab.hpp"
#include "app/backup/BackupWizard.hpp"
#include "app/backup/BackupWizardPresenter.hpp"
#include "app/backup/ReturningUserBlock.hpp"
#include "app/clock/WallTime.hpp"
#include "app/editor/AddSheet.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/EventEditorSheet.hpp"
#include "app/pile/ItemDetailView.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/presentation/SitePage.hpp"
#include "app/presentation/gui/LookStyle.hpp"
#include "app/screens/ArticleSheet.hpp"
#include "app/screens/ContactEditorSheet.hpp"
#include "app/screens/ContactsView.hpp"
#include "app/screens/GroupEditorSheet.hpp"
#include "app/screens/MonthGrid.hpp"
#include "app/screens/NewsView.hpp"
#include "app/screens/TodoListView.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/shell/AboutPanel.hpp"
#include "app/shell/AgendaSettingsTab.hpp"
#include "app/shell/AppMenus.hpp"
#include "app/shell/CalendarWritesQuitAlert.hpp"
#include "app/shell/ProfileSettingsTab.hpp"
#include "app/shell/ReadCalendarsSettingsTab.hpp"
#include "app/shell/RemindersSettingsTab.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/UnsavedQuitAlert.hpp"
#include "app/shell/program/StartupChecks.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMenuBar>

namespace norvalle {

// The initialisers read parts_, not the moved-from argument, so parts_ must be declared before the
// members built from it. The environment in turn holds pointers to styles_ and symbols_, and
// textSize_ works on the look the environment makes, so their order in the class matters too.
ProgramWindow::ProgramWindow(Parts parts)
    : parts_(std::move(parts)), programSettings_(parts_.defaults), symbols_(parts_.resources),
      styles_(parts_.checks.presentation.categories, parts_.texts.phrases()),
      environment_{&parts_.texts, &styles_, &symbols_, std::make_shared<Look>(scheme_.scheme())},
      textSize_(*environment_.look), backup_(parts_.model),
      wizardRunner_(parts_.model, parts_.checks.sync.limits),
      launcher_(QDBusConnection::sessionBus()),
      assistant_(ThingAssistantSetup::load(parts_.resources, parts_.defaults)) {
    // The name the desktop shows for the program, and for a window without a title.
    QGuiApplication::setApplicationDisplayName(environment_.text("app.name"));
    // Before any window, so that every control is polished by it once.
    installLookStyle(environment_);
    AppModel& model = parts_.model;
    // Filled once by hand, since the signal below reports only later changes and the first views
    // need the categories at once.
    styles_.refresh(model.state().categories);
    connect(&model, &AppModel::stateChanged, this,
            [this] { styles_.refresh(parts_.model.state().categories); });
    window_ =
        std::make_unique<MainWindow>(model, parts_.clock, environment_, [this](QWidget* parent) {
            // The root view gets the same undo_ that makeMenus() gives the menus, so that both
            // work on one undo state.
            auto* root = new RootView(parts_.model, environment_, parts_.resources, &undo_,
                                      rootParts(), parent);
            connect(root, &RootView::settingsRequested, this, &ProgramWindow::showSettings);
            return root;
        });
    connect(window_.get(), &MainWindow::quitRequested, this, &ProgramWindow::quitRequested);
    // Needs the window made above, as do the menus that follow.
    quitWaits_ = std::make_unique<QuitWaitNotice>(window_.get(), environment_);
    makeMenus();
    connect(&model, &AppModel::bringToFrontRequested, this, [this] { bringToFront(); });
    connect(&model, &AppModel::beepRequested, this, [] { QApplication::beep(); });
    connect(&scheme_, &ColorSchemeWatcher::schemeChanged, this, &ProgramWindow::followScheme);
    // The watcher signals changes only, so the value at the start is set here.
    environment_.look->setReducesMotion(reduceMotion_.reducesMotion());
    connect(&reduceMotion_, &ReduceMotionWatcher::reducesMotionChanged, this,
            [this](bool reduces) { environment_.look->setReducesMotion(reduces); });
}

// Called both for the root view and for the menus. Each call returns fresh factories and makes no
// widget: a view comes into being when its factory is called, with the parent it is given, and
// reads parts_ and environment_ as they are then.
RootView::Parts ProgramWindow::rootParts() {
    // A screen or sheet without its view yet shows the bare canvas or nothing.
    RootView::Parts parts;
    parts.screens[0] = [this](QWidget* parent) {
        AgendaView::Factories beside;
        // The agenda makes the pile, month and year views itself through these factories, so each
        // gets its parent from the agenda.
        beside.pile = [this](QWidget* pileParent) {
            PileListView::Parts list{
                parts_.resources,
                [this](QWidget* cardParent) {
                    return new BackupOfferCard(parts_.model, environment_, cardParent);
                },
                [this](QWidget* blockParent) {
                    return new ReturningUserBlock(parts_.model, environment_, blockParent);
                }};
            return new PilePanel(parts_.model, environment_, parts_.clock,
                                 {std::move(list), PilePanel::Edge::leading}, pileParent);
        };
        beside.month = [this](QWidget* monthParent) {
            return new MonthGrid(parts_.model, environment_, parts_.checks.presentation.blocks,
                                 monthParent);
        };
        beside.year = [this](QWidget* yearParent) {
            return new YearFrieze(parts_.model, environment_, yearParent);
        };
        auto* agenda = new AgendaView(parts_.model, environment_, parts_.clock, parts_.calendar,
                                      parts_.checks.presentation.blocks, std::move(beside), parent);
        // A larger text may need a taller least window for the hours of the day and week.
        connect(agenda, &AgendaView::leastHeightChanged, agenda, [agenda](int least) {
            // The cast gives null when the agenda stands in a window of another kind, and no
            // height is held then. With the agenda as the connection's context, the handler goes
            // when the agenda does.
            if (auto* main = qobject_cast<MainWindow*>(agenda->window()))
                main->holdLeastHeight(*agenda, least);
        });
        return agenda;
    };
    parts.screens[static_cast<std::size_t>(Screen::todo)] = [this](QWidget* parent) {
        // The to-do list has its own makers for the offer card and the returning user's block, as
        // the pile does: a widget has one parent, so the two lists cannot share one.
        TodoListView::Parts todo{
            [this](QWidget* cardParent) {
                return new BackupOfferCard(parts_.model, environment_, cardParent);
            },
            [this](QWidget* blockParent) {
                return new ReturningUserBlock(parts_.model, environment_, blockParent);
            }};
        return new TodoListView(parts_.model, environment_, std::move(todo), parent);
    };
    parts.screens[static_cast<std::size_t>(Screen::contacts)] = [this](QWidget* parent) {
        return new ContactsView(parts_.model, environment_, parent);
    };
    parts.screens[static_cast<std::size_t>(Screen::news)] = [this](QWidget* parent) {
        return new NewsView(parts_.model, environment_, parts_.resources,
                            parts_.checks.content.countries(), parent);
    };
    parts.sheets.thingDetail = [this](const std::string& trackerId, QWidget* parent) {
        return new ItemDetailView(parts_.model, environment_, parts_.checks.formRules,
                                  parts_.resources, trackerId, parent);
    };
    parts.sheets.eventEditor = [this](const EventSheet& sheet, QWidget* parent) {
        return new EventEditorSheet(parts_.model, environment_, parts_.calendar, sheet, parent);
    };
    parts.sheets.addThing = [this](QWidget* parent) {
        AppModel& model = parts_.model;
        // The target is cleared before the flag, so that whatever reacts to the sheet closing no
        // longer finds it. The lambda holds the model rather than the sheet, and so does not
        // depend on the sheet still being there.
        const auto dismiss = [&model] {
            model.session().setAddingFor(std::nullopt);
            model.session().setIsAdding(false);
        };
        return new AddSheet(model, environment_,
                            {parts_.checks.formRules, parts_.resources, parts_.clock,
                             AddSheetAssistant::from(assistant_), dismiss},
                            parent);
    };
    parts.sheets.article = [this](const Article& article, QWidget* parent) {
        return new ArticleSheet(parts_.model, environment_, parts_.resources, article, parent);
    };
    parts.sheets.contactEditor = [this](const ContactSheet& sheet, QWidget* parent) {
        return new ContactEditorSheet(parts_.model, environment_, sheet, parent);
    };
    parts.sheets.groupEditor = [this](const GroupSheet& sheet, QWidget* parent) {
        return new GroupEditorSheet(parts_.model, environment_, sheet, parent);
    };
    return parts;
}

void ProgramWindow::followScheme(ColorScheme scheme) {
    // The views read the look when they paint or apply it again: none is made anew.
    environment_.look->setScheme(scheme);
}

// The settings window goes before any member is destroyed, since its tabs and wizard use
// programSettings_, backup_, wizardRunner_ and environment_. Deleting it here also takes it off
// the main window's list of children, so it is not deleted twice. When the settings were never
// opened this deletes null, which does nothing.
ProgramWindow::~ProgramWindow() {
    delete settings_;
}

void ProgramWindow::makeMenus() {
    // Only the sheet factories are taken from this second set of parts; its screen factories are
    // dropped unused. The menu bar belongs to the main window, so window_ must exist by now.
    menus_ = new AppMenus(*window_->menuBar(), parts_.model, environment_,
                          parts_.checks.presentation.domains.hosts.www, &undo_,
                          newItemCommands(rootParts().sheets));
    connect(menus_, &AppMenus::quitRequested, this, &ProgramWindow::quitRequested);
    connect(menus_, &AppMenus::settingsRequested, this, &ProgramWindow::showSettings);
    connect(menus_, &AppMenus::aboutRequested, this, &ProgramWindow::showAbout);
    connect(menus_, &AppMenus::sitePageRequested, this,
            [](const QUrl& url) { QDesktopServices::openUrl(url); });
}

void ProgramWindow::show() {
    window_->show();
    // A later call only shows the window again: the first frame is awaited once, and the model and
    // the badge are not started a second time.
    if (firstFrame_)
        return;
    firstFrame_ = std::make_unique<FirstFrameSignal>(*window_);
    connect(firstFrame_.get(), &FirstFrameSignal::shown, this, [this] {
        // The desktop shows the window's icon beside the window, never in it: looking it
        // up in the icon themes is a tenth of an empty book's start.
        QApplication::setWindowIcon(QIcon::fromTheme("norvalle"));
        // The model is made to wait for this call (waitsForFirstFrame in runWithBook), so without
        // it that wait would not end. The badge also starts only now, which keeps its work out of
        // the time before the first frame.
        parts_.model.firstFrameShown();
        badge_ = std::make_unique<AppBadge>(parts_.model,
                                            [this](std::int64_t count) { launcher_.show(count); });
    });
}

void ProgramWindow::bringToFront(const QString& activationToken) {
    // Qt's Wayland backend reads the token from the environment at the activation.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // show() alone would leave a minimized window minimized. For one that is not, showNormal()
    // would undo a maximized state, so show() is used, which also brings back a hidden window.
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    // Raising changes only the stacking; the keyboard focus is asked for separately.
    window_->raise();
    window_->activateWindow();
}

void ProgramWindow::askAboutUnsavedChanges(const QuitController::Unwritten& unwritten,
                                           std::function<void(QuitController::Answer)> answer) {
    bringToFront();
    std::optional<std::string> triedAt;
    // The time of the last try is shown only when the same fault comes back. If the user tries
    // again after fault A at ten o'clock and A returns, the alert names ten o'clock; if fault B
    // comes instead, it names no time.
    if (retried_ && retried_->first == unwritten.fault)
        triedAt = retried_->second;
    // Forgotten once read, so that a time is carried over only from the question directly before
    // this one.
    retried_.reset();
    openUnsavedQuitAlert(
        window_.get(), parts_.model, environment_, unwritten,
        [this, fault = unwritten.fault, answer = std::move(answer)](QuitController::Answer given) {
            // Recorded before the answer is passed on: should the quit ask again from within that
            // call, the time is already there. The fault is copied into the lambda because
            // `unwritten` is a reference that may be gone when the user answers.
            if (given == QuitController::Answer::tryAgain)
                retried_.emplace(fault, environment_.texts->dates().timeText(
                                            WallTime{parts_.model.now().minutes}.text()));
            answer(given);
        },
        triedAt);
}

void ProgramWindow::askAboutCalendarWrites(
    const WaitingCalendarWrites& waiting,
    std::function<void(QuitController::CalendarAnswer)> answer) {
    bringToFront();
    openCalendarWritesQuitAlert(window_.get(), parts_.model, environment_, waiting,
                                std::move(answer));
}

void ProgramWindow::tellQuitWaits(const QuitController::DiskWaits& waits,
                                  std::function<void(QuitController::WaitAnswer)> answer) {
    // Empty waits do not pull the window forward, but they still reach the notice, which is thus
    // told when nothing is waited for any more.
    if (!waits.empty())
        bringToFront();
    quitWaits_->tell(waits, std::move(answer));
}

// Each tab has a fixed place by its index, and a factory that makes it with the parent it is
// given. The tabs work on this window's own members, which is why the destructor deletes the
// settings window first.
SettingsWindow::Tabs ProgramWindow::settingsTabs() {
    SettingsWindow::Tabs tabs;
    tabs[0] = [this](QWidget* parent) {
        return new GeneralSettingsTab(environment_, programSettings_, parts_.model.presence(),
                                      parts_.languages, parent);
    };
    tabs[1] = [this](QWidget* parent) {
        return new AgendaSettingsTab(parts_.model, parts_.calendar, environment_, parent);
    };
    tabs[2] = [this](QWidget* parent) {
        return new ReadCalendarsSettingsTab(parts_.model, parts_.calendar, environment_, parent);
    };
    tabs[3] = [this](QWidget* parent) {
        return new RemindersSettingsTab(parts_.model, environment_, parent);
    };
    tabs[4] = [this](QWidget* parent) {
        return new ProfileSettingsTab(parts_.model, parts_.checks.content, environment_, parent);
    };
    tabs[5] = [this](QWidget* parent) {
        return new BackupSettingsTab(
            {parts_.model, backup_, parts_.clock, parts_.checks.sync.limits,
             sitePageUrl(parts_.checks.presentation.domains.hosts.account, "/")},
            environment_, parent);
    };
    return tabs;
}

// The wizard works with the window's wizardRunner_. Its failures are worded here from the phrases
// and the sync limits, with the flag for the sign-in code step passed on, so the wizard needs
// neither the checks nor the texts for that.
BackupWizardContext ProgramWindow::wizardContext() {
    return {parts_.model,
            wizardRunner_,
            environment_,
            [this](const CloudError& failure, bool signinCodeStep) {
                return QString::fromStdString(backupErrorMessage(
                    parts_.texts.phrases(), parts_.checks.sync.limits, failure, signinCodeStep));
            },
            parts_.checks.presentation.domains.accountURL("forgot", {{"from", "app"}}),
            [](const QUrl& url) { QDesktopServices::openUrl(url); }};
}

void ProgramWindow::showSettings() {
    if (!settings_) {
        // A window of its own that stays over the main window and opens centred on it.
        settings_ = new SettingsWindow(parts_.model, environment_, settingsTabs(), window_.get());
        // Nothing here keeps the presenter: the settings window is passed last as its parent and
        // deletes it along with itself. Making it inside this branch gives each settings window
        // exactly one.
        new BackupWizardPresenter(*settings_, wizardContext(), settings_);
    }
    // Also reached when the window is already open, perhaps behind others, so it is raised and
    // activated as well as shown.
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void ProgramWindow::showAbout() {
    auto* about = new AboutPanel(environment_, parts_.resources, QStringLiteral(NORVALLE_VERSION),
                                 window_.get());
    // No pointer to the panel is kept, so it must delete itself on closing; otherwise each request
    // would leave one behind until the main window goes. open() returns at once, without waiting
    // for the panel to close.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

} // namespace norvalle
