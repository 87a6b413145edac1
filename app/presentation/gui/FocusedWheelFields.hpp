#pragma once

#include <QObject>

// Fields that the mouse wheel would change (days, times, numbers and choice boxes) take
// the wheel only while they have the keyboard focus. Unfocused, the wheel goes on to what
// holds them, so a sheet or a tab scrolled past a field scrolls on and never changes the
// field's value; the wheel no longer gives them the focus either. Installed on the
// application, it covers every such field of every window while it lives.
namespace norvalle {

class FocusedWheelFields final : public QObject {
public:
    // Installs itself on the running application, and follows the fields already made.
    explicit FocusedWheelFields(QObject* parent = nullptr);

    // Whether the widget is a field whose value the wheel changes.
    static bool isWheelField(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace norvalle
