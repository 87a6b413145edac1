#include "app/shell/ToastTitleFit.hpp"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace norvalle {
namespace {

// Where the quoted title stands in a text, the spaces inside its quotes left out.
struct TitleSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

std::optional<TitleSpan> quotedTitle(const QString& text) {
    constexpr std::array<std::pair<char16_t, char16_t>, 2> quotes{
        {{u'\u201C', u'\u201D'}, {u'\u00AB', u'\u00BB'}}};
    std::optional<TitleSpan> first;
    for (const auto& [open, close] : quotes) {
        const qsizetype opened = text.indexOf(QChar(open));
        const qsizetype closed = opened < 0 ? -1 : text.indexOf(QChar(close), opened + 1);
        if (closed < 0 || (first && opened > first->start))
            continue;
        qsizetype start = opened + 1;
        qsizetype end = closed;
        while (start < end && text[start].isSpace())
            ++start;
        while (end > start && text[end - 1].isSpace())
            --end;
        if (end > start)
            first = TitleSpan{start, end - start};
    }
    return first;
}

// The text with the first `kept` characters of its title, then "…".
QString shortened(const QString& text, TitleSpan title, qsizetype kept) {
    // A character outside the basic plane is kept whole or not at all.
    if (kept > 0 && text[title.start + kept - 1].isHighSurrogate())
        --kept;
    const QString head = text.mid(title.start, kept).trimmed();
    return text.left(title.start) + head + QChar(0x2026) + text.mid(title.start + title.length);
}

} // namespace

int wrappedLineCount(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text);
    return std::max(1, (wrapped.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
}

QString toastTextFitting(const QString& text, const QFont& font, int width, int lines) {
    if (wrappedLineCount(text, font, width) <= lines)
        return text;
    const std::optional<TitleSpan> title = quotedTitle(text);
    if (!title)
        return text;
    const qsizetype least = std::min<qsizetype>(leastTitleCharacters, title->length);
    if (least == title->length)
        return text;
    // The most characters of the title that still let the text fit, the least kept.
    qsizetype fits = least;
    qsizetype tooMany = title->length;
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        if (wrappedLineCount(shortened(text, *title, middle), font, width) <= lines)
            fits = middle;
        else
            tooMany = middle;
    }
    return shortened(text, *title, fits);
}

} // namespace norvalle
