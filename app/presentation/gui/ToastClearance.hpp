#pragma once

// The parts of a window that a toast leaves free: panels whose buttons someone needs
// while a toast shows (marking a thing done on the side panel shows a toast and the
// panel's strip of other views at once), and the banners that say what went wrong and
// what to do. The toast overlay places its toast beside them, or above them when there
// is no room beside (ToastPlacement.hpp).

class QWidget;

namespace norvalle {

enum class ToastClearance {
    // A toast may cover it.
    none,
    // A toast stays clear of it while the window leaves room for that, else covers it
    // (a panel whose list scrolls).
    whenThereIsRoom,
    // A toast stays clear of it wherever the window leaves the toast room at all.
    always,
    // A toast never covers it: where the window leaves no room clear of it, the toast
    // waits out of sight until it does (a banner that explains a fault, the one place
    // that says what to do).
    never,
};

void keepClearOfToasts(QWidget& widget, ToastClearance clearance);
ToastClearance toastClearance(const QWidget& widget);

} // namespace norvalle
