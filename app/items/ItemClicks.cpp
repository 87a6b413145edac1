/*
 * Tells a click from a drag by keeping the press position and whether the pointer has gone far
 * enough since. press() starts a round, move() may turn it into a pull, and release() or
 * doubleClick() ends it; without a press, move() and release() do nothing. ItemClicksFilter feeds
 * a widget's mouse events into this and consumes none of them.
 */
#include "app/items/ItemClicks.hpp"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <utility>

namespace norvalle {

void ItemClicks::press(QPoint at) {
    pressedAt_ = at;
    // A pull whose drag took the release is still marked here; left in place, it would make the
    // next release end that old pull instead of choosing.
    pulled_ = false;
    pullEnded_ = {};
}

void ItemClicks::move(QPoint at, const Actions& actions) {
    if (!pressedAt_ || pulled_) {
        return;
    }
    const QPoint moved = at - *pressedAt_;
    // Straight-line distance: 4 by 4 pixels gives about 5.7 and is still a click, 5 by 4 gives
    // about 6.4 and starts the pull.
    if (std::hypot(moved.x(), moved.y()) < pullDistance) {
        return;
    }
    pulled_ = true;
    pullEnded_ = actions.pullEnded;
    if (actions.pull) {
        // A drag runs a nested loop, and its release never reaches the item.
        actions.pull();
    }
}

void ItemClicks::release(const Actions& actions) {
    if (!pressedAt_) {
        return;
    }
    // The state is cleared before a callback runs, so the callback finds the item no longer
    // pressed.
    const bool pulled = pulled_;
    const std::function<void()> pullEnded = std::exchange(pullEnded_, {});
    pressedAt_.reset();
    pulled_ = false;
    if (pulled) {
        if (pullEnded) {
            pullEnded();
        }
    } else if (actions.choose) {
        actions.choose();
    }
}

void ItemClicks::doubleClick(const Actions& actions) {
    // The double click's own release then ends the press without choosing again.
    pressedAt_.reset();
    pulled_ = false;
    if (actions.open) {
        actions.open();
    }
}

ItemClicksFilter::ItemClicksFilter(QWidget& item, ItemClicks::Actions actions)
    : QObject(&item), actions_(std::move(actions)) {
    item.installEventFilter(this);
}

bool ItemClicksFilter::eventFilter(QObject*, QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) {
        return false;
    }
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            clicks_.press(at);
        }
        break;
    case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) {
            clicks_.move(at, actions_);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            clicks_.release(actions_);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton) {
            clicks_.doubleClick(actions_);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace norvalle
