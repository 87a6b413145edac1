#pragma once

#include "app/sync/SyncDriver.hpp"

#include <functional>

// The question asked when a sign-in ends in an account other than the one the book came
// from. With a former account it offers to keep the book or to start from the new
// account's data; with none known (a sign-in code to an account the saved e-mail does not
// name) it asks whether to join that account at all. Cancel is the default and the escape
// button: Return and Escape leave the device off that account. The e-mails show as typed.

class QMessageBox;
class QWidget;

namespace norvalle {

struct ViewEnvironment;

enum class OtherAccountAnswer { cancel, emptyBook, keepBook };

// Opens the alert (with open()) over `parent`; `answered` is called with the button
// pressed, and the alert deletes itself when closed.
QMessageBox* openWizardAccountAlert(QWidget* parent, const ViewEnvironment& environment,
                                    const SyncDriver::OtherAccount& other,
                                    std::function<void(OtherAccountAnswer)> answered);

} // namespace norvalle
