#pragma once

#include "app/presentation/gui/QuestionBox.hpp"

#include <QString>
#include <functional>

// The alert asked before an action that cannot simply be taken back. In a QMessageBox
// Return presses the confirming button unless Cancel is made the default: here Cancel
// is the default and the escape button, so Return and Escape both leave things as they
// are, and it is drawn as the prominent button, so that it reads as the one Return
// presses. It is a QuestionBox: plain texts, sized for them, in the look.

namespace norvalle {

struct ViewEnvironment;

struct DestructiveAlert {
    // The window title, also the alert's own text.
    QString title;
    // The informative text under it; it may hold a user's texts.
    QString message;
    QString cancel;
    QString confirm;
    QMessageBox::Icon icon = QMessageBox::Warning;
};

// Opens the alert (with open(), never exec()) over `parent`; the confirming button
// calls `onConfirm`, and the alert deletes itself when closed.
QuestionBox* openDestructiveAlert(QWidget* parent, const ViewEnvironment& environment,
                                  const DestructiveAlert& alert, std::function<void()> onConfirm);

} // namespace norvalle
