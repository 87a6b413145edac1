#include "app/presentation/gui/QtTimeFormat.hpp"

#include <optional>

namespace norvalle {

namespace {

const QString fallback = QStringLiteral("HH:mm");

// The Qt field of an ICU field letter repeated `count` times; none for a letter Qt
// cannot write.
std::optional<QString> qtField(QChar letter, qsizetype count) {
    const qsizetype digits = std::min<qsizetype>(count, 2);
    switch (letter.unicode()) {
    case 'h': // 1-12
    case 'K': // 0-11, written as 1-12
        return QString(digits, QLatin1Char('h'));
    case 'H': // 0-23
    case 'k': // 1-24, written as 0-23
        return QString(digits, QLatin1Char('H'));
    case 'm':
        return QString(digits, QLatin1Char('m'));
    case 'a': // AM/PM
    case 'b': // AM/PM, noon, midnight
    case 'B': // flexible day periods
        return QStringLiteral("AP");
    default:
        return std::nullopt;
    }
}

} // namespace

QString qtTimeFormat(std::string_view icuPattern) {
    const QString pattern =
        QString::fromUtf8(icuPattern.data(), static_cast<qsizetype>(icuPattern.size()));
    QString format;
    qsizetype at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        if (c == QLatin1Char('\'')) {
            // A quoted literal, or '' for a quote: both read the same in a Qt format.
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), at + 1);
            if (end < 0)
                return fallback;
            format += pattern.mid(at, end - at + 1);
            at = end + 1;
        } else if (c.isLetter() && c.unicode() < 128) {
            qsizetype count = 1;
            while (at + count < pattern.size() && pattern[at + count] == c)
                ++count;
            const std::optional<QString> field = qtField(c, count);
            if (!field)
                return fallback;
            format += *field;
            at += count;
        } else {
            format += c.isSpace() ? QLatin1Char(' ') : c;
            ++at;
        }
    }
    return format.isEmpty() ? fallback : format;
}

} // namespace norvalle
