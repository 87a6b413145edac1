#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/cloud/CloudError.hpp"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>

// What the account wizard is made with besides its own state. All references must
// outlive the wizards made with it.
namespace norvalle {

class AppModel;
class BackupWizardRunner;

// A failed request's message for the wizard's banner; `signinCodeStep` is true while the
// sign-in code step is shown, whose codes read differently.
using BackupFailureMessage = std::function<QString(const CloudError& failure, bool signinCodeStep)>;

struct BackupWizardContext {
    AppModel& model;
    // The program's runner, which outlives every wizard.
    BackupWizardRunner& runner;
    ViewEnvironment environment;
    BackupFailureMessage failureMessage;
    // The account site's page for a forgotten password; none when no link can be made.
    std::optional<std::string> forgotPage;
    // Opens a link in the system browser.
    std::function<void(const QUrl&)> openLink;
};

} // namespace norvalle
