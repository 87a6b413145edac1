// A day cell of the week strip, drawn from its face.
#include "app/pile/WeekStripDay.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace norvalle {

namespace {

constexpr double daySpacing = 4;
constexpr double markSide = 5;
constexpr double closedOpacity = 0.4;

} // namespace

WeekStripDay::WeekStripDay(const ViewEnvironment& environment, QWidget* parent)
    : QAbstractButton(parent), environment_(environment) {
    // A checkable button flips its check before it emits clicked, so the handler below sets it
    // back to face_.isBound. After a click the cell therefore looks as it did, until setFace
    // brings a face that says otherwise.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click writes the day; the check shows the bound day only, as the owner says.
    connect(this, &QAbstractButton::clicked, this, [this] { setChecked(face_.isBound); });
    // The size hints come from the environment's fonts and scale, so a new look needs a fresh
    // layout as well as a repaint.
    whenLookChanges(*this, environment_, [this] {
        updateGeometry();
        update();
    });
}

void WeekStripDay::setFace(Face face) {
    // The same face again costs nothing: no state is set and no repaint is asked for, so an owner
    // may set faces freely.
    if (face == face_)
        return;
    face_ = std::move(face);
    // A disabled button emits no clicked, so a day that is not open cannot be chosen by mouse or
    // keyboard.
    setEnabled(face_.isOpen);
    setChecked(face_.isBound);
    setAccessibleName(QString::fromStdString(environment_.texts->dates().shortText(face_.day)));
    update();
}

double WeekStripDay::circleSide() const {
    return environment_.type().scaled(34);
}

QSize WeekStripDay::sizeHint() const {
    const QFontMetricsF weekday(environment_.type().font(TextStyle::caption2, QFont::DemiBold));
    // The parts stack from the top: weekday line, gap, circle, gap, mark. With a circle of 34 that
    // is the weekday's height plus 4 + 34 + 4 + 5 = 47. The mark is counted even when hasMark is
    // false, so cells keep one height. paintEvent places its parts by the same sums, so change
    // both together.
    const double height = weekday.height() + daySpacing + circleSide() + daySpacing + markSide;
    return {int(std::ceil(circleSide())), int(std::ceil(height))};
}

QSize WeekStripDay::minimumSizeHint() const {
    // Narrower than the circle when seven of them do not fit: the circle then shrinks.
    const QFontMetricsF number(environment_.type().font(TextStyle::body, QFont::Bold));
    // Room for a two-digit day in the bold face, the widest weight drawn, with 4 on either side.
    // The height stays that of sizeHint, so a narrow cell does not become lower.
    return {int(std::ceil(number.horizontalAdvance(QStringLiteral("88")) + 2 * daySpacing)),
            sizeHint().height()};
}

void WeekStripDay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity holds for all that is painted after it, so weekday, number and mark fade
    // together.
    if (!face_.isOpen)
        painter.setOpacity(closedOpacity);
    const TypeScale type = environment_.type();
    const double centre = width() / 2.0;

    const QFont weekdayFont = type.font(TextStyle::caption2, QFont::DemiBold);
    const double weekdayHeight = QFontMetricsF(weekdayFont).height();
    painter.setFont(weekdayFont);
    painter.setPen(secondaryTextColor(environment_));
    painter.drawText(QRectF(0, 0, width(), weekdayHeight), Qt::AlignCenter, face_.weekday);

    // Never wider than the cell, at the largest text sizes too.
    const double side = std::min(circleSide(), double(width()));
    // The top edge is fixed under the weekday, so a narrower circle shrinks upwards and the mark
    // follows its bottom. In a cell 30 wide with circleSide() 34, side is 30 and the circle spans
    // the whole width.
    const QRectF circle(centre - side / 2, weekdayHeight + daySpacing, side, side);
    if (face_.isBound) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::petrol));
        painter.drawEllipse(circle);
    }
    const bool strong = face_.isBound || face_.isToday;
    painter.setFont(type.font(TextStyle::body, strong ? QFont::Bold : QFont::Medium));
    // Bound is asked before today: when the bound day is today, its number takes onColor, to be
    // read on the petrol circle, and not coral.
    painter.setPen(face_.isBound   ? environment_.color(ColorTokens::onColor)
                   : face_.isToday ? environment_.color(ColorTokens::coralText)
                                   : primaryTextColor(environment_));
    painter.drawText(circle, Qt::AlignCenter, QString::number(face_.day.day()));
    if (hasFocus()) {
        // The ring's line runs 2 outside the circle and is 2 thick, so it covers from 1 to 3
        // outside. That leaves 1 free before the weekday above and the mark below, which both
        // stand 4 away.
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }

    if (face_.hasMark) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::coral));
        painter.drawEllipse(
            QRectF(centre - markSide / 2, circle.bottom() + daySpacing, markSide, markSide));
    }
}

} // namespace norvalle
