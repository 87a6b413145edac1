#pragma once

#include "app/presentation/PortalSetting.hpp"

#include <QDBusConnection>
#include <QObject>

// Whether the desktop asks for less motion, read from the desktop portal's
// "enable-animations" setting (org.gnome.desktop.interface) and followed as it changes:
// animations off means reduce motion. Without a portal, or with a value of another kind,
// motion is not reduced.
namespace norvalle {

class ReduceMotionWatcher : public QObject {
    Q_OBJECT

public:
    explicit ReduceMotionWatcher(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);

    bool reducesMotion() const { return reduces_; }

    // The portal's value of "enable-animations": reduce motion when it is false.
    static bool reducesMotionFor(const QVariant& value);

signals:
    void reducesMotionChanged(bool reduces);

private:
    void set(bool reduces);

    bool reduces_ = false;
    PortalSetting setting_;
};

} // namespace norvalle
