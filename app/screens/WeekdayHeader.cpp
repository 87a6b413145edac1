// The month grid's weekday names in the day columns.
#include "app/screens/WeekdayHeader.hpp"

#include "app/screens/MonthLayout.hpp"

#include <QLabel>

namespace norvalle {
namespace {

constexpr int headerPadding = 8;

} // namespace

WeekdayHeader::WeekdayHeader(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        labels_.push_back(label);
    }
}

void WeekdayHeader::setNames(const std::vector<QString>& names) {
    shown_ = std::min(names.size(), labels_.size());
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setVisible(i < shown_);
        labels_[i]->setText(i < shown_ ? names[i] : QString());
    }
    placeNames();
}

std::vector<QString> WeekdayHeader::names() const {
    std::vector<QString> names;
    for (std::size_t i = 0; i < shown_; ++i)
        names.push_back(labels_[i]->text());
    return names;
}

void WeekdayHeader::setLook(const QFont& font, const QColor& color) {
    for (QLabel* label : labels_) {
        label->setFont(font);
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, color);
        label->setPalette(colors);
    }
    updateGeometry();
    placeNames();
}

void WeekdayHeader::setColumnsWidth(int width) {
    if (width == columnsWidth_)
        return;
    columnsWidth_ = width;
    placeNames();
}

QSize WeekdayHeader::sizeHint() const {
    return {0, labels_.front()->sizeHint().height() + 2 * headerPadding};
}

QSize WeekdayHeader::minimumSizeHint() const {
    return sizeHint();
}

void WeekdayHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNames();
}

void WeekdayHeader::placeNames() {
    const int width = columnsWidth_ < 0 ? this->width() : std::min(columnsWidth_, this->width());
    const auto count = static_cast<std::int64_t>(shown_);
    const int lineHeight = height() - 2 * headerPadding;
    for (std::size_t i = 0; i < shown_; ++i) {
        const auto index = static_cast<std::int64_t>(i);
        const int left = MonthLayout::columnEdge(index, count, width);
        labels_[i]->setGeometry(left, headerPadding,
                                MonthLayout::columnEdge(index + 1, count, width) - left,
                                lineHeight);
    }
}

} // namespace norvalle
