// The cut of a long text from the calendars.
#include "app/services/ShownText.hpp"

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace norvalle {

std::string shownText(std::string text, std::size_t limit) {
    // Each code point takes at least one byte.
    if (text.size() <= limit)
        return text;
    // At most four bytes each: this much holds the first `limit` code points and a few
    // more, whose clusters tell where the cut may fall.
    constexpr std::size_t lookAhead = 16;
    const std::size_t window = std::min(text.size(), 4 * (limit + lookAhead));
    const QString read = QString::fromUtf8(text.data(), qsizetype(window));
    qsizetype cut = 0;
    std::size_t codePoints = 0;
    while (cut < read.size() && codePoints < limit) {
        cut +=
            read[cut].isHighSurrogate() && cut + 1 < read.size() && read[cut + 1].isLowSurrogate()
                ? 2
                : 1;
        ++codePoints;
    }
    if (cut == read.size() && window == text.size())
        return text;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, read);
    clusters.setPosition(cut);
    if (!clusters.isAtBoundary()) {
        const qsizetype before = clusters.toPreviousBoundary();
        if (before > 0)
            cut = before;
    }
    return read.left(cut).toStdString();
}

} // namespace norvalle
