#pragma once

#include "app/backup/BackupWizardContext.hpp"

#include <QObject>
#include <QPointer>

// Presents the account wizard over a window while the session's isBackupWizardPresented
// holds: a new wizard, on the log-in step, each time it turns true; the wizard closed when
// it turns false; and the flag set back when the user or the wizard closes it. The backup
// tab makes one over the settings window.

class QWidget;

namespace norvalle {

class BackupWizard;

class BackupWizardPresenter final : public QObject {
public:
    // `window` holds the sheet and must outlive the presenter, as the context's parts must.
    BackupWizardPresenter(QWidget& window, BackupWizardContext context, QObject* parent = nullptr);
    ~BackupWizardPresenter() override;

    // The open wizard, or none.
    BackupWizard* wizard() const { return wizard_; }

private:
    void follow();

    QWidget& window_;
    BackupWizardContext context_;
    QPointer<BackupWizard> wizard_;
};

} // namespace norvalle
