// The least readable start of a title.
#include "app/presentation/gui/ReadableStart.hpp"

#include <QTextBoundaryFinder>

namespace norvalle {

QString readableStart(const QString& title) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, title);
    qsizetype end = 0;
    for (int count = 0; count < readableTitleLetters && end >= 0; ++count)
        end = letters.toNextBoundary();
    if (end < 0 || end >= title.size())
        return title;
    return title.left(end) + QStringLiteral("…");
}

double readableStartWidth(const QString& title, const QFontMetricsF& metrics) {
    return metrics.horizontalAdvance(readableStart(title));
}

} // namespace norvalle
