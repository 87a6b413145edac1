// The month grid's weekday names in the day columns.
#include "app/screens/WeekdayHeader.hpp"

#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/MonthLayout.hpp"

#include <QLabel>
#include <algorithm>

namespace norvalle {
namespace {

constexpr int headerPadding = 8;
// The least room kept on either side of a name within its column.
constexpr double nameGap = 2;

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
    font_ = font;
    for (QLabel* label : labels_) {
        label->setFont(font);
        setTextColor(*label, color);
    }
    // The header keeps the height of the look's font, however narrow the names become.
    lineHeight_ = labels_.front()->sizeHint().height();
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
    return {0, lineHeight_.value_or(labels_.front()->sizeHint().height()) + 2 * headerPadding};
}

QSize WeekdayHeader::minimumSizeHint() const {
    return sizeHint();
}

void WeekdayHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNames();
}

QFont WeekdayHeader::fittedFont(const QFont& font, int column) const {
    // Narrow columns at the large text sizes: the names narrow rather than be cut at their
    // column's edges, with a little room left between two of them.
    const double room = column - 2 * nameGap;
    if (room <= 0)
        return font;
    QStringList names;
    for (std::size_t i = 0; i < shown_; ++i)
        names << labels_[i]->text();
    return fontFitting(font, names, room);
}

void WeekdayHeader::placeNames() {
    const int width = columnsWidth_ < 0 ? this->width() : std::min(columnsWidth_, this->width());
    const auto count = static_cast<std::int64_t>(shown_);
    const int lineHeight = height() - 2 * headerPadding;
    const int column = count > 0 ? width / static_cast<int>(count) : 0;
    const std::optional<QFont> font =
        font_ ? std::optional(fittedFont(*font_, column)) : std::nullopt;
    for (std::size_t i = 0; i < shown_; ++i) {
        if (font)
            labels_[i]->setFont(*font);
        const auto index = static_cast<std::int64_t>(i);
        const int left = MonthLayout::columnEdge(index, count, width);
        labels_[i]->setGeometry(left, headerPadding,
                                MonthLayout::columnEdge(index + 1, count, width) - left,
                                lineHeight);
    }
}

} // namespace norvalle
