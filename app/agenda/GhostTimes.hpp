#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QStringList>

// The time range a ghost shows, in the lines its room allows and never cut inside a time:
// the range on one line; else broken before the end time; else the start alone (the
// whole range still, on one line, when the room is lower than two lines but wide enough).
namespace norvalle {

// `range` is the localised range of the times `from` and `to`.
QStringList ghostTimeLines(const QString& range, const QString& from, const QString& to,
                           const QFontMetricsF& metrics, QSizeF room);

// The times' font for a room `width` wide: `font` where the start time `from` fits, else
// made smaller until it does, to no less than `smallestTimeScale` of its size (a column
// at the window's least width is narrower than a time in the largest text sizes).
constexpr double smallestTimeScale = 0.6;
QFont ghostTimeFont(QFont font, const QString& from, double width);

} // namespace norvalle
