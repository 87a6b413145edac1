#pragma once

// The thing form's radio buttons: their round indicator ringed in petrol, and filled
// with it around a light centre when on, in the look's colours and at its text size.

#include <QString>

class QRadioButton;
class QWidget;

namespace norvalle {

struct ViewEnvironment;

// A radio button with that text (shown as it stands) in the petrol look, kept on each
// change of look.
QRadioButton* makePetrolRadio(const ViewEnvironment& environment, const QString& text,
                              QWidget* parent);

} // namespace norvalle
