#pragma once

#include <QFontMetricsF>
#include <QString>

// The least of a title that still tells which thing it is: the whole title, or its first
// five letters and "…". A title shown shorter than that tells nothing, so a view that
// cannot give it this much gives it more lines, more room, or shows its marks instead.
namespace norvalle {

inline constexpr int readableTitleLetters = 5;

// The title's first five letters (graphemes) and "…", or the whole title when it has no
// more letters than that.
QString readableStart(const QString& title);
// The width of readableStart(title) in `metrics`.
double readableStartWidth(const QString& title, const QFontMetricsF& metrics);

} // namespace norvalle
