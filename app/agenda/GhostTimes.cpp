#include "app/agenda/GhostTimes.hpp"

#include "app/presentation/gui/FittedFont.hpp"

#include <algorithm>
#include <utility>

namespace norvalle {
namespace {

bool fits(const QStringList& lines, const QFontMetricsF& metrics, QSizeF room) {
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest <= room.width() &&
           static_cast<double>(lines.size()) * metrics.height() <= room.height();
}

// The range broken where the end time starts: "07:45 –" over "09:30".
QStringList brokenRange(const QString& range, const QString& to) {
    const qsizetype end = range.lastIndexOf(to);
    if (end <= 0)
        return {range};
    return {range.left(end).trimmed(), range.mid(end)};
}

} // namespace

QStringList ghostTimeLines(const QString& range, const QString& from, const QString& to,
                           const QFontMetricsF& metrics, QSizeF room) {
    for (QStringList lines : {QStringList{range}, brokenRange(range, to)})
        if (fits(lines, metrics, room))
            return lines;
    // Lower than two lines: one line, the whole range when it is narrow enough.
    if (metrics.horizontalAdvance(range) <= room.width())
        return {range};
    return {from};
}

QFont ghostTimeFont(QFont font, const QString& from, double width) {
    return fontFitting(std::move(font), {from}, width, smallestTimeScale);
}

} // namespace norvalle
