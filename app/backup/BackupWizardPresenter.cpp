/*
 * Keeps the session's flag and the open sheet in step, in both directions. A change of the flag
 * opens or dismisses the sheet, and the sheet's end writes the flag back, which leads into
 * follow() again.
 */
#include "app/backup/BackupWizardPresenter.hpp"

#include "app/backup/BackupWizard.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

namespace norvalle {

BackupWizardPresenter::BackupWizardPresenter(QWidget& window, BackupWizardContext context,
                                             QObject* parent)
    : QObject(parent), window_(window), context_(std::move(context)) {
    connect(&context_.model.session(), &AppSession::isBackupWizardPresentedChanged, this,
            &BackupWizardPresenter::follow);
    follow();
}

BackupWizardPresenter::~BackupWizardPresenter() {
    // A local copy is kept because the finished handler sets wizard_ to null when dismiss() ends
    // the sheet.
    if (BackupWizard* open = wizard_) {
        open->dismiss();
        delete open;
    }
}

void BackupWizardPresenter::follow() {
    const bool presented = context_.model.session().isBackupWizardPresented();
    if (presented && !wizard_) {
        wizard_ = new BackupWizard(context_, false, &window_);
        connect(wizard_, &QDialog::finished, this, [this] {
            BackupWizard* closed = wizard_;
            // Cleared before the flag is written, so a follow() started by that write finds no
            // sheet left to dismiss.
            wizard_ = nullptr;
            closed->deleteLater();
            context_.model.session().setIsBackupWizardPresented(false);
        });
        wizard_->open();
    } else if (!presented && wizard_) {
        wizard_->dismiss();
    }
}

} // namespace norvalle
