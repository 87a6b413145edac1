#pragma once

// The one-line text fields of the editors: no length limit below the stored texts', and
// the line breaks a paste brings turned into spaces.

#include <QString>

class QLineEdit;
class QWidget;

namespace norvalle {

// A line edit whose maximum length does not cut a longer stored text (Qt's default is
// 32,767).
QLineEdit* makeSingleLineField(QWidget* parent);

// The text with each line break replaced by a space.
QString oneLine(QString text);

} // namespace norvalle
