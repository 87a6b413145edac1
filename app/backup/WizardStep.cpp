/*
 * Works out the wizard's step from the sync phase, the wizard's two flags and the driver's sign-up
 * record, with no state of its own. The tests run in order of precedence: sync being on beats both
 * flags, and signing up beats the sign-in code when both are set.
 */
#include "app/backup/WizardStep.hpp"

namespace norvalle {

WizardStep wizardStep(SyncPhase phase, WizardFlags flags,
                      const std::optional<SyncDriver::Signup>& signup) {
    if (phase == SyncPhase::on)
        return WizardStep::signedIn;
    if (!flags.isSigningUp)
        return flags.isUsingSigninCode ? WizardStep::signinCode : WizardStep::logIn;
    if (!signup)
        return WizardStep::signupEmail;
    switch (signup->step) {
    case SyncDriver::Signup::Step::codeSent:
        return WizardStep::signupCode;
    case SyncDriver::Signup::Step::newAccount:
        return WizardStep::newPassword;
    case SyncDriver::Signup::Step::existingAccount:
        return WizardStep::existingPassword;
    }
    // A step value with no case above falls back to the address page.
    return WizardStep::signupEmail;
}

std::optional<int> wizardStepNumber(WizardStep step, bool isSigningUp) {
    if (!isSigningUp)
        return std::nullopt;
    switch (step) {
    case WizardStep::signupEmail:
    case WizardStep::signupCode:
        return 1;
    case WizardStep::newPassword:
    case WizardStep::existingPassword:
        return 2;
    case WizardStep::logIn:
    case WizardStep::signinCode:
    case WizardStep::signedIn:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> wizardStepCounter(const Phrases& phrases, WizardStep step,
                                             bool isSigningUp) {
    const auto number = wizardStepNumber(step, isSigningUp);
    if (!number)
        return std::nullopt;
    // For newPassword during a sign-up the number is 2, so the phrase gets "2" and "2"; the total
    // is fixed.
    return phrases.sentence("backup.wizard.step", {std::to_string(*number), "2"});
}

} // namespace norvalle
