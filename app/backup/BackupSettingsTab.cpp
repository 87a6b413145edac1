/*
 * Shows the backup's state as three sections in a scrolling column and turns button presses into
 * work for the runner, the session or the browser. The constructor builds every fixed row once;
 * afterwards refresh() reads the driver and the runner and only hides, shows or rewords them, with
 * the device rows matched to the saved list by fillDevices(). Actions that remove or erase pass
 * through one confirmation slot first. The refusal of a device removal has its own path,
 * showRefusal(), outside refresh(). Long operations belong to the runner, so the tab may be
 * destroyed while they are under way.
 */
#include "app/backup/BackupSettingsTab.hpp"

#include "app/backup/BackupAlerts.hpp"
#include "app/backup/BackupMessages.hpp"
#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupStatus.hpp"
#include "app/backup/BackupTabTexts.hpp"
#include "app/backup/ButtonRow.hpp"
#include "app/backup/DeviceRow.hpp"
#include "app/backup/MassDeletionQuestion.hpp"
#include "app/backup/SymbolTextRow.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/SectionNote.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

namespace norvalle {

namespace {

constexpr int tabWidth = 520;

// A section of the grouped form: its rows in a framed box, its notes under it.
struct Section {
    QWidget* widget;
    QFrame* box;
    QVBoxLayout* rows;
    QVBoxLayout* notes;
};

// The notes lie outside the frame but inside the section's widget, so hiding that widget hides
// both. Qt's parent links own all the parts; the struct only carries pointers to them.
Section makeSection(QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* box = new QFrame(widget);
    box->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(10);
    column->addWidget(box);
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(4, 0, 4, 0);
    notes->setSpacing(6);
    column->addLayout(notes);
    return {widget, box, rows, notes};
}

} // namespace

BackupSettingsTab::BackupSettingsTab(Parts parts, const ViewEnvironment& environment,
                                     QWidget* parent)
    : QWidget(parent), model_(parts.model), runner_(parts.runner), clock_(parts.clock),
      limits_(std::move(parts.limits)), accountSite_(std::move(parts.accountSite)),
      environment_(environment) {
    followFont(*this, environment_, TextStyle::body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The content takes the width of the viewport, which makes long texts wrap; the sideways
    // scroll bar can therefore stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(introSection(content));
    column->addWidget(statusSectionOf(content));
    column->addWidget(accountSectionOf(content));
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // These signals all lead to the same full refresh(), which reads the current values and so
    // does not care which of them fired.
    auto* refreshes = new CoalescedRefresh(*this, [this] { refresh(); });
    SyncDriver& cloud = model_.cloud();
    for (auto signal :
         {&SyncDriver::phaseChanged, &SyncDriver::stopChanged, &SyncDriver::massDeletionChanged,
          &SyncDriver::savedChanged, &SyncDriver::devicesUnreachableChanged})
        refreshes->follow(cloud, signal);
    refreshes->follow(runner_, &BackupRunner::eraseFailedChanged);
    connect(&runner_, &BackupRunner::accountRefusalChanged, this, &BackupSettingsTab::showRefusal);
    // The tab is the context of the connection, so it ends with the tab while the runner goes on.
    // A tab made later connects anew and presents the alerts due from then on.
    connect(&runner_, &BackupRunner::alertDue, this, [this](BackupRunner::Alert alert) {
        if (alert == BackupRunner::Alert::safeErase)
            presentAlert(openSafeEraseAlert(this, environment_, [this] { runner_.eraseSafely(); }));
        else
            presentAlert(openEraseAlert(this, environment_, [this] { runner_.eraseNow(); }));
    });
    // Signals tell only of changes, so the present state is read once here. The runner can already
    // hold a failure or a refusal from before this tab was made.
    refresh();
    showRefusal();
}

QWidget* BackupSettingsTab::introSection(QWidget* parent) {
    Section section = makeSection(parent);
    auto* intro = PlainLabel::wrapped(environment_.text("backup.intro"), section.box);
    // With Minimum as the vertical policy the label's height hint is also its least height, so the
    // layout does not squeeze the wrapped text.
    intro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    followFont(*intro, environment_, TextStyle::body);
    section.rows->addWidget(intro);
    auto* privacy = new SymbolTextRow(environment_, "lock.fill", secondaryColor, section.box);
    privacy->setText(environment_.text("backup.privacy"));
    section.rows->addWidget(privacy);
    // This row gets its text in refresh(), once a stop reason is known; the erase failure below
    // has one fixed sentence and needs only hiding.
    stopped_ =
        new SymbolTextRow(environment_, "exclamationmark.circle", coralTextColor, section.box);
    section.rows->addWidget(stopped_);
    eraseFailed_ =
        new SymbolTextRow(environment_, "exclamationmark.triangle", coralTextColor, section.box);
    eraseFailed_->setText(environment_.text("backup.erase.failed"));
    section.rows->addWidget(eraseFailed_);
    activateRow_ = new QWidget(section.box);
    auto* row = new QHBoxLayout(activateRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // Made without text, because refresh() chooses between activating and reconnecting.
    activate_ = prominentButton(environment_, {}, activateRow_);
    activate_->setObjectName("activate");
    // Only sets a flag in the session; no window is made here.
    connect(activate_, &QPushButton::clicked, this,
            [this] { model_.session().setIsBackupWizardPresented(true); });
    row->addWidget(activate_);
    section.rows->addWidget(activateRow_);
    return section.widget;
}

QWidget* BackupSettingsTab::statusSectionOf(QWidget* parent) {
    Section section = makeSection(parent);
    // Kept so that refresh() can hide the whole section, notes included, while sync is not on.
    statusSection_ = section.widget;
    status_ = new BackupStatus(model_, clock_, environment_, section.box);
    section.rows->addWidget(status_);
    question_ = new MassDeletionQuestion(runner_, environment_, section.box);
    section.rows->addWidget(question_);
    scheduled_ = new SymbolTextRow(environment_, "clock", coralTextColor, section.box);
    section.rows->addWidget(scheduled_);
    // Adding a note to the layout moves it under the section's widget, whatever parent it was made
    // with, so it hides along with the section.
    for (const char* key : {"backup.status.help", "backup.status.otherDevice"})
        section.notes->addWidget(new SectionNote(environment_.text(key), environment_, parent));
    return section.widget;
}

QWidget* BackupSettingsTab::accountSectionOf(QWidget* parent) {
    Section section = makeSection(parent);
    accountSection_ = section.widget;
    // Device rows are made later, in fillDevices(), and need this box as their parent.
    accountBox_ = section.box;
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(new PlainLabel(environment_.text("backup.account"), section.box));
    accountRow->addStretch(1);
    // The e-mail address as it stands.
    account_ = new PlainLabel(section.box);
    followTextColor(*account_, environment_, secondaryTextColor);
    accountRow->addWidget(account_);
    section.rows->addLayout(accountRow);
    // The devices have a layout of their own, so their positions count from 0 and the rows around
    // them never shift.
    deviceList_ = new QVBoxLayout;
    deviceList_->setSpacing(6);
    section.rows->addLayout(deviceList_);
    unavailable_ =
        PlainLabel::wrapped(environment_.text("backup.devices.unavailable"), section.box);
    followFont(*unavailable_, environment_, TextStyle::body);
    followTextColor(*unavailable_, environment_, secondaryTextColor);
    section.rows->addWidget(unavailable_);
    refusal_ =
        new SymbolTextRow(environment_, "exclamationmark.triangle", coralTextColor, section.box);
    section.rows->addWidget(refusal_);

    QBoxLayout* manageRow = buttonRow(*this, environment_);
    manageAccount_ =
        new QPushButton(plainMenuText(environment_.text("backup.manageAccount")), section.box);
    manageAccount_->setObjectName("manageAccount");
    // Without a valid address the press does nothing.
    connect(manageAccount_, &QPushButton::clicked, this, [this] {
        if (accountSite_.isValid())
            QDesktopServices::openUrl(accountSite_);
    });
    disable_ = new QPushButton(plainMenuText(environment_.text("backup.disable")), section.box);
    disable_->setObjectName("disable");
    connect(disable_, &QPushButton::clicked, this, &BackupSettingsTab::confirmDisable);
    manageRow->addWidget(manageAccount_);
    manageRow->addStretch(1);
    manageRow->addWidget(disable_);
    section.rows->addLayout(manageRow);
    section.notes->addWidget(new SectionNote(environment_.text("backup.manageAccountHelp") + " " +
                                                 environment_.text("backup.manageAccountHelpSite"),
                                             environment_, parent));
    return section.widget;
}

// The width is fixed and the height follows the driver's state, so refresh() must announce a new
// height for this hint to be asked for again.
QSize BackupSettingsTab::sizeHint() const {
    return {tabWidth, idealHeight()};
}

int BackupSettingsTab::idealHeight() const {
    return backupIdealHeight(model_.cloud());
}

// isHidden() tells whether the question itself was hidden, not whether it is on screen. A held
// question is therefore returned even while the tab or its section is out of sight.
MassDeletionQuestion* BackupSettingsTab::question() const {
    return question_->isHidden() ? nullptr : question_;
}

QString BackupSettingsTab::accountLine() const {
    return account_->text();
}

std::vector<DeviceRow*> BackupSettingsTab::deviceRows() const {
    std::vector<DeviceRow*> rows;
    // Read from the layout and not from rows_, because the layout holds the order on screen.
    for (int index = 0; index < deviceList_->count(); ++index)
        if (auto* row = dynamic_cast<DeviceRow*>(deviceList_->itemAt(index)->widget()))
            rows.push_back(row);
    return rows;
}

// Sets every row from the current state instead of tracking what changed, so it can run at any
// time and any number of times.
void BackupSettingsTab::refresh() {
    SyncDriver& cloud = model_.cloud();
    const bool on = cloud.phase() == SyncPhase::on;
    const auto& stop = cloud.stop();

    // A stop reason left over from earlier is not shown while sync is on.
    stopped_->setHidden(on || !stop);
    if (stop)
        stopped_->setText(QString::fromStdString(syncStopMessage(environment_.phrases(), *stop)));
    eraseFailed_->setHidden(on || !runner_.eraseFailed());
    activateRow_->setHidden(on);
    // Someone signed out or removed can reconnect to the same account, so the button says so. With
    // a deleted account, or with no stop at all, there is nothing to return to and it offers to
    // activate.
    const bool reconnect = stop && *stop != SyncStop::accountDeleted;
    activate_->setText(
        plainMenuText(environment_.text(reconnect ? "backup.reconnect" : "backup.activate")));

    statusSection_->setHidden(!on);
    accountSection_->setHidden(!on);
    // The question sits in the status section, so while sync is off it stays out of sight even
    // with a deletion held.
    question_->setHidden(!cloud.massDeletion());
    if (cloud.massDeletion())
        question_->setHeld(*cloud.massDeletion());
    // Empty in two cases: no deletion is scheduled, or the text function gives none for the time.
    // The row is hidden in both.
    const auto scheduled =
        cloud.saved().deletionScheduledAt
            ? scheduledDeletionText(*environment_.texts, *cloud.saved().deletionScheduledAt,
                                    model_.deviceTimeZoneId())
            : std::nullopt;
    scheduled_->setHidden(!scheduled);
    if (scheduled)
        scheduled_->setText(QString::fromStdString(*scheduled));

    account_->setText(QString::fromStdString(cloud.saved().email.value_or("")));
    fillDevices();
    unavailable_->setHidden(!cloud.devicesUnreachable());

    // Only the step from off to on asks for the devices. Asking at each refresh could feed itself:
    // a new list changes the saved data, whose signal leads back here.
    if (on && !wasOn_)
        refreshDevicesIfShown();
    wasOn_ = on;
    // The request goes out only when the height differs from the last one announced, so a refresh
    // that changes just texts leaves the window's frame alone. Qt's event queue takes over the
    // posted event and deletes it.
    if (const int height = idealHeight(); height != shownHeight_) {
        shownHeight_ = height;
        updateGeometry();
        // The settings window frames its selected tab again on this request.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

// Matches the row widgets to the saved devices and keeps those already there, so a row survives a
// refresh. A saved list of a, b, a gives two rows, a at 0 and b at 1. Without a saved list, all
// rows go.
void BackupSettingsTab::fillDevices() {
    const auto& devices = model_.cloud().saved().devices;
    std::set<std::string> listed;
    int index = 0;
    for (const AccountDevice& device : devices.value_or(std::vector<AccountDevice>{})) {
        // The first of two devices under one id is shown.
        if (!listed.insert(device.id).second)
            continue;
        // A reference to the map's own slot: a new id gets a null pointer there, and the
        // assignment below fills it in place.
        DeviceRow*& row = rows_[device.id];
        if (row) {
            row->setDevice(device);
        } else {
            // The row gets its time and its removal action as functions, so it needs to know
            // neither the clock nor this tab.
            row = new DeviceRow(
                device, environment_, [this] { return clock_.wallNow(); },
                [this](const AccountDevice& shown) { confirmRemoval(shown); }, accountBox_);
        }
        // Taking the row out and putting it back at the next index brings the layout into saved
        // order. If A, B are shown and B, A are saved, B moves to 0 and then A to 1. For a new row
        // the removal does nothing.
        deviceList_->removeWidget(row);
        deviceList_->insertWidget(index++, row);
    }
    // Rows whose device is no longer listed go last. Deleting a widget also takes it out of its
    // layout, and erase() gives the next position, so the loop does not step on a removed element.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        delete it->second;
        it = rows_.erase(it);
    }
}

void BackupSettingsTab::showRefusal() {
    const auto& refusal = runner_.accountRefusal();
    refusal_->setHidden(!refusal);
    if (!refusal)
        return;
    // This code gets the wrong-password sentence in place of the one the table holds for it. The
    // other codes go through the table, with false because no sign-in code is involved.
    const std::string text =
        refusal->code() == "credentials_invalid"
            ? environment_.phrases().text("backup.deleteAccount.wrongPassword")
            : backupErrorMessage(environment_.phrases(), limits_, *refusal, false);
    refusal_->setText(QString::fromStdString(text));
}

void BackupSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt already counts the widget as visible during its show event, so the check in the function
    // called here passes.
    refreshDevicesIfShown();
}

void BackupSettingsTab::refreshDevicesIfShown() {
    // The list is read again each time the account section comes on screen; what it
    // shows follows the driver's saved list, so the answer itself is not needed.
    if (isVisible() && model_.cloud().phase() == SyncPhase::on)
        model_.cloud().refreshDevices([](const std::optional<CloudError>&) {});
}

// The newer box is already open when it arrives here, and the older one is closed after it.
// Closing presses none of the older box's confirming buttons, so its action does not run.
void BackupSettingsTab::presentAlert(QMessageBox* alert) {
    // One confirmation at a time: a newer one takes the place of the one open.
    if (alert_ && alert_ != alert)
        alert_->close();
    alert_ = alert;
}

// Keeping the data goes straight to the runner. Erasing only starts the sync check, whose result
// comes back through alertDue and opens a second confirmation.
void BackupSettingsTab::confirmDisable() {
    presentAlert(openDisableAlert(
        this, environment_, [this] { runner_.disable(); }, [this] { runner_.prepareErase(); }));
}

// The device is captured by copy, because the row it came from may be deleted by a refresh while
// the alert is open.
void BackupSettingsTab::confirmRemoval(const AccountDevice& device) {
    presentAlert(openDeviceRemovalAlert(this, environment_, device,
                                        [this, device] { runner_.removeDevice(device); }));
}

} // namespace norvalle
