#include "app/editor/SingleLineField.hpp"

#include <QLineEdit>
#include <climits>

namespace norvalle {

QLineEdit* makeSingleLineField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(INT_MAX);
    return field;
}

QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void showFromStart(QLineEdit& field, const QString& text) {
    field.setText(text);
    const auto length = static_cast<int>(text.size());
    field.setSelection(length, -length);
}

} // namespace norvalle
