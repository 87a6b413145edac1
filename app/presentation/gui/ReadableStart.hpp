#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <optional>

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
// `title` cut with "…" to `width` in `metrics`, for a caller that measured its readable
// start to fit: never shorter than that start, which Qt's elision, measuring otherwise
// (as a font made smaller in proportion rounds its letters), may cut by a letter.
QString elidedKeepingReadableStart(const QString& title, const QFontMetricsF& metrics,
                                   double width);

// The font that holds the title's readable start in `room`: `font`, or one made smaller
// down to `smallestScale` of it, smaller still where its letters round wider than in
// proportion; none where not even the smallest holds it, but for half a point that the
// drawn text may pass its room by as its measures round.
std::optional<QFont> fontHoldingStart(const QFont& font, const QString& title, double room,
                                      double smallestScale);

// A title as a view draws it in its room, and the font it draws it in.
struct ReadableTitle {
    QFont font;
    QString text;
};

// The title in `room`: whole in `font`; else cut with "…" no shorter than its readable
// start, in `font` or, where that is too wide, in one made smaller down to
// `smallestScale` of it. None where not even that holds it: the view then shows its
// marks and the title in its tooltip. An empty title always fits.
std::optional<ReadableTitle> fitReadableTitle(const QFont& font, const QString& title, double room,
                                              double smallestScale);

} // namespace norvalle
