/*
 * Turns key presses on a content widget into calls that choose or open an item. KeyboardWalk
 * filters the widget's events and, at each key press, asks its Reach for the current layout and
 * chosen id and hands both to walkKey. walkKey finds the id's index, lets moveKeyArrow work out
 * the next one and calls choose, or calls open for Return. Its result decides whether the event
 * stops here or goes on to the widget.
 */
#include "app/items/KeyboardWalk.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/QtKeyArrow.hpp"
#include "core/agenda/KeyArrow.hpp"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace norvalle {
bool walkKey(const QKeyEvent& key, const WalkLayout& layout,
             const std::optional<std::string>& chosen,
             const std::function<void(const std::string&)>& choose,
             const std::function<void(const std::string&)>& open) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (!chosen) {
            return false;
        }
        open(*chosen);
        return true;
    }
    const auto arrow = keyArrowOf(key.key());
    if (!arrow) {
        return false;
    }
    // Stays empty when nothing is chosen or the chosen id is not in the order; with order a, b, c
    // and b chosen it is 1.
    std::optional<std::int64_t> from;
    if (chosen) {
        const auto found = std::find(layout.order.begin(), layout.order.end(), *chosen);
        if (found != layout.order.end()) {
            from = found - layout.order.begin();
        }
    }
    const auto to = moveKeyArrow(*arrow, from, static_cast<std::int64_t>(layout.order.size()),
                                 layout.leading, layout.columns);
    if (!to) {
        return false;
    }
    choose(layout.order[static_cast<std::size_t>(*to)]);
    return true;
}

KeyboardWalk::KeyboardWalk(QWidget& content, AppModel& model, Reach reach)
    : QObject(&content), content_(content), model_(model), reach_(std::move(reach)) {
    content_.setFocusPolicy(Qt::StrongFocus);
    content_.installEventFilter(this);
    connect(&model_, &AppModel::hasOpenSheetChanged, this, [this] {
        if (!model_.hasOpenSheet() && reach_.chosen()) {
            content_.setFocus(Qt::OtherFocusReason);
        }
    });
}

bool KeyboardWalk::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        content_.setFocus(Qt::MouseFocusReason);
        // The press is only observed: returning false still delivers it to the widget.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (!walkKey(*key, reach_.layout(), reach_.chosen(), reach_.choose, reach_.open)) {
        return false;
    }
    key->accept();
    return true;
}

} // namespace norvalle
