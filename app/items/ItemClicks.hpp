#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

// Clicks on an item, shared by the agenda, the side panel and the lists: a release that
// began no drag chooses the item, a double click opens it, and a pull of the drag
// distance or more hands over to the item's drag instead of choosing.
namespace norvalle {

class ItemClicks {
public:
    // How far, in pixels, the pointer must move with the button held for a drag.
    static constexpr double pullDistance = 6;

    // Any of them may be empty.
    struct Actions {
        std::function<void()> choose;
        std::function<void()> open;
        // The pull reached the drag distance (once per press): the drag starts here.
        std::function<void()> pull;
        // The button came up after a pull.
        std::function<void()> pullEnded;
    };

    // The left button went down on the item.
    void press(QPoint at);
    // The pointer moved with the button held.
    void move(QPoint at, const Actions& actions);
    // The button came up: chooses unless the press became a pull, which ends with the
    // `pullEnded` of the actions that began it (an item that makes its actions afresh for
    // each event still hears the end of its own pull).
    void release(const Actions& actions);
    // The second press of a double click: opens (the first click has chosen already).
    void doubleClick(const Actions& actions);

    bool isPressed() const { return pressedAt_.has_value(); }

private:
    std::optional<QPoint> pressedAt_;
    bool pulled_ = false;
    std::function<void()> pullEnded_;
};

// Feeds one widget's left-button mouse events to ItemClicks with fixed actions, and lets
// them through to the widget.
class ItemClicksFilter final : public QObject {
public:
    ItemClicksFilter(QWidget& item, ItemClicks::Actions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemClicks clicks_;
    ItemClicks::Actions actions_;
};

} // namespace norvalle
