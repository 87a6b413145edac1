// Painting one row of the year frieze.
#include "app/screens/YearRowPainter.hpp"

#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/LinesWithin.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/ReadableStart.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/screens/FadedColor.hpp"
#include "app/screens/YearWindowBands.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

// Measures and draws one frieze row: label, timeline track, next-date text and a hairline at the
// bottom. Row heights and painting go through the same title and pill helpers, so a row given the
// height from heightOf has room for what paint draws. The order of decisions matters: the pill's
// reserve comes first, then the title's font, then its lines, and last whether the pill follows
// the title or drops below it. Only the fonts and the least height are stored; the rest is worked
// out again on each call.
constexpr double labelLeading = 14;
constexpr double badgeSize = 26;
constexpr double badgeGap = 10;
constexpr double titleGap = 6;
constexpr double ribbonWidth = 9;
constexpr double ribbonHeight = 16;
constexpr double baselineHeight = 4;
constexpr double dotSize = 16;
constexpr double nextLeading = 10;
// The least room above the title and below the line under it.
constexpr double textMargin = 4;
// The least a title's font is made, of its own size, to keep its readable start.
constexpr double smallestYearTitleScale = 0.6;

// A corner radius of half the height turns both ends into half circles.
void fillCapsule(QPainter& painter, const QRectF& box, const QBrush& brush) {
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(path, brush);
}

// The one-colour gradient of bands: a little lighter at the top than at the bottom.
QLinearGradient bandGradient(const QRectF& box, const QColor& color) {
    // Both gradient points share the same x, so the colour changes only from top to bottom.
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, color.lighter(112));
    gradient.setColorAt(1, color);
    return gradient;
}

} // namespace

// Both arguments are kept by reference and must outlive the painter. The fonts are read once here,
// so a changed text size needs a new painter.
YearRowPainter::YearRowPainter(const ViewEnvironment& environment, const YearTimeline& timeline)
    : environment_(environment), timeline_(timeline) {
    const TypeScale type = environment_.type();
    titleFont_ = type.font(TextStyle::callout, QFont::DemiBold);
    subtitleFont_ = type.font(TextStyle::caption);
    pillFont_ = type.font(TextStyle::caption2, QFont::DemiBold);
    nextFont_ = type.font(TextStyle::caption, QFont::Medium);
    // One title line, a gap of 1, the subtitle and a margin of 4 at each end. Font heights of 18.4
    // and 14.2 give 41.6, rounded up to 42, which counts only where it exceeds the timeline's own
    // row height.
    rowHeight_ = std::max(YearTimeline::rowHeight,
                          std::ceil(QFontMetricsF(titleFont_).height() + 1 +
                                    QFontMetricsF(subtitleFont_).height() + 2 * textMargin));
}

// The text starts at 14 + 26 + 10 = 50 and stops 4 before the track, so a column of 200 leaves
// 146. A very narrow column makes this negative, which is why the title helpers clamp their room
// to 0.
double YearRowPainter::titleRoom() const {
    return timeline_.labelColumn() - (labelLeading + badgeSize + badgeGap) - 4;
}

double YearRowPainter::ribbonRoom(const YearRow& row) const {
    return row.entry.cycle().bookmarked ? titleGap + ribbonWidth : 0;
}

// The added 10 is the pill's padding, 5 on each side, as paintLabel insets it. With a room of 146,
// a title of 80, no ribbon and a pill text of 60, the limits are 73, 70 and 60, so the pill gets
// 60 if its readable start plus 10 fits in that. Otherwise the result is 0 rather than a pill too
// narrow to read.
double YearRowPainter::pillBeside(double titleWidth, const YearRow& row, const Texts& texts) const {
    if (texts.pill.isEmpty())
        return 0;
    const QFontMetricsF pill(pillFont_);
    const double width = std::min({titleRoom() / 2, pill.horizontalAdvance(texts.pill) + 10,
                                   titleRoom() - titleWidth - titleGap - ribbonRoom(row)});
    return width >= readableStartWidth(texts.pill, pill) + 10 ? width : 0;
}

double YearRowPainter::pillWidth(const YearRow& row, const Texts& texts) const {
    // The pill gives way before the title's readable start: where the column cannot hold
    // both side by side, the title's lines take the whole room and the pill follows only
    // a last line that ends short enough.
    const QString title = QString::fromStdString(row.entry.tracker().title);
    // Measured with the usual font and the title's start alone, since the title's final font and
    // lines themselves depend on this result.
    return pillBeside(readableStartWidth(title, QFontMetricsF(titleFont_)), row, texts);
}

// The gap before the pill is counted only when there is a pill beside the title; the ribbon's
// share already holds its own gap.
double YearRowPainter::reservedBesideTitle(const YearRow& row, const Texts& texts) const {
    const double pill = pillWidth(row, texts);
    return ribbonRoom(row) + (pill > 0 ? titleGap + pill : 0);
}

QFont YearRowPainter::titleFont(const YearRow& row, const Texts& texts) const {
    const QString title = QString::fromStdString(row.entry.tracker().title);
    // The same room as in titleLines; the two must stay equal, or the font would be chosen for
    // another width than the one the lines are broken to.
    const double room = std::max(0.0, titleRoom() - reservedBesideTitle(row, texts));
    // A column too narrow for the title's first five letters and "…" at the usual font
    // keeps them in a smaller one.
    return fontHoldingStart(titleFont_, title, room, smallestYearTitleScale).value_or(titleFont_);
}

// Tries the cheapest outcome first: the whole title on one line, then a split that needs no cut,
// and only then lines filled by hand with an ellipsis.
QStringList YearRowPainter::titleLines(const YearRow& row, const Texts& texts) const {
    const QString title = QString::fromStdString(row.entry.tracker().title);
    const double room = std::max(0.0, titleRoom() - reservedBesideTitle(row, texts));
    const QFont font = titleFont(row, texts);
    const QFontMetricsF metrics(font);
    // An empty title measures 0 and leaves here as one empty line, which gives the callers that
    // read lines.back() a line to read.
    if (metrics.horizontalAdvance(title) <= room)
        return {title};
    if (const auto lines = linesWithin(title, font, room, mostTitleLines))
        return *lines;
    // The title's first line keeps its readable start where the room was measured to hold it.
    const auto cut = [&](const QString& rest, bool first) {
        // The readable start belongs to the beginning of the title, so only the first line can ask
        // for it; later lines get a plain cut at the right.
        return first && readableStartWidth(title, metrics) <= room
                   ? elidedKeepingReadableStart(rest, metrics, room)
                   : metrics.elidedText(rest, Qt::ElideRight, room);
    };
    // As many words on each line as it holds; a word wider than the room, or the words
    // left for the last line, are cut short there.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    qsizetype taken = 0;
    while (taken < words.size()) {
        // The last line allowed takes all the remaining words, whatever their width, and is cut to
        // the room. With two lines allowed, this happens once one line has been filled.
        if (lines.size() == mostTitleLines - 1) {
            lines << cut(words.sliced(taken).join(u' '), false);
            break;
        }
        QString line;
        // A word that would overflow is not counted as taken, so the next line starts with it.
        for (; taken < words.size(); ++taken) {
            const QString longer = line.isEmpty() ? words[taken] : line + u' ' + words[taken];
            if (metrics.horizontalAdvance(longer) > room)
                break;
            line = longer;
        }
        // Not even one word fitted, so the rest of the title is cut on this line. Leaving the loop
        // here is needed, because `taken` has not moved and the next pass would be the same.
        if (line.isEmpty()) {
            lines << cut(words.sliced(taken).join(u' '), lines.isEmpty());
            break;
        }
        lines << line;
    }
    return lines;
}

// Works from the text back to a column width, the reverse of titleRoom, and measures with the
// usual font so that the title need not shrink.
double YearRowPainter::leastLabelColumn(const YearRow& row, const Texts& texts) const {
    const QString title = QString::fromStdString(row.entry.tracker().title);
    const QFontMetricsF metrics(titleFont_);
    // The room for the title on two lines broken between words, or for its readable start
    // where a word alone is wider.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Starts from the whole title on one line, then keeps the split whose wider half is narrowest.
    // Splits measuring 40 and 90 or 85 and 45 give 85.
    double twoLines = metrics.horizontalAdvance(title);
    for (qsizetype split = 1; split < words.size(); ++split)
        twoLines =
            std::min(twoLines, std::max(metrics.horizontalAdvance(words.first(split).join(u' ')),
                                        metrics.horizontalAdvance(words.sliced(split).join(u' '))));
    const double start = std::max(readableStartWidth(title, metrics), twoLines);
    const double ribbon = ribbonRoom(row);
    // The pill takes at most half the title's room: twice the rest leaves the start its own.
    const double room = texts.pill.isEmpty() ? start + ribbon : 2 * (start + ribbon + titleGap);
    // Adds back what titleRoom takes off, plus 1 to spare. With a pill, a start of 70 and a ribbon
    // room of 15, the room is 2 * (70 + 15 + 6) = 182 and the column 237. titleRoom is then 183,
    // and a pill at its limit of 91.5 leaves the title 70.5.
    return std::ceil(labelLeading + badgeSize + badgeGap + 4 + room + 1);
}

// Unlike pillWidth, this measures the last line as it is really drawn, in its final font, so a
// short last line can take a pill for which no room was reserved.
double YearRowPainter::pillAfter(const QStringList& lines, const YearRow& row,
                                 const Texts& texts) const {
    return pillBeside(QFontMetricsF(titleFont(row, texts)).horizontalAdvance(lines.back()), row,
                      texts);
}

double YearRowPainter::pillLineHeight(const QStringList& lines, const YearRow& row,
                                      const Texts& texts) const {
    if (texts.pill.isEmpty() || pillAfter(lines, row, texts) > 0)
        return 0;
    // The pill's own height is its text plus 2; the other 2 is the gap above it. label() places
    // the pill with the same numbers.
    return QFontMetricsF(pillFont_).height() + 2 + 2;
}

// Adds up the same parts that label() stacks, plus the two margins, so a change to one needs the
// same change in the other. Two title lines of 18 and a subtitle of 14, with no pill line, need 36
// + 1 + 14 + 8 = 59.
double YearRowPainter::heightOf(const YearRow& row, const Texts& texts) const {
    const QStringList title = titleLines(row, texts);
    const auto lines = static_cast<double>(title.size());
    return std::max(rowHeight_, std::ceil(lines * QFontMetricsF(titleFont(row, texts)).height() +
                                          pillLineHeight(title, row, texts) + 1 +
                                          QFontMetricsF(subtitleFont_).height() + 2 * textMargin));
}

YearRowPainter::Label YearRowPainter::label(double top, double height, const YearRow& row,
                                            const Texts& texts) const {
    const double x = labelLeading + badgeSize + badgeGap;
    const QFontMetricsF titleMetrics(titleFont(row, texts));
    const QFontMetricsF pillMetrics(pillFont_);
    const double subtitleHeight = QFontMetricsF(subtitleFont_).height();
    Label made;
    made.titleLines = titleLines(row, texts);
    const double linesHeight = static_cast<double>(made.titleLines.size()) * titleMetrics.height();
    const double pillLine = pillLineHeight(made.titleLines, row, texts);
    // Centres the whole text block in the row. At top 100 and height 59, with 36 of title and 14
    // of subtitle, the text starts at 104 and the subtitle runs from 141 to 155, leaving 4 below.
    const double textTop = top + (height - linesHeight - pillLine - 1 - subtitleHeight) / 2;
    double widest = 0;
    for (const QString& line : made.titleLines)
        widest = std::max(widest, titleMetrics.horizontalAdvance(line));
    made.title = QRectF(x, textTop, widest, linesHeight);
    // Has the last line's own width, not the widest line's, so that the pill and ribbon follow the
    // end of its words.
    made.lastLine =
        QRectF(x, made.title.bottom() - titleMetrics.height(),
               titleMetrics.horizontalAdvance(made.titleLines.back()), titleMetrics.height());
    made.subtitleTop = made.title.bottom() + 1 + pillLine;
    // The right edge of what already stands on the last line; it moves on only when the pill is
    // placed there.
    double after = made.lastLine.right();
    const double pillHeight = pillMetrics.height() + 2;
    // The pill follows the title's last line where that leaves it its readable start, or
    // stands on a line of its own under the title.
    if (const double beside = pillAfter(made.titleLines, row, texts); beside > 0) {
        made.pill = QRectF(after + titleGap, made.lastLine.center().y() - pillHeight / 2, beside,
                           pillHeight);
        after = made.pill.right();
    } else if (pillLine > 0) {
        // On its own line the pill may use the whole title room instead of half. `after` stays at
        // the title's end, so the ribbon still stands beside the last line.
        made.pill = QRectF(x, made.title.bottom() + 2,
                           std::min(titleRoom(), pillMetrics.horizontalAdvance(texts.pill) + 10),
                           pillHeight);
    }
    if (row.entry.cycle().bookmarked)
        made.ribbon = QRectF(after + titleGap, made.lastLine.center().y() - ribbonHeight / 2,
                             ribbonWidth, ribbonHeight);
    return made;
}

// Goes through the same layout as painting, so the rectangle matches the drawn ribbon only when
// given the same top, height and texts as paint.
std::optional<QRectF> YearRowPainter::ribbonRect(double top, double height, const YearRow& row,
                                                 const Texts& texts) const {
    return label(top, height, row, texts).ribbon;
}

void YearRowPainter::paint(QPainter& painter, double top, double height, const YearRow& row,
                           const Texts& texts) const {
    paintLabel(painter, top, height, row, texts);
    paintTrack(painter, top, height, row);
    paintNext(painter, top, height, texts);
    const double contentWidth = timeline_.contentWidth();
    // Drawn last and inside the row's bottom unit, so it lies over the row's content and adds
    // nothing to its height.
    painter.fillRect(QRectF(0, top + height - 1, contentWidth, 1),
                     faded(secondaryTextColor(environment_), 0.08));
}

void YearRowPainter::paintNext(QPainter& painter, double top, double height,
                               const Texts& texts) const {
    const double nextX = timeline_.labelColumn() + timeline_.width() + nextLeading;
    const QFontMetricsF metrics(nextFont_);
    painter.setFont(nextFont_);
    painter.setPen(texts.nextLate ? environment_.color(ColorTokens::coralText)
                                  : secondaryTextColor(environment_));
    // The leading is taken off the column, so the text ends at the column's right edge.
    const double room = timeline_.nextDateColumn() - nextLeading;
    // Too long for its column, the text takes the lines the row holds before it is cut
    // short, so that "Late since" keeps its date whole on the line below.
    const auto lines = metrics.horizontalAdvance(texts.next) <= room
                           ? std::nullopt
                           : linesWithin(texts.next, nextFont_, room,
                                         static_cast<int>(height / metrics.lineSpacing()));
    if (lines) {
        // Centres the wrapped lines as one block in the row's height.
        const double linesHeight = static_cast<double>(lines->size()) * metrics.lineSpacing();
        double y = top + (height - linesHeight) / 2;
        for (const QString& line : *lines) {
            painter.drawText(QRectF(nextX, y, room, metrics.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.lineSpacing();
        }
    } else {
        // Also reached when the text fits on one line; it then comes back unchanged and passes the
        // first test below.
        const QString next = metrics.elidedText(texts.next, Qt::ElideRight, room);
        // A column too narrow for the sentence's first five letters and "…" is left empty:
        // fewer tell nothing, and the row's band and spoken name still tell it.
        if (next == texts.next || readableStartWidth(texts.next, metrics) <= room)
            painter.drawText(QRectF(nextX, top, room, height), Qt::AlignLeft | Qt::AlignVCenter,
                             next);
    }
}

void YearRowPainter::paintLabel(QPainter& painter, double top, double height, const YearRow& row,
                                const Texts& texts) const {
    const double middle = top + height / 2;
    // Without styles or symbols the badge's place stays blank, and the text keeps its position.
    if (environment_.styles && environment_.symbols)
        paintCategoryBadge(painter, environment_, row.entry.tracker().category,
                           QRectF(labelLeading, middle - badgeSize / 2, badgeSize, badgeSize));
    const Label made = label(top, height, row, texts);
    const QFont font = titleFont(row, texts);
    const QFontMetricsF titleMetrics(font);
    painter.setFont(font);
    painter.setPen(primaryTextColor(environment_));
    double lineTop = made.title.top();
    for (const QString& line : made.titleLines) {
        // The spare unit of width keeps the rectangle from clipping a line at its measured edge.
        painter.drawText(QRectF(made.title.left(), lineTop,
                                titleMetrics.horizontalAdvance(line) + 1, titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        lineTop += titleMetrics.height();
    }
    // A pill that label() did not place is a default rectangle, which counts as empty.
    if (!made.pill.isEmpty()) {
        fillCapsule(painter, made.pill, environment_.color(ColorTokens::coral, 0.14));
        painter.setFont(pillFont_);
        painter.setPen(environment_.color(ColorTokens::coralText));
        painter.drawText(made.pill.adjusted(5, 0, -5, 0), Qt::AlignCenter,
                         QFontMetricsF(pillFont_).elidedText(texts.pill, Qt::ElideRight,
                                                             made.pill.width() - 10));
    }
    if (made.ribbon)
        paintRibbon(painter, *made.ribbon, ribbonLook(true, false), environment_.scheme());
    // The subtitle has a line of its own, so it gets the full title room with nothing held back
    // for the pill or ribbon.
    const double room = timeline_.labelColumn() - made.title.left() - 4;
    painter.setFont(subtitleFont_);
    painter.setPen(secondaryTextColor(environment_));
    painter.drawText(
        QRectF(made.title.left(), made.subtitleTop, room, QFontMetricsF(subtitleFont_).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(subtitleFont_).elidedText(texts.subtitle, Qt::ElideRight, room));
}

void YearRowPainter::paintTrack(QPainter& painter, double top, double height,
                                const YearRow& row) const {
    const double left = timeline_.labelColumn();
    const double middle = top + height / 2;
    // The baseline goes first so that the bands and the dot cover it.
    fillCapsule(painter,
                QRectF(left, middle - baselineHeight / 2, timeline_.width(), baselineHeight),
                faded(secondaryTextColor(environment_), 0.07));
    const QColor category = environment_.categoryColor(row.entry.tracker().category);
    for (const WindowBand& band : windowBands(timeline_, row.windows)) {
        // Band positions count from the start of the track, so the label column is added.
        const QRectF box(left + band.left, middle - WindowBand::height / 2, band.width,
                         WindowBand::height);
        const QColor color = band.late ? environment_.color(ColorTokens::coral) : category;
        painter.save();
        // The opacity also fades the phone symbol of a projected band; the restore below ends it
        // before the next band.
        painter.setOpacity(band.projected ? 0.3 : 1.0);
        fillCapsule(painter, box, bandGradient(box, color));
        if (band.showsCall && environment_.symbols) {
            const double side = 9;
            const QImage phone = environment_.symbols->image(
                "phone.fill", environment_.color(ColorTokens::onColor), side, paintRatio(painter));
            if (!phone.isNull())
                painter.drawImage(QRectF(box.left() + 5, middle - side / 2, side, side), phone);
        }
        painter.restore();
    }
    // Comes after the bands so that the appointment stays visible on top of them.
    if (const auto dot = appointmentDotLeft(timeline_, row.entry.cycle().appointmentDate)) {
        const QRectF circle(left + *dot, middle - dotSize / 2, dotSize, dotSize);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 38));
        // A soft shadow: 1 lower than the dot and half a unit larger on every side, so 17 across
        // under a dot of 16.
        painter.drawEllipse(circle.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5));
        painter.setBrush(category);
        painter.drawEllipse(circle);
        painter.setPen(QPen(environment_.color(ColorTokens::paper), 2.5));
        painter.setBrush(Qt::NoBrush);
        // A pen paints half its width on each side of its path. Moving the path in by 1.25 keeps
        // the 2.5 ring inside the dot: 13.5 across at the path, 16 at the outer edge.
        painter.drawEllipse(circle.adjusted(1.25, 1.25, -1.25, -1.25));
        painter.restore();
    }
}

} // namespace norvalle
