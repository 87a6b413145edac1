/*
 * Feeds the look a type scale built from the application's font and the last text scaling the
 * portal told. Either source changing leads to apply(), which rebuilds the scale from both.
 */
#include "app/presentation/gui/DesktopTextSize.hpp"

#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Look.hpp"

#include <QEvent>
#include <QGuiApplication>

namespace norvalle {

DesktopTextSize::DesktopTextSize(Look& look, QDBusConnection bus, QObject* parent)
    : QObject(parent), look_(look),
      setting_(std::move(bus), QStringLiteral("org.gnome.desktop.interface"),
               QStringLiteral("text-scaling-factor")) {
    connect(&setting_, &PortalSetting::changed, this, [this](const QVariant& value) {
        // A value of another kind clears the scaling, so the font alone decides again.
        textScaling_ = textScalingOf(value);
        apply();
    });
    // A desktop without the portal's scaling tells a new font size through the font.
    qGuiApp->installEventFilter(this);
    apply();
}

std::optional<double> DesktopTextSize::textScalingOf(const QVariant& value) {
    const QVariant unwrapped = PortalSetting::unwrapped(value);
    // The type must match exactly: an integer or a text is refused, not converted.
    if (unwrapped.metaType() != QMetaType::fromType<double>()) {
        return std::nullopt;
    }
    return unwrapped.toDouble();
}

bool DesktopTextSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange) {
        apply();
    }
    // The filter only listens; the event goes on to the application.
    return false;
}

void DesktopTextSize::apply() {
    look_.setType(desktopTypeScale(QGuiApplication::font(), textScaling_));
}

} // namespace norvalle
