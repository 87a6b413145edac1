// A block that takes an hour of the choose-a-day form, painted.
#include "app/pile/TakenBlock.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {

namespace {

// sizeHint and paintEvent both use these paddings and the gap. They have to agree, or a title
// would be cut at the very width the hint asked for.
constexpr double sidePadding = 10;
constexpr double endPadding = 6;
constexpr double titleTimesGap = 6;
constexpr double cornerRadius = 8;

} // namespace

TakenBlock::TakenBlock(const ViewEnvironment& environment, GridBlock block, QWidget* parent)
    : QWidget(parent), environment_(environment), block_(std::move(block)) {
    // The width may grow with the layout, while the height stays at the hint's.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(block_.title) + ", " + timesText());
    // A new look can bring another font, so the layout has to ask for the size again before the
    // block is repainted.
    whenLookChanges(*this, environment_, [this] {
        updateGeometry();
        update();
    });
}

QString TakenBlock::timesText() const {
    const DateTexts& dates = environment_.texts->dates();
    return QString::fromStdString(dates.timeText(block_.start.text()) + " – " +
                                  dates.timeText(block_.end.text()));
}

// The kinds are tested in order: an appointment takes its category's colour even if done() would
// hold as well, and a block that is neither gets the grey. The low alpha of the first two lets the
// background show through.
QColor TakenBlock::fill() const {
    QColor color;
    if (const GridBlock::Appointment* appointment = block_.appointment()) {
        // paletteSlate for a category without a palette colour.
        color = environment_.categoryColor(appointment->category);
        color.setAlphaF(0.2f);
    } else if (block_.done()) {
        color = secondaryTextColor(environment_);
        color.setAlphaF(0.12f);
    } else {
        color = environment_.color(ColorTokens::agendaGrey);
    }
    return color;
}

// With a title 80 wide and times 60 wide, the width is 80 + 6 + 60 + 20 = 166. Fractions are
// rounded up so that the text does not lose its last part.
QSize TakenBlock::sizeHint() const {
    const QFontMetricsF metrics(environment_.type().font(TextStyle::callout));
    const double width = metrics.horizontalAdvance(QString::fromStdString(block_.title)) +
                         titleTimesGap + metrics.horizontalAdvance(timesText()) + 2 * sidePadding;
    return {int(std::ceil(width)), int(std::ceil(metrics.height() + 2 * endPadding))};
}

// Leaves the title out, as it may be shortened: times 60 wide need 80 with the padding. The height
// is the same as in sizeHint.
QSize TakenBlock::minimumSizeHint() const {
    const QFontMetricsF metrics(environment_.type().font(TextStyle::callout));
    return {int(std::ceil(metrics.horizontalAdvance(timesText()) + 2 * sidePadding)),
            sizeHint().height()};
}

void TakenBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, fill());

    const QFont font = environment_.type().font(TextStyle::callout);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QRectF inner =
        QRectF(rect()).adjusted(sidePadding, endPadding, -sidePadding, -endPadding);
    const QString times = timesText();
    const double timesWidth = metrics.horizontalAdvance(times);
    // The times keep their room; the title gives way, on one line.
    const double titleRoom = std::max(0.0, inner.width() - timesWidth - titleTimesGap);
    const QString title =
        metrics.elidedText(QString::fromStdString(block_.title), Qt::ElideRight, titleRoom);
    const double titleWidth = metrics.horizontalAdvance(title);
    painter.setPen(primaryTextColor(environment_));
    painter.drawText(QRectF(inner.left(), inner.top(), titleRoom, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setPen(secondaryTextColor(environment_));
    // The times follow the title as drawn, after shortening, and are not pushed to the right edge.
    // Without a title the gap is dropped too.
    const double timesLeft = inner.left() + (title.isEmpty() ? 0 : titleWidth + titleTimesGap);
    painter.drawText(QRectF(timesLeft, inner.top(), timesWidth + 1, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, times);
}

} // namespace norvalle
