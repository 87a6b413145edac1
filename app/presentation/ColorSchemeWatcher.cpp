/*
 * Turns each value the portal setting reports into a light or dark scheme, keeps the latest one
 * and signals only when it differs from the one kept.
 */
#include "app/presentation/ColorSchemeWatcher.hpp"

namespace norvalle {
namespace {

constexpr unsigned preferDark = 1;

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), setting_(std::move(bus), QStringLiteral("org.freedesktop.appearance"),
                                QStringLiteral("color-scheme")) {
    connect(&setting_, &PortalSetting::changed, this,
            [this](const QVariant& value) { set(schemeOf(value)); });
}

ColorScheme ColorSchemeWatcher::schemeOf(const QVariant& value) {
    const QVariant unwrapped = PortalSetting::unwrapped(value);
    // The type must be exactly uint: a signed 1 or the text "1" reads as light, although toUInt()
    // would convert either.
    if (unwrapped.metaType() != QMetaType::fromType<uint>()) {
        return ColorScheme::light;
    }
    return unwrapped.toUInt() == preferDark ? ColorScheme::dark : ColorScheme::light;
}

void ColorSchemeWatcher::set(ColorScheme scheme) {
    if (scheme != scheme_) {
        scheme_ = scheme;
        emit schemeChanged(scheme);
    }
}

} // namespace norvalle
