#pragma once

#include <QFont>
#include <QStringList>
#include <optional>

// A short text set on a few lines in a narrow column, as a painter draws it by hand.
namespace norvalle {

// The text's lines, broken between words (never at a no-break space), when they number at
// most `maxLines` and each holds within `width` in `font`; none where the text needs more
// lines or a word is wider than the column.
std::optional<QStringList> linesWithin(const QString& text, const QFont& font, double width,
                                       int maxLines);

} // namespace norvalle
