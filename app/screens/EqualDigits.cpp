// Times drawn with digits of equal width.
#include "app/screens/EqualDigits.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Measured anew from the given metrics, so the cell fits whichever font the caller uses.
double widestDigit(const QFontMetricsF& metrics) {
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

// Only 0 to 9 count; digits of other scripts keep their own width.
bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

// Calls `run` for each run of digits or of other characters, in order.
template <class Run> void eachRun(const QString& text, Run run) {
    // "9:05" gives "9", ":" and "05", flagged true, false, true. An empty text gives no run.
    qsizetype from = 0;
    while (from < text.size()) {
        const bool digits = isDigit(text[from]);
        qsizetype to = from + 1;
        while (to < text.size() && isDigit(text[to]) == digits)
            ++to;
        run(text.mid(from, to - from), digits);
        from = to;
    }
}

} // namespace

// With a widest digit of 8 and a colon of 3, "9:05" measures 8 + 3 + 16 = 27. The drawing below
// must advance by the same amounts, or the text would not fill the width measured for it.
double equalDigitsWidth(const QFontMetricsF& metrics, const QString& text) {
    const double cell = widestDigit(metrics);
    double width = 0;
    eachRun(text, [&](const QString& part, bool digits) {
        width += digits ? cell * static_cast<double>(part.size()) : metrics.horizontalAdvance(part);
    });
    return width;
}

double drawEqualDigits(QPainter& painter, const QRectF& rect, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const double cell = widestDigit(metrics);
    double x = rect.left();
    eachRun(text, [&](const QString& part, bool digits) {
        if (!digits) {
            const double width = metrics.horizontalAdvance(part);
            // The extra 1 only widens the rectangle; `x` moves on by the measured width, so it
            // adds nothing to the result.
            painter.drawText(QRectF(x, rect.top(), width + 1, rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, part);
            x += width;
            return;
        }
        for (const QChar digit : part) {
            // Each digit is drawn on its own, centred, so a narrow 1 takes as much room as the
            // widest digit.
            painter.drawText(QRectF(x, rect.top(), cell, rect.height()),
                             Qt::AlignCenter | Qt::TextDontClip, QString(digit));
            x += cell;
        }
    });
    return x - rect.left();
}

} // namespace norvalle
