/*
 * Turns each change of a portal setting into a reduce-motion flag: the new value goes through
 * reducesMotionFor, and set stores the result and signals it only when it differs from the stored
 * one.
 */
#include "app/pile/ReduceMotionWatcher.hpp"

namespace norvalle {

ReduceMotionWatcher::ReduceMotionWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), setting_(std::move(bus), QStringLiteral("org.gnome.desktop.interface"),
                                QStringLiteral("enable-animations")) {
    connect(&setting_, &PortalSetting::changed, this,
            [this](const QVariant& value) { set(reducesMotionFor(value)); });
}

bool ReduceMotionWatcher::reducesMotionFor(const QVariant& value) {
    const QVariant unwrapped = PortalSetting::unwrapped(value);
    // The type is checked first because toBool gives false for an empty variant too, which would
    // read as animations off.
    return unwrapped.metaType() == QMetaType::fromType<bool>() && !unwrapped.toBool();
}

void ReduceMotionWatcher::set(bool reduces) {
    if (reduces != reduces_) {
        reduces_ = reduces;
        emit reducesMotionChanged(reduces);
    }
}

} // namespace norvalle
