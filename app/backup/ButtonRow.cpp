/*
 * Turns one box layout between horizontal and vertical when the look changes, instead of building
 * a new one, so the buttons and stretches the caller added keep their order.
 */
#include "app/backup/ButtonRow.hpp"

#include "app/presentation/gui/LookFollowing.hpp"

namespace norvalle {

QBoxLayout* buttonRow(QObject& owner, const ViewEnvironment& environment) {
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setContentsMargins(0, 0, 0, 0);
    followLook(owner, environment, [row, environment] {
        row->setDirection(environment.type().isAccessibility() ? QBoxLayout::TopToBottom
                                                               : QBoxLayout::LeftToRight);
    });
    return row;
}

} // namespace norvalle
