/*
 * Turns a Qt date format into a typing hint by walking its parts in order: literal text passes as
 * it shows, and a field becomes a translated letter repeated to a set width.
 */
#include "app/editor/ReadableDateFormat.hpp"

#include "app/editor/QtFormatParts.hpp"
#include "app/presentation/Phrases.hpp"

namespace norvalle {

namespace {

// The key of the letter that stands for a field; null for a field without one.
const char* letterKey(const QtFormatPart& field) {
    // In Qt three or more letters stand for a name ("MMM" is a short month name), so "MMM" gets no
    // key and keeps its source.
    const bool numeric = field.count <= 2;
    switch (field.letter.unicode()) {
    case 'd':
        return numeric ? "date.formatDay" : nullptr;
    case 'M':
        return numeric ? "date.formatMonth" : nullptr;
    case 'y':
        return "date.formatYear";
    case 'h':
    case 'H':
        return "date.formatHour";
    case 'm':
        return "date.formatMinute";
    default:
        return nullptr;
    }
}

QString readableField(const QtFormatPart& field, const Phrases& phrases) {
    if (field.letter == QLatin1Char('a'))
        return QString::fromStdString(phrases.text("date.formatDayPeriod"));
    const char* key = letterKey(field);
    if (!key)
        return field.source;
    const QString letter = QString::fromStdString(phrases.text(key));
    // A year keeps its own width, so "yy" and "yyyy" stay distinct; "d" and "dd" both come out as
    // two letters.
    const qsizetype count = field.letter == QLatin1Char('y') ? field.count : 2;
    return letter.repeated(count);
}

} // namespace

QString readableDateFormat(const QString& qtFormat, const Phrases& phrases) {
    QString readable;
    for (const QtFormatPart& part : qtFormatParts(qtFormat))
        readable += part.isField() ? readableField(part, phrases) : part.text;
    return readable;
}

} // namespace norvalle
