/*
 * Holds the look's values and emits changed only after storing a different one, so a listener that
 * reads back gets the new value.
 */
#include "app/presentation/gui/Look.hpp"

namespace norvalle {

Look::Look(ColorScheme scheme, TypeScale type, QObject* parent)
    : QObject(parent), scheme_(scheme), type_(std::move(type)) {}

void Look::setScheme(ColorScheme scheme) {
    if (scheme_ == scheme)
        return;
    scheme_ = scheme;
    emit changed();
}

void Look::setType(const TypeScale& type) {
    if (type_ == type)
        return;
    type_ = type;
    emit changed();
}

} // namespace norvalle
