#pragma once

#include "app/clock/Clock.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/sync/SyncTiming.hpp"
#include "core/cloud/AccountRecords.hpp"

#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <map>
#include <string>

// The backup tab of the settings window: the introduction with the activate or
// reconnect button while the backup is off; while it is on, the status section (status
// line, mass-deletion question, scheduled deletion) and the account section (account,
// devices, refusal, the account site and turning the backup off). Made once and updated
// in place as the sync driver's state changes; its operations run in the program's
// BackupRunner, which outlives it.

class QPushButton;
class QVBoxLayout;

namespace norvalle {

class AppModel;
class BackupRunner;
class BackupStatus;
class DeviceRow;
class MassDeletionQuestion;
class PlainLabel;
class SymbolTextRow;

class BackupSettingsTab final : public QWidget {
public:
    struct Parts {
        AppModel& model;
        BackupRunner& runner;
        Clock& clock;
        // The numbers the service's messages give.
        CloudLimits limits;
        // The account site's root page; an invalid URL opens nothing.
        QUrl accountSite;
    };

    BackupSettingsTab(Parts parts, const ViewEnvironment& environment, QWidget* parent = nullptr);

    // The tab's width and its ideal height for the driver's state; the settings window
    // caps the height by the screen, and frames the tab again when the height changes.
    QSize sizeHint() const override;
    int idealHeight() const;

    // What is shown, for tests and pictures. Hidden parts stay made.
    QPushButton* activateButton() const { return activate_; }
    SymbolTextRow* stoppedBanner() const { return stopped_; }
    SymbolTextRow* eraseFailure() const { return eraseFailed_; }
    QWidget* statusSection() const { return statusSection_; }
    QWidget* accountSection() const { return accountSection_; }
    BackupStatus* status() const { return status_; }
    // Null while no mass deletion is held.
    MassDeletionQuestion* question() const;
    SymbolTextRow* scheduledDeletion() const { return scheduled_; }
    QString accountLine() const;
    std::vector<DeviceRow*> deviceRows() const;
    PlainLabel* unavailableNote() const { return unavailable_; }
    SymbolTextRow* refusal() const { return refusal_; }
    QPushButton* manageAccountButton() const { return manageAccount_; }
    QPushButton* disableButton() const { return disable_; }
    // The confirmation open now, if any.
    QMessageBox* openAlert() const { return alert_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* introSection(QWidget* parent);
    QWidget* statusSectionOf(QWidget* parent);
    QWidget* accountSectionOf(QWidget* parent);
    void refresh();
    void fillDevices();
    void showRefusal();
    void refreshDevicesIfShown();
    void presentAlert(QMessageBox* alert);
    void confirmDisable();
    void confirmRemoval(const AccountDevice& device);

    AppModel& model_;
    BackupRunner& runner_;
    Clock& clock_;
    CloudLimits limits_;
    QUrl accountSite_;
    ViewEnvironment environment_;
    int shownHeight_ = 0;
    bool wasOn_ = false;

    QPushButton* activate_ = nullptr;
    SymbolTextRow* stopped_ = nullptr;
    SymbolTextRow* eraseFailed_ = nullptr;
    QWidget* activateRow_ = nullptr;
    QWidget* statusSection_ = nullptr;
    BackupStatus* status_ = nullptr;
    MassDeletionQuestion* question_ = nullptr;
    SymbolTextRow* scheduled_ = nullptr;
    QWidget* accountSection_ = nullptr;
    QWidget* accountBox_ = nullptr;
    PlainLabel* account_ = nullptr;
    QVBoxLayout* deviceList_ = nullptr;
    std::map<std::string, DeviceRow*> rows_;
    PlainLabel* unavailable_ = nullptr;
    SymbolTextRow* refusal_ = nullptr;
    QPushButton* manageAccount_ = nullptr;
    QPushButton* disable_ = nullptr;
    QPointer<QMessageBox> alert_;
};

} // namespace norvalle
