/*
 * Measures, paints and words one entry's line from an environment and an entry it only borrows.
 * paint centres the line in the given rectangle, places the badge, then works out one text column
 * that paintTitle and paintStatus share. height measures with the same font helpers and gap as
 * paint, so a row given that height holds both text lines. The painted status and the one in
 * description both come from statusLine over the same status text, which keeps their wording
 * alike.
 */
#include "app/screens/ThingLinePainter.hpp"

#include "app/pile/PileLook.hpp"
#include "app/presentation/CategoryStyles.hpp"
#include "app/presentation/StatusLine.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetricsF>

namespace norvalle {
namespace {

constexpr double lineGap = 2;

QFont titleFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::body, QFont::Medium);
}

QFont statusFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::callout);
}

QFont pillFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::caption, QFont::DemiBold);
}

} // namespace

// Entry and environment are held by reference and must outlive the painter, which suits one made
// for a single call; the pill's name is its own copy.
ThingLinePainter::ThingLinePainter(const ViewEnvironment& environment, const Entry& entry,
                                   std::optional<std::string> pillName)
    : environment_(environment), entry_(entry), pillName_(std::move(pillName)) {}

// The taller of the badge and the two text lines wins: lines of 20 and 17 give 20 + 2 + 17 = 39,
// while lines of 12 and 11 give 25 and the badge's 28 holds.
double ThingLinePainter::height(const ViewEnvironment& environment) {
    const double text = QFontMetricsF(titleFont(environment)).height() + lineGap +
                        QFontMetricsF(statusFont(environment)).height();
    return std::max(badgeSide, text);
}

void ThingLinePainter::paint(QPainter& painter, const QRectF& rect) const {
    const double top = rect.top() + (rect.height() - height(environment_)) / 2;
    paintBadge(painter,
               QRectF(rect.left(), rect.center().y() - badgeSide / 2, badgeSide, badgeSide));
    const double x = rect.left() + badgeSide + spacing;
    const double width = std::max(0.0, rect.right() - x);
    const double textHeight = QFontMetricsF(titleFont(environment_)).height() + lineGap +
                              QFontMetricsF(statusFont(environment_)).height();
    // Text shorter than the badge is centred against it: with a height of 28 and 25 of text, the
    // text starts 1.5 below top.
    const double textTop = top + (height(environment_) - textHeight) / 2;
    paintTitle(painter, QPointF(x, textTop), width);
    paintStatus(painter,
                QPointF(x, textTop + QFontMetricsF(titleFont(environment_)).height() + lineGap),
                width);
}

void ThingLinePainter::paintBadge(QPainter& painter, const QRectF& square) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, 0.1));
    painter.drawEllipse(square);
    // Without symbols or styles the badge stays a bare circle.
    if (!environment_.symbols || !environment_.styles)
        return;
    const double side = square.width() * 0.5;
    const QImage symbol = environment_.symbols->image(
        categorySymbol(*environment_.styles, entry_.tracker().category),
        environment_.color(ColorTokens::petrol), side, paintRatio(painter));
    if (!symbol.isNull()) {
        painter.drawImage(
            QRectF(square.center().x() - side / 2, square.center().y() - side / 2, side, side),
            symbol);
    }
}

void ThingLinePainter::paintTitle(QPainter& painter, QPointF origin, double width) const {
    const QFont font = titleFont(environment_);
    const QFontMetricsF metrics(font);
    const QFont pill = pillFont(environment_);
    const QFontMetricsF pillMetrics(pill);
    const QString pillText = pillName_ ? qString(*pillName_) : QString();
    // The pill asks for its text and 6 of padding on each side but gets at most half the line.
    // With a width of 200 and a name 50 wide it takes 62, and the title is elided at 200 - 62 - 6
    // = 132.
    const double pillWidth =
        pillName_ ? std::min(width / 2, pillMetrics.horizontalAdvance(pillText) + 12) : 0;
    const QString title = metrics.elidedText(qString(entry_.tracker().title), Qt::ElideRight,
                                             std::max(0.0, width - pillWidth - 6));
    painter.setFont(font);
    painter.setPen(primaryTextColor(environment_));
    painter.drawText(QRectF(origin, QSizeF(width, metrics.height())),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!pillName_)
        return;
    // The pill follows the title as elided, not the line's end, so the measure is taken after
    // eliding.
    const QRectF box(origin.x() + metrics.horizontalAdvance(title) + 6,
                     origin.y() + (metrics.height() - pillMetrics.height() - 2) / 2, pillWidth,
                     pillMetrics.height() + 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::coral, 0.14));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(pill);
    painter.setPen(environment_.color(ColorTokens::coralText));
    painter.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                     pillMetrics.elidedText(pillText, Qt::ElideRight, pillWidth - 12));
}

bool ThingLinePainter::isStatusLate() const {
    return entry_.cycle().status == Status::overdue && !entry_.cycle().snoozed;
}

void ThingLinePainter::paintStatus(QPainter& painter, QPointF origin, double width) const {
    const QFont font = statusFont(environment_);
    const QColor secondary = secondaryTextColor(environment_);
    const QColor status = isStatusLate() ? environment_.color(ColorTokens::coralText) : secondary;
    const auto runs = statusLine<QColor>(
        *environment_.texts, statusText(*environment_.texts, entry_.cycle(), entry_.tracker().rule),
        entry_.tracker().rule.schedule, status, secondary, true);
    double x = origin.x();
    std::string symbol;
    // A symbol run is held back and drawn with the text run after it, within the room that is
    // left; the loop stops once the room is used up.
    for (const auto& run : runs) {
        if (run.kind == StatusRun<QColor>::Kind::symbol) {
            symbol = run.content;
            continue;
        }
        const double room = origin.x() + width - x;
        if (room <= 0)
            break;
        x += PileLook::paintSymbolLine(painter, environment_, QPointF(x, origin.y()), room, symbol,
                                       qString(run.content), font, run.style);
        // Cleared so that a later text run without a symbol of its own does not repeat this one.
        symbol.clear();
    }
}

std::string ThingLinePainter::categoryName() const {
    return environment_.styles ? environment_.styles->style(entry_.tracker().category).name
                               : entry_.tracker().category;
}

QString ThingLinePainter::description() const {
    QStringList parts{qString(categoryName()), qString(entry_.tracker().title)};
    if (pillName_)
        parts << qString(*pillName_);
    QString status;
    // Only the wording counts here, so int stands in for the colour type and symbol runs are
    // dropped.
    for (const auto& run :
         statusLine<int>(*environment_.texts,
                         statusText(*environment_.texts, entry_.cycle(), entry_.tracker().rule),
                         entry_.tracker().rule.schedule, 0, 0, true)) {
        if (run.kind == StatusRun<int>::Kind::text)
            status += qString(run.content);
    }
    parts << status;
    return parts.join(", ");
}

} // namespace norvalle
