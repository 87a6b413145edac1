// The week grid's header row of days.
#include "app/agenda/WeekHeader.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/QtLocale.hpp"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

constexpr double padTop = 10;
constexpr double padBottom = 6;
constexpr double spacing = 2;
constexpr double dateSide = 34;
constexpr double dateSize = 20;
constexpr double litRadius = 8;

// The day number's circle: its usual side, larger when the scaled number needs it, so
// that today's number never spills over its disc.
double circleSide(const QFont& dateFont) {
    const QFontMetricsF metrics(dateFont);
    const double number =
        std::max(metrics.height(), metrics.horizontalAdvance(QStringLiteral("00")));
    return std::max(dateSide, std::ceil(number + 6));
}

} // namespace

QFont WeekHeader::dateFont() const {
    QFont font = environment_.type().font(TextStyle::body);
    font.setPointSizeF(environment_.type().scaled(dateSize));
    font.setWeight(QFont::Bold);
    return font;
}

WeekHeader::WeekHeader(const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), environment_(environment) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followLook(*this, environment_, [this] {
        updateGeometry();
        update();
    });
}

void WeekHeader::setDays(std::vector<CalendarDate> days, CalendarDate today) {
    days_ = std::move(days);
    today_ = today;
    update();
}

void WeekHeader::setTrailingReserve(int width) {
    trailingReserve_ = width;
    update();
}

QString WeekHeader::weekdayText(CalendarDate day) const {
    const QLocale qtLocale = toQLocale(environment_.texts->dates().locale());
    return qtLocale.dayName(static_cast<int>(day.weekday()), QLocale::ShortFormat).toUpper();
}

void WeekHeader::setTargetDay(std::optional<CalendarDate> day) {
    if (day == targetDay_)
        return;
    targetDay_ = day;
    update();
}

void WeekHeader::setPendingDay(std::optional<CalendarDate> day) {
    if (day == pendingDay_)
        return;
    pendingDay_ = day;
    update();
}

bool WeekHeader::isLit(CalendarDate day) const {
    return targetDay_ == day || pendingDay_ == day;
}

std::optional<CalendarDate> WeekHeader::dayAt(double x) const {
    const double column = WeekGeometry::columnWidth(width() - trailingReserve_, days_.size());
    const std::optional<std::size_t> index = WeekGeometry::columnAt(x, column, days_.size());
    return index ? std::optional(days_[*index]) : std::nullopt;
}

QSize WeekHeader::sizeHint() const {
    const QFontMetricsF caption(environment_.type().font(TextStyle::caption2, QFont::DemiBold));
    return {0, static_cast<int>(std::ceil(padTop + caption.height() + spacing +
                                          circleSide(dateFont()) + padBottom))};
}

void WeekHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double column = WeekGeometry::columnWidth(width() - trailingReserve_, days_.size());
    const QFont weekdayFont = environment_.type().font(TextStyle::caption2, QFont::DemiBold);
    const double weekdayHeight = QFontMetricsF(weekdayFont).height();
    QFont numberFont = dateFont();
    const double side = circleSide(numberFont);
    for (std::size_t index = 0; index < days_.size(); ++index) {
        const CalendarDate day = days_[index];
        const bool isToday = day == today_;
        const double left = WeekGeometry::columnLeft(index, column);
        if (isLit(day)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(environment_.color(ColorTokens::petrol, 0.12));
            painter.drawRoundedRect(QRectF(left, 0, column, height()), litRadius, litRadius);
        }
        painter.setFont(weekdayFont);
        painter.setPen(isToday ? environment_.color(ColorTokens::petrol)
                               : secondaryInk(environment_));
        painter.drawText(QRectF(left, padTop, column, weekdayHeight), Qt::AlignCenter,
                         weekdayText(day));
        const QRectF circle(left + (column - side) / 2, padTop + weekdayHeight + spacing, side,
                            side);
        if (isToday) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(environment_.color(ColorTokens::petrol));
            painter.drawEllipse(circle);
        }
        numberFont.setWeight(isToday ? QFont::Bold : QFont::Medium);
        painter.setFont(numberFont);
        painter.setPen(isToday ? environment_.color(ColorTokens::onColor)
                               : primaryInk(environment_));
        painter.drawText(QRectF(left, circle.top(), column, circle.height()), Qt::AlignCenter,
                         QString::number(day.day()));
    }
}

} // namespace norvalle
