/*
 * Stores a widget's toast clearance as a dynamic property holding the enum's integer, so no
 * subclass is needed, and a widget never marked reads as ToastClearance::none.
 */
#include "app/presentation/gui/ToastClearance.hpp"

#include <QWidget>

namespace norvalle {
namespace {

const char* const clearanceProperty = "norvalleToastClearance";

} // namespace

void keepClearOfToasts(QWidget& widget, ToastClearance clearance) {
    widget.setProperty(clearanceProperty, static_cast<int>(clearance));
}

ToastClearance toastClearance(const QWidget& widget) {
    const QVariant value = widget.property(clearanceProperty);
    return value.isValid() ? static_cast<ToastClearance>(value.toInt()) : ToastClearance::none;
}

} // namespace norvalle
