// How the new-thing picker uses the sheet's height: with room for it, the suggestions
// scroll in an area of their own below the rest; in a short sheet the whole column
// scrolls, from one edge of the sheet to the other, with the suggestions inline. The
// cancel row stays below either.

#include "app/editor/AddSheet.hpp"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace norvalle {

namespace {

// The least height of the scrolling column in a short sheet.
constexpr int leastColumnHeight = 120;

} // namespace

int AddSheet::roomyHeight() const {
    const QLayout* column = pickerColumn_->layout();
    const int width = sheetWidth - 2 * margin;
    int height = 0;
    int parts = 0;
    for (int index = 0; index < column->count(); ++index) {
        QLayoutItem* item = column->itemAt(index);
        const QWidget* part = item->widget();
        if (part == scroll_ || part == suggestions_ || part == noMatch_ || item->isEmpty())
            continue;
        height +=
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        ++parts;
    }
    // Room is kept for the no-match line, so that typing does not change the arrangement.
    const int noMatchHeight = std::max(noMatch_->isHidden() ? 0 : noMatch_->heightForWidth(width),
                                       noMatch_->fontMetrics().lineSpacing());
    height += suggestionsHeight + noMatchHeight + (parts + 1) * column->spacing();
    return 2 * margin + height + picker_->layout()->spacing() + cancel_->sizeHint().height();
}

int AddSheet::room() const {
    const QWidget* sheetWindow = window();
    if (const QWidget* over = sheetWindow->parentWidget())
        return over->window()->height();
    if (const QScreen* screen = sheetWindow->screen())
        return screen->availableGeometry().height();
    return std::numeric_limits<int>::max();
}

QSize AddSheet::sizeHint() const {
    if (!state_.showsForm())
        return {sheetWidth, std::min(roomyHeight(), room())};
    return {sheetWidth, QWidget::sizeHint().height()};
}

QSize AddSheet::minimumSizeHint() const {
    if (!state_.showsForm())
        return {sheetWidth, 2 * margin + leastColumnHeight + picker_->layout()->spacing() +
                                cancel_->sizeHint().height()};
    return {sheetWidth, QWidget::minimumSizeHint().height()};
}

void AddSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AddSheet::arrange() {
    const bool whole = height() < roomyHeight();
    if (whole == scrollsWhole_)
        return;
    scrollsWhole_ = whole;
    // Moving the search field between parents takes its focus away: it is given back.
    const bool searching = search_->hasFocus();
    auto* column = static_cast<QVBoxLayout*>(pickerColumn_->layout());
    auto* face = static_cast<QVBoxLayout*>(picker_->layout());
    if (whole) {
        scroll_->takeWidget();
        column->insertWidget(column->indexOf(scroll_), suggestions_);
        scroll_->hide();
        face->removeWidget(pickerColumn_);
        wholeScroll_->setWidget(pickerColumn_);
        wholeScroll_->show();
    } else {
        wholeScroll_->takeWidget();
        wholeScroll_->hide();
        face->insertWidget(0, pickerColumn_, 1);
        column->removeWidget(suggestions_);
        scroll_->setWidget(suggestions_);
        scroll_->show();
    }
    pickerColumn_->show();
    suggestions_->show();
    if (searching)
        search_->setFocus(Qt::OtherFocusReason);
}

} // namespace norvalle
