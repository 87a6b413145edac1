#pragma once

// Keys and clicks sent to the virtual X screen as a person's keyboard and mouse send
// them: through the XTEST extension (xdotool), to the window that has the keyboard
// focus or lies under the pointer, never as events addressed to one window.

#include <QPoint>
#include <QString>

namespace norvalle::e2e {

// Presses and releases `keys`: chords in xdotool's names, one after the other, apart by
// spaces ("ctrl+Right", "ctrl+Left ctrl+Left").
void pressKeys(const QString& keys);

// Gives the keyboard focus to the window with X id `windowId`. The virtual screen has no
// window manager, which would give it on a click: this stands in for it.
void focusWindow(const QString& windowId);

// Moves the pointer to `point` of the root window and clicks the left button there.
void clickAt(QPoint point);

} // namespace norvalle::e2e
