#include "app/shell/SettingsTabLabels.hpp"

#include <QFontMetricsF>
#include <algorithm>

namespace norvalle {

namespace {

// Below this the labels would no longer be read; no screen is that narrow.
constexpr double smallestPointSize = 6;
constexpr double pointStep = 0.5;

QStringList wordsOf(const QString& label) {
    return label.split(QChar(' '), Qt::SkipEmptyParts);
}

} // namespace

double widestLabelWord(const QStringList& labels, const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& label : labels)
        for (const QString& word : wordsOf(label))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

QFont fittedLabelFont(const QStringList& labels, QFont font, double width) {
    const double widest = widestLabelWord(labels, font);
    if (widest <= width || font.pointSizeF() <= 0)
        return font;
    // Advances do not scale exactly with the size (hinting): start from the proportional
    // size and step down until the widest word fits.
    double size = std::floor(font.pointSizeF() * width / widest / pointStep) * pointStep;
    for (; size > smallestPointSize; size -= pointStep) {
        font.setPointSizeF(size);
        if (widestLabelWord(labels, font) <= width)
            return font;
    }
    font.setPointSizeF(smallestPointSize);
    return font;
}

QStringList labelLines(const QString& label, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    QString line;
    for (const QString& word : wordsOf(label)) {
        const QString longer = line.isEmpty() ? word : line + QChar(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace norvalle
