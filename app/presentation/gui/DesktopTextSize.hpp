#pragma once

#include "app/presentation/PortalSetting.hpp"

#include <QDBusConnection>
#include <QObject>
#include <optional>

// Keeps the look's type scale at the desktop's text size: from the application's font,
// and from the desktop portal's "text-scaling-factor" (org.gnome.desktop.interface) where
// the portal offers it, read without blocking. Both are followed as they change, so the
// look tells its views, which apply the new sizes in place.
namespace norvalle {

class Look;

class DesktopTextSize : public QObject {
    Q_OBJECT

public:
    // Sets the look's type scale from the application's font at once; the portal's
    // scaling, when it answers, refines it. The look must outlive this object.
    explicit DesktopTextSize(Look& look, QDBusConnection bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);

    // The portal's text scaling, when it told one.
    std::optional<double> textScaling() const { return textScaling_; }

    // The portal's value of "text-scaling-factor": a double, however deeply wrapped in
    // variants; none for a value of another kind.
    static std::optional<double> textScalingOf(const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    Look& look_;
    std::optional<double> textScaling_;
    PortalSetting setting_;
};

} // namespace norvalle
