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

// Lays out one row of day cells over the week canvas and tells which day lies under an x. The
// setters store state and ask for a repaint; paintEvent works out all positions afresh from the
// width less the trailing reserve. dayAt goes through the same WeekGeometry calls, so that the
// cell hit is the cell drawn. heightIn adds up the same margins and circle that paintEvent uses,
// so a change to one has to be made in the other.
constexpr double padTop = 10;
constexpr double padBottom = 6;
constexpr double spacing = 2;
constexpr double dateSide = 34;
constexpr double dateSize = 20;
// The compact form's margins, number and least circle.
constexpr double compactPad = 3;
constexpr double compactDateSide = 24;
constexpr double compactDateSize = 14;
// Between the weekday and the number, side by side.
constexpr double besideGap = 6;
constexpr double litRadius = 8;

// The day number's circle: its usual side, larger when the scaled number needs it, so
// that today's number never spills over its disc.
double circleSide(const QFont& dateFont, double least) {
    const QFontMetricsF metrics(dateFont);
    // "00" stands in for any day number; the larger of its height and width counts because the
    // circle is as high as it is wide.
    const double number =
        std::max(metrics.height(), metrics.horizontalAdvance(QStringLiteral("00")));
    // The 6 leaves 3 around the number: with a least side of 34, a number measuring 30.2 gives 37,
    // one measuring 20 keeps 34.
    return std::max(least, std::ceil(number + 6));
}

} // namespace

// Bold for measuring, the heavier of the two weights paintEvent uses; it sets the weight again for
// each day it draws.
QFont WeekHeader::dateFont() const {
    QFont font = environment_.type().font(TextStyle::body);
    font.setPointSizeF(environment_.type().scaled(compact_ ? compactDateSize : dateSize));
    font.setWeight(QFont::Bold);
    return font;
}

WeekHeader::WeekHeader(const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), environment_(environment) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A new look can change the text size and with it heightIn, so the layout has to ask for the
    // height again besides the repaint.
    followLook(*this, environment_, [this] {
        updateGeometry();
        update();
    });
}

// The height depends on neither the days nor their count, so a repaint is enough. When `today` is
// not among the days, no disc is drawn.
void WeekHeader::setDays(std::vector<CalendarDate> days, CalendarDate today) {
    days_ = std::move(days);
    today_ = today;
    update();
}

void WeekHeader::setCompact(bool compact) {
    if (compact == compact_)
        return;
    compact_ = compact;
    // sizeHint reads compact_, so the layout must be told before the row can take its other
    // height.
    updateGeometry();
    update();
}

// Measures the widest weekday, so that all days take the same arrangement. With a weekday of 22
// and a circle of 24 the column needs 22 + 6 + 24 + 2 * 3 = 58.
bool WeekHeader::isOneLine(double column) const {
    if (!compact_)
        return false;
    const QFontMetricsF caption(environment_.type().font(TextStyle::caption2, QFont::DemiBold));
    double widest = 0;
    for (const CalendarDate day : days_)
        widest = std::max(widest, caption.horizontalAdvance(weekdayText(day)));
    const double side = circleSide(dateFont(), compactDateSide);
    return widest + besideGap + side + 2 * compactPad <= column;
}

void WeekHeader::setTrailingReserve(int width) {
    trailingReserve_ = width;
    update();
}

QString WeekHeader::weekdayText(CalendarDate day) const {
    // QLocale counts the days from 1 for Monday to 7 for Sunday; the cast relies on the weekday's
    // values following that count.
    const QLocale qtLocale = toQLocale(environment_.texts->dates().locale());
    return qtLocale.dayName(static_cast<int>(day.weekday()), QLocale::ShortFormat).toUpper();
}

void WeekHeader::setTargetDay(std::optional<CalendarDate> day) {
    // Setting the same day again costs no repaint; an empty value puts the light out.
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
    // An empty optional equals no day, so neither needs a check of its own.
    return targetDay_ == day || pendingDay_ == day;
}

std::optional<CalendarDate> WeekHeader::dayAt(double x) const {
    // The reserve has to come off here as in paintEvent, or the hit cells would drift from the
    // drawn ones towards the trailing end.
    const double column = WeekGeometry::columnWidth(width() - trailingReserve_, days_.size());
    const std::optional<std::size_t> index = WeekGeometry::columnAt(x, column, days_.size());
    return index ? std::optional(days_[*index]) : std::nullopt;
}

// Takes the form as an argument, so that either height can be asked for without switching. With a
// caption 14 high and numbers within the least circles, the usual form gives 10 + 14 + 2 + 34 + 6
// = 66 and the compact one 3 + 14 + 24 + 3 = 44.
int WeekHeader::heightIn(bool compact) const {
    const QFontMetricsF caption(environment_.type().font(TextStyle::caption2, QFont::DemiBold));
    QFont number = environment_.type().font(TextStyle::body);
    number.setPointSizeF(environment_.type().scaled(compact ? compactDateSize : dateSize));
    if (!compact)
        return static_cast<int>(std::ceil(padTop + caption.height() + spacing +
                                          circleSide(number, dateSide) + padBottom));
    // The stacked compact form is the taller; the height does not change with the width.
    return static_cast<int>(std::ceil(compactPad + caption.height() +
                                      circleSide(number, compactDateSide) + compactPad));
}

QSize WeekHeader::sizeHint() const {
    // The width of 0 asks for nothing; the expanding policy takes what the layout gives.
    return {0, heightIn(compact_)};
}

void WeekHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double column = WeekGeometry::columnWidth(width() - trailingReserve_, days_.size());
    const QFont weekdayFont = environment_.type().font(TextStyle::caption2, QFont::DemiBold);
    const QFontMetricsF weekdayMetrics(weekdayFont);
    const double weekdayHeight = weekdayMetrics.height();
    QFont numberFont = dateFont();
    const double side = circleSide(numberFont, compact_ ? compactDateSide : dateSide);
    const bool oneLine = isOneLine(column);
    // Columns too narrow for the abbreviated weekdays take their one-letter forms.
    double widestWeekday = 0;
    for (const CalendarDate day : days_)
        widestWeekday = std::max(widestWeekday, weekdayMetrics.horizontalAdvance(weekdayText(day)));
    // One weekday without 2 to spare turns the whole row to the narrow forms: a widest of 29 still
    // fits a column of 31, but not one of 30.
    const bool narrow = widestWeekday + 2 > column;
    const QLocale qtLocale = toQLocale(environment_.texts->dates().locale());
    for (std::size_t index = 0; index < days_.size(); ++index) {
        const CalendarDate day = days_[index];
        const bool isToday = day == today_;
        const double left = WeekGeometry::columnLeft(index, column);
        // Painted first, so that the texts and today's disc lie over the light.
        if (isLit(day)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(environment_.color(ColorTokens::petrol, 0.12));
            painter.drawRoundedRect(QRectF(left, 0, column, height()), litRadius, litRadius);
        }
        const QString weekday =
            narrow
                ? qtLocale.dayName(static_cast<int>(day.weekday()), QLocale::NarrowFormat).toUpper()
                : weekdayText(day);
        QRectF weekdayBox;
        QRectF circle;
        if (oneLine) {
            // The weekday and the number centred together in the column, on one line.
            const double weekdayWidth = std::ceil(weekdayMetrics.horizontalAdvance(weekday));
            // In a column of 100 with a weekday of 22 and a circle of 24, the start is 24 from the
            // left; the circle then ends at 76, leaving 24 on the other side too.
            const double start = left + (column - weekdayWidth - besideGap - side) / 2;
            const double middle = height() / 2.0;
            weekdayBox = QRectF(start, middle - weekdayHeight / 2, weekdayWidth, weekdayHeight);
            circle = QRectF(start + weekdayWidth + besideGap, middle - side / 2, side, side);
        } else {
            const double top = compact_ ? compactPad : padTop;
            weekdayBox = QRectF(left, top, column, weekdayHeight);
            circle = QRectF(left + (column - side) / 2,
                            top + weekdayHeight + (compact_ ? 0 : spacing), side, side);
        }
        painter.setFont(weekdayFont);
        painter.setPen(isToday ? environment_.color(ColorTokens::petrol)
                               : secondaryInk(environment_));
        painter.drawText(weekdayBox, Qt::AlignCenter, weekday);
        if (isToday) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(environment_.color(ColorTokens::petrol));
            painter.drawEllipse(circle);
        }
        // The font is shared by all passes of the loop, so the weight is set for both cases, or
        // today's bold would carry over to later days.
        numberFont.setWeight(isToday ? QFont::Bold : QFont::Medium);
        painter.setFont(numberFont);
        // Also replaces the NoPen left by the disc, with which the number would not show.
        painter.setPen(isToday ? environment_.color(ColorTokens::onColor)
                               : primaryInk(environment_));
        painter.drawText(circle, Qt::AlignCenter, QString::number(day.day()));
    }
}

} // namespace norvalle
