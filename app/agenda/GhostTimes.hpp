#pragma once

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

} // namespace norvalle
