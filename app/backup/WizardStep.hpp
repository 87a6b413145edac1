#pragma once

#include "app/presentation/Phrases.hpp"
#include "app/sync/SyncDriver.hpp"
#include "app/sync/SyncEnums.hpp"

#include <optional>
#include <string>

// Which step the account wizard shows: never stored, always read again from the
// wizard's own flags and the sync driver's state, and the step counter of the sign-up.
namespace norvalle {

enum class WizardStep {
    logIn,
    signinCode,
    signupEmail,
    signupCode,
    newPassword,
    existingPassword,
    signedIn
};

struct WizardFlags {
    bool isSigningUp = false;
    bool isUsingSigninCode = false;
};

// On once sync is on; outside the sign-up the log-in or the sign-in code; in it, the
// step of the sign-up the driver records.
WizardStep wizardStep(SyncPhase phase, WizardFlags flags,
                      const std::optional<SyncDriver::Signup>& signup);

// The step's place among the two of the sign-up: 1 for the address and the code, 2 for
// either password; none outside the sign-up and once signed in.
std::optional<int> wizardStepNumber(WizardStep step, bool isSigningUp);

// "backup.wizard.step" filled with the step's number and 2; none where no number is shown.
std::optional<std::string> wizardStepCounter(const Phrases& phrases, WizardStep step,
                                             bool isSigningUp);

} // namespace norvalle
