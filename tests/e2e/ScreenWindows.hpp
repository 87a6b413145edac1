#pragma once

// What the X screen of an end-to-end test shows, read with the X tools a person would
// use: the windows that are shown (xwininfo), what a window tells the window manager
// (xprop), and a picture of the screen (ImageMagick's import).

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace norvalle::e2e {

struct ShownWindow {
    QString id;
    QString title;
    // In root coordinates.
    QRect frame;
};

// The named windows that are mapped and viewable, in the order of the window tree.
std::vector<ShownWindow> shownWindows();

// The first shown window titled `title`, polled until `patience` has passed.
std::optional<ShownWindow> waitForWindow(const QString& title, std::chrono::milliseconds patience);

// The window that `window` is transient for (its WM_TRANSIENT_FOR), as an X window id;
// none when it has none.
std::optional<unsigned> transientFor(const ShownWindow& window);

// The window's id as a number.
unsigned windowNumber(const ShownWindow& window);

// A picture of the whole screen, also saved as the PNG `path` (its folder is made).
QImage screenShot(const QString& path);

// How many different colours the picture has inside `area`.
int distinctColours(const QImage& picture, const QRect& area);

} // namespace norvalle::e2e
