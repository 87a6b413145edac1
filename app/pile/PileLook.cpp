/*
 * Measures and paints a symbol followed by text in three shapes: one elided line, wrapped text in
 * one colour, and wrapped text made of coloured runs. Painting and measuring derive the same
 * indent from the font's height and wrap through the same helpers or flags, so a row measured at a
 * width fits what is later painted at that width. Nothing is kept between calls, but the two
 * painters of plain text leave their font and pen set on the painter.
 */
#include "app/pile/PileLook.hpp"

#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetricsF>
#include <QTextLayout>

namespace norvalle::PileLook {
namespace {

constexpr double symbolGap = 4;
// Shared by measuring and drawing: if the two used different flags, the lines would break
// differently and the measured height would no longer fit the text.
constexpr int wrapping = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The indent before the text: a font height of 20 gives 24, and no symbol gives 0, so the text
// then starts at the origin.
double symbolRoom(std::string_view symbol, const QFontMetricsF& metrics) {
    return symbol.empty() ? 0 : metrics.height() + symbolGap;
}

void paintSymbol(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                 std::string_view symbol, const QFontMetricsF& metrics, const QColor& color) {
    // The image is a little smaller than its square and centred in the line's height: at a height
    // of 20 it is 17 wide and starts 1.5 lower. A null image draws nothing, yet callers keep the
    // indent.
    const double side = metrics.height() * 0.85;
    const QImage image = environment.symbols->image(symbol, color, side, paintRatio(painter));
    if (!image.isNull()) {
        painter.drawImage(QRectF(QPointF(origin.x(), origin.y() + (metrics.height() - side) / 2),
                                 QSizeF(side, side)),
                          image);
    }
}

// The text's rectangle wrapped to the room, from the origin.
QRectF wrappedText(const QString& text, const QFontMetricsF& metrics, double room) {
    // The height of 1e6 leaves the text free to grow downwards, and the room is kept at 1 or more
    // when the indent uses up the width.
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, room), 1e6), wrapping, text);
}

// Lays the runs out as lines of the room, one under the other from 0; their height.
double layOutRuns(QTextLayout& layout, const std::vector<ColourRun>& runs, double room) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const ColourRun& run : runs) {
        QTextCharFormat format;
        format.setForeground(run.color);
        // The start is the text's length before this run is appended: runs of 2 and 3 characters
        // get the ranges 0 to 2 and 2 to 5.
        formats.append({static_cast<int>(text.size()), static_cast<int>(run.text.size()), format});
        text += run.text;
    }
    layout.setText(text);
    layout.setFormats(formats);
    QTextOption option(Qt::AlignLeft);
    // A word wider than the room is broken inside, which the plain wrapped text does not do.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, room));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

QColor textColor(const ViewEnvironment& environment, Tone tone) {
    if (tone == Tone::secondary)
        return secondaryTextColor(environment);
    QColor color = primaryTextColor(environment);
    // Replaces the alpha of the primary colour instead of multiplying it.
    if (tone == Tone::tertiary)
        color.setAlphaF(0.35f);
    return color;
}

double symbolLineWidth(std::string_view symbol, const QString& text, const QFont& font,
                       TextWidths& widths) {
    // The same indent as symbolRoom, with the font's metrics built just when there is a symbol.
    const double room = symbol.empty() ? 0 : QFontMetricsF(font).height() + symbolGap;
    return room + widths.width(text, font);
}

double paintSymbolLine(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                       double width, std::string_view symbol, const QString& text,
                       const QFont& font, const QColor& color) {
    const QFontMetricsF metrics(font);
    double x = origin.x();
    if (!symbol.empty()) {
        paintSymbol(painter, environment, origin, symbol, metrics, color);
        x += symbolRoom(symbol, metrics);
    }
    // With a width of 100 and an indent of 24 the text gets 76; with a width of 10 it gets 0, not
    // a negative room.
    const double room = std::max(0.0, origin.x() + width - x);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(x, origin.y(), room, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
    return x - origin.x() + metrics.horizontalAdvance(shown);
}

double paintSymbolText(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                       double width, std::string_view symbol, const QString& text,
                       const QFont& font, const QColor& color) {
    const QFontMetricsF metrics(font);
    if (!symbol.empty()) {
        paintSymbol(painter, environment, origin, symbol, metrics, color);
    }
    const double indent = symbolRoom(symbol, metrics);
    const double room = std::max(1.0, width - indent);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(origin.x() + indent, origin.y(), room, 1e6), wrapping, text);
    // A single word longer than the room makes the measured rectangle wider than it, so the result
    // is capped at the width given to the text.
    return indent + std::min(room, wrappedText(text, metrics, room).width());
}

double symbolTextHeight(std::string_view symbol, const QString& text, const QFont& font,
                        double width) {
    const QFontMetricsF metrics(font);
    const double room = width - symbolRoom(symbol, metrics);
    // At least one line high, so that the symbol has its height even beside an empty text.
    return std::max(metrics.height(), wrappedText(text, metrics, room).height());
}

void paintRunsText(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                   double width, std::string_view symbol, const QColor& symbolColor,
                   const std::vector<ColourRun>& runs, const QFont& font) {
    const QFontMetricsF metrics(font);
    if (!symbol.empty()) {
        paintSymbol(painter, environment, origin, symbol, metrics, symbolColor);
    }
    const double indent = symbolRoom(symbol, metrics);
    QTextLayout layout(QString(), font);
    layOutRuns(layout, runs, width - indent);
    layout.draw(&painter, origin + QPointF(indent, 0));
}

double runsTextHeight(std::string_view symbol, const std::vector<ColourRun>& runs,
                      const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    QTextLayout layout(QString(), font);
    return std::max(metrics.height(),
                    layOutRuns(layout, runs, width - symbolRoom(symbol, metrics)));
}

} // namespace norvalle::PileLook
