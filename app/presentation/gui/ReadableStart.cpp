// The least readable start of a title, and a title fitted to a room no shorter than it.
#include "app/presentation/gui/ReadableStart.hpp"

#include "app/presentation/gui/FittedFont.hpp"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace norvalle {
namespace {

bool holdsStart(const QString& title, const QFont& font, double room) {
    return readableStartWidth(title, QFontMetricsF(font)) <= room;
}

} // namespace

QString readableStart(const QString& title) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, title);
    qsizetype end = 0;
    // toNextBoundary gives -1 once the text is used up, which ends the loop early: "abc" gives 1,
    // 2, 3, then -1, and an empty title gives -1 at once.
    for (int count = 0; count < readableTitleLetters && end >= 0; ++count)
        end = letters.toNextBoundary();
    // Five letters exactly end at the title's size, so they stay whole without "…".
    if (end < 0 || end >= title.size())
        return title;
    return title.left(end) + QStringLiteral("…");
}

double readableStartWidth(const QString& title, const QFontMetricsF& metrics) {
    return metrics.horizontalAdvance(readableStart(title));
}

std::optional<QFont> fontHoldingStart(const QFont& font, const QString& title, double room,
                                      double smallestScale) {
    if (holdsStart(title, font, room))
        return font;
    QFont smaller = fontFitting(font, {readableStart(title)}, room, smallestScale);
    const double smallest = font.pointSizeF() * smallestScale;
    // Down to the smallest itself: a room the smallest holds is never refused for a step
    // that stopped short of it.
    while (!holdsStart(title, smaller, room) && smaller.pointSizeF() > smallest)
        smaller.setPointSizeF(std::max(smallest, smaller.pointSizeF() * 0.95));
    // The half point of slack counts only after the loop, so it never spares a shrinking step: a
    // start 40.4 wide passes in a room of 40 only at the smallest size.
    if (!holdsStart(title, smaller, room + 0.5))
        return std::nullopt;
    return smaller;
}

QString elidedKeepingReadableStart(const QString& title, const QFontMetricsF& metrics,
                                   double width) {
    const QString elided = metrics.elidedText(title, Qt::ElideRight, width);
    const QString start = readableStart(title);
    // The sizes count the "…" too: "Plan…" (5) is shorter than "Plann…" (6), so the start is
    // returned, even where it measures wider than `width`.
    return elided.size() < start.size() ? start : elided;
}

std::optional<ReadableTitle> fitReadableTitle(const QFont& font, const QString& title, double room,
                                              double smallestScale) {
    if (QFontMetricsF(font).horizontalAdvance(title) <= room)
        return ReadableTitle{font, title};
    // Only the readable start decides how far the font shrinks; the rest of the title is cut
    // rather than made smaller to fit.
    const std::optional<QFont> holding = fontHoldingStart(font, title, room, smallestScale);
    if (!holding)
        return std::nullopt;
    return ReadableTitle{*holding,
                         elidedKeepingReadableStart(title, QFontMetricsF(*holding), room)};
}

} // namespace norvalle
