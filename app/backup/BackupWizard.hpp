#pragma once

#include "app/backup/BackupWizardContext.hpp"
#include "app/backup/WizardAccountAlert.hpp"
#include "app/backup/WizardPages.hpp"
#include "app/backup/WizardStep.hpp"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

// The account wizard: a window-modal sheet, 500 wide, through which the user logs in
// with a password, signs in with a code, or makes an account. It keeps only what the user
// typed and which branch is shown; the step follows from that and from the sync driver,
// every request goes through the program's runner, and the sheet closes itself as soon
// as sync is on. While a request runs, the whole sheet refuses input, Cancel, Escape and
// the window's close.

class QLabel;
class QProgressBar;
class QPushButton;

namespace norvalle {

class PlainLabel;
class SymbolLabel;

class BackupWizard final : public QDialog {
    Q_OBJECT

public:
    static constexpr int sheetWidth = 500;

    BackupWizard(BackupWizardContext context, bool isSigningUp, QWidget* parent);
    ~BackupWizard() override;

    WizardStep step() const;
    // Closes the sheet whatever runs, as when its presentation ends elsewhere.
    void dismiss();

    // The parts a test or a picture reaches.
    const WizardPages& pages() const { return pages_; }
    QPushButton* primaryButton() const { return primary_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The failure banner's text; empty while none is shown.
    QString bannerText() const;
    QString counterText() const;
    QMessageBox* otherAccountAlert() const { return alert_; }

    void reject() override;
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QLayout& column);
    void buildFooter(QLayout& column);
    void bindFields();
    void bindLinks();
    void watch();

    // First display: the address, a code from a link, the close check.
    void firstDisplay();
    void takeSigninCode();
    void useSigninCode(bool use);
    void startSignup();
    void useOtherAddress();
    void openForgotPage();
    void runPrimary();
    bool isPrimaryReady(WizardStep step) const;

    void refresh();
    void showStep(WizardStep step);
    void showFields();
    void showBanner(WizardStep step);
    void followOtherAccount();
    void answer(OtherAccountAnswer answer);
    void cleanUp();

    // The address the sign-up carries, else the one typed.
    std::string shownAddress() const;

    BackupWizardContext context_;
    bool isSigningUp_;
    bool isUsingSigninCode_ = false;
    QString email_;
    QString password_;
    QString code_;
    QString typedSignin_;
    bool newsConsent_ = false;
    bool shown_ = false;
    bool cleanedUp_ = false;
    std::optional<WizardStep> shownStep_;

    QLabel* title_ = nullptr;
    PlainLabel* counter_ = nullptr;
    WizardPages pages_;
    QWidget* banner_ = nullptr;
    SymbolLabel* bannerSymbol_ = nullptr;
    PlainLabel* bannerText_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* primary_ = nullptr;
    QPointer<QMessageBox> alert_;
};

} // namespace norvalle
