/*
 * Breaks a text between words at a given width and returns the trimmed lines, or nothing when they
 * are too many or too wide.
 */
#include "app/presentation/gui/LinesWithin.hpp"

#include <QTextLayout>
#include <QTextOption>

namespace norvalle {

std::optional<QStringList> linesWithin(const QString& text, const QFont& font, double width,
                                       int maxLines) {
    if (width <= 0 || maxLines <= 0)
        return std::nullopt;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    bool fits = true;
    layout.beginLayout();
    // A failure is final but does not stop the loop. With maxLines 2, a third line finds two
    // already kept and clears fits.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A word wider than the column runs past the line's width.
        fits = fits && line.naturalTextWidth() <= width && lines.size() < maxLines;
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (!fits || lines.isEmpty())
        return std::nullopt;
    return lines;
}

} // namespace norvalle
