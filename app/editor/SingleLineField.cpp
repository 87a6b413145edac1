/*
 * Makes one-line edits without Qt's default length limit, flattens line breaks, and offers two
 * ways to show a text from its start, with it selected or with nothing selected.
 */
#include "app/editor/SingleLineField.hpp"

#include <QEvent>
#include <QLineEdit>
#include <climits>

namespace norvalle {

namespace {

// Lets the field take its first focus as it would, then puts the cursor back at the start
// and goes.
class HomeOnFirstFocus : public QObject {
public:
    // The field owns the filter, which therefore goes with it if the focus never comes.
    explicit HomeOnFirstFocus(QLineEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || event->type() != QEvent::FocusIn)
            return false;
        // deleteLater() leaves this object alive for a while, so the filter comes off now. The
        // field then handles the event itself, and returning true prevents a second delivery.
        field_.removeEventFilter(this);
        static_cast<QObject&>(field_).event(event);
        field_.home(false);
        deleteLater();
        return true;
    }

private:
    QLineEdit& field_;
};

} // namespace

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

// The negative length puts the cursor at the front: five characters give setSelection(5, -5).
void showFromStart(QLineEdit& field, const QString& text) {
    field.setText(text);
    const auto length = static_cast<int>(text.size());
    field.setSelection(length, -length);
}

void openAtStart(QLineEdit& field) {
    field.home(false);
    if (!field.hasFocus())
        new HomeOnFirstFocus(field);
}

} // namespace norvalle
