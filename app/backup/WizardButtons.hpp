#pragma once

#include <QString>

// The two kinds of button of the backup screens besides the plain ones: the prominent
// primary button, filled with the accent colour, and the link-styled button in the sheet's
// petrol tint. Both follow the look. None of them is a dialog's automatic default: only
// the button made the default acts on Return.

class QPushButton;
class QWidget;

namespace norvalle {

struct ViewEnvironment;

QPushButton* wizardPrimaryButton(const QString& text, const ViewEnvironment& environment,
                                 QWidget* parent);
QPushButton* wizardLinkButton(const QString& text, const ViewEnvironment& environment,
                              QWidget* parent);
// A bordered button in the look's colours, for plain actions.
QPushButton* wizardPlainButton(const QString& text, const ViewEnvironment& environment,
                               QWidget* parent);

} // namespace norvalle
