#include "app/editor/QtFormatParts.hpp"

namespace norvalle {

namespace {

bool isQtFieldLetter(QChar c) {
    return QStringLiteral("dMyhHmszt").contains(c);
}

// Where the quoted literal that opens at `at` ends: after its closing quote, or at the
// end of the format. A doubled quote inside it is a quote.
qsizetype quotedEnd(const QString& format, qsizetype at) {
    qsizetype next = at + 1;
    while (next < format.size()) {
        if (format[next] != QLatin1Char('\''))
            ++next;
        else if (next + 1 < format.size() && format[next + 1] == QLatin1Char('\'') && next > at + 1)
            next += 2;
        else
            return next + 1;
    }
    return format.size();
}

// The text a quoted literal shows: "''" alone shows a quote.
QString quotedText(const QString& quoted) {
    if (quoted == QLatin1String("''"))
        return QStringLiteral("'");
    QString inner = quoted.mid(1);
    if (inner.endsWith(QLatin1Char('\'')))
        inner.chop(1);
    return inner.replace(QLatin1String("''"), QLatin1String("'"));
}

// The length of the AM/PM field at `at`: "AP" and "ap" as well as "A" and "a".
qsizetype dayPeriodLength(const QString& format, qsizetype at) {
    const bool paired = at + 1 < format.size() && format[at + 1].toLower() == QLatin1Char('p');
    return paired ? 2 : 1;
}

} // namespace

std::vector<QtFormatPart> qtFormatParts(const QString& format) {
    std::vector<QtFormatPart> parts;
    const auto addLiteral = [&parts](const QString& source, const QString& text) {
        if (!parts.empty() && !parts.back().isField()) {
            parts.back().source += source;
            parts.back().text += text;
        } else {
            parts.push_back({QChar(), 0, source, text});
        }
    };
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar c = format[at];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(format, at);
            addLiteral(format.mid(at, end - at), quotedText(format.mid(at, end - at)));
            at = end;
        } else if (c.toLower() == QLatin1Char('a')) {
            const qsizetype length = dayPeriodLength(format, at);
            parts.push_back({QLatin1Char('a'), length, format.mid(at, length), {}});
            at += length;
        } else if (isQtFieldLetter(c)) {
            qsizetype count = 1;
            while (at + count < format.size() && format[at + count] == c)
                ++count;
            parts.push_back({c, count, format.mid(at, count), {}});
            at += count;
        } else {
            addLiteral(QString(c), QString(c));
            ++at;
        }
    }
    return parts;
}

} // namespace norvalle
