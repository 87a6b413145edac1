#include "app/presentation/gui/FocusedWheelFields.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace norvalle {
namespace {

// The wheel gives the focus to a widget whose policy holds WheelFocus before any filter
// sees the event: the field keeps the focus it takes by click and Tab only.
void keepWheelFromFocusing(QWidget& field) {
    if ((field.focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        field.setFocusPolicy(Qt::StrongFocus);
}

} // namespace

FocusedWheelFields::FocusedWheelFields(QObject* parent) : QObject(parent) {
    if (!qApp)
        return;
    qApp->installEventFilter(this);
    for (QWidget* widget : QApplication::allWidgets())
        if (isWheelField(widget))
            keepWheelFromFocusing(*widget);
}

bool FocusedWheelFields::isWheelField(const QObject* object) {
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}

bool FocusedWheelFields::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !isWheelField(watched))
        return false;
    auto* field = static_cast<QWidget*>(watched);
    if (type == QEvent::Polish) {
        keepWheelFromFocusing(*field);
        return false;
    }
    if (field->hasFocus())
        return false;
    // Left to the field's parents: the scrolled area around it scrolls.
    event->ignore();
    return true;
}

} // namespace norvalle
