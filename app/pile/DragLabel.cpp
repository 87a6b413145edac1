/*
 * Measures and paints a symbol followed by wrapped text inside a dashed rounded box. sizeHint asks
 * for the text on one line, heightForWidth wraps it to a given width, and paintEvent lays it out
 * with the same paddings, gap and font, so the three must change together. The pointer entering or
 * leaving only flips a flag that paintEvent turns into stronger or weaker tints.
 */
#include "app/pile/DragLabel.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QPainter>

namespace norvalle {
namespace {

constexpr double labelPadX = 10;
constexpr double labelPadY = 8;
constexpr double labelSymbolGap = 6;

} // namespace

DragLabel::DragLabel(const ViewEnvironment& environment, QString text, QWidget* parent)
    : QWidget(parent), environment_(environment), text_(std::move(text)) {
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    whenLookChanges(*this, environment_, [this] {
        // A new look can change the font, and with it both size answers, so the layout has to ask
        // again before the repaint is right.
        updateGeometry();
        update();
    });
}

// Hides QWidget::font, so measuring and painting in this class share the look's font, not the
// widget's own.
QFont DragLabel::font() const {
    return environment_.type().font(TextStyle::callout, QFont::Medium);
}

int DragLabel::heightForWidth(int width) const {
    const QFontMetricsF metrics(font());
    // The symbol is a square as high as a line of text. At width 200 and line height 16 the text
    // gets 200 - 20 - 16 - 6 = 158; the floor of 1 keeps the rectangle valid in very narrow
    // widths.
    const double room = std::max(1.0, width - 2 * labelPadX - metrics.height() - labelSymbolGap);
    const QRectF text = metrics.boundingRect(QRectF(0, 0, room, 10000), Qt::TextWordWrap, text_);
    return static_cast<int>(std::ceil(text.height() + 2 * labelPadY));
}

QSize DragLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    const int width = static_cast<int>(std::ceil(
        metrics.horizontalAdvance(text_) + metrics.height() + labelSymbolGap + 2 * labelPadX));
    return {width, heightForWidth(width)};
}

void DragLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor petrol = environment_.color(ColorTokens::petrol);
    // Half a pixel inwards, the 1-wide outline lies wholly inside the widget instead of being cut
    // at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, hovered_ ? 0.16 : 0.08));
    painter.drawRoundedRect(box, 8, 8);
    QPen dashed(environment_.color(ColorTokens::petrol, hovered_ ? 0.6 : 0.3), 1);
    dashed.setDashPattern({4, 3});
    dashed.setCapStyle(Qt::FlatCap);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 8, 8);
    const QFont textFont = font();
    const QFontMetricsF metrics(textFont);
    const double side = metrics.height();
    const QImage hand = environment_.symbols->image("hand.draw", petrol, side, paintRatio(painter));
    // Without an image the text still keeps its place, as side is counted either way.
    if (!hand.isNull()) {
        painter.drawImage(QRectF(labelPadX, labelPadY, side, side), hand);
    }
    painter.setFont(textFont);
    painter.setPen(petrol);
    painter.drawText(QRectF(labelPadX + side + labelSymbolGap, labelPadY,
                            width() - 2 * labelPadX - side - labelSymbolGap,
                            height() - 2 * labelPadY),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

void DragLabel::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void DragLabel::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

} // namespace norvalle
