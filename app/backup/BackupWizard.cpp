/*
 * Leads the user through logging in, signing in with a code or signing up, one page at a time,
 * until sync is on. The page is not stored as a choice: step() derives it from the driver's phase
 * and sign-up plus two flags of the wizard. Field edits change the wizard's strings, the primary
 * button hands them to the runner, and signals from the driver, session and runner come back to
 * refresh(), which redraws the sheet. Closing goes through done(), where cleanUp() runs once and
 * stops later refreshes.
 */
#include "app/backup/BackupWizard.hpp"

#include "app/backup/BackupWizardRunner.hpp"
#include "app/backup/WizardButtons.hpp"
#include "app/backup/WizardFields.hpp"
#include "app/backup/WizardTextField.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "core/cloud/SigninCode.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// signedIn has no button text of its own; refresh() returns before asking for it, and the last
// return merely gives the function a value on that path.
const char* primaryKey(WizardStep step) {
    switch (step) {
    case WizardStep::logIn:
    case WizardStep::existingPassword:
        return "backup.login.submit";
    case WizardStep::signinCode:
        return "backup.signin.verify";
    case WizardStep::signupEmail:
        return "backup.email.send";
    case WizardStep::signupCode:
        return "backup.code.verify";
    case WizardStep::newPassword:
        return "backup.password.create";
    case WizardStep::signedIn:
        break;
    }
    return "backup.login.submit";
}

} // namespace

// The order matters: bindFields() and bindLinks() connect widgets that the page builder made, and
// refresh() writes to header, pages and footer. This first refresh() runs with shown_ still false,
// so it neither closes the sheet nor opens the account question.
BackupWizard::BackupWizard(BackupWizardContext context, bool isSigningUp, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), isSigningUp_(isSigningUp) {
    setObjectName("backupWizard");
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    applyLook(*this, context_.environment);
    whenLookChanges(*this, context_.environment,
                    [this] { applyLook(*this, context_.environment); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    buildHeader(*column);
    auto* step = new QVBoxLayout;
    step->setSpacing(10);
    column->addLayout(step);
    pages_ = buildWizardPages(context_.environment, this);
    step->addWidget(pages_.stack);
    buildFooter(*step);
    bindFields();
    bindLinks();
    watch();
    refresh();
}

BackupWizard::~BackupWizard() = default;

// The layout passed in must really be a QVBoxLayout, because the cast at the end is unchecked. The
// same holds for buildFooter().
void BackupWizard::buildHeader(QLayout& column) {
    auto* header = new QVBoxLayout;
    header->setSpacing(2);
    title_ = new PlainLabel(this);
    title_->setObjectName("backup.wizard.title");
    // The function below keeps this bare pointer, so the look has to live for as long as
    // followLook() may call it.
    const Look* look = context_.environment.look.get();
    followLook(*title_, context_.environment, [this, look] {
        QFont font = look->type().font(TextStyle::title2, QFont::Black);
        font.setFamily(QStringLiteral("Bricolage Grotesque"));
        font.setPointSizeF(look->type().scaled(20));
        title_->setFont(font);
    });
    counter_ = new PlainLabel(this);
    counter_->setObjectName("backup.wizard.step");
    followFont(*counter_, context_.environment, TextStyle::subheadline);
    followTextColor(*counter_, context_.environment, secondaryTextColor);
    header->addWidget(title_);
    header->addWidget(counter_);
    static_cast<QVBoxLayout&>(column).addLayout(header);
}

void BackupWizard::buildFooter(QLayout& column) {
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(0, 4, 0, 0);
    footer->setSpacing(10);

    banner_ = new QWidget(this);
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(0, 0, 0, 0);
    bannerRow->setSpacing(6);
    const ViewEnvironment& environment = context_.environment;
    bannerSymbol_ = new SymbolLabel(environment, "exclamationmark.triangle",
                                    environment.color(ColorTokens::coralText), 16, banner_);
    bannerText_ = PlainLabel::wrapped({}, banner_);
    bannerText_->setObjectName("backup.failure");
    followFont(*bannerText_, environment, TextStyle::body);
    // Capturing `environment` by name copies the object behind the reference, so the function does
    // not depend on the local reference after buildFooter() returns. The symbol's size is taken
    // from the label's font, so that font has to be set first.
    followLook(*bannerText_, environment, [this, environment] {
        QPalette palette = bannerText_->palette();
        palette.setColor(QPalette::WindowText, environment.color(ColorTokens::coralText));
        bannerText_->setPalette(palette);
        bannerSymbol_->draw(environment.color(ColorTokens::coralText),
                            symbolSideFor(bannerText_->font()));
    });
    bannerRow->addWidget(bannerSymbol_, 0, Qt::AlignTop);
    bannerRow->addWidget(bannerText_, 1);
    footer->addWidget(banner_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("backup.progress");
    // A range from 0 to 0 makes Qt show a moving busy bar without a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(48, 8);
    buttons->addWidget(progress_);
    cancel_ = wizardPlainButton(environment.text("backup.cancel"), environment, this);
    cancel_->setObjectName("backup.cancel");
    connect(cancel_, &QPushButton::clicked, this, &BackupWizard::reject);
    buttons->addWidget(cancel_);
    primary_ = wizardPrimaryButton({}, environment, this);
    primary_->setObjectName("backup.primary");
    // The one default button: Return in any field presses it, and nothing else acts.
    primary_->setDefault(true);
    connect(primary_, &QPushButton::clicked, this, &BackupWizard::runPrimary);
    buttons->addWidget(primary_);
    footer->addLayout(buttons);
    static_cast<QVBoxLayout&>(column).addLayout(footer);
}

// Fields for the same value on different pages share one string. showFields() copies an edit into
// the others, so an address typed for logging in is already there when the user turns to signing
// up. The two code fields have no twin and need just the refresh, which decides anew whether the
// primary button is enabled.
void BackupWizard::bindFields() {
    for (WizardTextField* field : {pages_.logInEmail, pages_.signupEmail})
        connect(field, &WizardTextField::edited, this, [this](const QString& text) {
            email_ = text;
            showFields();
            refresh();
        });
    for (WizardTextField* field :
         {pages_.logInPassword, pages_.newPassword, pages_.existingPassword})
        connect(field, &WizardTextField::edited, this, [this](const QString& text) {
            password_ = text;
            showFields();
            refresh();
        });
    connect(pages_.signinField, &WizardTextField::edited, this, [this](const QString& text) {
        typedSignin_ = text;
        refresh();
    });
    connect(pages_.codeField, &WizardTextField::edited, this, [this](const QString& text) {
        code_ = text;
        refresh();
    });
    // No refresh here: the consent does not affect whether the button is ready and is read when
    // the password is created.
    connect(pages_.newsConsent, &QCheckBox::toggled, this,
            [this](bool checked) { newsConsent_ = checked; });
}

void BackupWizard::bindLinks() {
    connect(pages_.logInForgot, &QPushButton::clicked, this, &BackupWizard::openForgotPage);
    connect(pages_.existingForgot, &QPushButton::clicked, this, &BackupWizard::openForgotPage);
    connect(pages_.openSignin, &QPushButton::clicked, this, [this] { useSigninCode(true); });
    connect(pages_.backToLogIn, &QPushButton::clicked, this, [this] { useSigninCode(false); });
    connect(pages_.openSignup, &QPushButton::clicked, this, &BackupWizard::startSignup);
    connect(pages_.otherAddress, &QPushButton::clicked, this, &BackupWizard::useOtherAddress);
    connect(pages_.resend, &QPushButton::clicked, this,
            [this] { context_.runner.sendSignupCode(email_); });
}

// The driver, session and runner are not owned by the wizard. Giving `this` as the receiver lets
// Qt drop the connections when the wizard is destroyed.
void BackupWizard::watch() {
    SyncDriver& cloud = context_.model.cloud();
    for (auto changed : {&SyncDriver::phaseChanged, &SyncDriver::signupChanged,
                         &SyncDriver::otherAccountChanged, &SyncDriver::savedChanged})
        connect(&cloud, changed, this, &BackupWizard::refresh);
    AppSession& session = context_.model.session();
    connect(&session, &AppSession::backupFailureChanged, this, &BackupWizard::refresh);
    connect(&session, &AppSession::signinCodeChanged, this, &BackupWizard::takeSigninCode);
    BackupWizardRunner& runner = context_.runner;
    connect(&runner, &BackupWizardRunner::isBusyChanged, this, &BackupWizard::refresh);
    connect(&runner, &BackupWizardRunner::eraseFailedChanged, this, &BackupWizard::refresh);
    // After a failure the typed password stays in its field for another try. After a success
    // showFields() is needed as well, since clearing the string does not empty the widgets.
    connect(&runner, &BackupWizardRunner::requestEnded, this, [this](bool succeeded) {
        // The password goes only with a request that succeeded.
        if (succeeded)
            password_.clear();
        showFields();
        refresh();
    });
}

// Worked out on each call, so it can differ before and after any call that changes the driver.
// Code that needs one consistent step takes it once, as refresh() does.
WizardStep BackupWizard::step() const {
    const SyncDriver& cloud = context_.model.cloud();
    return wizardStep(cloud.phase(), {isSigningUp_, isUsingSigninCode_}, cloud.signup());
}

void BackupWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can get more than one show event, and firstDisplay() would overwrite an address
    // typed since. The flag is set before the call because the refresh() inside it checks shown_.
    if (!shown_) {
        shown_ = true;
        firstDisplay();
    }
}

void BackupWizard::firstDisplay() {
    const SyncDriver& cloud = context_.model.cloud();
    // The address of a sign-up under way wins over the saved one, since its code belongs to that
    // address. With neither, the field stays as it is.
    if (cloud.signup())
        email_ = QString::fromStdString(cloud.signup()->email);
    else if (cloud.saved().email)
        email_ = QString::fromStdString(*cloud.saved().email);
    context_.runner.clearFailure();
    showFields();
    takeSigninCode();
    refresh();
}

// Runs at the first display and whenever the session's code changes, so a code that arrives while
// the wizard is open also switches the page. The code is copied into the field's string before the
// session's is cleared; should clearing it signal a change, the nested call finds no code and
// returns at once.
void BackupWizard::takeSigninCode() {
    AppSession& session = context_.model.session();
    if (!session.signinCode())
        return;
    typedSignin_ = QString::fromStdString(SigninCode::display(*session.signinCode()));
    isUsingSigninCode_ = true;
    // Taken once.
    session.setSigninCode(std::nullopt);
    showFields();
    refresh();
    // A filled code leaves the field alone: the focus goes to the button that sends it.
    primary_->setFocus();
}

// What was typed on either page is kept, so going back and forth loses nothing; just the failure
// message of the page being left goes away.
void BackupWizard::useSigninCode(bool use) {
    context_.runner.clearFailure();
    isUsingSigninCode_ = use;
    refresh();
}

void BackupWizard::startSignup() {
    context_.runner.clearFailure();
    isSigningUp_ = true;
    refresh();
}

// The typed code belonged to the old address and is dropped, while email_ stays for correcting.
// There is no refresh() here: the page changes through the driver's signupChanged signal,
// connected in watch().
void BackupWizard::useOtherAddress() {
    context_.runner.clearFailure();
    code_.clear();
    showFields();
    context_.model.cloud().abandonSignup();
}

void BackupWizard::openForgotPage() {
    if (context_.forgotPage && context_.openLink)
        context_.openLink(QUrl(QString::fromStdString(*context_.forgotPage)));
}

// Must cover the same steps as runPrimary(), which does not check the input again. The limits
// apply to a new password; an existing one just has to be non-empty, as the account may have been
// made under other rules.
bool BackupWizard::isPrimaryReady(WizardStep step) const {
    switch (step) {
    case WizardStep::logIn:
        return WizardFields::isValidEmail(email_) && !password_.isEmpty();
    case WizardStep::signinCode:
        return WizardFields::signinCodeToSend(typedSignin_).has_value();
    case WizardStep::signupEmail:
        return WizardFields::isValidEmail(email_);
    case WizardStep::signupCode:
        // QString::size() counts UTF-16 units, which equals the number of characters for plain
        // digits and letters.
        return code_.size() == WizardFields::signupCodeLength;
    case WizardStep::newPassword:
        return WizardFields::isAcceptableNewPassword(password_, context_.runner.limits());
    case WizardStep::existingPassword:
        return !password_.isEmpty();
    case WizardStep::signedIn:
        return false;
    }
    return false;
}

// The step is taken at the moment of the click. Neither the input nor a running request is checked
// here, because refresh() keeps the button disabled in those cases and a disabled button sends no
// click.
void BackupWizard::runPrimary() {
    BackupWizardRunner& runner = context_.runner;
    switch (step()) {
    case WizardStep::logIn:
        runner.logIn(email_, password_);
        break;
    case WizardStep::signinCode:
        runner.signInWithCode(typedSignin_);
        break;
    case WizardStep::signupEmail:
        runner.sendSignupCode(email_);
        break;
    case WizardStep::signupCode:
        runner.verifySignupCode(code_);
        break;
    case WizardStep::newPassword:
        runner.createPassword(password_, newsConsent_);
        break;
    case WizardStep::existingPassword:
        runner.logInExisting(password_);
        break;
    case WizardStep::signedIn:
        break;
    }
}

// During a sign-up the address comes from the driver, so the texts name the address the sign-up
// was started with even if email_ has changed since.
std::string BackupWizard::shownAddress() const {
    const auto& signup = context_.model.cloud().signup();
    return signup ? signup->email : email_.toStdString();
}

// Safe to call at any time and as often as wanted: it reads the whole state and redraws from it.
// After cleanUp() it does nothing, because the calls made there can signal changes that lead back
// here while the sheet is closing.
void BackupWizard::refresh() {
    if (cleanedUp_)
        return;
    const WizardStep current = step();
    if (current == WizardStep::signedIn) {
        // Sync is on: the sheet closes, once it is shown.
        if (shown_)
            QTimer::singleShot(0, this, &BackupWizard::dismiss);
        return;
    }
    showStep(current);
    const ViewEnvironment& environment = context_.environment;
    const Phrases& phrases = environment.phrases();
    const QString title =
        environment.text(isSigningUp_ ? "backup.signup.title" : "backup.wizard.title");
    title_->setText(title);
    setWindowTitle(title);
    const auto counter = wizardStepCounter(phrases, current, isSigningUp_);
    counter_->setText(QString::fromStdString(counter.value_or("")));
    counter_->setVisible(counter.has_value());

    // The texts of three pages are filled in whichever page is showing, so they are right as soon
    // as the step changes.
    const std::string address = shownAddress();
    const CloudLimits& limits = context_.runner.limits();
    pages_.codeSent->setText(QString::fromStdString(
        phrases.sentence("backup.code.sent", {address, std::to_string(limits.codeTtlMinutes)})));
    pages_.chooseIntro->setText(QString::fromStdString(phrases.sentence(
        "backup.password.chooseIntro", {address, std::to_string(limits.passwordMinLength)})));
    pages_.existingIntro->setText(
        QString::fromStdString(phrases.sentence("backup.password.existingIntro", {address})));

    // While a request runs, the fields, links and both buttons are locked, so the strings handed
    // to the runner cannot be edited under it.
    const bool busy = context_.runner.isBusy();
    pages_.stack->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    progress_->setVisible(busy);
    primary_->setText(environment.text(primaryKey(current)));
    primary_->setEnabled(!busy && isPrimaryReady(current));
    showBanner(current);
    followOtherAccount();
}

void BackupWizard::showStep(WizardStep step) {
    // refresh() runs after every keystroke; without this return each one would resize the sheet
    // and could move the focus.
    if (shownStep_ == step)
        return;
    shownStep_ = step;
    // The enum's value is the page's index, so the order of WizardStep and the order in which
    // buildWizardPages() adds pages must stay the same.
    const int index = static_cast<int>(step);
    // The sheet's height follows the step shown, not the tallest one.
    for (int page = 0; page < pages_.stack->count(); ++page)
        pages_.stack->widget(page)->setSizePolicy(
            page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
            page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    pages_.stack->setCurrentIndex(index);
    adjustSize();
    if (step == WizardStep::signinCode)
        // A code filled in from a link keeps the focus where it is.
        QTimer::singleShot(0, this, [this] {
            // Both conditions are tested when the timer fires, as a code may have been filled in
            // or the step changed since it was set.
            if (typedSignin_.isEmpty() && this->step() == WizardStep::signinCode)
                pages_.signinField->setFocus();
        });
}

// The strings are the truth and the widgets follow. Clearing password_ has to be followed by this
// call, or the text would remain in the three password fields.
void BackupWizard::showFields() {
    for (WizardTextField* field : {pages_.logInEmail, pages_.signupEmail})
        field->show(email_);
    for (WizardTextField* field :
         {pages_.logInPassword, pages_.newPassword, pages_.existingPassword})
        field->show(password_);
    pages_.signinField->show(typedSignin_);
    pages_.codeField->show(code_);
}

QString BackupWizard::bannerText() const {
    // isVisibleTo() asks whether the banner would show if the wizard did, so the answer is right
    // before the wizard is on screen, where isVisible() would be false.
    return banner_->isVisibleTo(this) ? bannerText_->text() : QString();
}

QString BackupWizard::counterText() const {
    return counter_->isVisibleTo(this) ? counter_->text() : QString();
}

// A failed erase hides any other failure. The flag passed with the failure tells the message
// function whether the sign-in code page is showing, so the same failure can be worded differently
// there.
void BackupWizard::showBanner(WizardStep step) {
    QString message;
    if (context_.runner.eraseFailed())
        message = context_.environment.text("backup.erase.failed");
    else if (const auto& failure = context_.model.session().backupFailure())
        message = context_.failureMessage(*failure, step == WizardStep::signinCode);
    bannerText_->setText(message);
    banner_->setVisible(!message.isEmpty());
}

// Keeps at most one question open and in step with the driver: it closes when the other account is
// gone, and it waits while a request runs or before the wizard is shown. The isBusyChanged signal
// brings a refresh when the request ends, and with it another look here.
void BackupWizard::followOtherAccount() {
    const auto& other = context_.model.cloud().otherAccount();
    if (!other) {
        if (alert_)
            alert_->close();
        return;
    }
    if (alert_ || context_.runner.isBusy() || !shown_)
        return;
    alert_ = openWizardAccountAlert(this, context_.environment, *other,
                                    [this](OtherAccountAnswer given) { answer(given); });
    // The question comes back while it stays unanswered, as after a book that could not
    // be emptied.
    connect(alert_, &QDialog::finished, this,
            [this] { QTimer::singleShot(0, this, &BackupWizard::refresh); });
}

void BackupWizard::answer(OtherAccountAnswer given) {
    switch (given) {
    case OtherAccountAnswer::cancel:
        context_.runner.cancelOtherAccount();
        break;
    case OtherAccountAnswer::emptyBook:
        context_.runner.emptyBook();
        break;
    case OtherAccountAnswer::keepBook:
        context_.runner.keepBook();
        break;
    }
}

// The Cancel button and the Escape key come here. When nothing is running, QDialog::reject() goes
// on to done() and so to cleanUp().
void BackupWizard::reject() {
    if (context_.runner.isBusy())
        return;
    QDialog::reject();
}

// The window's close button arrives as an event, which has to be ignored to keep the sheet open
// during a request. Otherwise the base class calls reject().
void BackupWizard::closeEvent(QCloseEvent* event) {
    if (context_.runner.isBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Goes straight to done() and past the busy check in reject(), so a finished sign-in closes the
// sheet even while the runner still reports busy. The result is Rejected here too; a caller cannot
// tell success from it and has to ask the driver.
void BackupWizard::dismiss() {
    if (!cleanedUp_)
        done(QDialog::Rejected);
}

// Accepting, rejecting and dismissing all pass through here. Cleaning up comes first, so the
// password is cleared before QDialog::done() sends its finished signal.
void BackupWizard::done(int result) {
    cleanUp();
    QDialog::done(result);
}

void BackupWizard::cleanUp() {
    if (cleanedUp_)
        return;
    // Set before anything else, because closing the alert and the driver calls below can lead back
    // to refresh(). It is not set back, so one wizard serves for one run.
    cleanedUp_ = true;
    password_.clear();
    showFields();
    if (alert_)
        alert_->close();
    SyncDriver& cloud = context_.model.cloud();
    // An unfinished sign-up is not resumed by a later wizard.
    if (isSigningUp_ && cloud.phase() == SyncPhase::off)
        cloud.abandonSignup();
    context_.runner.cancelOtherAccount();
}

} // namespace norvalle
