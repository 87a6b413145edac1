// The floating lane's title row.
#include "app/agenda/FloatingLaneTitle.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace norvalle {

// Holds the lane's fold state and paints it as a chevron and a title. A change comes in through
// setState, which stores the count and fold and then either sets turn_ or sends the spring towards
// its new value; the spring's callback writes turn_ and asks for a repaint, and paintEvent reads
// it. titleText and font serve both sizeHint and paintEvent, so the width asked for matches the
// words drawn.
FloatingLaneTitle::FloatingLaneTitle(const ViewEnvironment& environment, QWidget* parent)
    : QAbstractButton(parent), environment_(environment) {
    setFocusPolicy(Qt::StrongFocus);
    connect(&turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        turn_ = value.toDouble();
        update();
    });
    // A widget is not visible while it is being constructed, so this takes the direct branch:
    // turn_ is 90 without a spring, and the tooltip and accessible texts stand before the first
    // show.
    setState(0, false);
}

void FloatingLaneTitle::setState(std::int64_t count, bool folded) {
    count_ = count;
    folded_ = folded;
    const double turn = folded ? 0 : 90;
    if (environment_.look->reducesMotion() || !isVisible()) {
        // Stopped before turn_ is set, or a turn still under way would write its next value over
        // it.
        turning_.stop();
        turn_ = turn;
    } else {
        // A refresh that keeps the fold leaves a turn under way alone.
        if (!turning_.isHeadingFor(turn) && turn != turn_) {
            turning_.run(turn_, turn);
        }
    }
    const QString hint =
        environment_.text(folded ? "agenda.floatingLaneUnfold" : "agenda.floatingLaneFold");
    setToolTip(hint);
    setAccessibleName(titleText());
    setAccessibleDescription(hint);
    // The title's width changes with the count and the fold, so the layout has to ask sizeHint
    // again.
    updateGeometry();
    update();
}

QString FloatingLaneTitle::titleText() const {
    const QString title = environment_.text("agenda.floatingLane").toUpper();
    return folded_ ? title + QStringLiteral(" · ") + QString::number(count_) : title;
}

QFont FloatingLaneTitle::font() const {
    return environment_.type().font(TextStyle::caption2, QFont::DemiBold);
}

QSize FloatingLaneTitle::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up because QSize holds whole numbers: 32 + 11 + 3 come before the text, so a title
    // 70.3 wide gives 118.3 and asks for 119.
    return {static_cast<int>(std::ceil(leadingInset + chevronWidth + spacing +
                                       metrics.horizontalAdvance(titleText()) + 2)),
            static_cast<int>(std::ceil(metrics.height() + 2))};
}

void FloatingLaneTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = secondaryInk(environment_);
    const double side = environment_.type().pointSize(TextStyle::caption2) * 0.8;
    const QPointF centre(leadingInset + chevronWidth / 2, height() / 2.0);
    if (environment_.symbols) {
        const QImage chevron =
            environment_.symbols->image("chevron.right", ink, side, devicePixelRatioF());
        painter.save();
        // With the origin at the chevron's centre the rotation turns it in place, and the image is
        // drawn half its size up and left of that origin.
        painter.translate(centre);
        // A quarter turn clockwise points it down while the lane is open.
        painter.rotate(turn_);
        const QSizeF size = chevron.deviceIndependentSize();
        painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), chevron);
        painter.restore();
    }
    painter.setFont(font());
    painter.setPen(ink);
    const double textLeft = leadingInset + chevronWidth + spacing;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, titleText());
    // As in Qt's styles, the ring shows when the keyboard moved the focus.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 1.5));
        painter.drawRoundedRect(
            QRectF(leadingInset - 3, 0.75, width() - leadingInset + 2, height() - 1.5), 4, 4);
    }
}

} // namespace norvalle
