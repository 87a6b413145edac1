#pragma once

// The contents of the account wizard's six steps, one page each in the order of
// WizardStep, with the fields and links the wizard binds. The texts that name the
// address or the limits are filled in by the wizard as its state changes.

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace norvalle {

class PlainLabel;
class WizardTextField;
struct ViewEnvironment;

struct WizardPages {
    QStackedWidget* stack = nullptr;
    // Log in with address and password.
    WizardTextField* logInEmail = nullptr;
    WizardTextField* logInPassword = nullptr;
    QPushButton* logInForgot = nullptr;
    QPushButton* openSignin = nullptr;
    QPushButton* openSignup = nullptr;
    // Sign in with a code.
    WizardTextField* signinField = nullptr;
    QPushButton* backToLogIn = nullptr;
    // Sign-up: the address, then the mailed code.
    WizardTextField* signupEmail = nullptr;
    PlainLabel* codeSent = nullptr;
    WizardTextField* codeField = nullptr;
    QPushButton* otherAddress = nullptr;
    QPushButton* resend = nullptr;
    // The new account's password, and an existing account's.
    PlainLabel* chooseIntro = nullptr;
    WizardTextField* newPassword = nullptr;
    QCheckBox* newsConsent = nullptr;
    PlainLabel* existingIntro = nullptr;
    WizardTextField* existingPassword = nullptr;
    QPushButton* existingForgot = nullptr;
};

// The width of a step's column: the sheet's 500 less 24 of padding on each side.
inline constexpr int wizardContentWidth = 452;

WizardPages buildWizardPages(const ViewEnvironment& environment, QWidget* parent);

} // namespace norvalle
