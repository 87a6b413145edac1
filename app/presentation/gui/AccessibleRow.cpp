/*
 * Keeps one box layout for the widget's whole life and turns its direction. That direction is the
 * only record of whether the row is a column, so the alignments are set again after each change of
 * size.
 */
#include "app/presentation/gui/AccessibleRow.hpp"

namespace norvalle {

AccessibleRow::AccessibleRow(Qt::Alignment rowAlignment, int spacing, TextSize size,
                             QWidget* parent)
    : QWidget(parent), rowAlignment_(rowAlignment),
      box_(new QBoxLayout(
          isAccessibilitySize(size) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(spacing);
    // The leftover room stays after the children, as in a stack as wide as its content.
    box_->addStretch(1);
}

void AccessibleRow::addWidget(QWidget* widget) {
    // The stretch must stay last: the first widget goes in at 0, and with two widgets and the
    // stretch the next goes in at 2.
    box_->insertWidget(box_->count() - 1, widget);
    applyAlignment();
}

void AccessibleRow::setTextSize(TextSize size) {
    box_->setDirection(isAccessibilitySize(size) ? QBoxLayout::TopToBottom
                                                 : QBoxLayout::LeftToRight);
    applyAlignment();
}

void AccessibleRow::applyAlignment() {
    const Qt::Alignment alignment = isColumn() ? Qt::AlignLeading | Qt::AlignTop : rowAlignment_;
    for (int index = 0; index < box_->count(); ++index) {
        // The stretch is an item without a widget, so it is passed over.
        if (QWidget* widget = box_->itemAt(index)->widget()) {
            box_->setAlignment(widget, alignment);
        }
    }
}

} // namespace norvalle
