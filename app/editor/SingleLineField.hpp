#pragma once

// The one-line text fields of the editors: no length limit below the stored texts', and
// the line breaks a paste brings turned into spaces, a stored text shown from its start.

#include <QString>

class QLineEdit;
class QWidget;

namespace norvalle {

// A line edit whose maximum length does not cut a longer stored text (Qt's default is
// 32,767).
QLineEdit* makeSingleLineField(QWidget* parent);

// The text with each line break replaced by a space.
QString oneLine(QString text);

// Shows a stored text in the field from its beginning: selected backwards, the cursor at its
// start, so that a text longer than the field shows its first words rather than its last,
// and a field the keyboard then gives the focus to keeps that selection.
void showFromStart(QLineEdit& field, const QString& text);

// Shows the field's text from its beginning with nothing selected, also when a dialog then
// gives it the focus as the Tab key would (which selects the whole text, the cursor at its
// end): typing edits the text rather than replacing it.
void openAtStart(QLineEdit& field);

} // namespace norvalle
