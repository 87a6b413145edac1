/*
 * Sets a check box without text beside a wrapping label, and filters the label's mouse events so
 * that the two act as one control.
 */
#include "app/shell/LabelledSwitch.hpp"

#include "app/presentation/gui/PlainLabel.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace norvalle {

LabelledSwitch::LabelledSwitch(const QString& title, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(this)), title_(new PlainLabel(title, this)) {
    title_->setWordWrap(true);
    title_->installEventFilter(this);
    // The box has no text of its own, so assistive tools get the title from here.
    box_->setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Top alignment keeps the box level with the first line when the title wraps.
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addWidget(title_, 1);
}

bool LabelledSwitch::eventFilter(QObject* watched, QEvent* event) {
    // The release is checked against the box's own state, since a disabled box must not toggle
    // through its title.
    if (watched == title_ && event->type() == QEvent::MouseButtonRelease && box_->isEnabled() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        box_->toggle();
    return QWidget::eventFilter(watched, event);
}

void LabelledSwitch::changeEvent(QEvent* event) {
    // The title greys with the box.
    if (event->type() == QEvent::EnabledChange)
        title_->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}

} // namespace norvalle
