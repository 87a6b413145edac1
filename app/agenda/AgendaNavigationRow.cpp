// The agenda's navigation row.
#include "app/agenda/AgendaNavigationRow.hpp"

#include <QEvent>
#include <QStyle>
#include <algorithm>

namespace norvalle {
namespace {

// Between the picker and the steps on one line, and between the two lines.
constexpr int navigationGap = 8;

} // namespace

AgendaNavigationRow::AgendaNavigationRow(QWidget* modes, QWidget* steps, QWidget* parent)
    : QWidget(parent), modes_(modes), steps_(steps) {
    modes_->setParent(this);
    steps_->setParent(this);
    // The fixed vertical policy makes a layout give the row just the height heightForWidth returns
    // for its width, one line or two.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The bound is inclusive: a picker 200 wide and steps 120 wide share a line at 328, and wrap at
// 327.
bool AgendaNavigationRow::fitsOneLine(int width) const {
    return modes_->sizeHint().width() + navigationGap + steps_->sizeHint().width() <= width;
}

int AgendaNavigationRow::heightForWidth(int width) const {
    const int modes = modes_->sizeHint().height();
    const int steps = steps_->sizeHint().height();
    return fitsOneLine(width) ? std::max(modes, steps) : modes + navigationGap + steps;
}

QSize AgendaNavigationRow::sizeHint() const {
    // This is the least width that passes fitsOneLine, so the preferred height is that of one
    // line.
    const int width = modes_->sizeHint().width() + navigationGap + steps_->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize AgendaNavigationRow::minimumSizeHint() const {
    // The wider group alone sets the least width. The gap and the other group no longer fit beside
    // it, so the height returned covers two lines.
    const int width = std::max(modes_->sizeHint().width(), steps_->sizeHint().width());
    return {width, heightForWidth(width)};
}

bool AgendaNavigationRow::event(QEvent* event) {
    // A button's new text or font asks again for the row's size and places the groups.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // New hints may leave the row's size as it was, and then no resize event would place the
        // groups.
        place();
    }
    return QWidget::event(event);
}

void AgendaNavigationRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AgendaNavigationRow::place() {
    const QSize modes = modes_->sizeHint();
    const QSize steps = steps_->sizeHint();
    const bool oneLine = fitsOneLine(width());
    const int line = std::max(modes.height(), steps.height());
    const QRect modesBox(0, oneLine ? (line - modes.height()) / 2 : 0, modes.width(),
                         modes.height());
    // With heights 30 and 24, the shorter steps start at 3 on a shared line, or at 38 under the
    // picker.
    const int stepsTop = oneLine ? (line - steps.height()) / 2 : modes.height() + navigationGap;
    const QRect stepsBox(width() - steps.width(), stepsTop, steps.width(), steps.height());
    // Both boxes are computed for left-to-right; visualRect mirrors them within the row when the
    // layout runs right-to-left.
    modes_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), modesBox));
    steps_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), stepsBox));
}

} // namespace norvalle
