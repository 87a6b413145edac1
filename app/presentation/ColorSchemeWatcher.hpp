#pragma once

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/PortalSetting.hpp"

#include <QDBusConnection>
#include <QObject>

namespace norvalle {

// Light or dark as the desktop asks for it: xdg-desktop-portal's "color-scheme"
// setting (1 prefers dark; 0, no preference, and 2 read as light), read once over
// D-Bus without blocking and followed through its change signal. Light until the
// portal answers, and for good when no portal answers or no bus is there.
class ColorSchemeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ColorSchemeWatcher(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);

    ColorScheme scheme() const { return scheme_; }

    // The portal's value of "color-scheme" as a scheme; a value of another kind
    // (however deeply wrapped in variants) reads as light.
    static ColorScheme schemeOf(const QVariant& value);

signals:
    void schemeChanged(norvalle::ColorScheme scheme);

private:
    void set(ColorScheme scheme);

    ColorScheme scheme_ = ColorScheme::light;
    PortalSetting setting_;
};

} // namespace norvalle
